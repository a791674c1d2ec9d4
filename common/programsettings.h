#pragma once
// The program's own settings (the expiry board's window, the date of the last backup, ...), kept in
// Radavadi.ini beside the executable. A missing, damaged or unreadable file gives every setting its
// default, silently; writing creates the file on first use.

#include <QString>
#include <QVariant>

namespace ProgramSettings {
// The file's name, "Radavadi.ini".
QString fileName();
// The file's full path in the program folder.
QString filePath();
// The stored value of "Section/key", or fallback when it is missing or the file cannot be read.
QVariant value(const QString& key, const QVariant& fallback = {});
// Stores a value; false when the file could not be written.
bool setValue(const QString& key, const QVariant& value);
} // namespace ProgramSettings
