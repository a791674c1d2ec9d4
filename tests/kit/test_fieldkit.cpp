/*
 * Checks the input behaviours that FieldKit attaches to the widgets of a form: focus colours, a
 * fixed Enter order, key filters, money formatting, text rewriting, picker fields and a status
 * line with hints. Each test builds its own Form, attaches the behaviours, then shows the window
 * and drives it with simulated keys, clicks or events. Keyboard focus takes effect only in an
 * active window, so Form::show comes before the steps that rely on it, and a change of focus is
 * awaited before the text it formats is compared.
 */
#include "common/textrules.h"
#include "kit/fieldkit.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace FieldKit;

namespace {
// A small window with three fields, a label, a button and a status line.
struct Form {
    // Members are initialised in declaration order, so the window has to stay first: the others
    // take it as parent, and it deletes them when the Form goes.
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* money = new QLineEdit(&window);
    QLineEdit* last = new QLineEdit(&window);
    QLabel* caption = new QLabel(QStringLiteral("Nome:"), &window);
    QPushButton* button = new QPushButton(QStringLiteral("Salva"), &window);
    QLabel* status = new QLabel(QStringLiteral("Pronto"), &window);

    Form() {
        auto* layout = new QVBoxLayout(&window);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it.
        for (QWidget* w :
             {static_cast<QWidget*>(caption), static_cast<QWidget*>(first), static_cast<QWidget*>(money),
              static_cast<QWidget*>(last), static_cast<QWidget*>(button), static_cast<QWidget*>(status)})
            layout->addWidget(w);
        // The stretch takes up the spare height, leaving bare window below the status line for the
        // background test to move the mouse over.
        layout->addStretch();
        window.resize(300, 400);
    }
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// Samples the fill 4 pixels in from the right edge at half height, clear of the border and of
// short left-aligned text; a 200 by 20 image is read at (196, 10).
QColor fillOf(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() / 2);
}
} // namespace

class TestFieldKit : public QObject {
    Q_OBJECT
private slots:
    void coloursFollowTheFocus();
    void enterWalksTheOrderAndWraps();
    void moneyFieldRefusesOtherKeysAndFormatsOnLeave();
    void moneyFieldKeepsTypingWhenTheWindowIsLeft();
    void moneyFieldSelectsZeroOnEntry_data();
    void moneyFieldSelectsZeroOnEntry();
    void rewriteOnEveryChangeOrOnlyTyped();
    void pickerFieldKeys();
    void statusLineHintsAndBackground();
};

void TestFieldKit::coloursFollowTheFocus() {
    Form form;
    setColours(form.first, Beige);
    setColours(form.last, AliceBlue);
    form.show();
    form.last->setFocus();
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(fillOf(form.first), Beige);
    QCOMPARE(fillOf(form.last), FocusYellow);
    form.first->setFocus();
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(fillOf(form.first), FocusYellow);
    QCOMPARE(fillOf(form.last), AliceBlue);
    // Column 0 is the frame itself, so this reads the border colour, not the fill.
    const QImage image = form.last->grab().toImage();
    QCOMPARE(image.pixelColor(0, image.height() / 2), BorderSkyBlue);
}

void TestFieldKit::enterWalksTheOrderAndWraps() {
    Form form;
    setEnterOrder({form.first, form.money, form.last});
    form.show();
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    QTRY_VERIFY(form.money->hasFocus());
    QTest::keyClick(form.money, Qt::Key_Enter);
    QTRY_VERIFY(form.last->hasFocus());
    QTest::keyClick(form.last, Qt::Key_Return);
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->text(), QString());
    // setEnterOrder sets the window's focus chain as well, not just the reaction to Enter.
    QCOMPARE(form.first->nextInFocusChain(), form.money);
}

