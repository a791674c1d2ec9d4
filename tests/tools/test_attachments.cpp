// The attachments screen on a temporary program folder: choosing copies the file into
// "Documenti_Allegati", the overwrite question, clearing, opening, and handing the rows back to
// the editor the tag names.

#include "archive/archives.h"
#include "common/programfolder.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "tests/support/testenvironment.h"
#include "tools/frmallegacartella.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <optional>

namespace {
// Compared character for character with the recorded box, so the wording and both "\r\n" pairs
// must match what the screen asks.
const QString kOverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
                   "\r\n\r\nSi vuole sovrascrivere il file esistente?");

// Makes the parent folders first, so a test can put a file into "Documenti_Allegati" before the
// screen has created it. An existing file is truncated. False when the open fails or fewer bytes
// than given are taken; the file is closed on return, ready for the screen to read.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file; the last
// test relies on this for a name that has no file behind it.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The screen as an editor opens it, with the rows each callback received.
struct Opened {
    // The callbacks keep `this` and write into the two optionals, so an Opened must stay where it
    // was built. The screen is shown at once because the tests check visibility and send it
    // clicks.
    explicit Opened(const QString& tag, const AttachmentRows& rows = {}, int cardNumber = 0)
        : screen(
              nullptr, tag, rows, [this](const AttachmentRows& r) { toShooter = r; },
              [this](const AttachmentRows& r) { toWeapon = r; }, cardNumber) {
        screen.show();
    }
    // Finds a control by its object name, and gives null when no child has both that name and that
    // type. The callers use the result straight away, so the names in the tests must follow those
    // of the screen.
    template <typename T> T* get(const char* name) { return screen.findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    // QAbstractButton covers both the push buttons and the QToolButton that clears a row.
    void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }

    // Stays unset until the callback runs, which tells "not called" from "called with empty rows".
    std::optional<AttachmentRows> toShooter;
    std::optional<AttachmentRows> toWeapon;
    // Declared after the optionals: it is built after them and destroyed before them, so a
    // callback cannot meet an optional that is not alive.
    TfrmAllegaCartella screen;
};
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". A test that opens the screen creates its TestEnvironment first, so the temporary
// folder and the recorders outlive the screen.
class TestAttachments : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheEditorsRows();
    void choosingCopiesTheFileIntoTheFolder();
    void sameNameAsksBeforeOverwriting_data();
    void sameNameAsksBeforeOverwriting();
    void cancellingTheDialogChangesNothing();
    void choosingAFileAlreadyInTheFolderKeepsIt();
    void aFolderThatCannotBeMadeIsSilent();
    void clearingEmptiesOnlyTheName();
    void applyHandsTheRowsToTheEditorOfTheTag_data();
    void applyHandsTheRowsToTheEditorOfTheTag();
    void cancelHandsBackNothing();
    void openGivesTheCopyToTheDesktop();
    void openIgnoresNamesThatLeaveTheFolder_data();
    void openIgnoresNamesThatLeaveTheFolder();
    void aFailedCopyLeavesTheEarlierFileWhole();
    void namesWindowsCannotHoldAreStoredChanged_data();
    void namesWindowsCannotHoldAreStoredChanged();
    void aNameTheCardCannotHoldIsStoredChanged_data();
    void aNameTheCardCannotHoldIsStoredChanged();
    void anotherCardsDocumentIsNeverDestroyed_data();
    void anotherCardsDocumentIsNeverDestroyed();
};

