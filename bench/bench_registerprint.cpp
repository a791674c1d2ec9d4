// Printing a day of 500 entries of the register to PDF, through the same path as the preview's
// PDF: reading the day, checking the chain, laying out the pages and rendering them. Timed with a
// register holding that day alone and with 100,000 earlier entries before it, where the chain
// check of the whole register is the part that grows.

#include "bench/registerwriter.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "core/desk/attendanceregister.h"
#include "core/desk/registerfields.h"
#include "core/desk/registerperiod.h"
#include "deskoutputs/registerreport.h"
#include "output/reportrenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
constexpr int kDayEntries = 500;
constexpr int kEarlierEntries = 100000;
const QDate kDay(2026, 12, 17);

// kEarlier entries over the days before, then the day's: four entrances to each exit, every
// entrance with a shooter, a lane, a discipline, a weapon and now and then a note.
void writeRegister(const QString& path, int earlier) {
    BenchRegisterWriter writer(path);
    const auto add = [&](const QDateTime& time, int i) {
        const quint64 sequence = writer.sequence() + 1;
        const bool exit = i % 5 == 4;
        QMap<QString, QString> fields;
        if (exit) {
            fields.insert(RegisterFields::Motivo, QStringLiteral("Fine sessione"));
        } else {
            fields = {{RegisterFields::Nominativo, QStringLiteral("Rossi Mario %1").arg(sequence % 5000)},
                      {RegisterFields::Tessera, QString::number(sequence % 5000)},
                      {RegisterFields::Postazione, QString::number(i % 12 + 1)},
                      {RegisterFields::Disciplina, QStringLiteral("Pistola sportiva")},
                      {RegisterFields::Armi, QStringLiteral("Beretta 92 FS - 9x21 IMI - matr. A12345Z")}};
            if (i % 7 == 0)
                fields.insert(RegisterFields::Note,
                              QStringLiteral("Allenamento per la gara regionale di domenica"));
        }
        writer.add(time, exit, fields);
    };
    constexpr int kPerDay = 500;
    for (int i = 0; i < earlier; ++i)
        add(QDateTime(kDay.addDays(-1 - (earlier - 1 - i) / kPerDay), QTime(8, 0))
                .addSecs(60 * (i % kPerDay)),
            i);
    for (int i = 0; i < kDayEntries; ++i)
        add(QDateTime(kDay, QTime(8, 0)).addSecs(60 * i), i);
    writer.finish();
}

double millis(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void measure(const QString& folder, int earlier) {
    const QString path = folder + QStringLiteral("/") + AttendanceRegister::fileName();
    QFile::remove(path);
    QFile::remove(path.chopped(4) + QStringLiteral(".idx"));
    writeRegister(path, earlier);
    AttendanceRegister reg(path);
    reg.Open(); // the day index built here, as at the screen's opening

    RegisterReportInput input{RangeName(), kDay, kDay, {}, {}, kDay};
    ReportLayout layout;
    const QString pdf = folder + QStringLiteral("/registro.pdf");
    const double read = millis([&] { input.entries = ReadRegisterPeriod(reg, kDay, kDay); });
    const double check = millis([&] { input.chain = AttendanceRegister::Verify(path); });
    const double lay = millis([&] { layout = BuildRegisterReport(input); });
    ReportOutput::setTestPdf(pdf);
    const double render = millis([&] { ReportOutput::preview(nullptr, layout); });
    ReportOutput::setTestPdf(QString());
    if (input.entries.size() != kDayEntries || input.chain.result != ChainCheck::Result::Intact)
        qFatal("the register was not read whole");
    std::printf("register of %d entries, a day of %lld printed on %lld pages (%.0f KB of PDF)\n",
                earlier + kDayEntries, static_cast<long long>(input.entries.size()),
                static_cast<long long>(layout.pages.size()),
                static_cast<double>(QFileInfo(pdf).size()) / 1024);
    std::printf("  read the day %8.1f ms\n  chain check  %8.1f ms\n  lay out      %8.1f ms\n"
                "  render PDF   %8.1f ms\n  in all       %8.1f ms\n",
                read, check, lay, render, read + check + lay + render);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    Clock::setFixed(QDateTime(kDay, QTime(18, 0)));
    measure(folder.path(), 0);
    measure(folder.path(), kEarlierEntries);
    return 0;
}