void TestFieldKit::moneyFieldRefusesOtherKeysAndFormatsOnLeave() {
    Form form;
    makeMoneyField(form.money);
    setEnterOrder({form.money, form.last});
    form.show();
    form.money->setFocus();
    // Only digits and the comma get through: the letters, hyphen, full stop and blank are dropped,
    // leaving 1, 2, comma, 5.
    QTest::keyClicks(form.money, QStringLiteral("1a-. 2,5x"));
    QCOMPARE(form.money->text(), QStringLiteral("12,5"));
    QTest::keyClick(form.money, Qt::Key_Tab);
    QVERIFY(form.money->hasFocus()); // Tab is refused too
    QTest::keyClick(form.money, Qt::Key_Backspace);
    QCOMPARE(form.money->text(), QStringLiteral("12,"));
    // Leaving the field with a comma and no decimals after it fills in both of them, giving 12,00.
    QTest::keyClick(form.money, Qt::Key_Return);
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(form.money->text(), QStringLiteral("12,00"));

    filterKeys(form.last, LetterOrDigitKey);
    form.last->clear();
    // The accented letter is refused along with the blank and the hyphen, so it does not count as
    // a letter for this filter.
    typeText(form.last, QStringLiteral("a1 -\u00e8Z"));
    QCOMPARE(form.last->text(), QStringLiteral("a1Z"));
}

void TestFieldKit::moneyFieldKeepsTypingWhenTheWindowIsLeft() {
    Form form;
    makeMoneyField(form.money);
    setEnterOrder({form.money, form.last});
    form.show();
    form.money->setFocus();
    QTRY_VERIFY(form.money->hasFocus());
    QTest::keyClicks(form.money, QStringLiteral("1"));

    // Another window takes the activation (Alt+Tab, a message elsewhere) and gives it back.
    QWidget other;
    other.resize(100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Losing the focus to another window must not format: 1 would become 1,00 and the digit typed
    // next would land after the decimals.
    QCOMPARE(form.money->text(), QStringLiteral("1"));
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QTRY_VERIFY(form.money->hasFocus());

    // The field's own context menu takes the focus for a moment.
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.money, &popupOut);
    QCOMPARE(form.money->text(), QStringLiteral("1"));

    // end(false) puts the cursor after the 1 with nothing selected, so the 5 continues the amount
    // to 15 and does not replace it.
    form.money->end(false);
    QTest::keyClicks(form.money, QStringLiteral("5"));
    QTest::keyClick(form.money, Qt::Key_Return);
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(form.money->text(), QStringLiteral("15,00"));

    // Leaving by a mouse click on another control formats as well.
    form.money->setText(QStringLiteral("7"));
    form.money->setFocus();
    QTRY_VERIFY(form.money->hasFocus());
    QTest::mouseClick(form.last, Qt::LeftButton);
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(form.money->text(), QStringLiteral("7,00"));
}

void TestFieldKit::moneyFieldSelectsZeroOnEntry_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("keyboard") << false;
    QTest::newRow("mouse") << true;
}