void TestAttachments::opensWithTheEditorsRows() {
    TestEnvironment env;
    AttachmentRows rows;
    // One row of each kind: a file with its description, a description without a file, and a name
    // made of blanks.
    rows.file = {u"porto.pdf"_qs, QString(), u"  "_qs};
    rows.desc = {u"Porto d'armi"_qs, u"Solo descrizione"_qs, QString()};
    Opened opened(u"armi"_qs, rows);
    TfrmAllegaCartella& screen = opened.screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Allega file"));
    QCOMPARE(screen.size(), QSize(634, 534));
    QCOMPARE(opened.get<QLabel>("lblMemory")->text(), QStringLiteral("armi"));
    // The label carries the tag but is hidden, though the screen itself is shown.
    QVERIFY(!opened.get<QLabel>("lblMemory")->isVisible());

    QCOMPARE(opened.edit("txtFile01")->text(), QStringLiteral("porto.pdf"));
    QCOMPARE(opened.edit("txtDesc01")->text(), QStringLiteral("Porto d'armi"));
    QCOMPARE(opened.edit("txtDesc02")->text(), QStringLiteral("Solo descrizione"));
    // The file name changes through the buttons, not by typing; the description is free text.
    QVERIFY(opened.edit("txtFile01")->isReadOnly());
    QVERIFY(!opened.edit("txtDesc01")->isReadOnly());
    // "Apri" only for a row that names a file; a blank name names none.
    QVERIFY(opened.get<QPushButton>("btnApri01")->isEnabled());
    QVERIFY(!opened.get<QPushButton>("btnApri02")->isEnabled());
    QVERIFY(!opened.get<QPushButton>("btnApri03")->isEnabled());

    QCOMPARE(opened.get<QPushButton>("btnSfoglia02")->text(), QStringLiteral("Sfoglia..."));
    QCOMPARE(opened.get<QPushButton>("btnApplica")->text(), QStringLiteral("Applica e chiudi"));
    QCOMPARE(opened.get<QPushButton>("btnAnnulla")->text(), QStringLiteral("Annulla"));
    QVERIFY(!opened.get<QToolButton>("imgCancella03")->icon().isNull());
    QVERIFY(!opened.get<QToolButton>("imgCancella03")->accessibleName().isEmpty());
    // Screen readers hear each field by its label.
    const auto* label = screen.findChild<QLabel*>(QStringLiteral("lblDescrizione02"));
    QCOMPARE(label->text(), QStringLiteral("Descrizione 2° file allegato:"));
    QCOMPARE(label->buddy(), opened.edit("txtDesc02"));
}

// Follows one file from the dialog to the editor: the copy in the folder, the name in the row,
// then the row in the weapon callback that the tag "armi" selects.
void TestAttachments::choosingCopiesTheFileIntoTheFolder() {
    TestEnvironment env;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(u"report.pdf"_qs);
    QVERIFY(writeFile(source, "%PDF-1.4 licence"));
    Opened opened(u"armi"_qs);
    // Opening the screen does not create the folder; the first choice does.
    QVERIFY(!QFileInfo::exists(env.file(u"Documenti_Allegati"_qs)));

    // The answer has to be set before the click, because the click runs the dialog to its end.
    FileDialog::setNextFileName(source);
    opened.click("btnSfoglia01");

    QCOMPARE(FileDialog::requests().size(), 1);
    QCOMPARE(FileDialog::requests().constFirst().title, QStringLiteral("Selezionare il file da allegare:"));
    QCOMPARE(opened.edit("txtFile01")->text(), QStringLiteral("report.pdf"));
    QVERIFY(opened.get<QPushButton>("btnApri01")->isEnabled());
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/report.pdf"_qs)), QByteArray("%PDF-1.4 licence"));
    // The source is copied, not moved.
    QCOMPARE(readFile(source), QByteArray("%PDF-1.4 licence"));
    QVERIFY(MessageBox::shown().isEmpty());

    opened.click("btnApplica");
    QVERIFY(opened.toWeapon);
    QCOMPARE(opened.toWeapon->file[0], QStringLiteral("report.pdf"));
}

// `kept` is the content expected under the shared name after the answer: the new bytes for yes,
// the old ones for no.
void TestAttachments::sameNameAsksBeforeOverwriting_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("yes replaces the first card's file") << true << QByteArray("second card");
    QTest::newRow("no keeps it for both cards") << false << QByteArray("first card");
}

// No archive is written here, so no stored card names report.pdf and a yes may replace it. The
// case where a card does name the file is in anotherCardsDocumentIsNeverDestroyed.
void TestAttachments::sameNameAsksBeforeOverwriting() {
    QFETCH(bool, yes);
    QFETCH(QByteArray, kept);
    TestEnvironment env;
    QVERIFY(writeFile(env.file(u"Documenti_Allegati/report.pdf"_qs), "first card"));
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(elsewhere.filePath(u"report.pdf"_qs), "second card"));
    Opened opened(u"tiratori"_qs);

    // Both answers are set before the click: the file dialog and the question that follows it are
    // handled within that one click.
    MessageBox::setNextConfirmation(yes);
    FileDialog::setNextFileName(elsewhere.filePath(u"report.pdf"_qs));
    opened.click("btnSfoglia02");

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Kind::Confirmation);
    QCOMPARE(MessageBox::shown().constFirst().text, kOverwriteQuestion);
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/report.pdf"_qs)), kept);
    // Either way the row names the file of that name in the folder.
    QCOMPARE(opened.edit("txtFile02")->text(), QStringLiteral("report.pdf"));
    QVERIFY(opened.get<QPushButton>("btnApri02")->isEnabled());
}

