// Storing imported rows: the duplicates of the archive and of earlier rows under each of the three
// choices, rows with unreadable cells imported empty or skipped, owners linked by fiscal code, the
// backup written first, and a cancel or a full disk that leave the archives byte for byte as they
// were, without cutting a card that another desk saved meanwhile.

#include "archive/archives.h"
#include "core/import/cardimport.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
using S = ShooterLayout;
using W = WeaponLayout;
const QDate kToday(2026, 12, 17);
// Cell i of a row goes to field i of this list, so the shooter rows below give name, birth date,
// fiscal code, mobile and note in that order.
const QList<int> kShooterColumns = {S::Tiratore, S::DataNasc, S::CodFisc, S::Cel, S::Note};

// The note is left unset, which is what lets an update fill it in later.
TSchedaTiratore Shooter(const char* name, const char* born, const char* code, const char* mobile = "") {
    TSchedaTiratore card;
    card.setText(S::Tiratore, QString::fromUtf8(name));
    card.setText(S::DataNasc, QString::fromUtf8(born));
    card.setText(S::CodFisc, QString::fromUtf8(code));
    card.setText(S::Cel, QString::fromUtf8(mobile));
    return card;
}

// Runs the cells through the real ConvertRow, so the plan gets normalised codes and unreadable
// cells just as an import would. The number is the sheet row that the discarded list later
// reports.
ImportedRow Row(ImportKind kind, const QList<int>& targets, int number,
                std::initializer_list<const char*> cells) {
    SheetRow row;
    for (const char* cell : cells)
        row.append(SheetCell::fromText(QString::fromUtf8(cell)));
    return ConvertRow(kind, targets, number, row, kToday);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the cards in archive order as name|code|note, enough to tell an added card from an updated
// one. It opens and closes the archive itself, so the caller needs no handle of its own.
QStringList ShooterNotes() {
    QStringList lines;
    ShooterArchive archive;
    archive.Open();
    archive.ReadAll([&](int, const TSchedaTiratore& card) {
        lines.append(card.text(S::Tiratore) + u'|' + card.text(S::CodFisc) + u'|' + card.text(S::Note));
    });
    archive.Close();
    return lines;
}
} // namespace

class TestCardImport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // Two cards in the archive; rows: one new, one repeating card 1 by fiscal code, one repeating
    // card 2 by name and birth date, one repeating the new row, one with a date that cannot be read.
    ImportPlan ShooterPlan() {
        ShooterArchive archive;
        archive.Open();
        archive.Append(Shooter("Rossi Mario", "12/03/1970", "RSSMRA70C12H501C"));
        archive.Append(Shooter("Bianchi Anna", "01/02/1985", "", "333 1234567"));
        archive.Close();
        const ImportKind k = ImportKind::Shooters;
        // Row numbers start at 2, as below a header line. The last row is wholly empty: it stays
        // in the plan but is neither added nor counted as discarded.
        return PlanImport(k,
                          {Row(k, kShooterColumns, 2, {"Verdi Luca", "05/05/1990", "", "", "nuovo"}),
                           Row(k, kShooterColumns, 3, {"Rossi M.", "", "rssmra70c12h501c", "", "nota uno"}),
                           Row(k, kShooterColumns, 4, {"bianchi  anna", "1/2/1985", "", "", "nota due"}),
                           Row(k, kShooterColumns, 5, {"Verdi Luca", "5.5.1990", "", "", "ripetuto"}),
                           Row(k, kShooterColumns, 6, {"Neri Ugo", "mai", "", "", ""}),
                           Row(k, kShooterColumns, 7, {"", "", "", "", ""})});
    }

