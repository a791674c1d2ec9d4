// Picture buttons of both editors (toolbar, photo and check buttons) are reachable by Tab but
// never take the focus on a mouse click: browsing with "next" leaves the field being edited as it
// was, yellow and with its cursor.

#include "archive/archives.h"
#include "shooters/frmtiratori.h"
#include "tests/support/testenvironment.h"
#include "weapons/frmarmi.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {
template <class Editor> void showEditor(Editor& editor) {
    // The state is cleared before resizing because a maximized window would not keep the size
    // asked.
    editor.setWindowState(Qt::WindowNoState);
    editor.resize(1016, 713);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
}

void checkEditor(QWidget& editor, const char* field) {
    const QList<QToolButton*> buttons = editor.findChildren<QToolButton*>();
    // Without this the loop would pass on an empty list, proving nothing.
    QVERIFY(buttons.size() > 10);
    for (QToolButton* button : buttons) {
        // isVisibleTo() asks whether the button would show along with the editor, so only buttons
        // hidden within it are skipped.
        if (!button->isVisibleTo(&editor))
            continue;
        // Compared for equality, since Qt::StrongFocus also contains the Tab bit but would take
        // the focus on a click.
        QVERIFY2(button->focusPolicy() == Qt::TabFocus, qPrintable(button->objectName()));
    }
    auto* edit = editor.findChild<QLineEdit*>(QLatin1String(field));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    for (const char* name : {"cmdPrimo", "cmdAvanti", "cmdUltimo", "cmdIndietro"}) {
        auto* button = editor.findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets work queued by the click run first, as it could still move the focus.
        QApplication::processEvents();
        QVERIFY2(edit->hasFocus(), name);
    }
}
} // namespace

class TestPictureButtonFocus : public QObject {
    Q_OBJECT
private slots:
    void shooterEditor();
    void weaponEditor();
};

void TestPictureButtonFocus::shooterEditor() {
    TestEnvironment env;
    ShooterArchive archive;
    archive.Open();
    // Two cards give the browsing buttons somewhere to go. They are written and the archive closed
    // before the editor is built.
    for (const char* name : {"Rossi Mario", "Bianchi Anna"}) {
        TSchedaTiratore card;
        card.setText(TSchedaTiratore::Tiratore, QLatin1String(name));
        archive.Append(card);
    }
    archive.Close();
    TfrmTiratori editor;
    showEditor(editor);
    checkEditor(editor, "txtNote");
}

void TestPictureButtonFocus::weaponEditor() {
    // Declared first and so destroyed last, after the editor and the archive that work in it.
    TestEnvironment env;
    WeaponArchive archive;
    archive.Open();
    for (const char* name : {"Beretta", "Benelli"}) {
        TSchedaArma card;
        card.setText(TSchedaArma::Arma, QLatin1String(name));
        archive.Append(card);
    }
    archive.Close();
    TfrmArmi editor;
    showEditor(editor);
    checkEditor(editor, "txtNote");
}

QTEST_MAIN(TestPictureButtonFocus)
#include "test_picturebuttonfocus.moc"