void TestAttachments::cancellingTheDialogChangesNothing() {
    TestEnvironment env;
    AttachmentRows rows;
    rows.file[0] = u"porto.pdf"_qs;
    Opened opened(u"armi"_qs, rows);
    // An empty name is what a cancelled dialog returns. The row must keep "porto.pdf" and the
    // folder must not be created for nothing.
    FileDialog::setNextFileName(QString());
    opened.click("btnSfoglia01");
    QCOMPARE(FileDialog::requests().size(), 1);
    QCOMPARE(opened.edit("txtFile01")->text(), QStringLiteral("porto.pdf"));
    QVERIFY(!QFileInfo::exists(env.file(u"Documenti_Allegati"_qs)));
    QVERIFY(MessageBox::shown().isEmpty());
}

// Here source and target are the same file, so a copy over itself could destroy the sole version
// of it. The screen must take the name and leave the bytes alone.
void TestAttachments::choosingAFileAlreadyInTheFolderKeepsIt() {
    TestEnvironment env;
    const QString inFolder = env.file(u"Documenti_Allegati/foto arma.jpg"_qs);
    QVERIFY(writeFile(inFolder, "the only copy"));
    Opened opened(u"armi"_qs);
    // A yes is set so that a question, if one came up, would lead on to the overwrite; the empty
    // list of boxes at the end shows that none did.
    MessageBox::setNextConfirmation(true);
    FileDialog::setNextFileName(inFolder);
    opened.click("btnSfoglia03");
    QCOMPARE(opened.edit("txtFile03")->text(), QStringLiteral("foto arma.jpg"));
    QCOMPARE(readFile(inFolder), QByteArray("the only copy"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// A failed copy does not stop the user: the row still takes the name, no box appears and the name
// still reaches the editor.
void TestAttachments::aFolderThatCannotBeMadeIsSilent() {
    TestEnvironment env;
    QVERIFY(writeFile(env.file(u"blocker"_qs), "a file, not a folder"));
    // "blocker" is a plain file, so no folder can be made beneath it, not even by root. This
    // override replaces the one from `env`, whose destructor clears it.
    ProgramFolder::setOverride(env.file(u"blocker/program"_qs));
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(elsewhere.filePath(u"report.pdf"_qs), "data"));
    Opened opened(u"armi"_qs);
    FileDialog::setNextFileName(elsewhere.filePath(u"report.pdf"_qs));
    opened.click("btnSfoglia01");
    QCOMPARE(opened.edit("txtFile01")->text(), QStringLiteral("report.pdf"));
    QVERIFY(MessageBox::shown().isEmpty());
    opened.click("btnApplica");
    QVERIFY(opened.toWeapon);
    QCOMPARE(opened.toWeapon->file[0], QStringLiteral("report.pdf"));
}

// Clears the middle row of three, so that a shift of the neighbouring rows would show. The
// description stays, and so does b.pdf on the disk.
void TestAttachments::clearingEmptiesOnlyTheName() {
    TestEnvironment env;
    QVERIFY(writeFile(env.file(u"Documenti_Allegati/b.pdf"_qs), "b"));
    AttachmentRows rows;
    rows.file = {u"a.pdf"_qs, u"b.pdf"_qs, u"c.pdf"_qs};
    rows.desc = {u"uno"_qs, u"due"_qs, u"tre"_qs};
    Opened opened(u"tiratori"_qs, rows);
    opened.click("imgCancella02");
    QCOMPARE(opened.edit("txtFile02")->text(), QString());
    QVERIFY(!opened.get<QPushButton>("btnApri02")->isEnabled());
    QCOMPARE(opened.edit("txtDesc02")->text(), QStringLiteral("due"));
    QVERIFY(QFileInfo::exists(env.file(u"Documenti_Allegati/b.pdf"_qs)));

    opened.click("btnApplica");
    QVERIFY(opened.toShooter);
    // The cleared row is handed back as an empty name in its own place: "a.pdf", "", "c.pdf".
    QCOMPARE(opened.toShooter->file, (std::array<QString, 3>{u"a.pdf"_qs, QString(), u"c.pdf"_qs}));
    QCOMPARE(opened.toShooter->desc, rows.desc);
}

// An empty receiver means that neither callback may run. Blanks around the tag are ignored, as "
// armi " shows, but capitals count: "ARMI" reaches nobody.
void TestAttachments::applyHandsTheRowsToTheEditorOfTheTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("receiver");
    QTest::newRow("shooter editor") << u"tiratori"_qs << u"shooter"_qs;
    QTest::newRow("weapon editor") << u"armi"_qs << u"weapon"_qs;
    QTest::newRow("tag with blanks") << u" armi "_qs << u"weapon"_qs;
    QTest::newRow("empty tag") << QString() << QString();
    QTest::newRow("another screen's tag") << u"euro_01"_qs << QString();
    QTest::newRow("capitals") << u"ARMI"_qs << QString();
}

void TestAttachments::applyHandsTheRowsToTheEditorOfTheTag() {
    QFETCH(QString, tag);
    QFETCH(QString, receiver);
    TestEnvironment env;
    AttachmentRows rows;
    rows.file = {u"a.pdf"_qs, QString(), QString()};
    Opened opened(tag, rows);
    // The blanks typed around the text must be gone from what the editor receives, while the row
    // left untouched comes back as an empty description.
    QTest::keyClicks(opened.edit("txtDesc01"), u"  Licenza di caccia  "_qs);
    QTest::keyClicks(opened.edit("txtDesc03"), u"Nota"_qs);
    opened.click("btnApplica");

    AttachmentRows expected;
    expected.file = {u"a.pdf"_qs, QString(), QString()};
    expected.desc = {u"Licenza di caccia"_qs, QString(), u"Nota"_qs};
    // A tag that names no editor makes "Applica" do nothing: the screen stays open and no rows are
    // handed over.
    if (receiver.isEmpty()) {
        QVERIFY(!opened.toShooter && !opened.toWeapon);
        QVERIFY(opened.screen.isVisible());
        return;
    }
    // Comparing optionals checks two things at once: that the callback ran, and that it got
    // exactly these rows. The next line checks that the other one did not run.
    QCOMPARE(receiver == u"shooter" ? opened.toShooter : opened.toWeapon, std::optional(expected));
    QVERIFY(!(receiver == u"shooter" ? opened.toWeapon : opened.toShooter));
    QVERIFY(!opened.screen.isVisible());
    QCOMPARE(opened.screen.result(), int(QDialog::Accepted));
}

void TestAttachments::cancelHandsBackNothing() {
    TestEnvironment env;
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(elsewhere.filePath(u"report.pdf"_qs), "data"));
    // The tag is a valid one, so the callbacks stay unset because of the cancel and not for want
    // of a receiver.
    Opened opened(u"tiratori"_qs);
    FileDialog::setNextFileName(elsewhere.filePath(u"report.pdf"_qs));
    opened.click("btnSfoglia01");
    opened.click("btnAnnulla");
    QVERIFY(!opened.toShooter && !opened.toWeapon);
    QVERIFY(!opened.screen.isVisible());
    // The copy made on choosing stays in the folder.
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/report.pdf"_qs)), QByteArray("data"));
}

