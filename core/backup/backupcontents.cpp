/*
 * Keeps the rules that writing, checking and restoring a backup share: which entry names belong to
 * it, how its description is laid out, which sizes are believable and what its files are called.
 * The data file and folder lists and the record sizes come from ProgramDataFiles, so
 * classification, size checks and card counts follow one table. WriteManifest and ReadManifest
 * mirror each other and must change together. Most functions work on names and sizes handed to
 * them; FreePath also asks the disk whether a name is taken.
 */
#include "core/backup/backupcontents.h"

#include "archive/datafiles.h"

#include <QDir>
#include <QFileInfo>

namespace Backup {
namespace {
constexpr QByteArrayView kManifestTitle = "[Radavadi backup 1]";
const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// A count must be a whole, non-negative number that fits an int: "12" gives 12, while "", "12x",
// "-1" and an overflowing value give nothing, which makes ReadManifest refuse the text.
std::optional<int> number(const QByteArray& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

QStringList names(bool folders) {
    QStringList found;
    for (const DataFileEntry& entry : ProgramDataFiles()) {
        if (entry.folder == folders)
            found.append(entry.name);
    }
    return found;
}
} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QStringList& DataFiles() {
    static const QStringList files = names(false);
    return files;
}

const QStringList& DataFolders() {
    static const QStringList folders = names(true);
    return folders;
}

QString ManifestName() {
    return QStringLiteral("Radavadi-backup.txt");
}

QByteArray WriteManifest(const Manifest& manifest) {
    return kManifestTitle.toByteArray() + "\r\nData=" + manifest.made.toString(kDateFormat).toLatin1() +
           "\r\nTiratori=" + QByteArray::number(manifest.counts.shooters) +
           "\r\nArmi=" + QByteArray::number(manifest.counts.weapons) +
           "\r\nFile=" + QByteArray::number(manifest.counts.files) + "\r\n";
}

std::optional<Manifest> ReadManifest(QByteArrayView text) {
    // Splitting at "\n" leaves the "\r" of each line in place; the trims below remove it, so
    // either line ending is accepted.
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kManifestTitle)
        return std::nullopt;
    std::optional<QDateTime> made;
    std::optional<int> shooters, weapons, files;
    // Lines without "=" and unknown keys are passed over, and a repeated key keeps its last value.
    for (const QByteArray& line : lines.sliced(1)) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.first(equals).trimmed();
        const QByteArray value = line.sliced(equals + 1).trimmed();
        if (key == "Data")
            made = QDateTime::fromString(QString::fromLatin1(value), kDateFormat);
        else if (key == "Tiratori")
            shooters = number(value);
        else if (key == "Armi")
            weapons = number(value);
        else if (key == "File")
            files = number(value);
    }
    // A missing line leaves its optional empty, while an unreadable date leaves one holding an
    // invalid QDateTime, hence the two tests on made.
    if (!made || !made->isValid() || !shooters || !weapons || !files)
        return std::nullopt;
    return Manifest{*made, {*shooters, *weapons, *files}};
}

QString FileName(const QDateTime& made) {
    return QStringLiteral("Radavadi-backup-") + made.toString(QStringLiteral("yyyy-MM-dd-HHmm")) +
           QStringLiteral(".zip");
}

QString SafetyFileName(const QDateTime& made) {
    return QStringLiteral("Radavadi-backup-") + made.toString(QStringLiteral("yyyy-MM-dd-HHmm")) +
           QStringLiteral("-prima-del-ripristino.zip");
}

QString FreePath(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo name(fileName);
    // With "a.zip" and "a (2).zip" taken, the loop ends at "a (3).zip". Numbers are added to the
    // original name, never to an already numbered one.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(name.completeBaseName() + QStringLiteral(" (%1).").arg(n) + name.suffix());
    return path;
}

EntryKind ClassifyEntry(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return EntryKind::Unsafe;
    QStringList parts = name.split(QLatin1Char('/'));
    // A drive ("C:") or a Windows path ("Anagrafica\\..") where a data file or folder should be.
    if (parts.first().contains(QLatin1Char('\\')) || parts.first().contains(QLatin1Char(':')))
        return EntryKind::Unsafe;
    // "Foto/" splits into "Foto" and an empty part; that last part must go, or the loop below
    // would take every folder entry for unsafe.
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast(); // a folder entry
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return EntryKind::Unsafe;
    }
    // A lone name without a slash is a file in the program folder and must match exactly, case
    // included. With a slash it is a folder and is looked up among the data folders below.
    if (parts.size() == 1 && !name.endsWith(QLatin1Char('/')))
        return name == ManifestName() || DataFiles().contains(name) ? EntryKind::Ours : EntryKind::Foreign;
    return DataFolders().contains(parts.first()) ? EntryKind::Ours : EntryKind::Foreign;
}

