#pragma once
// The help window: one topic's title and text, read-only, with a link to the user guide in PDF.
// Opened for one use by every help command (see OpenHelp in helptopics.h); only "Chiudi" closes it.

#include <QDialog>

class LinkText;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    // Shows the topic: its title in lblTitolo and its paragraphs in txtGuida.
    void setTopic(const QString& title, const QString& text);

public slots:
    // Escape and the window manager do not close this window: only btnChiudi does.
    void reject() override {}

private:
    void lnkWebClick();

    QLabel* lblTitolo = nullptr;
    QPlainTextEdit* txtGuida = nullptr;
    QToolButton* imgPDF = nullptr;
    LinkText* lnkWeb = nullptr;
    QPushButton* btnChiudi = nullptr;
};
