/*
 * Puts broken archives, pictures, password files, attachment names and cell texts in front of the
 * code that handles them. All but the full disk test come in pairs: the _data slot lists named
 * rows, and the slot of the same name fetches one row and runs the real reader, writer or screen
 * on it. Files are written into a TestEnvironment before the reader starts, and their bytes are
 * compared again afterwards. Messages are checked through the list of shown boxes that MessageBox
 * keeps.
 */
#include "app/frmpassword.h"
#include "archive/archives.h"
#include "archive/attachments.h"
#include "core/access/passwordfile.h"
#include "core/output/spreadsheetdocument.h"
#include "kit/messagebox.h"
#include "kit/photos.h"
#include "shooters/frmtiratori.h"
#include "tests/core/access/accesstesting.h"
#include "tests/support/testenvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Damaged or hostile input of every kind the program reads: each ends in its screen's message or
// the silent fallback, never in a crash, and nothing stored changes.
class TestDamagedInputs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every data row, not once per test function, so each row
    // works in an environment of its own.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void archiveFiles_data();
    void archiveFiles();
    void fullDiskDuringAnAppend();
    void photoFiles_data();
    void photoFiles();
    void passwordFiles_data();
    void passwordFiles();
    void attachmentNames_data();
    void attachmentNames();
    void exportCells_data();
    void exportCells();

private:
    // Usable only between init and cleanup, while m_env is set.
    QString archivePath() const { return m_env->file(QStringLiteral("Archivio_Tiratori.pro")); }
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
constexpr int kRecord = TSchedaTiratore::Size;

// Builds a zero-filled card whose first bytes are a length byte and the name, as in "\x05Rossi".
// Replacing exactly as many bytes as are inserted keeps the size at kRecord, so nameField must fit
// in a card. A literal passed here ends at its first zero byte.
QByteArray recordNamed(const QByteArray& nameField) {
    QByteArray record(kRecord, '\0');
    record.replace(0, nameField.size(), nameField);
    return record;
}

// Returning the whole list lets a test catch an extra box as well as a wrong text.
QStringList shownTexts() {
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts.append(box.text);
    return texts;
}
} // namespace

// An empty message means that no box may appear. If shownName is empty too, only the length of the
// name is checked.
void TestDamagedInputs::archiveFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shownName"); // on the last card, after "Ultimo"
    QTest::addColumn<QString>("message");
    const QByteArray card1 = recordNamed("\x05Rossi");
    // The 100 bytes after the second card are too few to count as a card, so the last one is still
    // "Neri".
    QTest::newRow("two cards and 100 bytes")
        << card1 + recordNamed("\x04Neri") + QByteArray(100, 'Z') << QStringLiteral("Neri") << QString();
    // One byte short of a card counts as no card at all, which gets the message instead of a
    // partly filled screen.
    QTest::newRow("less than one card") << QByteArray(kRecord - 1, 'x') << QString()
                                        << QStringLiteral("L'archivio non contiene nessuna scheda.");
    // The first length byte claims 255 characters, but the name must stop at 50. The second 0xFF
    // sits at offset 51, right behind those 50 characters, so reading on would show up as a longer
    // name.
    QTest::newRow("length bytes above capacity")
        << card1 + recordNamed(QByteArray("\xFF") + QByteArray(50, 'A') + "\xFF" + "MX")
        << QString(50, QLatin1Char('A')) << QString();
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9DB"
    // would be read as one oversized value. The length byte 7 covers A, five undefined bytes and
    // B.
    QTest::newRow("undefined Windows-1252 bytes") << recordNamed("\x07"
                                                                 "A\x81\x8D\x8F\x90\x9D"
                                                                 "B")
                                                  << QString() << QString();
}

