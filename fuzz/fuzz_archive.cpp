// A whole archive file of any length, the first byte choosing the archive: it opens, counts and
// reads through, and the next append lands as the whole record after the last whole one.

#include "archive/archives.h"
#include "archive/recordjournal.h"
#include "fuzz/fuzzsupport.h"

namespace {
template <class Card> void useArchive(QByteArrayView content) {
    WriteFuzzFile(QString::fromLatin1(Card::Layout::FileName), content);
    CardArchive<Card> archive;
    archive.Open();
    const int count = archive.Count();
    FUZZ_REQUIRE(count == content.size() / Card::Size);
    int visited = 0;
    archive.ReadAll([&](int number, const Card& card) {
        FUZZ_REQUIRE(number == ++visited);
        FUZZ_REQUIRE(card.text(static_cast<typename Card::Field>(0)).size() <=
                     Card::fieldSpec(static_cast<typename Card::Field>(0)).capacity);
    });
    FUZZ_REQUIRE(visited == count);
    Card card;
    FUZZ_REQUIRE(archive.Append(card) == count + 1);
    if (count > 0) {
        FUZZ_REQUIRE(archive.Read(count).bytes() ==
                     content.sliced((count - 1) * qsizetype(Card::Size), Card::Size));
        archive.Write(1, card);
    }
    archive.Close();
    QFile file(archive.path());
    FUZZ_REQUIRE(file.size() == qint64(count + 1) * Card::Size);
    FUZZ_REQUIRE(!QFile::exists(RecordJournal::pathFor(archive.path())));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArrayView content(data + 1, static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0)
        useArchive<TSchedaTiratore>(content);
    else
        useArchive<TSchedaArma>(content);
    return 0;
}
