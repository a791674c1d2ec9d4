/*
 * Turns the name of a chosen file into one that both a card field and the file system can hold,
 * finds an unused variant of it, and copies and compares the files themselves.
 * StoredAttachmentName cleans and shortens; FreeAttachmentName only shortens and numbers, so it
 * expects a cleaned name, and checks it against a set that AttachmentNamesOfOtherCards can fill.
 * In the other direction AttachmentFilePath turns a name into a path only when it is bare. Nothing
 * is remembered between calls.
 */
#include "archive/attachments.h"

#include "archive/archives.h"
#include "archive/cardfield.h"
#include "archive/datafiles.h"
#include "common/programfolder.h"
#include "common/textrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString AttachmentFolder() {
    return ProgramFolder::file(DataFileName(DataFile::Attachments));
}

bool IsWindowsDeviceName(const QString& name) {
    // Windows reads the part before the first dot, blanks cut off, whatever the case.
    QString base = name.left(name.indexOf(u'.')).toUpper();
    // A name without a dot arrives whole, since left(-1) returns the entire text; "con .txt"
    // arrives as "CON " and loses its blank here.
    while (base.endsWith(u' '))
        base.chop(1);
    static const QStringList kDevices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                         QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                         QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (kDevices.contains(base))
        return true;
    if (base.size() != 4 || !(base.startsWith(u"COM") || base.startsWith(u"LPT")))
        return false;
    const QChar last = base.at(3);
    // Windows also counts the superscripts ¹, ² and ³ as port digits, and Windows-1252 can store
    // them, so they do reach this test.
    return (last >= u'0' && last <= u'9') || last == u'\u00B9' || last == u'\u00B2' || last == u'\u00B3';
}

bool IsBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
    // Tested on every system: "C:x" is refused on Linux too, while "ab:c" is refused on Windows
    // alone.
    const bool drive =
        name.size() >= 2 && name.at(1) == u':' &&
        ((name.at(0) >= u'A' && name.at(0) <= u'Z') || (name.at(0) >= u'a' && name.at(0) <= u'z'));
#ifdef _WIN32
    // A device there, not a file of the folder; and a colon names a stream of another file.
    if (IsWindowsDeviceName(name) || name.contains(u':'))
        return false;
#endif
    return !drive;
}

QString AttachmentFilePath(const QString& name) {
    if (!IsBareFileName(name))
        return QString();
    return QDir(AttachmentFolder()).filePath(name);
}

bool CopyFileReplacing(const QString& source, const QString& target) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    while (!input.atEnd()) {
        buffer = input.read(kChunk);
        if (buffer.isEmpty() && input.error() != QFileDevice::NoError)
            return false; // the save file is discarded: the earlier target stays
        if (output.write(buffer) != buffer.size())
            return false;
    }
    // Until commit puts the temporary file in its place, target is unchanged.
    return output.commit();
}