void TestDamagedInputs::archiveFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, shownName);
    QFETCH(QString, message);
    QVERIFY(writeBytes(archivePath(), content));
    TfrmTiratori editor;
    editor.setWindowState(Qt::WindowNoState); // the test screen is smaller than the editor
    editor.resize(1016, 713);
    editor.show();
    QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("cmdUltimo")), Qt::LeftButton);
    if (message.isEmpty()) {
        // On failure the texts of the unexpected boxes are printed, joined by a bar.
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join(u'|')));
        const QString name = editor.findChild<QLineEdit*>(QStringLiteral("txtTiratore"))->text();
        if (!shownName.isEmpty())
            QCOMPARE(name, shownName);
        else
            QCOMPARE(name.size(), 7); // every byte is a character of its own
    } else {
        QCOMPARE(shownTexts(), QStringList{message});
    }
    // Opening the editor and moving to the last card must not write anything, not even to trim the
    // fragment or correct a length byte.
    QCOMPARE(fileBytes(archivePath()), content);
}

void TestDamagedInputs::fullDiskDuringAnAppend() {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const QByteArray content = recordNamed("\x05Rossi") + recordNamed("\x04Neri");
    QVERIFY(writeBytes(archivePath(), content));
    // A folder where the archive should be: every command shows the access message.
    QVERIFY(QDir().mkdir(m_env->file(QStringLiteral("Schedario_Armi.pro"))));
    WeaponArchive weapons;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, weapons.Open());
    // The failed Open must not have replaced the folder with a file.
    QVERIFY(QFileInfo(m_env->file(QStringLiteral("Schedario_Armi.pro"))).isDir());

    ShooterArchive archive;
    archive.Open();
    {
        // Leaves room for 1000 bytes beyond the two cards, so the append fails partway. The block
        // ends the limit before the next append, which has to succeed.
        FileSizeLimit full(content.size() + 1000);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.Append(TSchedaTiratore()));
    }
    QCOMPARE(archive.Count(), 2);
    // Only the first two cards are compared, because part of the cut card may remain behind them.
    QCOMPARE(fileBytes(archivePath()).left(content.size()), content);
    // The cut card is a trailing fragment: the next append covers it.
    QCOMPARE(archive.Append(TSchedaTiratore()), 3);
    // An empty card is stored as zeros only, and the file ends exactly after the third card, with
    // nothing left of the failed attempt.
    QCOMPARE(fileBytes(archivePath()), content + QByteArray(kRecord, '\0'));
}

void TestDamagedInputs::photoFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("text") << QByteArray("Questa non e' una foto.\r\n");
    // The length is given because the literal contains zero bytes, at which the plain constructor
    // would stop.
    QTest::newRow("JPEG cut after its header") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    // A bare 54-byte header (18 + 12 + 24) with no pixels behind it. Its width and height, 60 EA
    // 00 00 in little-endian order, are 60000 each; at 24 bits a pixel that would take 10.8
    // billion bytes, so the size must be refused, not allocated.
    QByteArray huge("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18);
    huge += QByteArray("\x60\xEA\x00\x00\x60\xEA\x00\x00\x01\x00\x18\x00", 12) + QByteArray(24, '\0');
    QTest::newRow("60000 x 60000 bitmap") << huge;
}

void TestDamagedInputs::photoFiles() {
    QFETCH(QByteArray, content);
    QVERIFY(EnsurePhotoFolder(PhotoArchive::Shooters));
    const QString path = PhotoFilePath(PhotoArchive::Shooters, 1);
    QVERIFY(writeBytes(path, content));
    QVERIFY(ReadPictureFile(path).isNull());
    QCOMPARE(fileBytes(path), content);
}

