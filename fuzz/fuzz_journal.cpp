// A journal file of any bytes beside an archive of three cards: opening the archive puts back the
// old bytes of a whole journal and ignores anything else, and no journal is left afterwards.

#include "archive/archives.h"
#include "archive/recordjournal.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray before;
    for (char fill : {'1', '2', '3'})
        before += QByteArray(TSchedaTiratore::Size, fill);
    WriteFuzzFile(QStringLiteral("Archivio_Tiratori.pro"), before);
    const QByteArrayView journal(data, static_cast<qsizetype>(size));
    WriteFuzzFile(QStringLiteral("Archivio_Tiratori.pro-journal"), journal);

    ShooterArchive archive;
    archive.Open();
    FUZZ_REQUIRE(archive.Count() == 3);
    archive.Close();
    QFile file(archive.path());
    FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QByteArray expected = before;
    const auto entry = RecordJournal::decode(journal, TSchedaTiratore::Size);
    if (entry && entry->number <= 3)
        expected.replace((entry->number - 1) * TSchedaTiratore::Size, TSchedaTiratore::Size, entry->oldBytes);
    FUZZ_REQUIRE(after == expected);
    FUZZ_REQUIRE(!QFile::exists(RecordJournal::pathFor(archive.path())));
    return 0;
}
