#pragma once
// The frame of the five list screens: a fixed 862 × 560 window without title-bar buttons, on the
// steel-blue to white gradient, left only through its own buttons. Its list is emptied on closing.

#include <QDialog>

class ListPanel;

class ListScreen : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    ListScreen(QWidget* owner, const QString& caption);
    // The panel's "Chiudi" closes the screen and its recall closes it too.
    void attachPanel(ListPanel* panel);
    ListPanel* panel() const { return m_panel; }
    void keyPressEvent(QKeyEvent* event) override;
    // Centres the window on the screen.
    void showEvent(QShowEvent* event) override;
    // Runs just before the screen closes.
    virtual void onClosing() {}

private:
    ListPanel* m_panel = nullptr;
};
