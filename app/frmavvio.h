#pragma once
// The start menu, shown after the login: enters the two archives, opens the desk's register, the
// information, help and credits windows and the maker's site, and ends the program. It only
// announces the passages to the editors and the exit; the shell shows and hides the screens.

#include <QWidget>

class ExpiryNotice;

class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

signals:
    void tiratoriRequested();
    void armiRequested();
    // lblScadenze clicked: the expiry board, over the shooter editor.
    void scadenzeRequested();
    // imgEsci, or the window closed.
    void exitRequested();
    // The program's data changed outside the editors: a backup restored over them, or an import.
    void dataRestored();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel(QWidget* panContainer);
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void btnRegistroClick();

    ExpiryNotice* m_lblScadenze = nullptr;
};