// A value that cannot be found counts as a wrong password, while one that is present but
// unreadable gives the read error.
void TestDamagedInputs::passwordFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QString wrong = QStringLiteral("Attenzione: password errata.");
    const QString readError =
        QStringLiteral("Attenzione: si \u00E8 verificato un errore durante la procedura di "
                       "lettura della password. Si consiglia di reinstallare il software.");
    // The hash belongs to the very password the test types, so a refusal can only come from the
    // damage done to the file.
    const QByteArray hash = PasswordFile::makeStoredValue(QStringLiteral("radavadi")).toLatin1();
    QTest::newRow("empty") << QByteArray() << wrong;
    QTest::newRow("no section") << QByteArray("Valore=" + hash + "\n") << wrong;
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\nValore=ZZ0011\n") << readError;
    QTest::newRow("hash cut short") << QByteArray("[Accesso]\nValore=" + hash.left(hash.size() - 20) + "\n")
                                    << readError;
    // The memory cost is in KiB: 65536 is 64 MiB and 4194304 is 4 GiB. If makeStoredValue used
    // another cost, the replacement would change nothing and the row would fail.
    QTest::newRow("4 GiB of memory") << QByteArray("[Accesso]\nValore=" +
                                                   QByteArray(hash).replace("m=65536", "m=4194304") + "\n")
                                     << readError;
    // 21 is the 17 bytes up to the equals sign plus the four binary ones, among them a zero byte
    // that would otherwise end the text.
    QTest::newRow("binary") << QByteArray("[Accesso]\nValore=\x01\xFF\x00\x80", 21) << readError;
}

void TestDamagedInputs::passwordFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_env->file(QStringLiteral("unins000.dll"));
    QVERIFY(writeBytes(path, content));
    TfrmPassword login;
    login.show();
    auto* txtPassword = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    QTest::keyClicks(txtPassword, QStringLiteral("radavadi"));
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{message});
    // The refused login stays open.
    QVERIFY(login.isVisible());
    QCOMPARE(fileBytes(path), content);
}

// Backslashes and colons are ordinary characters in file names outside Windows, so these rows need
// their own check on other systems. The drive-relative name has no separator at all, only the
// colon.
void TestDamagedInputs::attachmentNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../Archivio_Tiratori.pro");
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd");
    QTest::newRow("drive letter") << QStringLiteral("C:\\Windows\\win.ini");
    QTest::newRow("drive-relative") << QStringLiteral("c:boot.ini");
    QTest::newRow("backslash") << QStringLiteral("..\\unins000.dll");
}

void TestDamagedInputs::attachmentNames() {
    QFETCH(QString, name);
    QVERIFY(!IsBareFileName(name));
    // An empty path is how a refused name is reported.
    QVERIFY(AttachmentFilePath(name).isEmpty());
}

void TestDamagedInputs::exportCells_data() {
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("markup") << QByteArray("<b>Rossi</b> & <script>x</script>")
                            << QByteArray("&lt;b&gt;Rossi&lt;/b&gt; &amp; &lt;script&gt;x&lt;/script&gt;");
    QTest::newRow("closing the cell")
        << QByteArray("</td></tr></table>") << QByteArray("&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;");
    // Only 0x01 is dropped; 0x1F and 0x7F are expected to pass through. The literals are split
    // because a and b are hex digits and would be absorbed into the escape before them.
    QTest::newRow("control characters") << QByteArray("\x01"
                                                      "a\x1F"
                                                      "b\x7F",
                                                      5)
                                        << QByteArray("a\x1F"
                                                      "b\x7F");
}

void TestDamagedInputs::exportCells() {
    QFETCH(QByteArray, cell);
    QFETCH(QByteArray, written);
    QByteArray document;
    QBuffer out(&document);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const SpreadsheetSheet sheet{QStringLiteral("Prova"),
                                 {{QStringLiteral("A"), 100}, {QStringLiteral("B"), 100}}};
    // The views point into cell, which outlives the call.
    WriteSpreadsheetDocument(out, sheet, 1, [&](int, int column) {
        return column == 0 ? QByteArrayView(cell) : QByteArrayView("fine");
    });
    // The closing tag is part of the search, so nothing may follow the escaped text inside its
    // cell.
    QVERIFY2(document.contains(QByteArray(">" + written + "</td>")), document.constData());
    QVERIFY(document.contains(">fine</td></tr></table>"));
    // The number of cells stays the same whatever text the first one holds.
    QCOMPARE(document.count("<td"), 4);
}

QTEST_MAIN(TestDamagedInputs)
#include "test_damagedinputs.moc"
