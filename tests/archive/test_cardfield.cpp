/*
 * Pins down where a card's fields lie in its record and how text passes between them and the
 * screen. The layout test compares the fields with tables written out here. The text tests go one
 * way at a time, setText() against literal bytes and fromBytes() with text() against bytes the
 * test places itself, and then both ways together. Text is trimmed, turned into Windows-1252, cut
 * to the field's capacity and stored behind a length byte, with zeros in the unused slots.
 */
#include "archive/records.h"

#include <QTest>

namespace {
struct Expected {
    const char* name;
    int offset;
    int capacity;
};

// N comes from the expected array, so a field added to or dropped from the card fails the size
// check before the loop can index past either table. Fields are matched by position, which makes
// their order part of the check.
template <class Card, size_t N> void compareTable(const Expected (&expected)[N]) {
    const auto& fields = Card::fields();
    QCOMPARE(fields.size(), N);
    for (size_t i = 0; i < N; ++i) {
        QCOMPARE(QByteArray(fields[i].name), QByteArray(expected[i].name));
        QCOMPARE(fields[i].offset, expected[i].offset);
        QCOMPARE(fields[i].capacity, expected[i].capacity);
    }
    // The last field must end exactly where the record does: 3098 + 250 + 1 = 3349 for a shooter
    // and 3134 + 250 + 1 = 3385 for a weapon.
    QCOMPARE(expected[N - 1].offset + expected[N - 1].capacity + 1, Card::Size);
}

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}
} // namespace

class TestCardField : public QObject {
    Q_OBJECT
private slots:
    void layouts();
    void textToField_data();
    void textToField();
    void shorterTextClearsTheSlots();
    void fieldToText_data();
    void fieldToText();
    void damagedLengthStaysInItsField();
    void everyByteSurvivesReadAndSave_data();
    void everyByteSurvivesReadAndSave();
};

void TestCardField::layouts() {
    // Each offset is the previous one plus its capacity plus 1 for the length byte: Sesso at 0 +
    // 50 + 1 = 51, DataNasc at 51 + 1 + 1 = 53. Changing a capacity moves all later fields, and
    // cards already on disk would then be read at the wrong places.
    const Expected shooter[] = {
        {"Tiratore", 0, 50},    {"Sesso", 51, 1},        {"DataNasc", 53, 10},  {"Cittadinanza", 64, 50},
        {"LuogoNasc", 115, 50}, {"Indirizzo", 166, 120}, {"Citta", 287, 50},    {"Cap", 338, 10},
        {"Nazione", 349, 50},   {"CodFisc", 400, 16},    {"Gruppo", 417, 50},   {"Professione", 468, 120},
        {"Studio", 589, 120},   {"Ente", 710, 120},      {"Email", 831, 50},    {"Tel", 882, 30},
        {"Cel", 913, 30},       {"Tessera", 944, 50},    {"Quota", 995, 50},    {"InizioTes", 1046, 10},
        {"FineTes", 1057, 10},  {"Armi", 1068, 250},     {"Porto", 1319, 250},  {"InizioPor", 1570, 10},
        {"FinePor", 1581, 10},  {"Note", 1592, 250},     {"File01", 1843, 250}, {"File02", 2094, 250},
        {"File03", 2345, 250},  {"Desc01", 2596, 250},   {"Desc02", 2847, 250}, {"Desc03", 3098, 250},
    };
    const Expected weapon[] = {
        {"Arma", 0, 50},          {"Accessori", 51, 250},     {"Calibro", 302, 50},
        {"Anno", 353, 50},        {"Matricola", 404, 50},     {"Peso", 455, 50},
        {"Componenti", 506, 250}, {"Dimensioni", 757, 250},   {"Munizioni", 1008, 250},
        {"Luogo", 1259, 250},     {"Proprietario", 1510, 50}, {"CodFisc", 1561, 16},
        {"Recapito", 1578, 30},   {"Note", 1609, 250},        {"Prezzo", 1860, 15},
        {"Segnala", 1876, 2},     {"File01", 1879, 250},      {"File02", 2130, 250},
        {"File03", 2381, 250},    {"Desc01", 2632, 250},      {"Desc02", 2883, 250},
        {"Desc03", 3134, 250},
    };
    QCOMPARE(TSchedaTiratore::Size, 3349);
    QCOMPARE(TSchedaArma::Size, 3385);
    compareTable<TSchedaTiratore>(shooter);
    compareTable<TSchedaArma>(weapon);
    QCOMPARE(TSchedaTiratore::fieldSpec(TSchedaTiratore::Quota).offset, 995);
    QCOMPARE(TSchedaArma::fieldSpec(TSchedaArma::Segnala).offset, 1876);
}

