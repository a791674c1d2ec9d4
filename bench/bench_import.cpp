// Importing 100,000 shooter rows from an .xlsx workbook into an empty program: read, converted,
// checked for duplicates, backed up and stored, timed against LibreOffice converting the same
// workbook to CSV headless, in the same run, with this process's peak memory.
// Targets: the import faster than LibreOffice's conversion, and at most 200 MB.

#include "common/programfolder.h"
#include "core/import/cardimport.h"
#include "core/output/xlsxworkbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Builds a workbook in a temporary program folder, then takes it through the import in stages:
// each sheet row is converted as it is read, the collected rows become a plan, and the plan is
// run. One timer covers all the stages, with a reading taken after the first. It is restarted for
// LibreOffice, which converts the same file in a separate process. Writing the workbook is not
// timed, but it does count towards the peak memory.
constexpr int kRows = 100000;

// Linux reports the peak resident size on a line such as "VmHWM:   204800 kB". Dropping the
// six-character label and the blanks leaves "204800 kB", whose first part divided by 1024 gives
// 200. A result of 0 means the figure could not be read.
double PeakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// A workbook as members' lists are: names, dates, fiscal codes, amounts, card numbers.
void WriteMembers(const QString& path) {
    const QList<XlsxColumn> columns = {{QStringLiteral("Cognome"), XlsxCellKind::Text},
                                       {QStringLiteral("Nome"), XlsxCellKind::Text},
                                       {QStringLiteral("Data di nascita"), XlsxCellKind::Date},
                                       {QStringLiteral("Codice fiscale"), XlsxCellKind::Text},
                                       {QStringLiteral("Città"), XlsxCellKind::Text},
                                       {QStringLiteral("Tessera"), XlsxCellKind::Text},
                                       {QStringLiteral("Quota"), XlsxCellKind::Money},
                                       {QStringLiteral("Scadenza certificato"), XlsxCellKind::Date},
                                       {QStringLiteral("Note"), XlsxCellKind::Text}};
    // Declared outside the callback because the returned view does not own its bytes. They stay
    // valid only until the next call overwrites the cell.
    QByteArray cell;
    WriteXlsxWorkbook(path, {QStringLiteral("Soci"), columns}, kRows, [&](int row, int column) {
        // The case numbers follow the order of the columns list above, so a column added or moved
        // there needs the same change here.
        switch (column) {
        case 0:
            cell = "Cognome" + QByteArray::number(row);
            break;
        case 1:
            cell = "Nome";
            break;
        case 2:
            // The day stays within 1 to 28, so the date exists in every month. Row 30 gives
            // 03/07/1970.
            cell =
                QString::asprintf("%02d/%02d/%04d", row % 28 + 1, row % 12 + 1, 1940 + row % 60).toLatin1();
            break;
        case 3:
            // One row in ten carries a fiscal code, the same one each time, and the others leave
            // the cell empty.
            cell = row % 10 == 0 ? "RSSMRA70C12H501C" : "";
            break;
        case 4:
            // The accented letter is a single Latin-1 byte, not UTF-8.
            cell = "Forl\xEC";
            break;
        case 5:
            cell = QByteArray::number(100000 + row);
            break;
        case 6:
            // Amounts use a decimal comma and repeat every 300 rows: row 299 gives "299,50" and
            // row 300 gives "0,50".
            cell = QByteArray::number(row % 300) + ",50";
            break;
        case 7:
            cell = "31/12/2027";
            break;
        default:
            cell = "Socio dal " + QByteArray::number(1990 + row % 30);
        }
        return QByteArrayView(cell);
    });
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    const QString workbook = QDir(folder.path()).filePath(QStringLiteral("soci.xlsx"));
    WriteMembers(workbook);

    QElapsedTimer timer;
    timer.start();
    QStringList headers;
    QList<ImportedRow> rows;
    ReadXlsx(workbook, [&](int number, const SheetRow& row) {
        // The first row that has cells supplies the headers. Every row after it is treated as
        // data.
        if (headers.isEmpty()) {
            for (const SheetCell& cell : row)
                headers.append(cell.text);
            return true;
        }
        // Matched once, on the first data row, when the headers are complete. Being static, the
        // result is kept for the life of the process, so this callback suits a single workbook.
        static const QList<int> targets = MatchHeaders(ImportKind::Shooters, headers);
        // A fixed date, used again for the import below, keeps the outcome independent of the day
        // the benchmark runs.
        rows.append(ConvertRow(ImportKind::Shooters, targets, number, row, QDate(2026, 12, 17)));
        return true;
    });
    const qint64 read = timer.elapsed();
    // The rows are moved into the plan to avoid a second copy of the list in memory, so they must
    // not be used after this.
    const ImportPlan plan = PlanImport(ImportKind::Shooters, std::move(rows));
    const ImportOutcome outcome = RunImport(plan, DuplicateChoice::AddAnyway, ProblemChoice::ImportEmpty,
                                            QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
    // Counted from the same start as the reading time: 1500 ms read and 2400 ms here mean 900 ms
    // for planning and storing.
    const qint64 imported = timer.elapsed();
    std::printf("import of %d rows: %lld ms (read and converted in %lld ms), %s, peak %.0f MB\n", kRows,
                static_cast<long long>(imported), static_cast<long long>(read),
                qPrintable(OutcomeText(outcome)), PeakMegabytes());

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        std::printf("LibreOffice not installed: no comparison\n");
        return 0;
    }
    // A profile of its own keeps the conversion apart from the user's settings and from a
    // LibreOffice already open. The time measured therefore includes start-up and the creation of
    // that profile.
    QTemporaryDir profile;
    timer.restart();
    QProcess::execute(office, {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("csv"), QStringLiteral("--outdir"), folder.path(), workbook});
    std::printf("LibreOffice to CSV: %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}
