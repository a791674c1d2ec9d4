// The print screens and the preview print the texts of the editor's controls as shown, trimmed,
// not the card they would become: a name outside Windows-1252 ("Łódź") prints as typed.

#include "kit/modal.h"
#include "output/reportrenderer.h"
#include "shooters/frmtiratori.h"
#include "tests/output/reportpdftext.h"
#include "tests/support/testenvironment.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kCity = QStringLiteral("\u0141\u00F3d\u017A");

template <class Editor> void showEditor(Editor& editor) {
    editor.setWindowState(Qt::WindowNoState);
    editor.resize(1016, 713);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
}

// Clicks the editor's button, confirms its print screen, and returns the printed text.
PdfText printFrom(QWidget& editor, const char* button, const QString& pdf) {
    // The handler must be in place before the click, because the print screen runs inside it:
    // mouseClick() returns only when the dialog is over, and the PDF can then be read.
    Modal::pushHandler(
        [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click(); });
    QTest::mouseClick(editor.findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
    return ReadPdfText(pdf);
}
} // namespace

class TestPrintWhatIsShown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Set once, before a report is drawn, so that a machine lacking these two fonts uses the
        // named substitutes.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    }
    // Drops the path after each test, since it points into a folder of that test's own
    // environment.
    void cleanup() { ReportOutput::setTestPdf(QString()); }
    void shooterCard_data();
    void shooterCard();
    void weaponCard();
};

void TestPrintWhatIsShown::shooterCard_data() {
    QTest::addColumn<QString>("button");
    // The rows hold the object names of the buttons to click. Both take the same route through
    // printFrom(), so the window each one opens must have a btnStampa.
    QTest::newRow("print") << "cmdStampa";
    QTest::newRow("preview") << "cmdAnteprima";
}

void TestPrintWhatIsShown::shooterCard() {
    QFETCH(QString, button);
    TestEnvironment env;
    const QString pdf = env.file(QStringLiteral("page.pdf"));
    ReportOutput::setTestPdf(pdf);
    TfrmTiratori editor;
    showEditor(editor);
    editor.findChild<QLineEdit*>(QStringLiteral("txtCitta"))->setText(QStringLiteral("  ") + kCity + u' ');
    editor.findChild<QLineEdit*>(QStringLiteral("txtTiratore"))
        ->setText(QStringLiteral("Wa\u0142\u0119sa Lech"));
    // The temporary byte array lives until the whole call has ended, so the pointer taken from it
    // stays valid inside printFrom().
    const PdfText text = printFrom(editor, button.toLatin1().constData(), pdf);
    // On failure the message shows the first printed line; the test for an empty list is needed
    // because first() may not be called on one.
    QVERIFY2(text.find(kCity) != nullptr,
             qPrintable(text.lines.isEmpty() ? QString() : text.lines.first().text));
    QVERIFY(text.find(QStringLiteral("Wa\u0142\u0119sa Lech")) != nullptr);
    // This is what the city becomes when each letter missing from Windows-1252 is replaced by a
    // question mark.
    QVERIFY(text.find(QStringLiteral("?\u00F3d?")) == nullptr);
}

void TestPrintWhatIsShown::weaponCard() {
    TestEnvironment env;
    const QString pdf = env.file(QStringLiteral("page.pdf"));
    ReportOutput::setTestPdf(pdf);
    TfrmArmi editor;
    showEditor(editor);
    editor.findChild<QLineEdit*>(QStringLiteral("txtLuogo"))->setText(QStringLiteral(" Armadio ") + kCity);
    const PdfText text = printFrom(editor, "cmdStampa", pdf);
    // The field was given a leading blank, which is absent from the text looked for here.
    QVERIFY(text.find(QStringLiteral("Armadio ") + kCity) != nullptr);
    QVERIFY(text.find(QStringLiteral("?\u00F3d?")) == nullptr);
}

QTEST_MAIN(TestPrintWhatIsShown)
#include "test_printwhatisshown.moc"