// Screen text to field: the bytes from the field's offset, length byte first.
void TestCardField::textToField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("trimmed") << int(TSchedaTiratore::Tiratore) << QStringLiteral("  Rossi Mario  ")
                             << QByteArray("\x0B"
                                           "Rossi Mario");
    // Only the ends are trimmed. The line end between a and b stays as two bytes, which makes the
    // length 4.
    QTest::newRow("tabs and line ends") << int(TSchedaTiratore::Note) << QStringLiteral("\t a\r\nb \r\n")
                                        << QByteArray("\x04"
                                                      "a\r\nb");
    QTest::newRow("euro") << int(TSchedaTiratore::Quota) << QStringLiteral("\u20AC 5") << hex("03802035");
    QTest::newRow("accented") << int(TSchedaTiratore::Citta) << QStringLiteral("Citt\u00E0")
                              << hex("0543697474E0");
    // Characters without a Windows-1252 byte become a question mark, 3F: here the first and the
    // last of four, while F3 and 64 go through.
    QTest::newRow("outside Windows-1252")
        << int(TSchedaTiratore::Citta) << QStringLiteral("\u0141\u00F3d\u017A") << hex("043FF3643F");
    // The character is a surrogate pair, two QChars, yet it must become a single question mark:
    // the length is 3, not 4.
    QTest::newRow("outside the BMP") << int(TSchedaTiratore::Note) << QStringLiteral("a\U0001F600b")
                                     << hex("03613F62");
    // These four have bytes between 80 and 9F, where Latin-1 has only control characters, so a
    // Latin-1 conversion would lose them.
    QTest::newRow("Windows-1252 extras")
        << int(TSchedaTiratore::Note) << QStringLiteral("\u201C\u0152\u2122\u0178") << hex("04938C999F");
    QTest::newRow("empty") << int(TSchedaTiratore::Note) << QStringLiteral("   ") << hex("00");
    // Sesso has a capacity of 1, so the second letter is dropped and the length byte says 1.
    QTest::newRow("cut to one") << int(TSchedaTiratore::Sesso) << QStringLiteral("MF")
                                << QByteArray("\x01"
                                              "M");
}

void TestCardField::textToField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TSchedaTiratore card;
    const auto which = static_cast<TSchedaTiratore::Field>(field);
    card.setText(which, text);
    const int offset = TSchedaTiratore::fieldSpec(which).offset;
    QCOMPARE(card.bytes().mid(offset, bytes.size()), bytes);
    QCOMPARE(card.bytes().size(), TSchedaTiratore::Size);
    // Every other byte of the record is still zero.
    QByteArray rest = card.bytes();
    // With the expected bytes blanked out, the rest must be zero, which catches characters written
    // past the field as well as changes to other fields.
    rest.replace(offset, bytes.size(), QByteArray(bytes.size(), '\0'));
    QCOMPARE(rest, QByteArray(TSchedaTiratore::Size, '\0'));
}

void TestCardField::shorterTextClearsTheSlots() {
    TSchedaArma card;
    QString description;
    for (int i = 0; i < 300; ++i)
        description.append(QLatin1Char('a' + i % 26));
    card.setText(TSchedaArma::Desc01, description);
    QCOMPARE(card.bytes().at(2632), char(250));
    QCOMPARE(card.bytes().mid(2633, 250), description.left(250).toLatin1());
    QCOMPARE(card.text(TSchedaArma::Desc01), description.left(250));
    QCOMPARE(card.bytes().at(2883), '\0'); // Desc02 untouched

    card.setText(TSchedaArma::Desc01, QStringLiteral("xy"));
    // 1 + 2 + 248 = 251 bytes are the whole field. If only the new letters were written, the
    // remains of the 250 old ones would stay on the card behind them.
    QCOMPARE(card.bytes().mid(2632, 251), QByteArray("\x02xy") + QByteArray(248, '\0'));

    card.setText(TSchedaArma::Segnala, QStringLiteral("S\u00EC"));
    QCOMPARE(card.bytes().mid(1876, 3), hex("0253EC"));
    card.setText(TSchedaArma::Segnala, QStringLiteral("No"));
    QCOMPARE(card.bytes().mid(1876, 3), hex("024E6F"));
}

