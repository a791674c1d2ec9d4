/*
 * Keeps the password as one value in an INI-like text file and checks typed passwords against it.
 * Reading cuts the file into lines and finds the value's place; writing does the same, then
 * replaces or adds that line and joins the lines again. A stored value starting with '$' is
 * verified as a libsodium hash, another is decoded and compared, and new values are made as
 * hashes. placeInitialFile shows the usual order: makeStoredValue first, then writeValue with its
 * result.
 */
#include "app/passwordfile.h"

#include "app/crypt.h"
#include "common/programfolder.h"
#include "common/textrules.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <optional>
#include <sodium.h>

namespace {
const QByteArray kSection = QByteArrayLiteral("Accesso");
const QByteArray kKey = QByteArrayLiteral("Valore");

// Interactive limits: a login answers in a fraction of a second and still costs an attacker
// 64 MiB per guess.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// sodium_init returns 1 when the library is already started, so this can run before each hashing
// call; only a negative result is a failure.
void ensureSodium() {
    if (sodium_init() < 0)
        throw PasswordFile::Error("the hashing library cannot start");
}

// The file's bytes; empty when there is no file.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        throw PasswordFile::Error("the password file cannot be read");
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so the error is checked afterwards;
    // otherwise writeValue could save a partly read file over the whole one.
    if (file.error() != QFileDevice::NoError)
        throw PasswordFile::Error("the password file cannot be read");
    return bytes;
}

// Lines with their own endings, so that joining them gives back the file byte for byte.
QByteArrayList splitLines(const QByteArray& bytes) {
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        // The newline stays with its line: "a\nb" gives "a\n" and "b", the last one ending where
        // the bytes end.
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

QByteArray lineEnding(const QByteArray& line) {
    if (line.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    if (line.endsWith('\n'))
        return QByteArrayLiteral("\n");
    return QByteArray();
}

QByteArray content(const QByteArray& line) {
    return line.chopped(lineEnding(line).size()).trimmed();
}

// The section a header line opens, or nothing for another line.
std::optional<QByteArray> sectionName(const QByteArray& line) {
    const QByteArray text = content(line);
    if (!text.startsWith('[') || !text.contains(']'))
        return std::nullopt;
    // Text after the bracket is ignored: "[ Accesso ] x" has its ']' at 10, so 9 characters are
    // taken from 1 and trimmed to "Accesso".
    return text.mid(1, text.indexOf(']') - 1).trimmed();
}

bool isValueLine(const QByteArray& line) {
    const QByteArray text = content(line);
    const qsizetype equals = text.indexOf('=');
    // Above zero, not just found: a line with nothing before its '=' has no key. Blanks round the
    // key and its case do not matter, so "valore = x" counts.
    return equals > 0 && text.left(equals).trimmed().compare(kKey, Qt::CaseInsensitive) == 0;
}

struct Place {
    qsizetype header = -1;     // the [Accesso] line
    qsizetype value = -1;      // its Valore line
    qsizetype lastFilled = -1; // the section's last non-blank line
};

Place findValue(const QByteArrayList& lines) {
    Place place;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (place.header >= 0)
                break; // only the first [Accesso] counts
            inSection = name->compare(kSection, Qt::CaseInsensitive) == 0;
            if (inSection) {
                place.header = i;
                place.lastFilled = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!content(lines[i]).isEmpty())
            place.lastFilled = i;
        // When the key is repeated in the section, the first one counts, for reading and writing
        // alike.
        if (place.value < 0 && isValueLine(lines[i]))
            place.value = i;
    }
    return place;
}
} // namespace

QString PasswordFile::defaultPath() {
    return ProgramFolder::file(QStringLiteral("unins000.dll"));
}

// An empty result can mean no file, no section, no key or an empty value; the caller cannot tell
// these apart.
QString PasswordFile::readValue(const QString& path) {
    const QByteArrayList lines = splitLines(readBytes(path));
    const Place place = findValue(lines);
    if (place.value < 0)
        return QString();
    const QByteArray text = content(lines[place.value]);
    // Cut at the first '=' only, because a libsodium hash string has '=' signs of its own in its
    // parameters.
    return QString::fromUtf8(text.mid(text.indexOf('=') + 1).trimmed());
}