QString SafeFileName(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString safe;
    for (const QChar c : name)
        safe += c.unicode() < 32 || forbidden.contains(c) ? QLatin1Char('_') : c;
    // Windows drops dots and spaces at the end of a name, so the file would not keep the name it
    // was given.
    while (safe.endsWith(QLatin1Char('.')) || safe.endsWith(QLatin1Char(' ')))
        safe.chop(1);
    // Most file systems take 255 bytes; a name made elsewhere in UTF-16 may be longer in UTF-8.
    constexpr qsizetype kMostBytes = 200;
    // The suffix counts its dot and may have 16 characters at most; a longer one is cut like the
    // rest of the name. A dot in first place starts no suffix.
    const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > 0 && safe.size() - dot <= 16 ? safe.sliced(dot) : QString();
    QString base = safe.first(safe.size() - suffix.size());
    // The limit is in UTF-8 bytes but the cut is in UTF-16 units, so a surrogate pair goes as one.
    // For example, 150 letters "à" and ".jpg" make 304 bytes and are cut to 98 letters, exactly
    // 200 bytes.
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > kMostBytes)
        base.chop(base.size() > 1 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base.isEmpty() ? QStringLiteral("_") + suffix : base + suffix;
}

void CheckEntrySize(const QString& name, qint64 size, qint64 compressedSize) {
    // The record is tested first, as it is the divisor. The division rounds down: 500000 cards
    // pass, 500001 do not.
    if (const int record = RecordSize(name); record && size / record > kMostCards)
        throw Error(Failure::TooLarge, "an archive of more cards than any real one");
    // Dividing the size avoids overflow in a product. An entry of 100 MiB gives 104857 here and is
    // refused when its compressed size is smaller than that.
    if (size > kBigEntry && size / kMostExpansion > compressedSize)
        throw Error(Failure::TooLarge, "an entry that expands like no real file");
}

int RecordSize(const QString& entry) {
    for (const DataFileEntry& file : ProgramDataFiles()) {
        if (!file.folder && file.name == entry)
            return file.recordSize;
    }
    return 0;
}

void CountCards(Counts& counts, const QString& entry, qint64 size) {
    const int record = RecordSize(entry);
    if (record == 0)
        return;
    // Rounds down, so a trailing part of a record is no card; InspectBackup refuses such an
    // archive before it counts.
    const int cards = static_cast<int>(size / record);
    if (entry == DataFileName(DataFile::ShooterArchive))
        counts.shooters = cards;
    else if (entry == DataFileName(DataFile::WeaponArchive))
        counts.weapons = cards;
}

bool StoredAsIs(const QString& entry) {
    static const QStringList compressed = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("zip"),
        QStringLiteral("gz"),   QStringLiteral("7z"),   QStringLiteral("rar"), QStringLiteral("docx"),
        QStringLiteral("xlsx"), QStringLiteral("odt"),  QStringLiteral("ods"), QStringLiteral("mp4")};
    // Only the last suffix counts, in either case: "FOTO.JPG" and "dati.tar.gz" are both stored as
    // they are.
    return compressed.contains(QFileInfo(entry).suffix().toLower());
}

} // namespace Backup

namespace Backup {
QString LastBackupKey() {
    return QStringLiteral("Backup/Ultimo");
}

QString ReminderText(const QVariant& lastBackup, const QDate& today) {
    // A setting never written gives an empty string, hence an invalid date and the first reminder.
    const QDate last = QDate::fromString(lastBackup.toString(), Qt::ISODate);
    if (!last.isValid())
        return QStringLiteral(
            "Non \u00E8 ancora stato fatto nessun backup dei dati: si consiglia di farne uno "
            "adesso.");
    // Day 30 is still silent and day 31 is not. A last backup dated after today gives a negative
    // number and stays silent too.
    if (last.daysTo(today) <= 30)
        return QString();
    return QStringLiteral("L'ultimo backup dei dati risale al ") +
           last.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(": si consiglia di farne uno nuovo.");
}
} // namespace Backup
