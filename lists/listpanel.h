#pragma once
// The result view every list screen shares: title picture and instructions, the find field with
// "Trova", the sorted list of lines, the recall hint, "Chiudi" and "Stampa". Find in list, recall by
// double click and printing are done here, once for all five screens.

#include "core/lists/linestore.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ListLinesModel;

class ListPanel : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString titlePicture; // artwork of ours, under :/lists/
        QString hint;         // the crimson line under the list
        QString printTitle;
        bool countLine = false; // the searches show how many cards they found between the buttons
    };
    // Finds the cards whose line equals the chosen one and hands them over; raises on failure.
    using Recall = std::function<void(const QString& line)>;

    ListPanel(const Setup& setup, Recall recall, QWidget* parent);

    // The lines are kept sorted by their whole text.
    void setLines(ListLines lines);
    void clearLines();
    const ListLines& lines() const;
    // Empties the last find text and the find field, and selects the first line if there is one.
    void resetFind();
    QLineEdit* findField() const { return m_txtTrova; }
    QLabel* countLabel() const { return m_lblTrovate; }

    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();

signals:
    void closeRequested();
    // Recall has run, successfully or not: the screen closes.
    void recallDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedLine() const;
    void selectLine(int line);

    Setup m_setup;
    Recall m_recall;
    QString m_lastFind;
    ListLinesModel* m_model;
    QListView* m_lstRecords;
    QLineEdit* m_txtTrova;
    QPushButton* m_btnTrova;
    QLabel* m_lblTrovate = nullptr;
};
