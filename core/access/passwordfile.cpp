#include "core/access/passwordfile.h"

#include "archive/datafiles.h"
#include "common/programfolder.h"
#include "common/textrules.h"
#include "core/access/crypt.h"

#include <QByteArrayList>
#include <QDir>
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
    return text.mid(1, text.indexOf(']') - 1).trimmed();
}

bool isValueLine(const QByteArray& line) {
    const QByteArray text = content(line);
    const qsizetype equals = text.indexOf('=');
    return equals > 0 && text.left(equals).trimmed().compare(kKey, Qt::CaseInsensitive) == 0;
}

struct Place {
    qsizetype header = -1;     // the [Accesso] line
    qsizetype value = -1;      // its Valore line
    qsizetype lastFilled = -1; // the section's last non-blank line
};

// The costs an Argon2 string asks for ("$argon2id$v=19$m=65536,t=2,p=1$salt$hash") must stay
// within what a login can afford: a file asking for gigabytes would freeze the program at every
// start. Within the limits, libsodium checks the rest of the string.
constexpr quint64 kMostMemoryKiB = 1024 * 1024; // 1 GiB
constexpr quint64 kMostPasses = 10;

bool affordableCosts(const QByteArray& hash) {
    const QByteArrayList parts = hash.split('$');
    // The hash itself is the 32 bytes the program writes, in 43 characters: a cut one is damage.
    if (parts.size() != 6 || (parts[1] != "argon2id" && parts[1] != "argon2i") ||
        !parts[2].startsWith("v=") || parts[5].size() != 43)
        return false;
    quint64 memory = 0;
    quint64 passes = 0;
    for (const QByteArray& cost : parts[3].split(',')) {
        bool ok = false;
        const quint64 value = cost.mid(2).toULongLong(&ok);
        if (!ok || cost.size() > 12)
            return false;
        if (cost.startsWith("m="))
            memory = value;
        else if (cost.startsWith("t="))
            passes = value;
    }
    return memory >= 1 && memory <= kMostMemoryKiB && passes >= 1 && passes <= kMostPasses;
}

// A rewrite killed halfway leaves its temporary file ("unins000.dll.Ab12Cd") beside the file.
void removeTemporaryLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString pattern = target.fileName() + QStringLiteral(".??????");
    const QFileInfoList leftovers = target.absoluteDir().entryInfoList({pattern}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& leftover : leftovers)
        QFile::remove(leftover.absoluteFilePath());
}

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
        if (place.value < 0 && isValueLine(lines[i]))
            place.value = i;
    }
    return place;
}
} // namespace

QString PasswordFile::defaultPath() {
    return ProgramFolder::file(DataFileName(DataFile::PasswordFile));
}

QString PasswordFile::readValue(const QString& path) {
    const QByteArrayList lines = splitLines(readBytes(path));
    const Place place = findValue(lines);
    if (place.value < 0)
        return QString();
    const QByteArray text = content(lines[place.value]);
    return QString::fromUtf8(text.mid(text.indexOf('=') + 1).trimmed());
}

void PasswordFile::writeValue(const QString& value, const QString& path) {
    const QByteArray bytes = readBytes(path);
    QByteArrayList lines = splitLines(bytes);
    const QByteArray ending = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray valueLine = kKey + '=' + value.toUtf8();
    const Place place = findValue(lines);

    if (place.value >= 0) {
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
    removeTemporaryLeftovers(path);
}

QString PasswordFile::normalForm(const QString& typed) {
    return UpperAscii(Trim(typed));
}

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
    if (latin.size() >= static_cast<qsizetype>(hash.size()) || latin.contains('\0'))
        throw Error("the stored password hash is malformed");
    std::copy(latin.begin(), latin.end(), hash.begin());
    if (!affordableCosts(latin) || crypto_pwhash_str_needs_rehash(hash.data(), kOpsLimit, kMemLimit) < 0)
        throw Error("the stored password hash is malformed");
    const QByteArray password = wanted.toUtf8();
    return crypto_pwhash_str_verify(hash.data(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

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
    if (existing.exists() || existing.isSymLink())
        return false;
    if (normalForm(password).isEmpty())
        throw Error("the initial password is empty");
    writeValue(makeStoredValue(password), path);
    return true;
}
