#pragma once
// The five help topics: a title and a text of Italian paragraphs with an empty line between them
// (CR LF CR LF). The general topic repeats the two editors' topics word for word.

#include <QString>

class QWidget;

enum class HelpTopic { Overview, Shooters, Weapons, ExportShooters, ExportWeapons };

QString HelpTitle(HelpTopic topic);
QString HelpText(HelpTopic topic);

// Opens a fresh help window owned by the opener on the topic, modally; it is gone when this returns.
void OpenHelp(QWidget* opener, HelpTopic topic);
