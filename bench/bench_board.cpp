// The expiry board at scale: 100,000 shooter cards and 100,000 weapon cards (or as many of each as
// RADAVADI_BENCH_CARDS says). The board, the data checks and the lapsed-owner list are each timed
// against a plain sequential read of the archives they read, in the same run (the aim: at most
// twice that read); the board screen as a whole, and the start menu's expiry line, which is filled
// after the menu has appeared. SQLite answers the board's question on the same cards beside it (the
// aim: the board faster), from a database file they were imported into beforehand. The board
// screen's peak resident memory is taken from a peak reset just before it opens.

#include "app/frmavvio.h"
#include "archive/archives.h"
#include "bench/residentmemory.h"
#include "board/frmscadenzario.h"
#include "common/clock.h"
#include "common/fiscalcode.h"
#include "common/programfolder.h"
#include "common/textrules.h"
#include "core/board/boardcards.h"
#include "core/board/boardsettings.h"
#include "core/board/datachecks.h"
#include "core/board/expiryrules.h"
#include "core/board/ownermatch.h"
#include "kit/messagebox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace {

// RADAVADI_BENCH_CARDS=1000000 runs the board at a million cards of each kind.
const int kCards = [] {
    const int asked = qEnvironmentVariableIntValue("RADAVADI_BENCH_CARDS");
    return asked > 0 ? asked : 100000;
}();
constexpr int kRounds = 3;
const QDate kToday(2026, 12, 17);

QString dateAround(std::mt19937& random, int spreadDays) {
    std::uniform_int_distribution<int> offset(-spreadDays, spreadDays);
    return kToday.addDays(offset(random)).toString(QStringLiteral("dd/MM/yyyy"));
}

QString digits(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> digit(0, 9);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + digit(random));
    return text;
}

// Cards with expiries spread two years either side of today, birth dates, fiscal codes (one in
// fifty wrong, some shared) and e-mail addresses; the weapons' owners are shooters of the archive
// (by code or by name), and one in twenty is nobody in it.
void writeArchives(const QString& folder) {
    QFile shooters(QDir(folder).filePath(QStringLiteral("Archivio_Tiratori.pro")));
    QFile weapons(QDir(folder).filePath(QStringLiteral("Schedario_Armi.pro")));
    if (!shooters.open(QIODevice::WriteOnly) || !weapons.open(QIODevice::WriteOnly))
        qFatal("cannot write the archives");
    std::mt19937 random(14);
    using S = TSchedaTiratore;
    using W = TSchedaArma;
    QStringList names, codes;
    for (int n = 1; n <= kCards; ++n) {
        S card;
        const QString name = QStringLiteral("Tiratore %1 %2").arg(n).arg(digits(random, 3));
        QString letters;
        for (int value = n, i = 0; i < 6; ++i, value /= 26)
            letters += QChar(u'A' + value % 26);
        const QString firstFifteen =
            letters + digits(random, 2) + QStringLiteral("A0") + QChar(u'1' + n % 9) + QStringLiteral("H501");
        QString code = firstFifteen + FiscalCodeCheckCharacter(firstFifteen);
        if (n % 50 == 0)
            code[15] = code[15] == u'A' ? u'B' : u'A';
        if (n % 100 == 1 && n > 1)
            code = codes.last(); // one card in a hundred repeats the code of the card before
        card.setText(S::Tiratore, name);
        card.setText(S::Sesso, QStringLiteral("M"));
        card.setText(S::DataNasc, QStringLiteral("0%1/01/19").arg(1 + n % 9) + code.mid(6, 2));
        card.setText(S::CodFisc, code);
        card.setText(S::Email, n % 3 == 0 ? QString() : QStringLiteral("tiratore%1@esempio.it").arg(n));
        card.setText(S::Cel, QStringLiteral("333 ") + digits(random, 7));
        card.setText(S::Tessera, QString::number(n));
        card.setText(S::Quota, QStringLiteral("120,00"));
        card.setText(S::Studio, dateAround(random, 730));
        card.setText(S::InizioTes, dateAround(random, 730));
        card.setText(S::FineTes, n % 1000 == 0 ? QStringLiteral("31/02/2026") : dateAround(random, 730));
        if (n % 4 != 0) {
            card.setText(S::InizioPor, dateAround(random, 730));
            card.setText(S::FinePor, dateAround(random, 730));
        }
        shooters.write(card.bytes());
        names.append(name);
        codes.append(code);
    }
    std::uniform_int_distribution<int> anyShooter(0, kCards - 1);
    for (int n = 1; n <= kCards; ++n) {
        W card;
        card.setText(W::Arma, QStringLiteral("Beretta 92"));
        card.setText(W::Matricola, QStringLiteral("M") + digits(random, 8));
        const int owner = anyShooter(random);
        if (n % 20 == 0) {
            card.setText(W::Proprietario, QStringLiteral("Sconosciuto %1").arg(n));
        } else {
            card.setText(W::Proprietario, names[owner]);
            if (n % 2 == 0)
                card.setText(W::CodFisc, codes[owner]);
        }
        weapons.write(card.bytes());
    }
}