namespace {
// Both cards' name fields hold 250 characters; the file system takes at most 255 bytes a name.
int nameCapacity() {
    // The smaller capacity, so that one name fits a card of either archive.
    return std::min(TSchedaTiratore::fieldSpec(TSchedaTiratore::File01).capacity,
                    TSchedaArma::fieldSpec(TSchedaArma::File01).capacity);
}
constexpr qsizetype kMaxNameBytes = 255;

bool fits(const QString& name) {
    // The two limits count differently: 200 letters "é" fill 200 slots of the field but 400 bytes
    // in UTF-8.
    return name.size() <= nameCapacity() && QFile::encodeName(name).size() <= kMaxNameBytes;
}

// The extension to keep when shortening: ".pdf", not a whole tail after a dot far to the left.
qsizetype extensionStart(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // The 16 includes the dot. For ".profile", or with no dot, the result is the full length, so
    // left() gives the whole name and mid() an empty extension.
    if (dot <= 0 || name.size() - dot > 16)
        return name.size();
    return dot;
}

// Cuts the part before the extension (and the extension itself only if it alone is too long).
QString shortened(const QString& base, const QString& extension) {
    QString head = base;
    // One character at a time, because the encoded bytes of a character vary in number.
    while (!head.isEmpty() && !fits(head + extension))
        head.chop(1);
    head = Trim(head);
    if (head.isEmpty()) {
        // Nothing of the head is left, so the joined text is cut from its end.
        QString whole = base + extension;
        while (!whole.isEmpty() && !fits(whole))
            whole.chop(1);
        return whole;
    }
    return head + extension;
}

bool storable(char32_t code) {
    if (code < 0x20 || code == 0x7F)
        return false;
    switch (code) {
    case U'<':
    case U'>':
    case U':':
    case U'"':
    case U'/':
    case U'\\':
    case U'|':
    case U'?':
    case U'*':
        return false;
    default:
        break;
    }
    const QString one = QString::fromUcs4(&code, 1);
    // A character the code page lacks comes back as "?" and so differs. The five undefined bytes
    // survive the round trip as control codes, hence the separate test of 0x80-0x9F; "€" is U+20AC
    // here and passes.
    return DecodeWindows1252(EncodeWindows1252(one)) == one && !(code >= 0x80 && code <= 0x9F);
}

// thisArchive says whether number belongs to the archive being read: leaving out shooter 7 must
// not leave out weapon 7.
template <class Archive> bool collectNames(bool thisArchive, int number, QSet<QString>* names) {
    Archive archive;
    // An archive that does not exist yet has no names to add, which is no failure.
    if (!QFileInfo::exists(archive.path()))
        return true;
    try {
        archive.Open();
        using Card = std::decay_t<decltype(archive.Read(1))>;
        archive.ReadAll([&](int n, const Card& card) {
            if (thisArchive && n == number)
                return;
            for (auto field : {Card::File01, Card::File02, Card::File03}) {
                const QString name = card.text(field);
                if (!name.isEmpty())
                    names->insert(name);
            }
        });
        archive.Close();
    } catch (const ArchiveError&) {
        // Names gathered before the error stay in the set, so after false it may be incomplete.
        return false;
    }
    return true;
}
} // namespace

QString StoredAttachmentName(const QString& fileName) {
    QString name;
    // Composing first turns "e" plus a combining accent into a single "é", which can be stored;
    // the loose accent would become "_". Going by code points gives one "_" for an emoji, not two.
    for (const char32_t code : fileName.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (storable(code))
            name.append(QString::fromUcs4(&code, 1));
        else
            name.append(u'_');
    }
    name = Trim(name);
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("allegato");
    // Windows would drop dots at the end and open a device for a reserved name: the folder may be
    // used from Windows, so every stored name is one Windows can hold as it is.
    for (qsizetype end = name.size() - 1; end >= 0 && name.at(end) == u'.'; --end)
        name[end] = u'_';
    if (IsWindowsDeviceName(name)) {
        // The "_" must come before the first dot, the part Windows compares: "nul.tar.gz" becomes
        // "nul_.tar.gz", whereas "nul.tar_.gz" would still be a device.
        const qsizetype dot = name.indexOf(u'.');
        name.insert(dot < 0 ? name.size() : dot, u'_');
    }
    // Measured last, since the inserted "_" may have made the name too long.
    if (fits(name))
        return name;
    const qsizetype dot = extensionStart(name);
    return shortened(name.left(dot), name.mid(dot));
}

QString FreeAttachmentName(const QString& name, const QSet<QString>& taken) {
    const QDir folder(AttachmentFolder());
    // Both tests are needed: a card can name a file that is not in the folder, and the folder can
    // hold a file that no card names.
    auto isFree = [&](const QString& candidate) {
        return !taken.contains(candidate) && !QFileInfo::exists(folder.filePath(candidate));
    };
    if (isFree(name))
        return name;
    const qsizetype dot = extensionStart(name);
    const QString base = name.left(dot);
    const QString extension = name.mid(dot);
    for (int n = 2;; ++n) {
        // The number travels with the extension, so a name at the limit loses letters of its base
        // and keeps its "_2".
        const QString suffix = QLatin1Char('_') + QString::number(n) + extension;
        const QString candidate = shortened(base, suffix);
        if (isFree(candidate))
            return candidate;
    }
}

bool AttachmentNamesOfOtherCards(const QString& tag, int number, QSet<QString>* names) {
    const bool shooters = collectNames<ShooterArchive>(tag == u"tiratori", number, names);
    const bool weapons = collectNames<WeaponArchive>(tag == u"armi", number, names);
    return shooters && weapons;
}

bool SameFileContent(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    if (first.size() != second.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!first.atEnd()) {
        const QByteArray left = first.read(kChunk);
        const QByteArray right = second.read(kChunk);
        // An empty block before the end means the read failed, and counts as different. Two empty
        // files skip the loop and are equal.
        if (left.isEmpty() || left != right)
            return false;
    }
    return second.atEnd();
}
