#pragma once
// The folder that holds the program's executable: the archives, photos, attachments, exports,
// the password file and the guide all live there. Tests point it at a temporary folder.

#include <QString>

namespace ProgramFolder {
QString path();
// The full path of a file or folder directly inside the program folder.
QString file(const QString& name);
// Tests only: an empty path returns to the executable's folder.
void setOverride(const QString& path);
} // namespace ProgramFolder
