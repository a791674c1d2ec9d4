// Handing documents and links to the desktop: when the system cannot open one, the user is told
// what it was, and finds it on the clipboard to open it by hand.

#include "kit/desktop.h"
#include "kit/messagebox.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTest>

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void notOpenedIsToldAndCopied_data();
    void notOpenedIsToldAndCopied();
    void openedSaysNothing();
};

// Each row gives the command handed to TMisc::Open, the text expected on the clipboard afterwards
// and the whole warning, so a change of wording there has to be made here too.
void TestDesktop::notOpenedIsToldAndCopied_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("warning");

    // The path is in native form, as the same string is expected in the message and on the
    // clipboard; the test creates no file there.
    const QString guide =
        QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("Radavadi/Guida.pdf")));
    QTest::newRow("document between quotes")
        << u'"' + guide + u'"' << guide
        << QStringLiteral("Il sistema non è riuscito ad aprire il file\n") + guide +
               QStringLiteral("\n\nIl percorso è stato copiato negli appunti: aprire il file a mano con il "
                              "programma adatto.");
    QTest::newRow("web address") << QStringLiteral("https://www.esempio.it/radavadi")
                                 << QStringLiteral("https://www.esempio.it/radavadi")
                                 << QStringLiteral("Il sistema non è riuscito ad aprire l'indirizzo\n"
                                                   "https://www.esempio.it/radavadi\n\nL'indirizzo è stato "
                                                   "copiato negli appunti: incollarlo nel browser.");
    // The clipboard gets the bare address, without the quotes or the mailto link around it, ready
    // for the recipient field.
    QTest::newRow("mail to one shooter")
        << u'"' + buildMailtoLink(QStringLiteral("mario.rossi@esempio.it")) + u'"'
        << QStringLiteral("mario.rossi@esempio.it")
        << QStringLiteral("Il sistema non è riuscito ad aprire il programma di posta per scrivere a\n"
                          "mario.rossi@esempio.it\n\nL'indirizzo è stato copiato negli appunti: incollarlo "
                          "nel campo del destinatario.");
    // In the bcc part %40 turns back into @, and the comma between the two addresses into a
    // semicolon and a blank. The subject appears neither in the warning nor on the clipboard.
    QTest::newRow("reminder in Bcc")
        << QStringLiteral("mailto:?bcc=a%40esempio.it,b%40esempio.it&subject=Promemoria%20scadenze")
        << QStringLiteral("a@esempio.it; b@esempio.it")
        << QStringLiteral("Il sistema non è riuscito ad aprire il programma di posta per scrivere a\n"
                          "a@esempio.it; b@esempio.it\n\nGli indirizzi sono stati copiati negli appunti: "
                          "incollarli nel campo «Ccn» del messaggio.");
    // With no address there is nothing to copy: the clipboard keeps what it had.
    QTest::newRow("mail with no recipient")
        << u'"' + buildMailtoLink(QString()) + u'"' << QStringLiteral("testo di prima")
        << QStringLiteral("Il sistema non è riuscito ad aprire il programma di posta.");
}

void TestDesktop::notOpenedIsToldAndCopied() {
    QFETCH(QString, command);
    QFETCH(QString, copied);
    QFETCH(QString, warning);
    TestEnvironment env;
    // With these arguments the command is recorded and takes the path of one that could not be
    // opened, which is what brings up the warning.
    TMisc::setRecording(true, false);
    // Known text goes on the clipboard before Open, so the row without a recipient can tell a
    // clipboard left alone from one overwritten.
    QGuiApplication::clipboard()->setText(QStringLiteral("testo di prima"));

    TMisc::Open(command);
    QCOMPARE(TMisc::recorded().size(), 1);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(MessageBox::shown().first().text, warning);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// The opposite case, with one web address and one quoted path: both commands are recorded, no box
// is shown and the clipboard still holds the text put there first.
void TestDesktop::openedSaysNothing() {
    TestEnvironment env;
    QGuiApplication::clipboard()->setText(QStringLiteral("testo di prima"));
    TMisc::Open(QStringLiteral("https://www.esempio.it"));
    TMisc::Open(QStringLiteral("\"/tmp/Guida.pdf\""));
    QCOMPARE(TMisc::recorded().size(), 2);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("testo di prima"));
}

// The clipboard needs a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
