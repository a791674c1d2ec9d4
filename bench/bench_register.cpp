// The register of attendance at scale: 1,000,000 entries over 1,000 days. Opening it, reading
// today's page and who is present now are timed against reading today's bytes alone; the whole
// chain check against b2sum hashing the same file (BLAKE2b, the register's own hash) and a plain
// read of it; one append, synced, on its own.

#include "bench/registerwriter.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "core/desk/attendanceregister.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
// The entry count in the printed heading, the present-now figure and the bytes-per-day average are
// derived from these two constants, so change the register's size here.
constexpr int kDays = 1000;
constexpr int kPerDay = 1000;
// The day's last entry falls 999 × 30 seconds after 9:00, at 17:19:30, so at 18:00 the whole of
// today lies in the past.
const QDateTime kNow(QDate(2026, 12, 17), QTime(18, 0));

// Each day 1,000 entries from 9:00, one every 30 seconds: four entrances to each exit.
qint64 writeRegister(const QString& path) {
    BenchRegisterWriter writer(path);
    // Counting down writes the oldest day first and today last, which puts today's entries at the
    // tail of the file, where the plain read below looks for them.
    for (int d = kDays - 1; d >= 0; --d) {
        const QDateTime start(kNow.date().addDays(-d), QTime(9, 0));
        for (int i = 0; i < kPerDay; ++i) {
            // add() raises the sequence before it encodes, so this is the number the entry is
            // about to receive.
            const quint64 sequence = writer.sequence() + 1;
            const bool exit = i % 5 == 4;
            writer.add(
                start.addSecs(30 * i), exit,
                exit ? QMap<QString, QString>{}
                     : QMap<QString, QString>{
                           {QStringLiteral("Tessera"), QString::number(sequence % 5000)},
                           {QStringLiteral("Tiratore"), QStringLiteral("Tiratore %1").arg(sequence % 5000)},
                           {QStringLiteral("Postazione"), QString::number(i % 12 + 1)},
                           {QStringLiteral("Disciplina"), QStringLiteral("Pistola")}});
        }
    }
    return writer.finish();
}

double millis(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main() {
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    Clock::setFixed(kNow);
    const QString path = QDir(folder.path()).filePath(AttendanceRegister::fileName());
    const qint64 size = writeRegister(path);
    std::printf("register: %d entries, %.1f MB\n", kDays * kPerDay, static_cast<double>(size) / 1e6);

    AttendanceRegister reg;
    std::printf("first open, day index built: %.1f ms\n", millis([&] { reg.Open(); }));
    reg.Close();
    std::printf("open with the index: %.2f ms\n", millis([&] { reg.Open(); }));
    int today = 0;
    std::printf("today's page (%d entries): %.2f ms\n", kPerDay,
                millis([&] { today = static_cast<int>(reg.ReadDay(kNow.date()).size()); }));
    int present = 0;
    // 1,000 × 4 / 5 = 800 entrances less 1,000 / 5 = 200 exits, each closing the entry before it,
    // leaves 600 expected. The count really found is printed on the next line, in a separate call
    // because the order in which printf's arguments are evaluated is unspecified.
    std::printf("present now (%d): %.2f ms\n", kPerDay * 4 / 5 - kPerDay / 5,
                millis([&] { present = static_cast<int>(reg.PresentNow().size()); }));
    std::printf("  (%d entries today, %d present)\n", today, present);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the register");
    // An average rather than today's exact length, since entries differ in size with their fields.
    const qint64 perDayBytes = size / kDays;
    std::printf("plain read of today's bytes: %.2f ms\n", millis([&] {
                    file.seek(size - perDayBytes);
                    file.read(perDayBytes);
                }));
    std::printf("plain read of the whole file: %.1f ms\n", millis([&] {
                    file.seek(0);
                    // Reads 4 MiB at a time and discards it; an empty result marks the end of the
                    // file.
                    while (!file.read(4 << 20).isEmpty()) {
                    }
                }));
    ChainCheck check;
    std::printf("whole chain check: %.1f ms\n", millis([&] { check = AttendanceRegister::Verify(path); }));
    std::printf("  (%s, %llu entries)\n",
                check.result == ChainCheck::Result::Intact ? "intact" : "NOT INTACT",
                static_cast<unsigned long long>(check.entries));
    std::printf(
        "b2sum -l 256 of the file: %.1f ms\n", millis([&] {
            // execute() waits for the process to end, so the figure includes starting b2sum.
            QProcess::execute(QStringLiteral("b2sum"), {QStringLiteral("-l"), QStringLiteral("256"), path});
        }));
    std::printf(
        "one append, synced: %.2f ms\n", millis([&] {
            // Kept for last because it changes the register: every reading above works on exactly
            // the 1,000,000 entries written.
            reg.Append(EntryKind::Ingresso, 0, {{QStringLiteral("Tiratore"), QStringLiteral("Nuovo")}});
        }));
    return 0;
}