void PasswordFile::writeValue(const QString& value, const QString& path) {
    const QByteArray bytes = readBytes(path);
    QByteArrayList lines = splitLines(bytes);
    // One CRLF anywhere makes the added lines end in CRLF; a new or empty file gets plain LF.
    const QByteArray ending = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray valueLine = kKey + '=' + value.toUtf8();
    const Place place = findValue(lines);

    if (place.value >= 0) {
        // Taken from the old line, so a value on an unterminated last line stays unterminated.
        const QByteArray own = lineEnding(lines[place.value]);
        lines[place.value] = valueLine + own;
    } else {
        // Only the last line can lack its end.
        if (!lines.isEmpty() && lineEnding(lines.last()).isEmpty())
            lines.last().append(ending);
        if (place.header >= 0) {
            lines.insert(place.lastFilled + 1, valueLine + ending);
        } else {
            lines.append('[' + kSection + ']' + ending);
            lines.append(valueLine + ending);
        }
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("the password file cannot be written");
    const QByteArray joined = lines.join();
    // Flushed apart: commit() alone takes a short write (a full disk) for success and would put
    // a cut file in place of the good one. Left uncommitted, the new file is thrown away.
    if (file.write(joined) != joined.size() || !file.flush() || !file.commit())
        throw Error("the password file cannot be written");
}

// Hashing and checking both use this form, so changing it would leave hashes already stored
// unmatched by the passwords they were made from.
QString PasswordFile::normalForm(const QString& typed) {
    return UpperAscii(Trim(typed));
}

// An empty entry is refused before the stored value is looked at, so it matches nothing, not even
// an empty stored value. False means a wrong password, while an unusable stored value throws.
bool PasswordFile::matches(const QString& stored, const QString& typed) {
    const QString wanted = normalForm(typed);
    if (wanted.isEmpty())
        return false;
    if (!stored.startsWith(QLatin1Char('$'))) {
        try {
            return Trim(Crypt::Decode(stored)) == wanted;
        } catch (const Crypt::DecodeError&) {
            throw Error("the stored password is not hexadecimal");
        }
    }

    ensureSodium();
    // libsodium reads the string from a buffer of its fixed size.
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    const QByteArray latin = stored.toLatin1();
    // The size must stay below the buffer's, so that at least one zero remains to end the string;
    // a zero inside the text would end it early.
    if (latin.size() >= static_cast<qsizetype>(hash.size()) || latin.contains('\0'))
        throw Error("the stored password hash is malformed");
    std::copy(latin.begin(), latin.end(), hash.begin());
    // Verification fails alike for a wrong password and a malformed string, so the form is tested
    // first. Only -1 is refused: 1 means a valid hash made with other limits, which can still be
    // verified.
    if (crypto_pwhash_str_needs_rehash(hash.data(), kOpsLimit, kMemLimit) < 0)
        throw Error("the stored password hash is malformed");
    const QByteArray password = wanted.toUtf8();
    return crypto_pwhash_str_verify(hash.data(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

// Each call draws a new salt, so the same password gives a different string every time; compare
// through matches, never by equality. The salt and limits travel inside the string.
QString PasswordFile::makeStoredValue(const QString& typed) {
    ensureSodium();
    const QByteArray password = normalForm(typed).toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), password.constData(), static_cast<unsigned long long>(password.size()),
                          kOpsLimit, kMemLimit) != 0)
        throw Error("not enough memory to hash the password");
    return QString::fromLatin1(hash.data());
}

bool PasswordFile::placeInitialFile(const QString& path, const QString& password) {
    const QFileInfo existing(path);
    // exists() follows links and is false for a link whose target is gone, so the second test
    // keeps such a link from being taken for a free place.
    if (existing.exists() || existing.isSymLink())
        return false;
    if (normalForm(password).isEmpty())
        throw Error("the initial password is empty");
    writeValue(makeStoredValue(password), path);
    return true;
}
