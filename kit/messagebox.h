#pragma once
// Every message box of the program goes through here. Information, warning and error boxes carry
// OK and Cancel (OK the default, the answer never used); a confirmation asks Yes/No; a plain box
// has OK alone. Tests switch on recording: boxes are noted instead of shown and confirmations
// take a preset answer.

#include <QList>
#include <QString>

class QWidget;

class MessageBox {
public:
    enum class Kind { Information, Warning, Error, Confirmation, Plain };
    // The button a confirmation proposes, the one Enter presses.
    enum class Proposed { Yes, No };
    struct Shown {
        Kind kind;
        QString text;
        Proposed proposed = Proposed::Yes; // confirmations only
    };

    static void information(QWidget* parent, const QString& text);
    static void warning(QWidget* parent, const QString& text);
    static void error(QWidget* parent, const QString& text);
    static void plain(QWidget* parent, const QString& text);
    // True when the user answers Yes.
    static bool confirm(QWidget* parent, const QString& text, Proposed proposed = Proposed::Yes);

    // Tests only.
    static void setRecording(bool on);
    static void setNextConfirmation(bool yes); // one answer, used by the next confirm()
    static QList<Shown> shown();
    static void clearShown();

private:
    static void show(QWidget* parent, Kind kind, const QString& text);
};