private slots:
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void cleanup() { m_folder.reset(); }

    void duplicatesAreFound() {
        const ImportPlan plan = ShooterPlan();
        QList<std::pair<int, int>> matches;
        for (const PlannedRow& row : plan.rows)
            matches.append({row.archiveMatch, row.earlierMatch});
        // The first number is a card counted from 1, with 0 for none; the second is a place in
        // plan.rows counted from 0, with -1 for none. So {0, 0} says that the fourth row repeats
        // the first row, not a card.
        QCOMPARE(matches, (QList<std::pair<int, int>>{{0, -1}, {1, -1}, {2, -1}, {0, 0}, {0, -1}, {0, -1}}));
    }

    void eachChoiceForDuplicatesAndBadCells_data() {
        QTest::addColumn<DuplicateChoice>("duplicates");
        QTest::addColumn<ProblemChoice>("problems");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QList<int>>("discarded");
        const QStringList before = {QStringLiteral("Rossi Mario|RSSMRA70C12H501C|"),
                                    QStringLiteral("Bianchi Anna||")};
        // Sheet rows 3, 4 and 5 are duplicates and row 6 has the bad date, which leaves only the
        // first Verdi Luca to add: 1 + 4 makes the five rows that are not empty.
        QTest::newRow("skip duplicates, skip bad rows")
            << DuplicateChoice::Skip << ProblemChoice::SkipRow
            << QStringLiteral("1 schede aggiunte, 0 aggiornate, 4 scartate")
            << (before + QStringList{QStringLiteral("Verdi Luca||nuovo")}) << QList<int>{3, 4, 5, 6};
        // Only empty fields are filled: Rossi Mario keeps his name against Rossi M. and gains the
        // note. Row 5 falls on the new Verdi card, whose note is already nuovo, so it changes
        // nothing and appears in none of the three counts. Neri Ugo is added in spite of his
        // unreadable birth date.
        QTest::newRow("update empty fields, import bad cells empty")
            << DuplicateChoice::UpdateEmptyFields << ProblemChoice::ImportEmpty
            << QStringLiteral("2 schede aggiunte, 2 aggiornate, 0 scartate")
            << QStringList{QStringLiteral("Rossi Mario|RSSMRA70C12H501C|nota uno"),
                           QStringLiteral("Bianchi Anna||nota due"), QStringLiteral("Verdi Luca||nuovo"),
                           QStringLiteral("Neri Ugo||")}
            << QList<int>{};
        // Duplicates become cards of their own with the name as typed, while the fiscal code is
        // stored in capitals. Row 6 is still dropped, since the choice for bad cells is separate.
        QTest::newRow("add anyway") << DuplicateChoice::AddAnyway << ProblemChoice::SkipRow
                                    << QStringLiteral("4 schede aggiunte, 0 aggiornate, 1 scartate")
                                    << (before +
                                        QStringList{QStringLiteral("Verdi Luca||nuovo"),
                                                    QStringLiteral("Rossi M.|RSSMRA70C12H501C|nota uno"),
                                                    QStringLiteral("bianchi  anna||nota due"),
                                                    QStringLiteral("Verdi Luca||ripetuto")})
                                    << QList<int>{6};
    }
    void eachChoiceForDuplicatesAndBadCells() {
        QFETCH(DuplicateChoice, duplicates);
        QFETCH(ProblemChoice, problems);
        QFETCH(QString, summary);
        QFETCH(QStringList, cards);
        QFETCH(QList<int>, discarded);
        // The plan is built afresh for every table row, in the folder that init makes anew, so
        // cards from an earlier import cannot count as duplicates.
        const ImportPlan plan = ShooterPlan();
        const ImportOutcome outcome = RunImport(plan, duplicates, problems, TestFolder::defaultNow());
        QCOMPARE(OutcomeText(outcome), summary);
        QCOMPARE(ShooterNotes(), cards);
        QList<int> rows;
        for (const DiscardedRow& row : outcome.discarded) {
            rows.append(row.rowNumber);
            QVERIFY(!row.reason.isEmpty());
        }
        QCOMPARE(rows, discarded);
        // The backup holds the archive as it was before.
        const auto entries = ZipReadBack(outcome.backupPath);
        QVERIFY(!entries.isEmpty());
        // Two cards' worth of bytes: the imports here end with three, four or six cards, so a
        // backup written afterwards would be larger.
        QCOMPARE(entries.value(QStringLiteral("Archivio_Tiratori.pro")).bytes.size(), 2 * S::Size);
    }

    void theDiscardedRowsAreSaved() {
        const QString path = m_folder->file(QStringLiteral("scartate.xlsx"));
        SaveDiscardedRows(path, {{3, QStringLiteral("già in archivio (scheda 1)")}});
        const QByteArray sheet = ZipReadBack(path).value(QStringLiteral("xl/worksheets/sheet1.xml")).bytes;
        QVERIFY(sheet.contains("<v>3</v>"));
        QVERIFY(ZipReadBack(path)
                    .value(QStringLiteral("xl/sharedStrings.xml"))
                    .bytes.contains("già in archivio") ||
                sheet.contains("già in archivio"));
    }

    void weaponsTakeTheirOwnerByFiscalCode() {
        ShooterArchive shooters;
        shooters.Open();
        // Two cards share the code and differ in name and mobile, so the weapon's owner shows
        // which card was taken.
        shooters.Append(Shooter("Rossi Mario", "12/03/1970", "RSSMRA70C12H501C", "333 1"));
        shooters.Append(Shooter("Rossi Mario Jr", "12/03/1970", "RSSMRA70C12H501C", "333 2"));
        shooters.Close();
        const ImportKind k = ImportKind::Weapons;
        const QList<int> columns = {W::Arma, W::Matricola, W::Proprietario, W::CodFisc, W::Recapito};
        // Row 2 has a code, so its typed owner and contact give way to those of the shooter card.
        // Row 3 has none and keeps what was typed. Row 4 repeats the serial number A1 in lower
        // case and is a duplicate despite its other model name.
        const ImportPlan plan =
            PlanImport(k, {Row(k, columns, 2, {"Beretta 92", "A1", "chi?", "rssmra70c12h501c", "0"}),
                           Row(k, columns, 3, {"Glock 17", "B2", "Nessuno", "", "555"}),
                           Row(k, columns, 4, {"Beretta 92 bis", "a1", "", "", ""})});
        QCOMPARE(plan.rows[2].earlierMatch, 0);
        const ImportOutcome outcome =
            RunImport(plan, DuplicateChoice::Skip, ProblemChoice::SkipRow, TestFolder::defaultNow());
        QCOMPARE(OutcomeText(outcome), QStringLiteral("2 schede aggiunte, 0 aggiornate, 1 scartate"));
        WeaponArchive weapons;
        weapons.Open();
        QCOMPARE(weapons.Count(), 2);
        const TSchedaArma first = weapons.Read(1), second = weapons.Read(2);
        weapons.Close();
        // The last shooter card with the code wins, as in the weapon editor.
        QCOMPARE(first.text(W::Proprietario), QStringLiteral("Rossi Mario Jr"));
        QCOMPARE(first.text(W::Recapito), QStringLiteral("333 2"));
        QCOMPARE(second.text(W::Proprietario), QStringLiteral("Nessuno"));
        QCOMPARE(second.text(W::Recapito), QStringLiteral("555"));
    }

    void cancelOrFullDiskLeaveTheArchivesAsTheyWere_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("cancelled midway") << false;
        QTest::newRow("disk full midway") << true;
    }
    void cancelOrFullDiskLeaveTheArchivesAsTheyWere() {
        QFETCH(bool, fullDisk);
        if (fullDisk)
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
        const ImportPlan plan = ShooterPlan();
        // A fragment of a card cut long ago stays too.
        const QString shooters = QDir(m_folder->folder()).filePath(QStringLiteral("Archivio_Tiratori.pro"));
        {
            QFile file(shooters);
            QVERIFY(file.open(QIODevice::Append));
            file.write("frammento");
        }
        // Taken after the fragment was added, so the final comparison also covers those loose
        // bytes behind the last whole card.
        const QByteArray before = FileBytes(shooters);
        const bool weaponsExisted =
            QFile::exists(QDir(m_folder->folder()).filePath(QStringLiteral("Schedario_Armi.pro")));
        int calls = 0;
        try {
            if (fullDisk) {
                // Room for one more card and 100 bytes: of the two cards this import adds, Verdi
                // Luca can fit and Neri Ugo cannot, which puts the failure in the middle of
                // writing. The limit goes out of scope before the handler runs.
                const FileSizeLimit limit(before.size() + S::Size + 100);
                RunImport(plan, DuplicateChoice::UpdateEmptyFields, ProblemChoice::ImportEmpty,
                          TestFolder::defaultNow());
            } else {
                // The first report has done at 0 and lets the import go on, the second has 1 and
                // cancels it, so the callback runs exactly twice.
                RunImport(plan, DuplicateChoice::UpdateEmptyFields, ProblemChoice::ImportEmpty,
                          TestFolder::defaultNow(), [&](int done, int) { return ++calls, done < 1; });
            }
            QFAIL("the import did not stop");
        } catch (const ImportError& error) {
            QCOMPARE(error.cancelled(), !fullDisk);
            QCOMPARE(error.message(),
                     fullDisk ? ArchiveAccessMessage()
                              : QStringLiteral("Importazione annullata: l'archivio non è cambiato."));
        }
        QCOMPARE(FileBytes(shooters), before);
        QCOMPARE(QFile::exists(QDir(m_folder->folder()).filePath(QStringLiteral("Schedario_Armi.pro"))),
                 weaponsExisted);
        if (!fullDisk)
            QCOMPARE(calls, 2);
    }

    // Another desk on the shared folder saves a card once the imported cards are in, and the import
    // is then cancelled: that save waits for the import, and putting the archive back leaves it whole.
    void aCardSavedAtAnotherDeskSurvivesAnImportPutBack() {
        const ImportPlan plan = ShooterPlan();
        const QStringList before = ShooterNotes();
        // Declared outside the try block: the other process must outlive the exception and finish
        // after the import has let go.
        QProcess desk;
        bool savedDuringImport = false;
        try {
            RunImport(plan, DuplicateChoice::AddAnyway, ProblemChoice::ImportEmpty, TestFolder::defaultNow(),
                      [&](int done, int total) {
                          if (done < total)
                              return true;
                          // At the last report all rows are in, but the import still waits for
                          // this answer. The other desk gets five seconds to save and must not
                          // manage it; returning false then cancels the import.
                          desk.start(QStringLiteral(APPEND_WORKER),
                                     {m_folder->folder(), QStringLiteral("D-"), QStringLiteral("1")});
                          savedDuringImport = desk.waitForStarted() && desk.waitForFinished(5000);
                          return false;
                      });
            QFAIL("the import did not stop");
        } catch (const ImportError& error) {
            QVERIFY(error.cancelled());
            QCOMPARE(error.message(), QStringLiteral("Importazione annullata: l'archivio non è cambiato."));
        }
        // This alone would also hold if the process had not started; the wait and the exit code
        // below rule that out.
        QVERIFY(!savedDuringImport);
        QVERIFY(desk.waitForFinished(120000));
        QVERIFY2(desk.exitCode() == 0, desk.readAllStandardError().constData());
        // The worker prints the number of the card it saved: 3, next after the two cards, so no
        // imported card was left before it.
        QCOMPARE(desk.readAllStandardOutput().trimmed(), QByteArray::number(before.size() + 1));
        QCOMPARE(ShooterNotes(), before + QStringList{QStringLiteral("D-1||") + QString(250, u'D')});
    }
};

QTEST_GUILESS_MAIN(TestCardImport)
#include "test_cardimport.moc"
