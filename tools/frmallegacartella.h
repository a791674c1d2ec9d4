#pragma once
// The attachments screen: up to three documents per card, each a file copied into the shared
// attachments folder when chosen, plus a free description. "Applica e chiudi" hands the rows to
// the editor its tag names; "Annulla" hands back nothing.

#include "archive/attachments.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TfrmAllegaCartella;
}

class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    // tag: "tiratori" (shooter editor) or "armi" (weapon editor); current: the editor's six labels;
    // cardNumber: the number of the card on the editor (0 when not yet stored), whose own stored
    // attachments a new choice may replace.
    TfrmAllegaCartella(QWidget* owner, const QString& tag, const AttachmentRows& current,
                       AttachmentApply applyToShooterEditor, AttachmentApply applyToWeaponEditor,
                       int cardNumber = 0);
    ~TfrmAllegaCartella() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QLineEdit* file;
        QLineEdit* desc;
        QToolButton* clear;
        QPushButton* browse;
        QPushButton* open;
    };

    void btnSfogliaClick(const Row& row);
    void btnApriClick(const Row& row);
    void btnApplicaClick();
    AttachmentRows trimmedRows() const;

    std::unique_ptr<Ui::TfrmAllegaCartella> m_ui;
    std::array<Row, 3> m_rows;
    AttachmentApply m_applyToShooterEditor;
    AttachmentApply m_applyToWeaponEditor;
    int m_cardNumber;
    QLabel* m_note; // the line that tells why a chosen file was stored under another name
};
