// From columns to card fields: headers matched by the names people use (and by our own exports'),
// the choice remembered per set of headers, dates, amounts, fiscal codes and texts turned into
// what the card holds, and a CSV that LibreOffice wrote, with its bad row.

#include "archive/records.h"
#include "core/import/cardmapping.h"
#include "tests/support/testfolder.h"

#include <QTest>

namespace {
using S = ShooterLayout;
using W = WeaponLayout;
// Reference day for two-digit years; the dates below with 70 and 27 depend on it.
const QDate kToday(2026, 12, 17);

QStringList Texts(std::initializer_list<const char*> items) {
    QStringList texts;
    for (const char* item : items)
        texts.append(QString::fromUtf8(item));
    return texts;
}

// Makes text cells only; a test that needs a date or number cell replaces it by position
// afterwards.
SheetRow RowOf(std::initializer_list<const char*> items) {
    SheetRow row;
    for (const char* item : items)
        row.append(SheetCell::fromText(QString::fromUtf8(item)));
    return row;
}
} // namespace

class TestCardMapping : public QObject {
    Q_OBJECT

private slots:
    void headersFindTheirFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("targets");
        const int ignore = ImportTarget::Ignore;
        // Surname and GivenName are not card fields: the two columns are later joined into
        // Tiratore. C.F. must match despite its points and Città despite its accent. A header with
        // no match gets Ignore, so the result has one target per column.
        QTest::newRow("surname and name apart, fiscal code as CF, accents and case")
            << int(ImportKind::Shooters)
            << Texts({"COGNOME", "Nome", "Data di nascita", "C.F.", "Città", "Scadenza certificato",
                      "Tessera", "Quota", "Colonna strana"})
            << QList<int>{ImportTarget::Surname,
                          ImportTarget::GivenName,
                          S::DataNasc,
                          S::CodFisc,
                          S::Citta,
                          S::Studio,
                          S::Tessera,
                          S::Quota,
                          ignore};
        // Data rilascio and Data scadenza each occur twice with identical text, so position
        // decides. The pair after Tessera n. goes to InizioTes and FineTes, the pair after Porto
        // d'armi to InizioPor and FinePor.
        QTest::newRow("our own document: two pairs of dates by their order")
            << int(ImportKind::Shooters)
            << Texts({"Cognome e nome", "Tessera n.", "Data rilascio", "Data scadenza", "Porto d'armi",
                      "Data rilascio", "Data scadenza", "Scad. certificato medico"})
            << QList<int>{S::Tiratore, S::Tessera,   S::InizioTes, S::FineTes,
                          S::Porto,    S::InizioPor, S::FinePor,   S::Studio};
        // Cognome is dropped even though it comes first, so its target depends on a header further
        // to the right. Of the two Quota columns the first keeps the field.
        QTest::newRow("a whole name wins over its halves; a field goes to one column")
            << int(ImportKind::Shooters) << Texts({"Cognome", "Cognome e nome", "Quota", "Quota"})
            << QList<int>{ignore, S::Tiratore, S::Quota, ignore};
        // Field names differ from the headers: Tipo arma goes to Munizioni, and Marca e modello to
        // Arma. The running number N. has no field.
        QTest::newRow("our own weapons workbook")
            << int(ImportKind::Weapons)
            << Texts({"N.", "Tipo arma", "Marca e modello", "Calibro", "Matricola n.", "Proprietario",
                      "Codice fiscale", "Tel. cellulare", "Valore", "In vendita"})
            << QList<int>{ignore,          W::Munizioni, W::Arma,     W::Calibro, W::Matricola,
                          W::Proprietario, W::CodFisc,   W::Recapito, W::Prezzo,  W::Segnala};
    }
    void headersFindTheirFields() {
        QFETCH(int, kind);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, targets);
        QCOMPARE(MatchHeaders(ImportKind(kind), headers), targets);
    }

    void theChoiceIsRememberedForTheSameHeaders() {
        TestFolder folder;
        const QStringList headers = Texts({"Socio", "Varie"});
        // No choice yet is reported as an empty list, which is also the answer for a choice that
        // cannot be used.
        QVERIFY(RememberedTargets(ImportKind::Shooters, headers).isEmpty());
        RememberTargets(ImportKind::Shooters, headers, {S::Tiratore, S::Note});
        QCOMPARE(RememberedTargets(ImportKind::Shooters, headers), (QList<int>{S::Tiratore, S::Note}));
        // Other headers, or the other archive, have a choice of their own.
        QVERIFY(RememberedTargets(ImportKind::Shooters, Texts({"Socio", "Altro"})).isEmpty());
        QVERIFY(RememberedTargets(ImportKind::Weapons, headers).isEmpty());
        // A stored choice that no longer fits is not used.
        RememberTargets(ImportKind::Weapons, headers, {W::Arma, 77});
        // Arma fits and 77 does not: one bad target discards the whole list rather than that
        // entry.
        QVERIFY(RememberedTargets(ImportKind::Weapons, headers).isEmpty());
    }

    void writtenDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd/mm/yyyy") << QStringLiteral("12/03/1970") << QDate(1970, 3, 12);
        QTest::newRow("d/m/yyyy") << QStringLiteral("2/3/1970") << QDate(1970, 3, 2);
        // 2070 would lie far ahead of the reference day, so 70 is read as 1970.
        QTest::newRow("dashes, short year of the past") << QStringLiteral("12-03-70") << QDate(1970, 3, 12);
        // A short year may still lie ahead: 27 becomes 2027, not 1927.
        QTest::newRow("points, short year ahead") << QStringLiteral("28.2.27") << QDate(2027, 2, 28);
        QTest::newRow("ISO with a time") << QStringLiteral("1970-03-12T00:00:00") << QDate(1970, 3, 12);
        QTest::newRow("month name") << QStringLiteral("3 Marzo 1975") << QDate(1975, 3, 3);
        QTest::newRow("short month name") << QStringLiteral("3 set. 1975") << QDate(1975, 9, 3);
        // Refused rather than rolled over to March; an invalid QDate stands for text that is no
        // date.
        QTest::newRow("no such day") << QStringLiteral("31/02/1980") << QDate();
        QTest::newRow("words") << QStringLiteral("presto") << QDate();
        // Day and month are not swapped to make the date work.
        QTest::newRow("month first is no Italian date") << QStringLiteral("3/13/1980") << QDate();
    }
    void writtenDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ReadWrittenDate(text, kToday), date);
    }

    void writtenAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("money");
        QTest::newRow("Italian") << QStringLiteral("35,5") << QStringLiteral("35,50");
        QTest::newRow("decimal point") << QStringLiteral("35.5") << QStringLiteral("35,50");
        QTest::newRow("euro and thousands") << QStringLiteral("€ 1.250,00") << QStringLiteral("1250,00");
        // A point followed by three digits separates thousands, whereas the single digit in 35.5
        // makes it a decimal point.
        QTest::newRow("thousands alone") << QStringLiteral("1.250") << QStringLiteral("1250,00");
        // With both signs present the last one is the decimal sign, as in 1.250,00 the other way
        // round.
        QTest::newRow("English thousands") << QStringLiteral("1,250.75") << QStringLiteral("1250,75");
        // Plain rounding of half a cent upwards would give 0,02, so the expected 0,01 pins the
        // rule.
        QTest::newRow("rounded by the editor's money rule")
            << QStringLiteral("0,015") << QStringLiteral("0,01");
        QTest::newRow("words") << QStringLiteral("trenta") << QString();
    }
    void writtenAmounts() {
        QFETCH(QString, text);
        QFETCH(QString, money);
        QCOMPARE(ReadWrittenAmount(text), money);
    }

    void cellsBecomeWhatTheCardHolds() {
        // Columns 0 to 8 in order; the problem reported below uses this position counted from 0.
        const QList<int> targets = {ImportTarget::Surname,
                                    ImportTarget::GivenName,
                                    S::Sesso,
                                    S::DataNasc,
                                    S::CodFisc,
                                    S::Quota,
                                    S::Cap,
                                    S::Note,
                                    S::Studio};
        SheetRow row = RowOf({"Rossi", "Mario", "maschio", "", " rss mra70c12h501c ", "", "", "", ""});
        // Cells can also arrive typed, with a number or date beside their text; the card must
        // still hold the Italian written form.
        row[3] = {SheetCell::Kind::Date, QStringLiteral("12/03/1970"), 25639, QDate(1970, 3, 12)};
        row[5] = {SheetCell::Kind::Number, QStringLiteral("35.5"), 35.5, {}};
        // A postcode kept as a number has lost any leading zeros; the card gets 184 as it is, with
        // none put back.
        row[6] = {SheetCell::Kind::Number, QStringLiteral("184"), 184, {}};
        // The note holds 250 characters; the rest is cut without a problem being reported, as the
        // count of one below shows.
        row[7] = SheetCell::fromText(QString(300, u'x') + QStringLiteral("ignored"));
        // A Greek letter in the date column: the single problem expected must be the unreadable
        // date.
        row[8] = SheetCell::fromText(QStringLiteral("δ"));
        const ImportedRow imported = ConvertRow(ImportKind::Shooters, targets, 2, row, kToday);
        const TSchedaTiratore card = TSchedaTiratore::fromBytes(imported.card());
        QCOMPARE(card.text(S::Tiratore), QStringLiteral("Rossi Mario"));
        QCOMPARE(card.text(S::Sesso), QStringLiteral("M"));
        QCOMPARE(card.text(S::DataNasc), QStringLiteral("12/03/1970"));
        QCOMPARE(card.text(S::CodFisc), QStringLiteral("RSSMRA70C12H501C"));
        QCOMPARE(card.text(S::Quota), QStringLiteral("35,50"));
        QCOMPARE(card.text(S::Cap), QStringLiteral("184"));
        QCOMPARE(card.text(S::Note), QString(250, u'x'));
        QCOMPARE(imported.problems.size(), 1);
        QCOMPARE(imported.problems[0].column, 8);
        QVERIFY(imported.problems[0].reason.startsWith(QStringLiteral("data non riconosciuta")));
        QVERIFY(!imported.blank);
        // A row shorter than the target list is accepted, and cells with only blanks count as
        // empty.
        QVERIFY(ConvertRow(ImportKind::Shooters, targets, 3, RowOf({"", " "}), kToday).blank);
    }

    void outsideTheCodePageAndBadCells_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reason");
        // The letter is replaced without reporting a problem; an empty reason in this table means
        // none is expected.
        QTest::newRow("a Greek letter becomes ?")
            << int(W::Arma) << QStringLiteral("Beretta Ω") << QStringLiteral("Beretta ?") << QString();
        QTest::newRow("euro sign kept")
            << int(W::Note) << QStringLiteral("€") << QStringLiteral("€") << QString();
        QTest::newRow("for sale") << int(W::Segnala) << QStringLiteral("si") << QStringLiteral("Sì")
                                  << QString();
        QTest::newRow("not for sale")
            << int(W::Segnala) << QStringLiteral("NO") << QStringLiteral("No") << QString();
        QTest::newRow("for sale unreadable")
            << int(W::Segnala) << QStringLiteral("forse") << QString() << QStringLiteral("in vendita");
        // An eleven-digit number is accepted in the field that otherwise takes a fiscal code of 16
        // characters.
        QTest::newRow("VAT number") << int(W::CodFisc) << QStringLiteral("00743110157")
                                    << QStringLiteral("00743110157") << QString();
        // Has the right length and shape; only the last character differs from the valid
        // RSSMRA70C12H501C, so the check character is tested.
        QTest::newRow("wrong fiscal code") << int(W::CodFisc) << QStringLiteral("RSSMRA70C12H501Z")
                                           << QString() << QStringLiteral("codice fiscale non valido");
        QTest::newRow("short fiscal code") << int(W::CodFisc) << QStringLiteral("FRRGNN80B31X") << QString()
                                           << QStringLiteral("codice fiscale non valido");
        QTest::newRow("price in words") << int(W::Prezzo) << QStringLiteral("molto") << QString()
                                        << QStringLiteral("importo non riconosciuto");
    }
    void outsideTheCodePageAndBadCells() {
        QFETCH(int, field);
        QFETCH(QString, cell);
        QFETCH(QString, stored);
        QFETCH(QString, reason);
        const ImportedRow imported =
            ConvertRow(ImportKind::Weapons, {field}, 2, {SheetCell::fromText(cell)}, kToday);
        // A refused cell leaves the field empty, so stored and reason are checked together: one
        // without the other would let bad text in or lose it silently.
        QCOMPARE(TSchedaArma::fromBytes(imported.card()).text(W::Field(field)), stored);
        QCOMPARE(imported.problems.isEmpty(), reason.isEmpty());
        if (!reason.isEmpty())
            QVERIFY2(imported.problems[0].reason.startsWith(reason), qPrintable(imported.problems[0].reason));
    }

    void aCsvWrittenByLibreOffice() {
        const QString path = QStringLiteral(RADAVADI_TEST_FIXTURES "/import/soci.csv");
        const CsvSettings settings = DetectCsvFileSettings(path);
        QCOMPARE(settings.separator, ';');
        QCOMPARE(settings.encoding, CsvEncoding::Utf8);
        QStringList headers;
        QList<ImportedRow> rows;
        // Row 1 fills the headers and must come before the others, which are matched against them.
        // Returning true asks for the next row.
        ReadCsvFile(path, settings, [&](int number, const SheetRow& row) {
            if (number == 1) {
                for (const SheetCell& cell : row)
                    headers.append(cell.text);
                return true;
            }
            rows.append(ConvertRow(ImportKind::Shooters, MatchHeaders(ImportKind::Shooters, headers), number,
                                   row, kToday));
            return true;
        });
        QCOMPARE(rows.size(), 3);
        const QList<S::Field> shown = {S::Tiratore, S::DataNasc, S::CodFisc, S::Citta, S::Quota, S::Studio};
        // The second name holds a comma and quotation marks, which must survive the CSV quoting.
        // In the third row the refused date, code and amount are empty while name and town remain.
        const QList<QStringList> expected = {
            Texts({"Niccolò Anna Maria", "12/03/1970", "RSSMRA70C12H501C", "Forlì", "35,50", "31/01/2027"}),
            Texts({"D'Angelo, \"il Rosso\" Pierluigi", "03/03/1975", "", "Sant'Agata sul Santerno", "1250,00",
                   "28/02/2027"}),
            Texts({"Ferri Gianni", "", "", "Cefalù", "", ""})};
        for (int i = 0; i < 3; ++i) {
            const TSchedaTiratore card = TSchedaTiratore::fromBytes(rows[i].card());
            QStringList texts;
            for (const S::Field field : shown)
                texts.append(card.text(field));
            QCOMPARE(texts, expected[i]);
        }
        QVERIFY(rows[0].problems.isEmpty());
        QVERIFY(rows[1].problems.isEmpty());
        QStringList reasons;
        // Columns are counted from 0, so 2, 3 and 5 are the birth date, fiscal code and amount.
        // Each reason ends with the cell's text as written in the sheet.
        for (const CellProblem& problem : rows[2].problems)
            reasons.append(QString::number(problem.column) + u' ' + problem.reason);
        QCOMPARE(reasons,
                 Texts({"2 data non riconosciuta: 31/02/1980", "3 codice fiscale non valido: FRRGNN80B31X",
                        "5 importo non riconosciuto: trenta"}));
    }
};

QTEST_GUILESS_MAIN(TestCardMapping)
#include "test_cardmapping.moc"
