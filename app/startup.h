#pragma once
// What the program sets once at start-up, before any screen exists: Qt's own texts in Italian, the
// Italian locale (Monday first, Italian month names, a decimal comma), also as the system locale that
// Qt's file dialogs format dates and sizes with, and substitutes for the font families the screens
// ask for by name. The program's dates and money texts do not depend on the locale: they come from
// textrules.h.

class QApplication;

void PrepareApplication(QApplication& application);
