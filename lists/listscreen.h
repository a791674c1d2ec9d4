#pragma once
// The frame of the five list screens: the kit's fixed window at 862 × 560, with a list panel that
// is emptied on closing.

#include "kit/fixedwindow.h"

class ListPanel;

class ListScreen : public FixedWindow {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    ListScreen(QWidget* owner, const QString& caption);
    // The panel's "Chiudi" closes the screen and its recall closes it too.
    void attachPanel(ListPanel* panel);
    ListPanel* panel() const { return m_panel; }
    // Runs just before the screen closes.
    virtual void onClosing() {}

private:
    ListPanel* m_panel = nullptr;
};
