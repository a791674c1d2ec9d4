// The help window: its initial state, a topic shown read-only, the PDF link and its colours, and
// a fresh window for every opening.

#include "kit/desktop.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/screenparts.h"
#include "tests/support/testenvironment.h"
#include "tools/frmguida.h"
#include "tools/helptopics.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {
// Paragraph breaks come back from the editor as a single line feed, whatever line ends the text
// was set with.
QString shownText(const TfrmGuida& help) {
    return help.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
}
QString shownTitle(const TfrmGuida& help) {
    return help.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
}
} // namespace

// The environment is a member and not a local as in a plain test function, so that the helpers and
// every test share the one built for the current run.
class TestGuida : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // boxes or files left by the one before. cleanup runs after each, even when the test failed.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void startsFromItsDesignState() {
        TfrmGuida help;
        QCOMPARE(help.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(help.size(), QSize(670, 572));
        // The title shown until setTopic replaces it.
        QCOMPARE(shownTitle(help), QStringLiteral("Argomento della guida."));
        QVERIFY(shownText(help).isEmpty());
        auto* link = help.findChild<LinkText*>(QStringLiteral("lnkWeb"));
        QCOMPARE(link->text(), QStringLiteral("Visualizza guida in formato PDF"));
        QCOMPARE(link->colour(), QColor(0, 0, 139));
        QVERIFY(link->font().underline());
        QVERIFY(!help.findChild<QToolButton*>(QStringLiteral("imgPDF"))->accessibleName().isEmpty());
        QCOMPARE(help.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->text(), QStringLiteral("Chiudi"));
    }

    void showsATopicReadOnlyWithEmptyLinesBetweenParagraphs() {
        TfrmGuida help;
        help.setTopic(HelpTitle(HelpTopic::ExportWeapons), HelpText(HelpTopic::ExportWeapons));
        help.show();
        QCOMPARE(shownTitle(help), QStringLiteral("Esportazione schedario armi in Microsoft Excel"));
        auto* text = help.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
        QVERIFY(text->isReadOnly());
        // Three paragraphs, each followed by one empty line but the last.
        QCOMPARE(text->document()->blockCount(), 5);
        // Numbering starts at 0: the paragraphs are blocks 0, 2 and 4, and the empty lines are 1
        // and 3. This holds only if each carriage return and line feed pair makes one break, not
        // two.
        QVERIFY(text->document()->findBlockByNumber(1).text().isEmpty());
        QVERIFY(text->document()->findBlockByNumber(3).text().isEmpty());
        QCOMPARE(text->document()->findBlockByNumber(4).text(),
                 HelpText(HelpTopic::ExportWeapons).split(QStringLiteral("\r\n\r\n")).last());

        text->setFocus();
        const QString before = text->toPlainText();
        // Typing and deleting are both tried with the focus in the text, so the read-only flag is
        // checked by its effect too.
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(text->toPlainText(), before);
    }

    void onlyChiudiClosesIt() {
        TfrmGuida help;
        // The handler has to be queued before Modal::exec, which would otherwise have nobody to
        // close the window. Escape and close() must both leave it open; only the button ends it.
        Modal::pushHandler([](QDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            dialog.close();
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        Modal::exec(help);
        // Nothing left in the queue proves that the handler ran; without this, checks that were
        // never reached would go unnoticed.
        QCOMPARE(Modal::pendingHandlers(), 0);
    }

    void pdfLinkOpensTheGuideQuietlyEvenWhenMissing_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << QStringLiteral("lnkWeb");
        QTest::newRow("picture") << QStringLiteral("imgPDF");
    }

    void pdfLinkOpensTheGuideQuietlyEvenWhenMissing() {
        QFETCH(QString, control);
        // The guide must be absent at the start, so that the row shows the link does not look for
        // the file first.
        QVERIFY(!QFile::exists(env->file(QStringLiteral("Guida.pdf"))));
        TfrmGuida help;
        // Both controls are found through their common button class, so one test serves the text
        // link and the picture.
        QTest::mouseClick(help.findChild<QAbstractButton*>(control), Qt::LeftButton);
        // The whole list is compared: one click must ask for the guide once, as an encoded file
        // URL.
        QCOMPARE(
            TMisc::recorded(),
            QStringList{
                QUrl::fromLocalFile(env->file(QStringLiteral("Guida.pdf"))).toString(QUrl::FullyEncoded)});
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A computer with no program for the guide says so, and puts the guide's path on the clipboard.
    void pdfLinkWithoutAReaderNamesTheGuide() {
        // Set before the click, since it decides how the attempt to open the guide turns out.
        TMisc::setRecording(true, false);
        TfrmGuida help;
        QTest::mouseClick(help.findChild<QAbstractButton*>(QStringLiteral("imgPDF")), Qt::LeftButton);
        const QString path = QDir::toNativeSeparators(env->file(QStringLiteral("Guida.pdf")));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
        // The line feeds on both sides require the path to stand on a line of its own. It is
        // written with the platform's separators, the same form that goes to the clipboard.
        QVERIFY2(MessageBox::shown().first().text.contains(u'\n' + path + u'\n'),
                 qPrintable(MessageBox::shown().first().text));
        QCOMPARE(QGuiApplication::clipboard()->text(), path);
    }

    // Borrows the rows for the link and the picture, so both tests cover the same two controls.
    void linkTurnsOrangeWhilePressed_data() { pdfLinkOpensTheGuideQuietlyEvenWhenMissing_data(); }

    void linkTurnsOrangeWhilePressed() {
        QFETCH(QString, control);
        TfrmGuida help;
        auto* pressed = help.findChild<QAbstractButton*>(control);
        auto* link = help.findChild<LinkText*>(QStringLiteral("lnkWeb"));
        // Press and release are sent separately so the colour can be read in between. Holding the
        // picture must colour the text link as well, not only the control under the mouse.
        QTest::mousePress(pressed, Qt::LeftButton);
        QCOMPARE(link->colour(), QColor(255, 165, 0));
        QTest::mouseRelease(pressed, Qt::LeftButton);
        QCOMPARE(link->colour(), QColor(0, 0, 139));
    }

    void everyOpeningStartsAfreshAndIsDestroyed() {
        QWidget opener;
        QStringList titles;
        QStringList texts;
        // Queued twice, once for each opening. It refers to the lists by reference, so both runs
        // add to the same ones, and the click at its end lets OpenHelp return.
        const auto look = [&](QDialog& dialog) {
            auto& help = static_cast<TfrmGuida&>(dialog);
            QCOMPARE(help.parentWidget(), &opener);
            QVERIFY(help.isModal());
            titles << shownTitle(help);
            texts << shownText(help);
            QTest::mouseClick(help.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        };
        Modal::pushHandler(look);
        Modal::pushHandler(look);
        OpenHelp(&opener, HelpTopic::Shooters);
        // No child window may remain once OpenHelp returns: the window must be destroyed, not just
        // hidden, or the opener would gather one for each call.
        QVERIFY(opener.findChildren<TfrmGuida*>().isEmpty());
        OpenHelp(&opener, HelpTopic::Weapons);
        QVERIFY(opener.findChildren<TfrmGuida*>().isEmpty());

        QCOMPARE(titles, (QStringList{HelpTitle(HelpTopic::Shooters), HelpTitle(HelpTopic::Weapons)}));
        // The source text has carriage returns that the editor does not give back, so they are
        // removed before comparing.
        QCOMPARE(texts.last(),
                 QString(HelpText(HelpTopic::Weapons)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The opening 40 characters of the first topic must not turn up in the second window,
        // which would mean that text had been carried over.
        QVERIFY(!texts.last().contains(HelpText(HelpTopic::Shooters).left(40)));
    }
};

QTEST_MAIN(TestGuida)
#include "test_guida.moc"
