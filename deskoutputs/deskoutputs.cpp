// What the register screen prints and exports: the register of a period, its workbook, the charts
// of the visits and the membership cards.

#include "deskoutputs/deskoutputs.h"

#include "archive/archives.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "core/desk/registerperiod.h"
#include "deskoutputs/attendancecharts.h"
#include "deskoutputs/membershipcards.h"
#include "deskoutputs/registerexport.h"
#include "deskoutputs/registerperioddialog.h"
#include "deskoutputs/registerreport.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "output/xlsxexport.h"

#include <QApplication>
#include <QDir>
#include <optional>

namespace {
QString registerUnreadable() {
    return QStringLiteral("Attenzione: il sistema non permette di leggere il registro delle presenze.\r\n\r\n"
                          "Accertarsi di possedere i privilegi di lettura nella cartella di installazione "
                          "del programma.");
}

struct Period {
    QDate from;
    QDate to;
};

// Gives no value when the dialog is closed without accepting; the callers then return without
// reading or showing anything.
std::optional<Period> askPeriod(QWidget* parent, const QString& title, const QString& action) {
    RegisterPeriodDialog dialog(parent, title, action);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return Period{dialog.from(), dialog.to()};
}

// Reading a long period or checking a large register takes a moment: the wait cursor says so.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // does it on every way out, exceptions included; a copy would restore twice, hence the deleted
    // copy operations.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Reads the entries of a period and, when chain is given, also checks the register file. Only
// printing asks for that check; the export and the charts leave it out. Exceptions pass through to
// the caller, which shows the message.
QList<RegisterEntry> readPeriod(QDate from, QDate to, ChainCheck* chain = nullptr) {
    AttendanceRegister reg;
    reg.Open();
    QList<RegisterEntry> entries = ReadRegisterPeriod(reg, from, to);
    if (chain)
        *chain = AttendanceRegister::Verify(reg.path());
    reg.Close();
    return entries;
}
} // namespace

void PrintRegister(QWidget* parent) {
    const std::optional<Period> period =
        askPeriod(parent, QStringLiteral("Stampa registro"), QStringLiteral("&Stampa"));
    if (!period)
        return;
    // The two empty braces hold the places of the entries and the check result, which are filled
    // in once the register has been read.
    RegisterReportInput input{RangeName(), period->from, period->to, {}, {}, Clock::today()};
    try {
        // The cursor lives only inside the try block, so it is already restored when the handler
        // opens its message box.
        const WaitCursor wait;
        input.entries = readPeriod(period->from, period->to, &input.chain);
    } catch (const std::exception&) {
        MessageBox::error(parent, registerUnreadable());
        return;
    }
    ReportOutput::preview(parent, BuildRegisterReport(input));
}

// The register is read before the file name is asked for, so an unreadable register stops the
// export before the user has picked a file.
void ExportRegister(QWidget* parent) {
    const std::optional<Period> period =
        askPeriod(parent, QStringLiteral("Esporta registro"), QStringLiteral("&Esporta"));
    if (!period)
        return;
    QList<RegisterEntry> entries;
    try {
        const WaitCursor wait;
        entries = readPeriod(period->from, period->to);
    } catch (const std::exception&) {
        MessageBox::error(parent, registerUnreadable());
        return;
    }
    const QString path = FileDialog::getSaveFileName(
        parent, QStringLiteral("Esporta in formato .xlsx"),
        QStringLiteral("Cartella di lavoro Excel (*.xlsx)"),
        ProgramFolder::file(QStringLiteral("Registro_Presenze.xlsx")), QStringLiteral("xlsx"));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    // Writing has a try block of its own because its failure concerns the chosen file, not the
    // register, and needs a different message.
    try {
        const WaitCursor wait;
        WriteRegisterWorkbook(path, entries);
    } catch (const std::exception&) {
        MessageBox::error(parent, XlsxWriteFailedMessage());
        return;
    }
    // The path is quoted when it is opened, so that a folder name with spaces stays one argument.
    if (MessageBox::confirm(parent, QStringLiteral("Il registro delle presenze \u00E8 stato esportato con "
                                                   "successo.\r\n\r\nSi vuole aprire il file di Excel?")))
        TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

void ShowAttendanceCharts(QWidget* parent) {
    // A visit cancelled or corrected after the year's end still counts as such: the entries are read
    // up to today.
    AttendanceChartsDialog dialog(parent, Clock::today().year(), [](int year) {
        const WaitCursor wait;
        const QDate end(year, 12, 31);
        // The later of the two dates ends the read. For a past year that is today; for the current
        // year it is 31 December. CountVisits is given the year as well, to count from this wider
        // list. An exception here reaches showYear, which reports it.
        return readPeriod(QDate(year, 1, 1), std::max(end, Clock::today()));
    });
    Modal::exec(dialog);
}

// Needs at least one record. Shooters without a card number are named in a warning and the others
// are still printed; the preview opens only if at least one card is left.
void PrintMembershipCards(QWidget* parent, const QList<qint64>& shooterRecords) {
    if (shooterRecords.isEmpty()) {
        MessageBox::information(parent,
                                QStringLiteral("Scegliere prima il tiratore di cui stampare la tessera."));
        return;
    }
    QStringList skipped;
    QList<MembershipCard> cards;
    try {
        cards = ReadMembershipCards(shooterRecords, skipped);
    } catch (const std::exception&) {
        MessageBox::error(parent, ArchiveAccessMessage());
        return;
    }
    if (!skipped.isEmpty())
        MessageBox::warning(parent,
                            QStringLiteral("Attenzione: le tessere senza numero non vengono stampate. "
                                           "Manca il numero di tessera di: ") +
                                skipped.join(QStringLiteral(", ")) + QLatin1Char('.'));
    // Comes after the warning, so the user learns why nothing is printed when all the chosen
    // shooters lack a number.
    if (cards.isEmpty())
        return;
    ReportOutput::preview(parent, BuildMembershipCards(cards, RangeName()));
}
