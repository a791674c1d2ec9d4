#pragma once
// The process's resident memory as Linux reports it, for the benches that weigh a path's memory:
// the peak since the last reset, measured from a reset taken just before the path runs.

#include <QByteArray>
#include <QFile>
#include <QList>

// A figure of /proc/self/status in MB ("VmHWM:" the peak, "VmRSS:" now); 0 where there is none.
inline double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Starts a new peak from the memory held now; false where the kernel does not allow it.
inline bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
