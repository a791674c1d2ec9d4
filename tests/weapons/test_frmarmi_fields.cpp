// The weapon editor's fields: the screen's controls, colours, the Enter cycle, the fiscal code and
// price filters, the money text, the status-line hints and the owner import.

#include "kit/fieldkit.h"
#include "tests/weapons/weaponfixture.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QMouseEvent>

namespace {

// The order Enter must follow, compared name by name with the fields actually visited. The cycle
// starts at txtMunizioni, which has the focus when the editor opens, and closes from txtPrezzo
// back to it. A field added to the cycle must be added here and to the loop count of 15 in
// enterCyclesTheFifteenFields.
const char* const EnterCycle[] = {"txtMunizioni",  "txtArma",      "txtAccessori",    "txtCalibro",
                                  "txtAnno",       "txtMatricola", "txtPeso",         "txtComponenti",
                                  "txtDimensioni", "txtLuogo",     "txtProprietario", "txtCodFisc",
                                  "txtRecapito",   "txtNote",      "txtPrezzo"};

// Samples the rendered widget rather than its palette, so the test sees the colour that is really
// painted, whatever sets it.
QColor fillOf(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(4, 3); // inside the border, clear of the text
}

// Takes the leftmost pixel halfway down, where only the side border is painted and the corners
// play no part.
QColor borderOf(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row. Every test builds its own EditorFixture, so no text, focus or card carries over from one
// test or row to the next.
class TestWeaponFields : public QObject {
    Q_OBJECT
private slots:
    void screenAsBuilt();
    void enterCyclesTheFifteenFields();
    void coloursAtRestAndWithTheFocus();
    void refusedKeys_data();
    void refusedKeys();
    void fiscalCodeUpperCasesOnlyWhatIsTyped();
    void priceBecomesMoneyText_data();
    void priceBecomesMoneyText();
    void priceClickThatActivatesTheWindowReplacesZero_data();
    void priceClickThatActivatesTheWindowReplacesZero();
    void statusLineHints();
    void ownerImport();
};

void TestWeaponFields::screenAsBuilt() {
    EditorFixture f;
    QVERIFY(f.show());
    QCOMPARE(f.form->windowTitle(), QStringLiteral(" Radavadi - Schedario Armi"));
    QVERIFY(f.form->isMaximized());
    QCOMPARE(f.find<QLabel>("panInfo")->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(f.edit("txtPrezzo")->text(), QStringLiteral("0,00"));
    QVERIFY(f.edit("txtPrezzo")->alignment() & Qt::AlignRight);
    QCOMPARE(f.find<QCheckBox>("chkSegnala")->text(), QStringLiteral("In vendita"));
    QVERIFY(f.edit("txtMunizioni")->hasFocus());
    QCOMPARE(f.find("imgFoto")->size(), QSize(567, 378));

    // Covers all fifteen fields of the Enter cycle. The limits decide how much setText and typing
    // can put in a field, so other tests depend on them: a 16-digit code, for instance, just fits
    // txtCodFisc.
    const std::pair<const char*, int> limits[] = {
        {"txtArma", 50},        {"txtCalibro", 50},      {"txtAnno", 50},       {"txtMatricola", 50},
        {"txtPeso", 50},        {"txtProprietario", 50}, {"txtAccessori", 250}, {"txtComponenti", 250},
        {"txtDimensioni", 250}, {"txtMunizioni", 250},   {"txtLuogo", 250},     {"txtNote", 250},
        {"txtCodFisc", 16},     {"txtRecapito", 30},     {"txtPrezzo", 15}};
    for (const auto& [name, limit] : limits)
        QCOMPARE(f.edit(name)->maxLength(), limit);

    // Each field is named by the label above it.
    const std::pair<const char*, const char*> labels[] = {{"txtMunizioni", "Tipo arma:"},
                                                          {"txtMatricola", "Matricola n."},
                                                          {"txtLuogo", "Luogo conservazione:"},
                                                          {"txtRecapito", "Tel. cellulare:"},
                                                          {"txtNote", "Note:"},
                                                          {"txtPrezzo", "Valore: \xE2\x82\xAC"}};
    for (const auto& [name, label] : labels) {
        const auto all = f.form->findChildren<QLabel*>();
        // A label belongs to a field through its buddy, so the search goes from the field back to
        // the label and does not depend on label names or positions. The name is copied in the
        // capture because C++17 does not let a lambda capture a structured binding.
        const auto named = std::find_if(all.begin(), all.end(),
                                        [&, name = name](QLabel* l) { return l->buddy() == f.edit(name); });
        // Must come before the dereference below: on failure the macro leaves the test, and prints
        // the name of the field that has no label.
        QVERIFY2(named != all.end(), name);
        QCOMPARE((*named)->text(), QString::fromUtf8(label));
    }
}

void TestWeaponFields::enterCyclesTheFifteenFields() {
    EditorFixture f;
    QVERIFY(f.show());
    QStringList visited;
    QWidget* at = f.edit("txtMunizioni");
    // The name is noted before the key is pressed, so the first entry is txtMunizioni and the
    // fifteenth press is the one made in txtPrezzo. Each key goes to whichever widget the previous
    // one left with the focus, so one wrong step shows up in the whole rest of the list.
    for (int i = 0; i < 15; ++i) {
        visited.append(at->objectName());
        QTest::keyClick(at, Qt::Key_Return);
        at = QApplication::focusWidget();
    }
    QStringList expected;
    for (const char* name : EnterCycle)
        expected.append(QString::fromLatin1(name));
    QCOMPARE(visited, expected);
    // The fifteenth Enter closes the circle. Without this check, a cycle that stopped at the price
    // would still give the right list.
    QCOMPARE(at, f.edit("txtMunizioni"));
    // Enter only moves: nothing is typed, and the Tab order is the same cycle.
    QCOMPARE(f.edit("txtNote")->text(), QString());
    // Samples a single link of the Tab chain, in the middle of the cycle.
    QCOMPARE(f.edit("txtCodFisc")->nextInFocusChain(), f.edit("txtRecapito"));
}

void TestWeaponFields::coloursAtRestAndWithTheFocus() {
    EditorFixture f;
    QVERIFY(f.show());
    f.edit("txtArma")->setFocus();
    // The focus may arrive only once events are processed, so this waits for it; the colours
    // sampled below depend on it.
    QTRY_VERIFY(f.edit("txtArma")->hasFocus());
    QCOMPARE(fillOf(f.edit("txtArma")), FieldKit::FocusYellow);
    QCOMPARE(fillOf(f.edit("txtMunizioni")), FieldKit::AliceBlue);
    QCOMPARE(fillOf(f.edit("txtProprietario")), FieldKit::AliceBlue);
    // The price rests on white while the other fields sampled here rest on pale blue, so both
    // resting colours are covered.
    QCOMPARE(fillOf(f.edit("txtPrezzo")), FieldKit::White);
    QCOMPARE(borderOf(f.edit("txtPrezzo")), FieldKit::BorderSkyBlue);
    f.edit("txtPrezzo")->setFocus();
    QTRY_VERIFY(f.edit("txtPrezzo")->hasFocus());
    // "0,00" is selected on entry, so that typing replaces it; the fill is checked without it.
    QCOMPARE(f.edit("txtPrezzo")->selectedText(), QStringLiteral("0,00"));
    f.edit("txtPrezzo")->deselect();
    QCOMPARE(fillOf(f.edit("txtPrezzo")), FieldKit::FocusYellow);
    // The field that lost the focus must go back to its resting colour, which shows that the
    // yellow follows the focus and is not just added.
    QCOMPARE(fillOf(f.edit("txtArma")), FieldKit::AliceBlue);
    QCOMPARE(borderOf(f.edit("txtPrezzo")), FieldKit::BorderSkyBlue);
}

// Each row gives the keys pressed and the text that must remain. The comma tells the two filters
// apart: the code drops it, as in "a/b,c;d'" to "ABCD", while the price keeps it, as in "7,5". A
// full stop in the price is dropped and not turned into a comma, so "-12.5" becomes "125".
void TestWeaponFields::refusedKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("code: space") << "txtCodFisc"
                                 << "AB C"
                                 << "ABC";
    QTest::newRow("code: hyphen and full stop") << "txtCodFisc"
                                                << "A-B.1"
                                                << "AB1";
    QTest::newRow("code: accented letters") << "txtCodFisc" << QStringLiteral("\u00E8A\u00E0B") << "AB";
    QTest::newRow("code: punctuation") << "txtCodFisc"
                                       << "a/b,c;d'"
                                       << "ABCD";
    QTest::newRow("price: full stop and minus") << "txtPrezzo"
                                                << "-12.5"
                                                << "125";
    QTest::newRow("price: letters and space") << "txtPrezzo"
                                              << "1 a2b"
                                              << "12";
    QTest::newRow("price: euro sign") << "txtPrezzo" << QStringLiteral("\u20AC7,5") << "7,5";
}

void TestWeaponFields::refusedKeys() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    EditorFixture f;
    QVERIFY(f.show());
    auto* edit = f.form->findChild<QLineEdit*>(field);
    edit->setFocus();
    // The price starts at "0,00", which would otherwise mix with the typed text.
    edit->clear();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    // The editing keys still act.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Left puts the cursor before the last character and Backspace removes the one before it:
    // "ABC" becomes "AC", and "12" becomes "2". Every expected text therefore needs at least two
    // characters.
    QCOMPARE(edit->text(), shown.left(shown.size() - 2) + shown.right(1));
    QVERIFY(edit->hasFocus());
}

void TestWeaponFields::fiscalCodeUpperCasesOnlyWhatIsTyped() {
    EditorFixture f;
    QVERIFY(f.show());
    QLineEdit* code = f.edit("txtCodFisc");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("abc"));
    QCOMPARE(code->text(), QStringLiteral("ABC"));

