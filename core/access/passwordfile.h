#pragma once
// The password file: "unins000.dll" in the program folder, an INI text whose [Accesso] section
// holds the stored password in its key Valore. A password is stored as an Argon2id string of its
// normal form; a value written by an earlier installation (the hexadecimal scramble of crypt.h)
// is still accepted until the next change replaces it.

#include <QString>
#include <stdexcept>

namespace PasswordFile {
// The file cannot be read or written, or its value is neither a hash nor a hexadecimal scramble.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString defaultPath();

// The value of Valore in [Accesso]; empty when the file, the section or the key is missing.
// Throws Error when the file is there but cannot be read.
QString readValue(const QString& path = defaultPath());
// Sets Valore in [Accesso] (adding the section or the key when missing); every other line keeps
// its bytes. The new file replaces the old one whole, or not at all. Throws Error on failure.
void writeValue(const QString& value, const QString& path = defaultPath());

// The password as checked and stored: trimmed, with only a-z turned into A-Z.
QString normalForm(const QString& typed);
// Whether the typed password is the one the stored value holds. An empty normal form never
// matches. Throws Error when the stored value cannot be read.
bool matches(const QString& stored, const QString& typed);
// The value to store for a new password: an Argon2id string of the normal form in UTF-8.
QString makeStoredValue(const QString& typed);

// Writes a password file holding the given password unless a file is already at the path.
// True when the file was written.
bool placeInitialFile(const QString& path, const QString& password);
} // namespace PasswordFile