// The blanks around the stored name are trimmed before the path is built. No such file is written
// here: the screen passes the address on without asking whether the file exists.
void TestAttachments::openGivesTheCopyToTheDesktop() {
    TestEnvironment env;
    AttachmentRows rows;
    rows.file[1] = u"  porto d'armi.pdf "_qs;
    Opened opened(u"armi"_qs, rows);
    opened.click("btnApri02");
    // The desktop receives a fully encoded file URL, in which the blank inside "porto d'armi.pdf"
    // becomes "%20".
    const QString expected =
        QUrl::fromLocalFile(env.file(u"Documenti_Allegati/porto d'armi.pdf"_qs)).toString(QUrl::FullyEncoded);
    QCOMPARE(TMisc::recorded(), QStringList{expected});
    QVERIFY(MessageBox::shown().isEmpty());
}

// Names that would lead out of "Documenti_Allegati" or name no file in it. The rows with
// backslashes and drive letters run on every system, so these names are refused on Linux too,
// where they would be legal file names.
void TestAttachments::openIgnoresNamesThatLeaveTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << u"../Archivio_Tiratori.pro"_qs;
    QTest::newRow("sub-folder") << u"altro/report.pdf"_qs;
    QTest::newRow("absolute") << u"/etc/passwd"_qs;
    QTest::newRow("backslash") << u"..\\unins000.dll"_qs;
    QTest::newRow("drive") << u"C:\\Windows\\notepad.exe"_qs;
    QTest::newRow("drive-relative") << u"c:report.pdf"_qs;
    QTest::newRow("dot dot") << u".."_qs;
    QTest::newRow("dot") << u"."_qs;