    // A code shown from a stored card stays as it was written there.
    f.form->ShowCard(4, TSchedaArma::fromBytes(weaponfile::record({{weaponfile::CodFisc, "rssmra80"}})));
    QCOMPARE(code->text(), QStringLiteral("rssmra80"));
    // Places the cursor after the last character without selecting, so the next key is appended
    // and replaces nothing.
    code->end(false);
    QTest::keyClicks(code, QStringLiteral("x"));
    // A single typed key raises the whole text, not just the new letter: "rssmra80" plus "x" gives
    // "RSSMRA80X". Until that key, the stored lower case is left alone.
    QCOMPARE(code->text(), QStringLiteral("RSSMRA80X"));
}

// Rounding to two decimals works on the binary value, not on the digits typed. 2,675 and 1,005 are
// held slightly below the half and go down, while 0,125 is held exactly and its tie goes up to
// 0,13, away from zero. Text that is not one number, such as "1,2,3" or a lone comma, ends as
// "0,00", just like an empty field.
void TestWeaponFields::priceBecomesMoneyText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    QTest::newRow("12,345 rounds up") << "12,345"
                                      << "12,35";
    QTest::newRow("2,675 stays down") << "2,675"
                                      << "2,67";
    QTest::newRow("1,005 stays down") << "1,005"
                                      << "1,00";
    QTest::newRow("0,125 rounds up") << "0,125"
                                     << "0,13";
    QTest::newRow("0,015 on 64 bits") << "0,015"
                                      << "0,01";
    QTest::newRow("99,995 carries") << "99,995"
                                    << "100,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("comma only") << ","
                                << "0,00";
}