void TestFieldKit::moneyFieldSelectsZeroOnEntry() {
    QFETCH(bool, byMouse);
    Form form;
    makeMoneyField(form.money);
    setEnterOrder({form.first, form.money, form.last});
    form.money->setText(QStringLiteral("0,00"));
    form.show();
    form.first->setFocus();
    QTRY_VERIFY(form.first->hasFocus());
    // Both ways in have to select the zero. The click lands at the left edge, where a plain line
    // edit would only place the cursor.
    if (byMouse)
        QTest::mouseClick(form.money, Qt::LeftButton, {}, QPoint(4, form.money->height() / 2));
    else
        QTest::keyClick(form.first, Qt::Key_Return);
    QTRY_VERIFY(form.money->hasFocus());
    QCOMPARE(form.money->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(form.money, QStringLiteral("1250,5"));
    QCOMPARE(form.money->text(), QStringLiteral("1250,5"));
    QTest::keyClick(form.money, Qt::Key_Return);
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(form.money->text(), QStringLiteral("1250,50"));

    // Any other text is left as it is: a click puts the cursor where the user clicks.
    form.first->setFocus();
    QTRY_VERIFY(form.first->hasFocus());
    QTest::mouseClick(form.money, Qt::LeftButton, {}, QPoint(4, form.money->height() / 2));
    QTRY_VERIFY(form.money->hasFocus());
    QVERIFY(!form.money->hasSelectedText());
}

void TestFieldKit::rewriteOnEveryChangeOrOnlyTyped() {
    Form form;
    auto upperTrimmed = [](const QString& text) { return UpperAscii(Trim(text)); };
    rewriteText(form.first, upperTrimmed, Rewrite::EveryChange);
    rewriteText(form.last, upperTrimmed, Rewrite::TypedChangeOnly);
    form.show();
    form.first->setFocus();
    // A blank typed at either end goes at once; one typed between two characters stays.
    QTest::keyClicks(form.first, QStringLiteral(" ab c "));
    // Keys are rewritten one at a time: the first blank is trimmed to nothing, a and b give AB,
    // the blank after them goes before c arrives, and the last blank goes too.
    QCOMPARE(form.first->text(), QStringLiteral("ABC"));
    form.first->setCursorPosition(1);
    QTest::keyClicks(form.first, QStringLiteral(" "));
    QCOMPARE(form.first->text(), QStringLiteral("A BC"));
    form.first->setText(QStringLiteral(" xy "));
    QCOMPARE(form.first->text(), QStringLiteral("XY"));
    // A letter typed in the middle keeps the cursor after it.
    form.first->setCursorPosition(1);
    QTest::keyClicks(form.first, QStringLiteral("q"));
    QCOMPARE(form.first->text(), QStringLiteral("XQY"));
    QCOMPARE(form.first->cursorPosition(), 2);

    form.last->setText(QStringLiteral("abc "));
    QCOMPARE(form.last->text(), QStringLiteral("abc "));
    form.last->setFocus();
    form.last->end(false);
    // One typed key rewrites the whole text, not just the new letter: abc, blank, d becomes ABC D,
    // and the blank survives as it is now inside.
    QTest::keyClicks(form.last, QStringLiteral("d"));
    QCOMPARE(form.last->text(), QStringLiteral("ABC D"));
}

void TestFieldKit::pickerFieldKeys() {
    Form form;
    int opened = 0;
    makePickerField(form.first, [&] { ++opened; });
    setEnterOrder({form.first, form.last});
    form.show();
    form.first->setText(QStringLiteral("05/03/2024"));
    form.first->setFocus();
    // A modifier alone does not open the picker; A and Tab each do, and neither changes the date
    // or moves the focus.
    QTest::keyClick(form.first, Qt::Key_Shift);
    QCOMPARE(opened, 0);
    QTest::keyClick(form.first, Qt::Key_A);
    QTest::keyClick(form.first, Qt::Key_Tab);
    QCOMPARE(opened, 2);
    QCOMPARE(form.first->text(), QStringLiteral("05/03/2024"));
    QVERIFY(form.first->hasFocus());
    QTest::keyClick(form.first, Qt::Key_Delete);
    QCOMPARE(form.first->text(), QString());
    // Return still follows the Enter order and opens nothing, so the count stays at 2.
    QTest::keyClick(form.first, Qt::Key_Return);
    QTRY_VERIFY(form.last->hasFocus());
    QCOMPARE(opened, 2);
}

void TestFieldKit::statusLineHintsAndBackground() {
    Form form;
    auto* line = new StatusLine(form.status);
    line->addHint(form.button, QStringLiteral("Salva la scheda in archivio."));
    line->addBackground(&form.window);
    form.show();
    QCOMPARE(form.button->accessibleName(), QStringLiteral("Salva la scheda in archivio."));

    // The event is sent straight to the button, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(form.button, &enter);
    QCOMPARE(form.status->text(), QStringLiteral("Salva la scheda in archivio."));

    auto moveOver = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, form.window.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&form.window, &move);
    };
    // Both moves go to the window itself and differ only in position: over the caption the hint
    // stays, over bare background it is cleared.
    moveOver(form.caption->geometry().center());
    QCOMPARE(form.status->text(), QStringLiteral("Salva la scheda in archivio."));
    moveOver(QPoint(form.window.width() - 2, form.window.height() - 2));
    QCOMPARE(form.status->text(), QString());
}

QTEST_MAIN(TestFieldKit)
#include "test_fieldkit.moc"
