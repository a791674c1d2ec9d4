/*
 * Shows modal message boxes or, while recording, notes them in a list and returns at once. The
 * four plain notices meet in show(), while confirm() has its own path because it needs an answer.
 * The switch and both lists are shared by the whole process, so one test's leftovers reach the
 * next unless they are cleared.
 */
#include "kit/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
bool g_recordingBoxes = false;
QList<bool>& presetAnswers() {
    static QList<bool> answers;
    return answers;
}
QList<MessageBox::Shown>& shownBoxes() {
    static QList<MessageBox::Shown> boxes;
    return boxes;
}

QString windowTitle() {
    return QStringLiteral("Radavadi");
}
} // namespace

void MessageBox::show(QWidget* parent, Kind kind, const QString& text) {
    if (g_recordingBoxes) {
        shownBoxes().append({kind, text});
        return;
    }
    QMessageBox box(parent);
    box.setWindowTitle(windowTitle());
    box.setText(text);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    // Plain comes here and gets no icon.
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (kind == Kind::Plain) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    }
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void MessageBox::information(QWidget* parent, const QString& text) {
    show(parent, Kind::Information, text);
}

void MessageBox::warning(QWidget* parent, const QString& text) {
    show(parent, Kind::Warning, text);
}

void MessageBox::error(QWidget* parent, const QString& text) {
    show(parent, Kind::Error, text);
}

void MessageBox::plain(QWidget* parent, const QString& text) {
    show(parent, Kind::Plain, text);
}

bool MessageBox::confirm(QWidget* parent, const QString& text, Proposed proposed) {
    if (g_recordingBoxes) {
        shownBoxes().append({Kind::Confirmation, text, proposed});
        // Answers leave in the order they were queued, and an empty queue means Yes even where No
        // is proposed. After one setNextConfirmation(false), the first confirm() returns false and
        // the second true.
        return presetAnswers().isEmpty() ? true : presetAnswers().takeFirst();
    }
    QMessageBox box(parent);
    box.setWindowTitle(windowTitle());
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(proposed == Proposed::Yes ? QMessageBox::Yes : QMessageBox::No);
    // No is the only button with the No role, so Qt also uses it for Escape and the close button:
    // both return false.
    return box.exec() == QMessageBox::Yes;
}

void MessageBox::setRecording(bool on) {
    g_recordingBoxes = on;
}

void MessageBox::setNextConfirmation(bool yes) {
    presetAnswers().append(yes);
}

QList<MessageBox::Shown> MessageBox::shown() {
    return shownBoxes();
}

void MessageBox::clearShown() {
    // The recording switch stays as it is.
    shownBoxes().clear();
    presetAnswers().clear();
}
