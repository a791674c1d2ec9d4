#pragma once
// The rollback journal that makes overwriting a record all or nothing, without touching the
// archive's format. Before record n is overwritten, "<archive>-journal" beside the archive receives
// n and the record's old bytes with a checksum and reaches the disk; it is removed once the new
// record has. A whole journal found later means an overwrite was cut short: its old bytes go back.
// A torn one was never followed by an overwrite, so it is thrown away.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RecordJournal {
struct Entry {
    int number = 0;
    QByteArray oldBytes;
};

QString pathFor(const QString& archivePath);
// The journal's bytes: a tag, the record size, the number, the old bytes and their checksum.
QByteArray encode(int recordSize, int number, QByteArrayView oldBytes);
// The entry the bytes hold, or nothing when they are torn, damaged or for another record size.
std::optional<Entry> decode(QByteArrayView bytes, int recordSize);
// The most bytes a journal of that record size has: longer files are not journals.
qsizetype sizeFor(int recordSize);
} // namespace RecordJournal
