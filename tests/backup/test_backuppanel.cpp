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

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

namespace {
// The setting for the folder the save dialog starts in. Only the test of the proposed name writes
// it, so that the proposed path lies on the stick and can be compared whole.
const QString kFolderKey = QStringLiteral("Backup/Cartella");

// The start menu's panel with the backup controls on it.
struct Menu {
    // Declared before panel and backup because members are initialised in that order and both take
    // its address. The panel is its child and is deleted with it.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    BackupPanel* backup = new BackupPanel(panel, &window);
    // Searches the whole tree under window by object name, so the label may sit at any depth of
    // the panel's layout but must keep its name.
    QLabel* reminder() const { return window.findChild<QLabel*>(QStringLiteral("lblBackup")); }
    // Sends the press and the release straight to the button, which works even while window has
    // never been shown. Only the reminder test shows it, because only that one asks what is
    // visible.
    void click(const char* name) {
        QTest::mouseClick(window.findChild<QToolButton*>(QLatin1String(name)), Qt::LeftButton);
    }
};
} // namespace

// Each test runs the panel against a freshly filled program folder and an empty stick. FileDialog
// and MessageBox are given their next answer beforehand and keep a record of what was asked and
// shown. So a test sets the answers, clicks, and then reads the records; an answer set after the
// click would come too late.
class TestBackupPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;
    // Stands for the user's removable drive. It is a folder apart from the program's, so that
    // archives written here do not turn up in a Snapshot of env->folder() and upset the
    // comparisons before and after.
    std::unique_ptr<QTemporaryDir> stick;

    // Only builds the path and creates nothing, so it serves for files that must not exist yet and
    // for nested names such as "file/backup.zip".
    QString onStick(const QString& name) const { return QDir(stick->path()).filePath(name); }

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one, so no row sees the files another row changed. The environment comes first because the
    // program folder to fill is its own.
    void init() {
        env = std::make_unique<TestEnvironment>();
        stick = std::make_unique<QTemporaryDir>();
        FillProgramFolder(env->folder());
    }
    // Runs after a failed test too. The step watcher and the free space figure belong to the
    // backup code and not to env, so without these two calls a test that stopped half-way would
    // hand them on to the next one.
    void cleanup() {
        Backup::WatchRestoreStepsForTests({});
        Backup::SetFreeSpaceForTests(-1);
        stick.reset();
        env.reset();
    }

    void buttonsAreNamedAndReachable() {
        Menu menu;
        for (const auto& [name, text] :
             {std::pair{"btnBackup", "Backup"}, std::pair{"btnRipristina", "Ripristina"}}) {
            auto* button = menu.window.findChild<QToolButton*>(QLatin1String(name));
            QCOMPARE(button->accessibleName(), QLatin1String(text));
            // The policy is a set of flags: TabFocus and StrongFocus both contain the tested bit,
            // while ClickFocus and NoFocus do not and would leave the button out of reach of the
            // keyboard.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
            QVERIFY(!button->icon().isNull());
        }
    }

    void reminderFollowsTheLastBackup() {
        Menu menu;
        // A child counts as visible only when its window is shown too, so without this the first
        // check would fail whatever the panel had decided.
        menu.window.show();
        QVERIFY(menu.reminder()->isVisible());
        QVERIFY(menu.reminder()->text().startsWith(QStringLiteral("Non \u00E8 ancora stato fatto")));

        // A backup today hides it; 31 days later it is back, with the date.
        FileDialog::setNextFileName(onStick(QStringLiteral("primo.zip")));
        menu.click("btnBackup");
        // The date is stored in ISO form, year first, while the reminder below shows the same day
        // as 17/12/2026.
        QCOMPARE(ProgramSettings::value(QStringLiteral("Backup/Ultimo")).toString(),
                 QStringLiteral("2026-12-17"));
        QVERIFY(!menu.reminder()->isVisible());
        // Moves today from 17/12/2026 to 17/01/2027, which makes the backup 31 days old.
        Clock::setFixed(TestEnvironment::defaultNow().addDays(31));
        // Changing the clock sends no event to the widgets. Hiding and showing the window is what
        // gives the panel the occasion to work out the age of the backup again.
        menu.window.hide();
        menu.window.show();
        QVERIFY(menu.reminder()->isVisible());
        QVERIFY(menu.reminder()->text().contains(QStringLiteral("17/12/2026")));
    }

    // Checks the request the panel made of the dialog separately from the answer it got: the same
    // name is used for both, but the proposal is read from the recorded request. The hour and
    // minute, 1030, come from the fixed clock.
    void backupProposesItsNameAndReportsWhatItHolds() {
        Menu menu;
        ProgramSettings::setValue(kFolderKey, stick->path());
        FileDialog::setNextFileName(onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030.zip")));
        menu.click("btnBackup");
        // value(0) yields a default request if no dialog was opened, so the checks below fail in
        // the ordinary way instead of reading past the end of an empty list.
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

    void backupNamesTheLinksItLeftOut_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("note");
        QTest::newRow("one") << 1
                             << QStringLiteral(
                                    "Non \u00E8 stato incluso un collegamento simbolico, perch\u00E9 il "
                                    "backup contiene solo i file veri e propri:\r\n"
                                    "Documenti_Allegati/collegato-01.pdf");
        // Builds the text expected for twelve links: ten names, then the remainder, 12 - 10 = 2.
        // The numbers are padded to two digits (1 becomes 01), so that sorting by name and
        // counting give the same first ten.
        QString many =
            QStringLiteral("Non sono stati inclusi 12 collegamenti simbolici, perch\u00E9 il backup "
                           "contiene solo i file veri e propri:");
        for (int n = 1; n <= 10; ++n)
            many += QStringLiteral("\r\nDocumenti_Allegati/collegato-%1.pdf").arg(n, 2, 10, QLatin1Char('0'));
        // The + binds tighter than <<, so the closing line is joined to the text before the row
        // receives it as one value.
        QTest::newRow("twelve: the first ten named") << 12 << many + QStringLiteral("\r\ne altri 2.");
    }
    void backupNamesTheLinksItLeftOut() {
#ifdef _WIN32
        QSKIP("QFile::link makes .lnk shortcuts on Windows, plain files that a backup rightly takes");
#endif
        QFETCH(int, links);
        QFETCH(QString, note);
        Menu menu;
        // The target lies outside the program folder, so it is not counted in its own right. Were
        // the links followed, the message would report 12 files for one link and 23 for twelve,
        // instead of 11.
        QTemporaryDir outside;
        const QString target = QDir(outside.path()).filePath(QStringLiteral("altrove.pdf"));
        WriteBytes(target, "x");
        for (int n = 1; n <= links; ++n)
            QVERIFY(QFile::link(target, env->file(QStringLiteral("Documenti_Allegati/collegato-%1.pdf")
                                                      .arg(n, 2, 10, QLatin1Char('0')))));
        FileDialog::setNextFileName(onStick(QStringLiteral("backup.zip")));
        menu.click("btnBackup");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Information);
        // The note about the links belongs to the same message as the success, after a blank line.
        // Hence one message is expected, and its kind stays Information: leaving links out is not
        // an error.
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Backup completato: 2 schede tiratori, 3 schede armi, 11 file.\r\n\r\n") +
                     note);
    }

    void backupThatCannotBeWrittenSaysSo_data() {
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("text");
        QTest::newRow("target folder is a file")
            << false
            << QStringLiteral("Attenzione: non \u00E8 stato possibile scrivere il backup.\r\n\r\nAccertarsi "
                              "che la cartella scelta sia scrivibile e che il disco non sia pieno.");
        QTest::newRow("an archive's journal cannot be read")
            << true
            << QStringLiteral(
                   "Attenzione: non \u00E8 stato possibile leggere i dati del programma, quindi il "
                   "backup non \u00E8 stato scritto.\r\n\r\nAccertarsi di possedere i privilegi di "
                   "lettura e scrittura nella cartella del programma.");
    }
    void backupThatCannotBeWrittenSaysSo() {
        QFETCH(bool, unreadable);
        QFETCH(QString, text);
        Menu menu;
        if (unreadable) {
            // A folder stands where the archive's journal would be. Opening a folder as a file
            // fails for every account, whereas file permissions would not stop an administrator.
            QVERIFY(QDir().mkdir(env->file(QStringLiteral("Schedario_Armi.pro-journal"))));
            FileDialog::setNextFileName(onStick(QStringLiteral("backup.zip")));
        } else {
            // An ordinary file takes the name of the target's parent folder, so nothing can be
            // created below it, again whatever the rights of the account.
            WriteBytes(onStick(QStringLiteral("file")), "x");
            FileDialog::setNextFileName(onStick(QStringLiteral("file/backup.zip")));
        }
        menu.click("btnBackup");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Error);
        QCOMPARE(MessageBox::shown().first().text, text);
        // A backup given up because its source could not be read must not leave a partial file
        // under the chosen name, where it could later be taken for a good one.
        QVERIFY(!QFile::exists(onStick(QStringLiteral("backup.zip"))));
        // The date is recorded only for a backup that succeeded. Otherwise the reminder would fall
        // silent for a month over a file that does not exist.
        QVERIFY(!ProgramSettings::value(QStringLiteral("Backup/Ultimo")).isValid());
        QVERIFY(menu.reminder()->text().startsWith(QStringLiteral("Non \u00E8 ancora stato fatto")));
    }

    void restoreAsksThenSavesTheCurrentDataAndRestores() {
        Menu menu;
        const QString zip = onStick(QStringLiteral("vecchio.zip"));
        // Written directly and not through the panel, so no date of a last backup is recorded. Its
        // own date differs from the fixed clock, which shows that the question below quotes the
        // backup and not today.
        Backup::WriteBackup(env->folder(), zip, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
        const QMap<QString, QByteArray> backedUp = Snapshot(env->folder());
        // The live data now differ in two ways: an archive has lost its cards and a document has
        // been added. A correct restore must bring back the first and also remove the second,
        // since the folder is compared as a whole.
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
        // Only vecchio.zip is on the stick: the safety backup is written after the user has said
        // yes, not while the question is open.
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(restored.count(), 0);

        // Drops the question answered with No, so that the two messages counted below are the
        // second question and the final report.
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
        // The safety backup goes beside the chosen zip and is named after the moment of the
        // restore, 17/12/2026 at 10:30, with an ending that tells it from an ordinary backup.
        const QString safety =
            onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino.zip"));
        QVERIFY(done.text.endsWith(QDir::toNativeSeparators(safety)));

        // The data are the backup's, but for the date of the last backup, which is today now.
        QMap<QString, QByteArray> now = Snapshot(env->folder());
        // The settings file is taken out of both sides because the restore itself writes the date
        // of the last backup into it; the date is checked on its own below.
        now.remove(QStringLiteral("Radavadi.ini"));
        QMap<QString, QByteArray> expected = backedUp;
        expected.remove(QStringLiteral("Radavadi.ini"));
        QVERIFY(now == expected);
        QCOMPARE(ProgramSettings::value(QStringLiteral("Backup/Ultimo")).toString(),
                 QStringLiteral("2026-12-17"));

        // The safety backup holds the data as they were, and restores them.
        Backup::RestoreBackup(safety, env->folder());
        // Here the settings file is compared as well, so the safety backup must have been taken
        // before the new date was written.
        QVERIFY(Snapshot(env->folder()) == current);
    }

    void aBackupWithoutCardsIsNamedAndProposesNo() {
        Menu menu;
        const QString normal = onStick(QStringLiteral("normale.zip"));
        Backup::WriteBackup(env->folder(), normal, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
        const QString empty = onStick(QStringLiteral("vuoto.zip"));
        // An archive of zero bytes holds no cards but still counts as a file, while the removed
        // one does not count: 11 - 1 gives the 10 files expected below.
        WriteBytes(env->file(QStringLiteral("Archivio_Tiratori.pro")), QByteArray());
        QVERIFY(QFile::remove(env->file(QStringLiteral("Schedario_Armi.pro"))));
        Backup::WriteBackup(env->folder(), empty, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
        // Puts the cards back, so that the current data have something to lose when the backup
        // without cards is offered.
        Backup::RestoreBackup(normal, env->folder());
        const QMap<QString, QByteArray> before = Snapshot(env->folder());

        for (const QString& zip : {normal, empty}) {
            FileDialog::setNextFileName(zip);
            MessageBox::setNextConfirmation(false);
            menu.click("btnRipristina");
        }
        QCOMPARE(MessageBox::shown().size(), 2);
        const MessageBox::Shown usual = MessageBox::shown().first();
        const MessageBox::Shown noCards = MessageBox::shown().last();
        // The proposed answer is the one a hurried Enter would give. It is Yes for an ordinary
        // backup and No for one that would wipe out every card.
        QCOMPARE(usual.proposed, MessageBox::Proposed::Yes);
        QVERIFY(!usual.text.contains(QStringLiteral("nessuna scheda")));
        QCOMPARE(noCards.kind, MessageBox::Kind::Confirmation);
        QCOMPARE(noCards.proposed, MessageBox::Proposed::No);
        QVERIFY(noCards.text.startsWith(
            QStringLiteral("Backup del 02/11/2026 alle 09:05: 0 schede tiratori, 0 schede armi, 10 file.")));
        QVERIFY(noCards.text.contains(QStringLiteral(
            "Attenzione: questo backup non contiene nessuna scheda, n\u00E9 di tiratori n\u00E9 di armi.")));
        QVERIFY(
            noCards.text.endsWith(QStringLiteral("Si vuole davvero ripristinare un backup senza schede?")));
        QVERIFY(Snapshot(env->folder()) == before);
    }

    // Refusals name what is wrong; a restore that could not put the data back never says that
    // nothing changed, and says where the previous data are.
    void failuresSayWhatHappened_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("untouched");
        QTest::newRow("bomb") << QStringLiteral("bomb")
                              << QStringLiteral(
                                     "Il file di backup contiene file di dimensioni che nessun archivio "
                                     "reale raggiunge (un archivio di oltre 500.000 schede, o un file che "
                                     "si espande oltre 1.000 volte)")
                              << true;
        // The expected start stops at the decimal comma, because the digits after it depend on the
        // exact size of the files.
        QTest::newRow("full disk") << QStringLiteral("full")
                                   << QStringLiteral(
                                          "Spazio insufficiente sul disco della cartella del programma: "
                                          "il ripristino richiede 16,")
                                   << true;
        // {program} is filled in by the test itself. Qt Test runs the data function before init,
        // when env does not exist yet and the folder's path is unknown.
        QTest::newRow("previous data not put back")
            << QStringLiteral("notputback")
            << QStringLiteral(
                   "Attenzione: il ripristino non \u00E8 riuscito, e non \u00E8 stato possibile rimettere "
                   "al loro posto tutti i dati precedenti.\r\n\r\nI dati precedenti che mancano si "
                   "trovano nella cartella:\r\n") +
                   QDir::toNativeSeparators(QStringLiteral("{program}/.Radavadi-ripristino/precedenti"))
            << false;
    }
    void failuresSayWhatHappened() {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(bool, untouched);
        Menu menu;
        QString zip = onStick(QStringLiteral("backup.zip"));
        int moves = 0;
        if (kind == QLatin1String("bomb")) {
            // Writes the zip by hand. The manifest's three numbers are shooter cards, weapon cards
            // and files: none, none and one, as the manifest does not count itself. The content is
            // 65 << 20 = 68,157,440 zero bytes, which shrink enough to pass the limit of 1,000
            // times that the message names.
            WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"),
                            Backup::WriteManifest({QDateTime(QDate(2026, 11, 2), QTime(9, 5)), {0, 0, 1}})},
                           {QStringLiteral("Documenti_Allegati/zeri.bin"), QByteArray(65 << 20, '\0')}});
        } else {
            Backup::WriteBackup(env->folder(), zip, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
            WriteBytes(env->file(QStringLiteral("Schedario_Armi.pro")), QByteArray());
            if (kind == QLatin1String("full"))
                Backup::SetFreeSpaceForTests(1 << 20);
            else
                Backup::WatchRestoreStepsForTests([&moves](int, bool swapping) {
                    // The third move fails, and so does the second move back.
                    if (swapping && (++moves == 3 || moves == 5))
                        throw Backup::Error(Backup::Failure::Restore, "a disk failure for a test");
                });
        }
        FileDialog::setNextFileName(zip);
        MessageBox::setNextConfirmation(true);
        menu.click("btnRipristina");
        // The watcher refers to the local variable moves, so it is removed before the checks, each
        // of which can leave the function at once on failure.
        Backup::WatchRestoreStepsForTests({});
        Backup::SetFreeSpaceForTests(-1);
        const MessageBox::Shown shown = MessageBox::shown().last();
        QCOMPARE(shown.kind, MessageBox::Kind::Error);
        start.replace(QStringLiteral("{program}"), QDir::toNativeSeparators(env->folder()));
        QVERIFY2(shown.text.startsWith(start), qPrintable(shown.text));
        // One comparison covers both cases: the sentence must be there when nothing was touched
        // and must be missing when something was.
        QCOMPARE(shown.text.endsWith(QStringLiteral("I dati attuali non sono stati modificati.")), untouched);
        if (!untouched) {
            QVERIFY(shown.text.endsWith(QDir::toNativeSeparators(
                onStick(QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino.zip")))));
            QVERIFY(!shown.text.contains(QStringLiteral("non sono stati modificati")));
        }
    }

    void restoreNamesTheFilesItRenamed() {
        Menu menu;
        const QString zip = onStick(QStringLiteral("nomi.zip"));
        // The name is 134 characters but 264 bytes in UTF-8, as each of the 130 letters takes two:
        // too long for the usual Linux limit of 255 bytes. The expected replacement keeps the
        // extension and comes to 98 * 2 + 4 = 200 bytes.
        const QString tooLong =
            QStringLiteral("Documenti_Allegati/") + QString(130, QChar(0x00E8)) + QStringLiteral(".pdf");
        // Counts of one shooter card, no weapon card and two files. A default card's bytes make a
        // complete archive of one card.
        WriteZip(zip, {{QStringLiteral("Radavadi-backup.txt"),
                        Backup::WriteManifest({QDateTime(QDate(2026, 11, 2), QTime(9, 5)), {1, 0, 2}})},
                       {QStringLiteral("Archivio_Tiratori.pro"), TSchedaTiratore().bytes()},
                       {tooLong, "documento"}});
        FileDialog::setNextFileName(zip);
        MessageBox::setNextConfirmation(true);
        menu.click("btnRipristina");
        const MessageBox::Shown done = MessageBox::shown().last();
        QCOMPARE(done.kind, MessageBox::Kind::Information);
        const QString safe =
            QStringLiteral("Documenti_Allegati/") + QString(98, QChar(0x00E8)) + QStringLiteral(".pdf");
        // The renamed files close the message, after the path of the safety backup that ends it
        // when nothing was renamed.
        QVERIFY2(
            done.text.endsWith(QStringLiteral("Questi file hanno un nome che il sistema non ammette e sono "
                                              "stati ripristinati con un nome diverso:\r\n") +
                               QDir::toNativeSeparators(tooLong) + QStringLiteral(" \u2192 ") +
                               QDir::toNativeSeparators(safe)),
            qPrintable(done.text));
        QVERIFY(QFile::exists(env->file(safe)));
    }

    void aBadZipIsRefusedBeforeAnyQuestion() {
        Menu menu;
        WriteBytes(onStick(QStringLiteral("foto.zip")), "non \xC3\xA8 uno zip");
        const QMap<QString, QByteArray> before = Snapshot(env->folder());
        FileDialog::setNextFileName(onStick(QStringLiteral("foto.zip")));
        menu.click("btnRipristina");
        // A single message, of kind Error, proves that no confirmation was asked, and the stick's
        // listing below that no safety backup was begun.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Error);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Il file scelto non \u00E8 un backup di Radavadi.\r\n\r\n"
                                "I dati attuali non sono stati modificati."));
        QVERIFY(Snapshot(env->folder()) == before);
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files), QStringList{QStringLiteral("foto.zip")});
    }

    // Backups are named alike but for their dates: the dialog shows every name whole.
    void theOpenDialogShowsWholeBackupNames() {
        const QStringList names = {
            QStringLiteral("Radavadi-backup-2026-11-02-0905.zip"),
            QStringLiteral("Radavadi-backup-2026-12-17-1030.zip"),
            QStringLiteral("Radavadi-backup-2026-12-17-1030-prima-del-ripristino (2).zip")};
        for (const QString& name : names)
            WriteBytes(onStick(name), "PK");
        // The dialog is built but not run, so that its inner widgets can be examined without
        // blocking. The tree view is looked up under the name Qt gives it, which exists only in
        // Qt's own dialog, not in the system's.
        const std::unique_ptr<QFileDialog> dialog =
            FileDialog::makeOpenDialog(nullptr, QStringLiteral("Scegliere il backup da ripristinare"),
                                       QStringLiteral("Backup di Radavadi (*.zip)"), stick->path());
        dialog->setViewMode(QFileDialog::Detail);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        QVERIFY(model);
        // Qt's own width for the names, or the one it kept from an earlier dialog.
        view->setColumnWidth(0, 200);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (const QString& name : names) {
            // QFileSystemModel reads folders on another thread, so a name may be missing just
            // after the dialog opens; the macro keeps processing events until it arrives or the
            // time runs out.
            QTRY_VERIFY(model->index(onStick(name)).isValid());
            const QModelIndex index = model->index(onStick(name));
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
            // The width the view's own delegate asks for, icon included. A narrower column would
            // cut the name short with dots, hiding the ending in which the backups differ.
            const int needed = view->itemDelegate()->sizeHint(option, index).width();
            QTRY_VERIFY2(view->columnWidth(0) >= needed, qPrintable(name));
        }
        dialog->reject();
    }

    void cancellingTheDialogsDoesNothing() {
        Menu menu;
        // An empty name is the answer a file dialog gives when the user cancels it.
        FileDialog::setNextFileName(QString());
        menu.click("btnBackup");
        FileDialog::setNextFileName(QString());
        menu.click("btnRipristina");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!ProgramSettings::value(QStringLiteral("Backup/Ultimo")).isValid());
    }
};

// The class is declared in this source file and not in a header, so the moc output must be
// included after it. The macro also defines main, which makes the file a test program of its own.
QTEST_MAIN(TestBackupPanel)
#include "test_backuppanel.moc"