#ifdef _WIN32
    // Windows alone gives these names a special meaning: a device, with or without an extension,
    // and a second stream behind a colon. On Linux they are ordinary file names, so the rows exist
    // only there.
    QTest::newRow("device") << u"CON"_qs;
    QTest::newRow("device with extension") << u"nul.pdf"_qs;
    QTest::newRow("stream of a file") << u"report.pdf:nascosto"_qs;
#endif
}

// The name comes in with the rows, as from a stored card, and not through the dialog. The refusal
// is silent: nothing goes to the desktop and no box is shown.
void TestAttachments::openIgnoresNamesThatLeaveTheFolder() {
    QFETCH(QString, name);
    TestEnvironment env;
    AttachmentRows rows;
    rows.file[0] = name;
    Opened opened(u"armi"_qs, rows);
    opened.click("btnApri01");
    QVERIFY(TMisc::recorded().isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

// Calls CopyFileReplacing directly with the two ends that can fail: first a source that does not
// exist, then a target whose folder does not exist.
void TestAttachments::aFailedCopyLeavesTheEarlierFileWhole() {
    TestEnvironment env;
    const QString target = env.file(u"target.pdf"_qs);
    QVERIFY(writeFile(target, "earlier"));
    QVERIFY(!CopyFileReplacing(env.file(u"missing.pdf"_qs), target));
    QCOMPARE(readFile(target), QByteArray("earlier"));
    QVERIFY(!CopyFileReplacing(target, env.file(u"no such folder/target.pdf"_qs)));
    // With target.pdf as the one file listed, neither failure has left a partial or temporary file
    // behind.
    QCOMPARE(QDir(env.folder()).entryList(QDir::Files), QStringList{u"target.pdf"_qs});
}

// The part before the first dot decides, whatever its case, and the underscore goes at the end of
// that part: "Com1.tar.gz" becomes "Com1_.tar.gz". The last three rows only look like devices and
// must come through unchanged.
void TestAttachments::namesWindowsCannotHoldAreStoredChanged_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("device") << u"CON"_qs << u"CON_"_qs;
    QTest::newRow("device with extension") << u"nul.txt"_qs << u"nul_.txt"_qs;
    QTest::newRow("device, two extensions") << u"Com1.tar.gz"_qs << u"Com1_.tar.gz"_qs;
    // The blank before the dot does not hide the device: "aux " still counts as "aux", and the
    // blank is kept in the stored name.
    QTest::newRow("device, blank before the dot") << u"aux .pdf"_qs << u"aux _.pdf"_qs;
    QTest::newRow("printer port") << u"LPT9.doc"_qs << u"LPT9_.doc"_qs;
    // Windows also reserves COM and LPT followed by a superscript 1, 2 or 3.
    QTest::newRow("superscript port") << u"com\u00B9.pdf"_qs << u"com\u00B9_.pdf"_qs;
    // Windows drops dots at the end of a name, so each of them becomes an underscore.
    QTest::newRow("dots at the end") << u"relazione.."_qs << u"relazione__"_qs;
    QTest::newRow("longer than a device") << u"console.pdf"_qs << u"console.pdf"_qs;
    QTest::newRow("port without a number") << u"COM.pdf"_qs << u"COM.pdf"_qs;
    QTest::newRow("device later in the name") << u"verbale.con"_qs << u"verbale.con"_qs;
}

// Tests the naming rule alone, without screen or files, so the Windows names can be checked on
// every system.
void TestAttachments::namesWindowsCannotHoldAreStoredChanged() {
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QCOMPARE(StoredAttachmentName(chosen), stored);
    // The result must not be a device name itself, or the change would have gained nothing.
    QVERIFY(!IsWindowsDeviceName(StoredAttachmentName(chosen)));
}

// Provides main() with the QApplication that widgets need, and runs the private slots of the
// class.
QTEST_MAIN(TestAttachments)
void TestAttachments::aNameTheCardCannotHoldIsStoredChanged_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("occupied");          // a different file of the stored name is already there
    const QString longBase = QString(251, u'a'); // 255 characters with ".pdf", the most a file name holds
    // Ł and ź have no place in Windows-1252 and each becomes "_"; ó has one and stays.
    QTest::newRow("outside Windows-1252") << u"\u0141\u00F3d\u017A.pdf"_qs << u"_\u00F3d_.pdf"_qs << false;
    // The letter e followed by a combining accent is joined into the single character è, which
    // Windows-1252 holds, so no underscore is needed.
    QTest::newRow("decomposed accent") << u"perizia e\u0300.pdf"_qs << u"perizia \u00E8.pdf"_qs << false;
#ifndef _WIN32
    // Only a Linux file can hold a backslash in its name; on Windows it separates folders.
    QTest::newRow("backslash") << u"a\\b.pdf"_qs << u"a_b.pdf"_qs << false;
#endif
    // The name is cut from 255 characters to 250 by shortening the part before the extension from
    // 251 to 246; ".pdf" survives, so the desktop can still tell the type.
    QTest::newRow("longer than the field")
        << longBase + u".pdf"_qs << QString(246, u'a') + u".pdf"_qs << false;
    // "Łodz.pdf" first becomes "_odz.pdf"; as a different file already has that name, the copy
    // takes "_odz_2.pdf".
    QTest::newRow("changed and taken") << u"\u0141odz.pdf"_qs << u"_odz_2.pdf"_qs << true;
}

