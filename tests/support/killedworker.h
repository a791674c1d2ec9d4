#pragma once
// Crash tests: a worker program saves in a loop and confirms each save on its standard output (a
// pipe) once the call has returned; the test kills it at a random moment (QProcess::kill: SIGKILL on
// Linux, TerminateProcess on Windows) and then checks the files against what was confirmed.

#include <QByteArrayList>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <random>

// Starts the worker, lets it confirm its first save, waits up to mostMicroseconds more and kills
// it. Returns the complete lines it confirmed, or nothing if it never confirmed or ended by itself.
inline QByteArrayList runAndKill(const QString& program, const QStringList& arguments, std::mt19937& random,
                                 int mostMicroseconds) {
    QProcess worker;
    worker.start(program, arguments);
    if (!worker.waitForStarted(30000) || !worker.waitForReadyRead(30000))
        return {};
    QThread::usleep(std::uniform_int_distribution<unsigned long>(0, mostMicroseconds)(random));
    worker.kill();
    worker.waitForFinished(30000);
    if (worker.exitStatus() != QProcess::CrashExit)
        return {};
    QByteArray output = worker.readAllStandardOutput();
    output.truncate(output.lastIndexOf('\n') + 1); // a line is confirmed only when whole
    QByteArrayList lines = output.split('\n');
    lines.removeLast();
    return lines;
}