// Field to screen text: bytes placed by the test at the field's offset.
void TestCardField::fieldToText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("\x05"
                                         "Rossi")
                           << QStringLiteral("Rossi");
    // The size 6 is given because the bytes start with a zero. A length of 0 means empty text,
    // whatever stands in the slots behind it.
    QTest::newRow("length zero, bytes after") << QByteArray("\x00"
                                                            "Rossi",
                                                            6)
                                              << QString();
    QTest::newRow("only the counted bytes") << QByteArray("\x03"
                                                          "Rossi")
                                            << QStringLiteral("Ros");
    QTest::newRow("trimmed") << QByteArray("\x07  Ros\t ") << QStringLiteral("Ros");
    QTest::newRow("euro and accents") << hex("0480E0E8EC") << QStringLiteral("\u20AC\u00E0\u00E8\u00EC");
    QTest::newRow("for sale") << hex("0253EC") << QStringLiteral("S\u00EC");
}

void TestCardField::fieldToText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Filled with Z instead of zeros, so that reading past the counted bytes adds visible letters
    // to the text.
    QByteArray raw(TSchedaTiratore::Size, 'Z');
    raw.replace(1592, bytes.size(), bytes); // Note
    QCOMPARE(TSchedaTiratore::fromBytes(raw).text(TSchedaTiratore::Note), text);
}

// A card read and saved unchanged (every field's text put back) keeps every byte, whatever the
// byte, in both archives.
void TestCardField::everyByteSurvivesReadAndSave_data() {
    QTest::addColumn<int>("byte");
    // Covers 00, the blanks and the values to which Windows-1252 assigns no character, such as 81.
    for (int b = 0; b < 256; ++b)
        QTest::addRow("0x%02X", b) << b;
}

namespace {
// The tested byte stands between a and z, out of reach of the trimming that would drop a blank or
// a tab at either end.
template <class Card> void roundTrip(char byte, typename Card::Field field) {
    QByteArray raw(Card::Size, '\0');
    const CardFieldSpec& layout = Card::fieldSpec(field);
    raw[layout.offset] = 3;
    raw[layout.offset + 1] = 'a';
    raw[layout.offset + 2] = byte;
    raw[layout.offset + 3] = 'z';
    const Card read = Card::fromBytes(raw);
    Card saved;
    // All fields pass through text and back, not just the filled one, so empty fields must come
    // back as zeros too.
    for (int f = 0; f < Card::FieldCount; ++f) {
        const auto which = static_cast<typename Card::Field>(f);
        saved.setText(which, read.text(which));
    }
    QCOMPARE(saved.bytes().toHex(' '), raw.toHex(' '));
}
} // namespace

void TestCardField::everyByteSurvivesReadAndSave() {
    QFETCH(int, byte);
    roundTrip<TSchedaTiratore>(static_cast<char>(byte), TSchedaTiratore::Note);
    roundTrip<TSchedaArma>(static_cast<char>(byte), TSchedaArma::Note);
}

void TestCardField::damagedLengthStaysInItsField() {
    // Shooter: Sesso holds one character; a length of 200 must not reach into DataNasc at 53.
    QByteArray shooter(TSchedaTiratore::Size, '\0');
    shooter.replace(51, 6,
                    QByteArray("\xC8"
                               "F"
                               "\x0A"
                               "01"));
    const auto card = TSchedaTiratore::fromBytes(shooter);
    QCOMPARE(card.text(TSchedaTiratore::Sesso), QStringLiteral("F"));
    QCOMPARE(card.stored(TSchedaTiratore::Sesso).size(), 1);

    // Weapon: Segnala holds two; Prezzo holds fifteen.
    QByteArray weapon(TSchedaArma::Size, 'x');
    // A length of 255 in a field of 2, and below it 0x40 = 64 in a field of 15. The x fill in the
    // other slots would show in the text if a length were not held to the capacity.
    weapon[1876] = '\xFF';
    weapon.replace(1877, 2, "No");
    weapon[1860] = '\x40';
    weapon.replace(1861, 15, "123456789012345");
    // 251 is one above the capacity of 250. The length byte is at 3134, so the 251st character
    // would be at 3134 + 251 = 3385, the first byte behind the record.
    weapon[3134] = '\xFB';
    const auto arma = TSchedaArma::fromBytes(weapon);
    QCOMPARE(arma.text(TSchedaArma::Segnala), QStringLiteral("No"));
    QCOMPARE(arma.text(TSchedaArma::Prezzo), QStringLiteral("123456789012345"));
    // The last field: one more character would lie past the end of the record.
    QCOMPARE(arma.text(TSchedaArma::Desc03), QString(250, QLatin1Char('x')));
}

QTEST_GUILESS_MAIN(TestCardField)
#include "test_cardfield.moc"
