#pragma once
// The frame of the list screens, the board and the lapsed-owner list: a fixed window without
// title-bar buttons on the steel-blue to white gradient, centred on the screen, left only through
// its own buttons (Escape does nothing).

#include <QDialog>

class FixedWindow : public QDialog {
    Q_OBJECT
protected:
    FixedWindow(QWidget* owner, const QString& caption, QSize size);
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
