// One record of either archive from any bytes: every field reads as text, and storing a text
// changes no byte outside its own field.

#include "archive/records.h"
#include "fuzz/fuzzsupport.h"

namespace {
// Every field is read; the one the input's length picks is also stored again, doubled.
template <class Card> void readEveryField(QByteArrayView bytes) {
    const Card card = Card::fromBytes(bytes);
    for (int index = 0; index < Card::FieldCount; ++index) {
        const auto field = static_cast<typename Card::Field>(index);
        FUZZ_REQUIRE(card.stored(field).size() <= Card::fieldSpec(field).capacity);
        card.text(field);
    }
    const auto field = static_cast<typename Card::Field>(bytes.size() % Card::FieldCount);
    const CardFieldSpec& layout = Card::fieldSpec(field);
    const QString text = card.text(field);
    Card copy = card;
    copy.setText(field, text + text);
    const QByteArray& after = copy.bytes();
    FUZZ_REQUIRE(after.size() == Card::Size);
    FUZZ_REQUIRE(after.first(layout.offset) == card.bytes().first(layout.offset));
    const qsizetype end = layout.offset + layout.capacity + 1;
    FUZZ_REQUIRE(after.sliced(end) == card.bytes().sliced(end));
    FUZZ_REQUIRE(static_cast<quint8>(after[layout.offset]) <= layout.capacity);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    readEveryField<TSchedaTiratore>(bytes);
    readEveryField<TSchedaArma>(bytes);
    return 0;
}
