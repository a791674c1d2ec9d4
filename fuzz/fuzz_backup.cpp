// A file of any bytes chosen for a restore: the check of the zip either refuses it with one of its
// failures, or accepts a backup whose every entry lands inside the program folder and whose
// description matches what it holds.

#include "core/backup/backupreader.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile(QStringLiteral("backup.zip"), QByteArrayView(data, static_cast<qsizetype>(size)));
    Backup::Inspection inspection;
    try {
        inspection = Backup::InspectBackup(FuzzFile(QStringLiteral("backup.zip")));
    } catch (const Backup::Error& error) {
        FUZZ_REQUIRE(error.failure() != Backup::Failure::Cancelled);
        return 0;
    }
    FUZZ_REQUIRE(inspection.entries.size() == inspection.manifest.counts.files);
    for (const QString& entry : std::as_const(inspection.entries))
        FUZZ_REQUIRE(Backup::ClassifyEntry(entry) == Backup::EntryKind::Ours);
    return 0;
}
