// "Backup" and "Ripristina" on the start menu, driven as a user would: the dialogs, the questions,
// the messages, the safety backup written before a restore, the reminder line and its date.

#include "backup/backuppanel.h"
#include "common/clock.h"
#include "common/programsettings.h"
#include "core/backup/backupwriter.h"
#include "core/backup/restore.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "tests/core/backup/backupfixture.h"
#include "tests/support/testenvironment.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
const QString kFolderKey = QStringLiteral("Backup/Cartella");

// The start menu's panel with the backup controls on it.
struct Menu {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    BackupPanel* backup = new BackupPanel(panel, &window);
    QLabel* reminder() const { return window.findChild<QLabel*>(QStringLiteral("lblBackup")); }
    void click(const char* name) {
        QTest::mouseClick(window.findChild<QToolButton*>(QLatin1String(name)), Qt::LeftButton);
    }
};
} // namespace

class TestBackupPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> stick;

    QString onStick(const QString& name) const { return QDir(stick->path()).filePath(name); }

private slots:
    void init() {
        env = std::make_unique<TestEnvironment>();
        stick = std::make_unique<QTemporaryDir>();
        FillProgramFolder(env->folder());
    }
    void cleanup() {
        stick.reset();
        env.reset();
    }

    void buttonsAreNamedAndReachable() {
        Menu menu;
        for (const auto& [name, text] :
             {std::pair{"btnBackup", "Backup"}, std::pair{"btnRipristina", "Ripristina"}}) {
            auto* button = menu.window.findChild<QToolButton*>(QLatin1String(name));
            QCOMPARE(button->accessibleName(), QLatin1String(text));
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
            QVERIFY(!button->icon().isNull());
        }
    }

    void reminderFollowsTheLastBackup() {
        Menu menu;
        menu.window.show();
        QVERIFY(menu.reminder()->isVisible());
        QVERIFY(menu.reminder()->text().startsWith(QStringLiteral("Non \u00E8 ancora stato fatto")));

        // A backup today hides it; 31 days later it is back, with the date.
        FileDialog::setNextFileName(onStick(QStringLiteral("primo.zip")));
        menu.click("btnBackup");
        QCOMPARE(ProgramSettings::value(QStringLiteral("Backup/Ultimo")).toString(),
                 QStringLiteral("2026-12-17"));
        QVERIFY(!menu.reminder()->isVisible());
        Clock::setFixed(TestEnvironment::defaultNow().addDays(31));
        menu.window.hide();
        menu.window.show();
        QVERIFY(menu.reminder()->isVisible());
        QVERIFY(menu.reminder()->text().contains(QStringLiteral("17/12/2026")));
    }

    void backupProposesItsNameAndReportsWhatItHolds() {
        Menu menu;
        ProgramSettings::setValue(kFolderKey, stick->path());
        FileDialog::setNextFileName(onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030.zip")));
        menu.click("btnBackup");
        const FileDialogRequest request = FileDialog::requests().value(0);
        QVERIFY(request.save);
        QCOMPARE(request.proposedName, onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030.zip")));
        QCOMPARE(request.defaultSuffix, QStringLiteral("zip"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Information);
        // The settings file counts too: it holds the folder chosen above.
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Backup completato: 2 schede tiratori, 3 schede armi, 11 file."));
        QVERIFY(QFile::exists(onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030.zip"))));
    }

    void backupThatCannotBeWrittenSaysSo() {
        Menu menu;
        WriteBytes(onStick(QStringLiteral("file")), "x");
        FileDialog::setNextFileName(onStick(QStringLiteral("file/backup.zip")));
        menu.click("btnBackup");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Error);
        QVERIFY(!ProgramSettings::value(QStringLiteral("Backup/Ultimo")).isValid());
        QVERIFY(menu.reminder()->text().startsWith(QStringLiteral("Non \u00E8 ancora stato fatto")));
    }

    void restoreAsksThenSavesTheCurrentDataAndRestores() {
        Menu menu;
        const QString zip = onStick(QStringLiteral("vecchio.zip"));
        Backup::WriteBackup(env->folder(), zip, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
        const QMap<QString, QByteArray> backedUp = Snapshot(env->folder());
        WriteBytes(env->file(QStringLiteral("Archivio_Tiratori.pro")), QByteArray());
        WriteBytes(env->file(QStringLiteral("Documenti_Allegati/nuovo.pdf")), "new");
        const QMap<QString, QByteArray> current = Snapshot(env->folder());
        QSignalSpy restored(menu.backup, &BackupPanel::dataRestored);

        // Answering No changes nothing and writes nothing.
        FileDialog::setNextFileName(zip);
        MessageBox::setNextConfirmation(false);
        menu.click("btnRipristina");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Confirmation);
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Backup del 02/11/2026 alle 09:05: 2 schede tiratori, 3 schede armi, 11 file.")));
        QVERIFY(Snapshot(env->folder()) == current);
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(restored.count(), 0);

        MessageBox::clearShown();
        FileDialog::setNextFileName(zip);
        MessageBox::setNextConfirmation(true);
        menu.click("btnRipristina");
        QCOMPARE(restored.count(), 1);
        QCOMPARE(MessageBox::shown().size(), 2);
        const MessageBox::Shown done = MessageBox::shown().last();
        QCOMPARE(done.kind, MessageBox::Kind::Information);
        QVERIFY(done.text.startsWith(
            QStringLiteral("Ripristino completato: 2 schede tiratori, 3 schede armi, 11 file.")));
        const QString safety =
            onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino.zip"));
        QVERIFY(done.text.endsWith(QDir::toNativeSeparators(safety)));

        // The data are the backup's, but for the date of the last backup, which is today now.
        QMap<QString, QByteArray> now = Snapshot(env->folder());
        now.remove(QStringLiteral("Radavadi.ini"));
        QMap<QString, QByteArray> expected = backedUp;
        expected.remove(QStringLiteral("Radavadi.ini"));
        QVERIFY(now == expected);
        QCOMPARE(ProgramSettings::value(QStringLiteral("Backup/Ultimo")).toString(),
                 QStringLiteral("2026-12-17"));

        // The safety backup holds the data as they were, and restores them.
        Backup::RestoreBackup(safety, env->folder());
        QVERIFY(Snapshot(env->folder()) == current);
    }

    void aBadZipIsRefusedBeforeAnyQuestion() {
        Menu menu;
        WriteBytes(onStick(QStringLiteral("foto.zip")), "non \xC3\xA8 uno zip");
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        FileDialog::setNextFileName(onStick(QStringLiteral("foto.zip")));
        menu.click("btnRipristina");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Error);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Il file scelto non \u00E8 un backup di Radavadi.\r\n\r\n"
                                "I dati attuali non sono stati modificati."));
        QVERIFY(Snapshot(env->folder()) == before);
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files), QStringList{QStringLiteral("foto.zip")});
    }

    void cancellingTheDialogsDoesNothing() {
        Menu menu;
        FileDialog::setNextFileName(QString());
        menu.click("btnBackup");
        FileDialog::setNextFileName(QString());
        menu.click("btnRipristina");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!ProgramSettings::value(QStringLiteral("Backup/Ultimo")).isValid());
    }
};

QTEST_MAIN(TestBackupPanel)
#include "test_backuppanel.moc"