// Chooses a file whose name has to change, then checks that the row, the copy in the folder, a
// card and the desktop all agree on the stored name.
void TestAttachments::aNameTheCardCannotHoldIsStoredChanged() {
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QFETCH(bool, occupied);
    TestEnvironment env;
    if (occupied)
        QVERIFY(writeFile(env.file(u"Documenti_Allegati/_odz.pdf"_qs), "someone else's"));
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(elsewhere.filePath(chosen), "the chosen file"));
    Opened opened(u"armi"_qs);
    FileDialog::setNextFileName(elsewhere.filePath(chosen));
    opened.click("btnSfoglia01");

    QCOMPARE(opened.edit("txtFile01")->text(), stored);
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/"_qs + stored)), QByteArray("the chosen file"));
    // The file that had the name first must keep its content.
    if (occupied)
        QCOMPARE(readFile(env.file(u"Documenti_Allegati/_odz.pdf"_qs)), QByteArray("someone else's"));
    // A changed name raises no question, even when it was taken; the notice label on the screen
    // tells the user instead.
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!opened.get<QLabel>("lblAvviso")->text().isEmpty());
    // The card holds the name exactly, so "Apri" finds the copy.
    TSchedaArma card;
    // A round trip through the card's field would alter a name with a character or a length the
    // field cannot hold.
    card.setText(TSchedaArma::File01, stored);
    QCOMPARE(card.text(TSchedaArma::File01), stored);
    opened.click("btnApri01");
    QCOMPARE(
        TMisc::recorded(),
        QStringList{
            QUrl::fromLocalFile(env.file(u"Documenti_Allegati/"_qs + stored)).toString(QUrl::FullyEncoded)});
}

