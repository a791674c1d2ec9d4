// The register of attendance travels with the backup: a restore gives back its every byte and
// entry, and the day index left behind by the later entries is not trusted over the restored file.

#include "common/clock.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "core/desk/attendanceregister.h"
#include "tests/support/testfolder.h"
#include "tests/support/zipreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesOf(const QList<RegisterEntry>& entries) {
    QStringList names;
    for (const RegisterEntry& entry : entries)
        names.append(entry.fields.value(QStringLiteral("nominativo")));
    return names;
}

void enter(AttendanceRegister& reg, const QString& name, int minutes) {
    Clock::setFixed(TestFolder::defaultNow().addSecs(60 * minutes));
    reg.Append(EntryKind::Ingresso, 0, {{QStringLiteral("nominativo"), name}});
}
} // namespace

class TestRegisterBackup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setFixed(TestFolder::defaultNow()); }

    void restoreGivesBackTheRegisterAndReadsItsDaysAgain() {
        TestFolder env;
        QTemporaryDir stick;
        const QString path = env.file(AttendanceRegister::fileName());
        {
            AttendanceRegister reg(path);
            reg.Open();
            enter(reg, QStringLiteral("Rossi Mario"), 0);
            enter(reg, QStringLiteral("Bianchi Anna"), 5);
            reg.Close();
        }
        const QByteArray before = readFile(path);
        const QByteArray checkBefore = AttendanceRegister::Verify(path).lastHash;

        const QString zip = QDir(stick.path()).filePath(QStringLiteral("copia.zip"));
        Backup::WriteBackup(env.folder(), zip, TestFolder::defaultNow());
        QCOMPARE(ZipReadBack(zip).value(AttendanceRegister::fileName()).bytes, before);

        // The desk goes on after the backup; its day index now knows entries the backup does not.
        {
            AttendanceRegister reg(path);
            reg.Open();
            enter(reg, QStringLiteral("Verdi Luca"), 10);
            QCOMPARE(reg.ReadDay(TestFolder::defaultNow().date()).size(), 3);
            reg.Close();
        }

        Backup::RestoreBackup(zip, env.folder());
        QCOMPARE(readFile(path), before);
        const ChainCheck check = AttendanceRegister::Verify(path);
        QCOMPARE(check.result, ChainCheck::Result::Intact);
        QCOMPARE(check.entries, quint64(2));
        QCOMPARE(check.lastHash, checkBefore);

        AttendanceRegister reg(path);
        reg.Open();
        QCOMPARE(namesOf(reg.ReadDay(TestFolder::defaultNow().date())),
                 (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Anna")}));
        QCOMPARE(reg.lastSequence(), quint64(2));
        // The next entry follows the restored chain.
        enter(reg, QStringLiteral("Neri Franco"), 20);
        reg.Close();
        QCOMPARE(AttendanceRegister::Verify(path).result, ChainCheck::Result::Intact);
    }
};

QTEST_GUILESS_MAIN(TestRegisterBackup)
#include "test_registerbackup.moc"
