// The start menu and the two windows it opens (information, credits): what each click does, the
// links and their colours, and a fresh window for every opening.

#include "app/frmavvio.h"
#include "app/frminfo.h"
#include "app/frmsplash.h"
#include "kit/desktop.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "tests/support/testenvironment.h"
#include "tools/frmguida.h"
#include "tools/helptopics.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace {
// Stops the whole test program when the name is unknown, so callers can use the result without a
// null check.
QToolButton* picture(QWidget& screen, const char* name) {
    auto* button = screen.findChild<QToolButton*>(QLatin1String(name));
    if (!button)
        qFatal("missing %s", name);
    return button;
}

// The button is not checked for null, so this is only for windows that have a btnChiudi.
void clickChiudi(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
}
} // namespace

// Tests that open a window queue a handler with Modal::pushHandler before the click, because the
// handler plays the user while the window is open. By the time mouseClick returns, the window has
// been dealt with, and the test can check what is left. Addresses that would go to the browser or
// mail program are read back from TMisc::recorded().
class TestFrmAvvio : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    // A fresh environment for each test and each data row, so that the lists of recorded addresses
    // and shown boxes can be compared whole.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void hasItsPicturesNamedAndReachableByKeyboard() {
        TfrmAvvio menu;
        QCOMPARE(menu.windowTitle(), QStringLiteral(" Radavadi"));
        QCOMPARE(menu.findChild<QWidget*>(QStringLiteral("panContainer"))->size(), QSize(995, 692));
        // Pairs each object name with its exact size in pixels; a replaced picture of another size
        // must be entered here as well.
        const QList<std::pair<const char*, QSize>> clickable = {
            {"imgInfo", {30, 30}},      {"imgGuida", {29, 28}},     {"imgTiratori", {368, 368}},
            {"btnTiratori", {442, 79}}, {"imgArmi", {368, 368}},    {"btnArmi", {442, 79}},
            {"imgSito", {961, 22}},     {"imgCopyright", {23, 22}}, {"imgEsci", {17, 18}}};
        for (const auto& [name, size] : clickable) {
            QToolButton* button = picture(menu, name);
            QCOMPARE(button->size(), size);
            QVERIFY2(!button->icon().isNull(), name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
            // A bit test, since policies such as StrongFocus contain TabFocus along with other
            // flags.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
        // These two are plain labels with nothing to click, and they are expected to carry no
        // accessible name.
        for (const char* name : {"icoNome", "imgSottotitolo"}) {
            auto* label = menu.findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label && !label->pixmap().isNull(), name);
            QVERIFY(label->accessibleName().isEmpty());
        }
        QCOMPARE(menu.findChild<QLabel*>(QStringLiteral("icoNome"))->size(), QSize(855, 67));
    }

    // Only the menu's signals are watched; no editor is opened here. Checking both counters after
    // each pair of actions shows that neither side triggers the other.
    void archivePicturesAndButtonsEnterTheEditors() {
        TfrmAvvio menu;
        QSignalSpy tiratori(&menu, &TfrmAvvio::tiratoriRequested);
        QSignalSpy armi(&menu, &TfrmAvvio::armiRequested);
        QTest::mouseClick(picture(menu, "imgTiratori"), Qt::LeftButton);
        QTest::mouseClick(picture(menu, "btnTiratori"), Qt::LeftButton);
        QCOMPARE(tiratori.count(), 2);
        QCOMPARE(armi.count(), 0);
        QTest::mouseClick(picture(menu, "imgArmi"), Qt::LeftButton);
        // From the keyboard: Space on the focused button.
        picture(menu, "btnArmi")->setFocus();
        QTest::keyClick(picture(menu, "btnArmi"), Qt::Key_Space);
        // One click on the picture and one Space on the button make two.
        QCOMPARE(armi.count(), 2);
        QCOMPARE(tiratori.count(), 2);
    }

    void infoOpensTheInformationWindow() {
        TfrmAvvio menu;
        // Without this flag the test would pass if no window opened, because the checks inside the
        // handler would simply not run.
        bool seen = false;
        Modal::pushHandler([&](QDialog& dialog) {
            seen = true;
            // Inside the lambda a failed QVERIFY records the failure and leaves only the handler,
            // not the test function.
            QVERIFY(qobject_cast<TfrmInfo*>(&dialog));
            QCOMPARE(dialog.parentWidget(), &menu);
            QCOMPARE(dialog.windowTitle(), QStringLiteral(" Informazioni su Radavadi"));
            QCOMPARE(dialog.size(), QSize(473, 579));
            QCOMPARE(dialog.findChild<LinkText*>(QStringLiteral("lnkWeb"))->text(),
                     QStringLiteral(RADAVADI_EMAIL_ADDRESS));
            clickChiudi(dialog);
            QVERIFY(!dialog.isVisible());
        });
        QTest::mouseClick(picture(menu, "imgInfo"), Qt::LeftButton);
        QVERIFY(seen);
        // The closed window must be gone from the menu's children, not merely hidden, so that the
        // next opening builds a new one.
        QVERIFY(menu.findChildren<QDialog*>().isEmpty());
    }

    void helpOpensTheGeneralTopic() {
        TfrmAvvio menu;
        // Title and text are copied out while the window is open, since its labels cannot be
        // relied on after the click returns. If the handler never ran, both would be empty and the
        // comparisons would fail, so no separate flag is needed.
        QString title;
        QString text;
        Modal::pushHandler([&](QDialog& dialog) {
            QVERIFY(qobject_cast<TfrmGuida*>(&dialog));
            title = dialog.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
            text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
            clickChiudi(dialog);
        });
        QTest::mouseClick(picture(menu, "imgGuida"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Uno sguardo a Radavadi"));
        // The topic's text breaks lines with \r\n, while toPlainText() gives \n alone.
        QCOMPARE(text, HelpText(HelpTopic::Overview).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void creditsOpensTheCreditsWindowOverTheMenu() {
        TfrmAvvio menu;
        bool seen = false;
        Modal::pushHandler([&](QDialog& dialog) {
            seen = true;
            QVERIFY(qobject_cast<TfrmSplash*>(&dialog));
            QCOMPARE(dialog.parentWidget(), &menu);
            // Only the beginning is compared, which leaves the rest of the title free to change.
            QVERIFY(dialog.windowTitle().startsWith(QStringLiteral(" Radavadi")));
            QCOMPARE(dialog.size(), QSize(661, 467));
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("imgLogo"))->size(), QSize(625, 380));
            clickChiudi(dialog);
        });
        QTest::mouseClick(picture(menu, "imgCopyright"), Qt::LeftButton);
        QVERIFY(seen);
    }

    void siteStripOpensTheMakersAddress() {
        TfrmAvvio menu;
        QTest::mouseClick(picture(menu, "imgSito"), Qt::LeftButton);
        // The address is passed through QUrl so that both sides are in the same fully encoded
        // form. Comparing whole lists also rules out a second opening.
        QCOMPARE(TMisc::recorded(),
                 QStringList{QUrl(QStringLiteral(RADAVADI_WEB_ADDRESS)).toString(QUrl::FullyEncoded)});
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void exitPictureAndCloseBoxEndTheProgram() {
        TfrmAvvio menu;
        menu.show();
        QSignalSpy exit(&menu, &TfrmAvvio::exitRequested);
        QTest::mouseClick(picture(menu, "imgEsci"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        // close() returns true only if the window accepts the close event, so the menu may not
        // refuse it or ask first.
        QVERIFY(menu.close());
        // Each way out signals once: the picture brought the count to 1, the close box brings it
        // to 2.
        QCOMPARE(exit.count(), 2);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The text and the envelope picture must both lead to the same mail link.
    void infoMailLinkCarriesSubjectAndGreeting_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << QStringLiteral("lnkWeb");
        QTest::newRow("envelope") << QStringLiteral("imgEmail");
    }

    void infoMailLinkCarriesSubjectAndGreeting() {
        QFETCH(QString, control);
        TfrmInfo info;
        QTest::mouseClick(info.findChild<QAbstractButton*>(control), Qt::LeftButton);
        // Checked before first() is called, which needs a list that is not empty.
        QCOMPARE(TMisc::recorded().size(), 1);
        // Strict mode reports a badly encoded link as invalid, where the default tolerant mode
        // would quietly repair it.
        const QUrl link(TMisc::recorded().first(), QUrl::StrictMode);
        QVERIFY(link.isValid());
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        // A mailto link has no host; the address is its path.
        QCOMPARE(link.path(), QStringLiteral(RADAVADI_EMAIL_ADDRESS));
        const QUrlQuery query(link);
        // Full decoding turns %20 back into a space. QUrlQuery leaves a plus sign as it is, so a
        // subject encoded as "Software+Radavadi" would not match.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Software Radavadi"));
        QCOMPARE(
            query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
        // Looks at the raw text as handed over, because the parsed query shows spaces either way.
        QVERIFY(!TMisc::recorded().first().contains(QLatin1Char(' ')));
    }

    void creditsLinkOpensTheMakersAddress_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << QStringLiteral("lnkWeb");
        QTest::newRow("globe") << QStringLiteral("imgWeb");
    }

    void creditsLinkOpensTheMakersAddress() {
        QFETCH(QString, control);
        TfrmSplash splash;
        QTest::mouseClick(splash.findChild<QAbstractButton*>(control), Qt::LeftButton);
        QCOMPARE(TMisc::recorded(),
                 QStringList{QUrl(QStringLiteral(RADAVADI_WEB_ADDRESS)).toString(QUrl::FullyEncoded)});
    }

    // Each window is tried from its text link and from the picture beside it.
    void linksTurnOrangeWhilePressed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("information, link") << QStringLiteral("info") << QStringLiteral("lnkWeb");
        QTest::newRow("information, envelope") << QStringLiteral("info") << QStringLiteral("imgEmail");
        QTest::newRow("credits, link") << QStringLiteral("splash") << QStringLiteral("lnkWeb");
        QTest::newRow("credits, globe") << QStringLiteral("splash") << QStringLiteral("imgWeb");
    }

    void linksTurnOrangeWhilePressed() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        std::unique_ptr<QDialog> dialog;
        if (window == QStringLiteral("info"))
            dialog = std::make_unique<TfrmInfo>();
        else
            dialog = std::make_unique<TfrmSplash>();
        // The colour is read from the text link in every row, even when the picture is the one
        // pressed, so pressing the picture must colour the text too.
        auto* link = dialog->findChild<LinkText*>(QStringLiteral("lnkWeb"));
        auto* pressed = dialog->findChild<QAbstractButton*>(control);
        QCOMPARE(link->colour(), QColor(0, 0, 139));
        QVERIFY(link->font().underline());
        QTest::mousePress(pressed, Qt::LeftButton);
        QCOMPARE(link->colour(), QColor(255, 165, 0));
        // Press and release are sent separately so that the colour can be read in between.
        // Together they make one full click, which is why exactly one address is recorded at the
        // end.
        QTest::mouseRelease(pressed, Qt::LeftButton);
        QCOMPARE(link->colour(), QColor(0, 0, 139));
        QCOMPARE(TMisc::recorded().size(), 1);
    }

    void infoAndCreditsCloseOnlyThroughChiudi_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("information") << QStringLiteral("info");
        QTest::newRow("credits") << QStringLiteral("splash");
    }

    void infoAndCreditsCloseOnlyThroughChiudi() {
        QFETCH(QString, window);
        TfrmAvvio menu;
        Modal::pushHandler([](QDialog& dialog) {
            // Escape and the close box are both tried before the visibility check, so either one
            // closing the window fails the test.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.close();
            QVERIFY(dialog.isVisible());
            clickChiudi(dialog);
            QVERIFY(!dialog.isVisible());
        });
        QTest::mouseClick(picture(menu, window == QStringLiteral("info") ? "imgInfo" : "imgCopyright"),
                          Qt::LeftButton);
        // No handler left waiting proves that the window did open and that the checks above were
        // run.
        QCOMPARE(Modal::pendingHandlers(), 0);
    }
};

QTEST_MAIN(TestFrmAvvio)
#include "test_frmavvio.moc"