// Each row sets who names certificato.pdf and what the user answers, then what the row, the file
// and the notice must show. Yes replaces the file if no other card names it; otherwise the new one
// is stored as certificato_2.pdf.
void TestAttachments::anotherCardsDocumentIsNeverDestroyed_data() {
    QTest::addColumn<QString>("namedBy");   // "shooter 1", "weapon 1" or "" (no card)
    QTest::addColumn<int>("thisCard");      // the shooter card on the editor
    QTest::addColumn<QByteArray>("chosen"); // content of the newly chosen certificato.pdf
    QTest::addColumn<int>("answer");        // -1 no question, 0 No, 1 Yes
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("inFolder"); // certificato.pdf afterwards
    QTest::addColumn<bool>("note");
    // Must stay equal to the bytes the test writes into certificato.pdf, as the "same content" row
    // depends on the match.
    const QByteArray first("first shooter");
    const QByteArray second("second shooter");
    QTest::newRow("yes, named by another shooter")
        << u"shooter 1"_qs << 0 << second << 1 << u"certificato_2.pdf"_qs << first << true;
    // The weapons are searched too, though the editor open here is the shooters' one.
    QTest::newRow("yes, named by a weapon")
        << u"weapon 1"_qs << 2 << second << 1 << u"certificato_2.pdf"_qs << first << true;
    // The card being edited does not count as another card, so its own document may be replaced.
    QTest::newRow("yes, named by this card only")
        << u"shooter 1"_qs << 1 << second << 1 << u"certificato.pdf"_qs << second << false;
    QTest::newRow("yes, named by no card")
        << QString() << 0 << second << 1 << u"certificato.pdf"_qs << second << false;
    // After a no the row keeps its old name: linking it to certificato.pdf would attach another
    // person's document to this card.
    QTest::newRow("no, named by another card")
        << u"shooter 1"_qs << 0 << second << 0 << u"vecchio.pdf"_qs << first << true;
    // With no card naming the file, a no links the row to the one already in the folder.
    QTest::newRow("no, named by no card")
        << QString() << 0 << second << 0 << u"certificato.pdf"_qs << first << false;
    // Identical bytes need no question: both cards can share the one file.
    QTest::newRow("same content is linked")
        << u"shooter 1"_qs << 0 << first << -1 << u"certificato.pdf"_qs << first << false;
}

// Prepares the folder and both archives, chooses a second certificato.pdf for the first row, and
// compares the outcome with the data row.
void TestAttachments::anotherCardsDocumentIsNeverDestroyed() {
    QFETCH(QString, namedBy);
    QFETCH(int, thisCard);
    QFETCH(QByteArray, chosen);
    QFETCH(int, answer);
    QFETCH(QString, row);
    QFETCH(QByteArray, inFolder);
    QFETCH(bool, note);
    TestEnvironment env;
    QVERIFY(writeFile(env.file(u"Documenti_Allegati/certificato.pdf"_qs), "first shooter"));
    {
        // The cards have to be in the archives before the file is chosen, since the outcome
        // depends on which of them names it.
        ShooterArchive shooters;
        shooters.Open();
        TSchedaTiratore card;
        card.setText(TSchedaTiratore::Tiratore, u"Rossi Mario"_qs);
        // The name sits in the second file field here and in the third for the weapon, while the
        // screen fills its first row, so a search of one field alone would miss it.
        if (namedBy == u"shooter 1")
            card.setText(TSchedaTiratore::File02, u"certificato.pdf"_qs);
        shooters.Append(card);
        // An empty second card gives thisCard = 2 a card that is not the one naming the file.
        shooters.Append(TSchedaTiratore());
        shooters.Close();
        WeaponArchive weapons;
        weapons.Open();
        TSchedaArma weapon;
        if (namedBy == u"weapon 1")
            weapon.setText(TSchedaArma::File03, u"certificato.pdf"_qs);
        weapons.Append(weapon);
        weapons.Close();
    }
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(elsewhere.filePath(u"certificato.pdf"_qs), chosen));
    AttachmentRows rows;
    // An earlier name in the row shows whether the choice replaced it or left it.
    rows.file[0] = u"vecchio.pdf"_qs;
    Opened opened(u"tiratori"_qs, rows, thisCard);
    // With -1 no answer is prepared, because no question may come up; the count of boxes below
    // confirms it.
    if (answer >= 0)
        MessageBox::setNextConfirmation(answer == 1);
    FileDialog::setNextFileName(elsewhere.filePath(u"certificato.pdf"_qs));
    opened.click("btnSfoglia01");

    QCOMPARE(MessageBox::shown().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(MessageBox::shown().constFirst().text, kOverwriteQuestion);
    QCOMPARE(opened.edit("txtFile01")->text(), row);
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/certificato.pdf"_qs)), inFolder);
    // Checks the file the row now names: vecchio.pdf was never written and reads as empty,
    // certificato_2.pdf must hold the chosen bytes, and certificato.pdf the content expected
    // above.
    QCOMPARE(readFile(env.file(u"Documenti_Allegati/"_qs + row)),
             row == u"vecchio.pdf" ? QByteArray() : (row == u"certificato_2.pdf" ? chosen : inFolder));
    // The notice must appear exactly when the row did not end up with the name the user chose.
    QCOMPARE(!opened.get<QLabel>("lblAvviso")->text().isEmpty(), note);
}

#include "test_attachments.moc"