double bestOf(const std::function<int()>& run, int& result) {
    double best = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        result = run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

template <class Card> int plainRead() {
    long checksum = 0;
    CardArchive<Card> archive;
    archive.Open();
    archive.ReadAllRaw([&](int, const char* record) { checksum += record[0]; });
    archive.Close();
    return static_cast<int>(checksum & 1);
}

void report(const char* what, const std::function<int()>& run, double readMs) {
    int rows = 0;
    const double ms = bestOf(run, rows);
    std::printf("%-46s %8.1f ms  %5.2f x read  %7d rows\n", what, ms, ms / readMs, rows);
}

// --- SQLite answering the board's question on the same rows ---

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// The shooters archive's cards as an SQLite table: every field a text column named as the field,
// and the three expiries beside them as day numbers (NULL when not a date), as a database would
// hold them to answer the board's question.
void importIntoSqlite(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot create the SQLite database");
    using S = TSchedaTiratore;
    QStringList columns{QStringLiteral("number INTEGER PRIMARY KEY")};
    for (const CardFieldSpec& field : S::fields())
        columns.append(QStringLiteral("\"%1\" TEXT").arg(QLatin1String(field.name)));
    columns += {QStringLiteral("certificate_day INTEGER"), QStringLiteral("card_day INTEGER"),
                QStringLiteral("licence_day INTEGER")};
    execute(db, QStringLiteral("CREATE TABLE shooters(%1)").arg(columns.join(u',')).toUtf8().constData());
    execute(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    const QString marks = QStringLiteral("?,").repeated(static_cast<int>(columns.size()) - 1) + u'?';
    sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO shooters VALUES(%1)").arg(marks).toUtf8().constData(),
                       -1, &insert, nullptr);
    ShooterArchive archive;
    archive.Open();
    archive.ReadAllRaw([&](int number, const char* record) {
        sqlite3_bind_int(insert, 1, number);
        int column = 2;
        for (const CardFieldSpec& field : S::fields()) {
            const QByteArray text = FieldToText(record, field).toUtf8();
            sqlite3_bind_text(insert, column++, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        for (S::Field expiry : {S::Studio, S::FineTes, S::FinePor}) {
            const QDate date = ParseDateText(FieldToText(record, S::fieldSpec(expiry)));
            if (date.isValid())
                sqlite3_bind_int(insert, column++, static_cast<int>(date.toJulianDay()));
            else
                sqlite3_bind_null(insert, column++);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("cannot import into SQLite");
        sqlite3_reset(insert);
    });
    archive.Close();
    sqlite3_finalize(insert);
    execute(db, "COMMIT");
    sqlite3_close(db);
}

// The board's rows from SQLite: every expiry in the window in the board's order, each row's seven
// values taken out as the board shows them (dates and days as numbers, texts as UTF-8).
int sqliteBoardRows(const QString& path, const ExpiryWindow& window) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "WITH due(number, kind, day, name, card, mobile, email) AS ("
                       " SELECT number, 0, certificate_day, Tiratore, Tessera, Cel, Email FROM shooters"
                       " WHERE certificate_day IS NOT NULL"
                       " UNION ALL SELECT number, 1, card_day, Tiratore, Tessera, Cel, Email FROM shooters"
                       " WHERE card_day IS NOT NULL"
                       " UNION ALL SELECT number, 2, licence_day, Tiratore, Tessera, Cel, Email FROM shooters"
                       " WHERE licence_day IS NOT NULL)"
                       " SELECT day, day - ?1, kind, name, card, mobile, email FROM due"
                       " WHERE day - ?1 <= ?2 AND (?3 OR day >= ?1)"
                       " ORDER BY CASE WHEN day >= ?1 THEN day - ?1 ELSE ?2 + ?1 - day END, number, kind",
                       -1, &query, nullptr);
    sqlite3_bind_int(query, 1, static_cast<int>(kToday.toJulianDay()));
    sqlite3_bind_int(query, 2, window.days);
    sqlite3_bind_int(query, 3, window.includeExpired ? 1 : 0);
    int rows = 0;
    qint64 checksum = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        ++rows;
        checksum +=
            sqlite3_column_int(query, 0) + sqlite3_column_int(query, 1) + sqlite3_column_int(query, 2);
        for (int column = 3; column < 7; ++column)
            checksum += sqlite3_column_bytes(query, column) + (sqlite3_column_text(query, column) != nullptr);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return checksum < 0 ? -1 : rows;
}

int boardRows() {
    TfrmScadenzario board(nullptr, {});
    board.show();
    return board.findChild<QAbstractItemView*>(QStringLiteral("grdScadenze"))->model()->rowCount();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    MessageBox::setRecording(true);
    Clock::setFixed(QDateTime(kToday, QTime(9, 0)));

    QElapsedTimer setup;
    setup.start();
    writeArchives(folder.path());
    std::printf("Generated %d shooter and %d weapon cards in %.1f s\n\n", kCards, kCards,
                setup.elapsed() / 1000.0);

    int rows = 0; // unused here
    const double shooterRead = bestOf(plainRead<TSchedaTiratore>, rows);
    const double weaponRead = bestOf(plainRead<TSchedaArma>, rows);
    std::printf("%-46s %8.1f ms\n", "sequential read, shooters archive", shooterRead);
    std::printf("%-46s %8.1f ms\n\n", "sequential read, weapons file", weaponRead);

    const ExpiryWindow window;
    report(
        "board, 30 days with the expired (logic)",
        [&] { return static_cast<int>(SelectExpiries(ReadShooterTable(), kToday, window).size()); },
        shooterRead);
    report(
        "board, 30 days without the expired (logic)",
        [&] {
            return static_cast<int>(SelectExpiries(ReadShooterTable(), kToday, {30, false}).size());
        },
        shooterRead);
    report(
        "data checks (logic)", [&] { return static_cast<int>(CheckShooterData(ReadShooterTable()).size()); },
        shooterRead);
    report(
        "lapsed owners (logic; read: both archives)",
        [&] {
            return static_cast<int>(
                LapsedOwners(ReadWeaponTable(), ReadShooterTable(kOwnerMatchTexts), kToday).size());
        },
        shooterRead + weaponRead);
    // The same question put to SQLite, on the same rows imported into a database file beforehand.
    const QString database = QDir(folder.path()).filePath(QStringLiteral("board.sqlite"));
    importIntoSqlite(database);
    report(
        "sqlite3: board's expiries, 30 days with the expired",
        [&] { return sqliteBoardRows(database, window); }, shooterRead);
    report(
        "sqlite3: board's expiries, without the expired",
        [&] {
            return sqliteBoardRows(database, {30, false});
        },
        shooterRead);
    // The whole board screen: one read, both tabs filled, the tables built and sorted.
    report("board screen shown (both tabs)", boardRows, shooterRead);
    StoreExpiryWindow({30, false});
    report("board screen shown, expired left out", boardRows, shooterRead);
    StoreExpiryWindow(window);
    // The memory the board screen adds, from what the process holds before it opens.
    const double heldBefore = statusMegabytes("VmRSS:");
    const bool peakReset = resetPeak();
    boardRows();
    std::printf("%-46s %8.1f MB (%.1f MB held before)%s\n", "board screen shown: peak resident",
                statusMegabytes("VmHWM:"), heldBefore, peakReset ? "" : " [peak not reset: whole run]");
    // The start menu's line: the menu appears first, the line is filled from a queued call.
    report(
        "start menu line (computed after the menu)",
        [] { return static_cast<int>(CurrentExpiryLine().size()); }, shooterRead);
    double shown = 1e18, filled = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        TfrmAvvio menu;
        QElapsedTimer timer;
        timer.start();
        menu.show();
        shown = std::min(shown, timer.nsecsElapsed() / 1e6);
        auto* label = menu.findChild<QLabel*>(QStringLiteral("lblScadenze"));
        while (!label->isVisible() && timer.elapsed() < 60000)
            QCoreApplication::processEvents();
        filled = std::min(filled, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-46s %8.1f ms\n", "start menu show() returns after", shown);
    std::printf("%-46s %8.1f ms\n", "start menu line visible after", filled);
    return 0;
}