void TestWeaponFields::priceBecomesMoneyText() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    EditorFixture f;
    QVERIFY(f.show());
    QLineEdit* price = f.edit("txtPrezzo");
    price->setFocus();
    price->selectAll();
    // Empties the field through the keyboard, so that the "empty" row really leaves it with no
    // text instead of the initial "0,00".
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClicks(price, typed);
    // Enter leaves the price for the type of weapon, and leaving formats the price.
    QTest::keyClick(price, Qt::Key_Return);
    QVERIFY(f.edit("txtMunizioni")->hasFocus());
    QCOMPARE(price->text(), shown);
}

void TestWeaponFields::priceClickThatActivatesTheWindowReplacesZero_data() {
    QTest::addColumn<Activation>("order");
    // The two rows differ only in whether the window becomes active before or after the mouse
    // press reaches the field; the outcome must be the same.
    QTest::newRow("window manager: activation, then the press") << Activation::BeforePress;
    QTest::newRow("no window manager: the press, then the activation") << Activation::AfterPress;
}

// A click into the price while another window is active brings the focus with the window's
// activation: "0,00" is still replaced by what is typed, wherever in it the click lands.
void TestWeaponFields::priceClickThatActivatesTheWindowReplacesZero() {
    QFETCH(Activation, order);
    EditorFixture f;
    QVERIFY(f.show());
    QLineEdit* price = f.edit("txtPrezzo");
    QCOMPARE(price->text(), QStringLiteral("0,00"));
    // One click lands near the left edge and one near the right. The text is aligned right, so the
    // two points would normally put the cursor in different places and could undo the selection in
    // different ways.
    for (const QPoint at :
         {QPoint(4, price->height() / 2), QPoint(price->width() - 4, price->height() / 2)}) {
        // The first pass leaves "1250,50" in the field, so the starting text is restored before
        // the second click.
        price->setText(QStringLiteral("0,00"));
        // The price must not be the window's focused field beforehand, otherwise the click would
        // not count as entering it.
        f.edit("txtArma")->setFocus();
        QVERIFY(clickActivatingTheWindow(price, order, at));
        QCOMPARE(price->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(price, QStringLiteral("1250,5"));
        QTest::keyClick(price, Qt::Key_Return);
        QVERIFY(f.edit("txtMunizioni")->hasFocus());
        // Also proves the replacement: had "0,00" stayed, the text would hold two commas and
        // leaving the field would have turned it into "0,00".
        QCOMPARE(price->text(), QStringLiteral("1250,50"));
    }
}

void TestWeaponFields::statusLineHints() {
    EditorFixture f;
    QVERIFY(f.show());
    auto* status = f.find<QLabel>("panInfo");
    const std::pair<const char*, const char*> hints[] = {
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdSegnalati", "Visualizza il riepilogo delle armi in vendita."},
        {"chkSegnala", "Spunta questa casella per annotare che l'arma \xC3\xA8 in vendita."},
        {"impCacciatore", "Importa i dati dall'archivio anagrafico dei tiratori."},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
    };
    for (const auto& [name, hint] : hints) {
        QWidget* control = f.find(name);
        // The event is built and sent directly to the control, so the result does not depend on
        // where the real mouse pointer is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control, &enter);
        QCOMPARE(status->text(), QString::fromUtf8(hint));
    }
    QCOMPARE(f.find("cmdSalva")->accessibleName(), QStringLiteral("Salva la scheda in archivio."));
    QCOMPARE(f.find("chkSegnala")->accessibleName(), QStringLiteral("In vendita"));

    // Delivers a move with no button pressed to the given widget, with the point in that widget's
    // own coordinates.
    auto moveOver = [&](QWidget* background, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, background->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(background, &move);
    };
    // Over a field the hint stays; over the photo box or the card's panel it goes.
    QWidget* panel = f.find("panScheda");
    // The move goes to the panel, not to the field, with a point inside txtArma translated into
    // panel coordinates. The panel must therefore work out from the position that a field lies
    // there, and keep the last hint of the loop above.
    moveOver(panel, f.edit("txtArma")->mapTo(panel, QPoint(5, 5)));
    QVERIFY(!status->text().isEmpty());
    moveOver(f.find("imgFoto"), QPoint(10, 10));
    QCOMPARE(status->text(), QString());
    // The photo box has just emptied the line, so a new hint is needed before the panel can be
    // seen to clear it.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.find("cmdNuovo"), &enter);
    QVERIFY(!status->text().isEmpty());
    moveOver(panel, QPoint(2, panel->height() - 2));
    QCOMPARE(status->text(), QString());
}

void TestWeaponFields::ownerImport() {
    EditorFixture f;
    QVERIFY(f.show());
    // Both fields are filled beforehand: the phone to show that the import overwrites it even with
    // nothing, the weapon to show that the import leaves it alone.
    f.edit("txtRecapito")->setText(QStringLiteral("333 1234567"));
    f.edit("txtArma")->setText(QStringLiteral("Beretta 92"));
    TSchedaTiratore shooter;
    shooter.setText(TSchedaTiratore::Tiratore, QStringLiteral("Bianchi Luca"));
    shooter.setText(TSchedaTiratore::CodFisc, QStringLiteral("bnclcu70b02f205x"));
    // Only the Tel field is filled and not Cel, so the result shows that Tel does not stand in for
    // a missing mobile number.
    shooter.setText(TSchedaTiratore::Tel, QStringLiteral("02 555"));

    f.form->setOwner(shooter);
    QCOMPARE(f.edit("txtProprietario")->text(), QStringLiteral("Bianchi Luca"));
    QCOMPARE(f.edit("txtCodFisc")->text(), QStringLiteral("bnclcu70b02f205x")); // not typed: left as it is
    QCOMPARE(f.edit("txtRecapito")->text(), QString()); // the mobile number, empty here
    QCOMPARE(f.edit("txtArma")->text(), QStringLiteral("Beretta 92"));
}

QTEST_MAIN(TestWeaponFields)
#include "test_frmarmi_fields.moc"
