/*
 * Maps a card's stored name to a path in the shared folder, and copies files so that the target
 * changes in one step. AttachmentFilePath runs each name through IsBareFileName first, so callers
 * must test for an empty result. CopyFileReplacing checks neither path.
 */
#include "tools/attachments.h"

#include "common/programfolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString AttachmentFolder() {
    return ProgramFolder::file(QStringLiteral("Documenti_Allegati"));
}

bool IsBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
    // "C:scan.pdf" has no separator, yet its prefix names a drive, so it is refused here.
    const bool drive =
        name.size() >= 2 && name.at(1) == u':' &&
        ((name.at(0) >= u'A' && name.at(0) <= u'Z') || (name.at(0) >= u'a' && name.at(0) <= u'z'));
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
    // Chunks of 1 MiB bound the memory used; an empty source skips the loop and commits an empty
    // target.
    while (!input.atEnd()) {
        buffer = input.read(kChunk);
        if (buffer.isEmpty() && input.error() != QFileDevice::NoError)
            return false; // the save file is discarded: the earlier target stays
        if (output.write(buffer) != buffer.size())
            return false;
    }
    return output.commit();
}
