#pragma once
// What the program sets once at start-up, before any screen exists: Qt's own texts in Italian, the
// Italian locale (Monday first, Italian month names, a decimal comma), also as the system locale that
// Qt's file dialogs format dates and sizes with, and substitutes for the font families the screens
// ask for by name. The program's dates and money texts do not depend on the locale: they come from
// textrules.h.

class QApplication;

void PrepareApplication(QApplication& application);

// Finishes, or turns back, a restore of a backup that a kill or a power cut interrupted, and tells
// the user what became of it. Called once at start-up, before anything opens an archive or the
// password file.
void RecoverInterruptedRestore();
