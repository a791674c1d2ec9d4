// A register of attendance of any bytes: the chain check and the reading of a day never fail
// other than by refusing the file, and opening it cuts nothing but a torn end, which it keeps
// beside the register byte for byte.

#include "archive/recordfile.h"
#include "core/desk/attendanceregister.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray before(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = FuzzFile(AttendanceRegister::fileName());
    for (const QString& name : QDir(FuzzFolder()).entryList(QDir::Files))
        QFile::remove(FuzzFile(name));
    WriteFuzzFile(AttendanceRegister::fileName(), before);

    std::optional<ChainCheck> check;
    try {
        check = AttendanceRegister::Verify(path);
    } catch (const ArchiveError&) {
        FUZZ_REQUIRE(!RegisterFormat::isFileHeader(before));
    }
    AttendanceRegister reg;
    try {
        reg.Open();
    } catch (const ArchiveError&) {
        FUZZ_REQUIRE(!check);
        return 0;
    }
    QFile file(path);
    FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    if (before.isEmpty()) { // an empty file is a register not yet begun
        FUZZ_REQUIRE(after == RegisterFormat::fileHeader() && reg.lastSequence() == 0);
        return 0;
    }
    FUZZ_REQUIRE(check);
    if (reg.tornTailSetAside().isEmpty()) {
        FUZZ_REQUIRE(after == before);
    } else {
        QFile aside(reg.tornTailSetAside());
        FUZZ_REQUIRE(aside.open(QIODevice::ReadOnly));
        FUZZ_REQUIRE(after + aside.readAll() == before);
    }
    if (check->result == ChainCheck::Result::Intact)
        FUZZ_REQUIRE(reg.lastSequence() == check->entries && reg.tailAlteredAt() == 0);
    for (const RegisterEntry& entry : reg.ReadDay(QDate(2026, 12, 17)))
        FUZZ_REQUIRE(entry.time.toLocalTime().date() == QDate(2026, 12, 17));
    return 0;
}
