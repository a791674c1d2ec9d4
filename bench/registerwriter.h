#pragma once
// The benches' registers of attendance: entries written straight in the register's own format and
// chained as it chains them, far faster than appending a million of them one at a time.

#include "core/desk/attendanceregister.h"

#include <QDateTime>
#include <QFile>
#include <QMap>

class BenchRegisterWriter {
public:
    explicit BenchRegisterWriter(const QString& path) : m_file(path) {
        if (!m_file.open(QIODevice::WriteOnly))
            qFatal("cannot write the register");
        m_file.write(RegisterFormat::fileHeader());
    }

    quint64 sequence() const { return m_sequence; }

    // An entrance, or an exit referring to the entry just before it.
    void add(const QDateTime& time, bool exit, const QMap<QString, QString>& fields) {
        ++m_sequence;
        const QByteArray entry =
            RegisterFormat::encode(m_sequence, exit ? EntryKind::Uscita : EntryKind::Ingresso,
                                   exit ? m_sequence - 1 : 0, time.toMSecsSinceEpoch(), fields, m_previous);
        m_previous = RegisterFormat::decode(entry).entry.hash;
        m_pending += entry;
        if (m_pending.size() >= (1 << 20))
            flush();
    }

    // Writes what is pending and returns the register's size.
    qint64 finish() {
        flush();
        return m_file.size();
    }

private:
    void flush() {
        m_file.write(m_pending);
        m_pending.clear();
    }

    QFile m_file;
    QByteArray m_previous = QByteArray(RegisterFormat::HashSize, '\0');
    QByteArray m_pending;
    quint64 m_sequence = 0;
};
