// What a screen reader finds on every screen of the program, read through the same accessibility
// interface the desktop reads: every control the user can act on has a name, no two fields sound
// alike, every picture button is named by its status-line hint (its tooltip too), decorative
// pictures are silent, every control of ours can be reached with Tab, and on the screens with an
// Enter order Tab visits the fields in that order.

#include "app/frmavvio.h"
#include "app/frmcambiapassword.h"
#include "app/frminfo.h"
#include "app/frmpassword.h"
#include "app/frmsplash.h"
#include "kit/fieldkit.h"
#include "lists/armidisponibili.h"
#include "lists/expirysummaries.h"
#include "lists/searchscreen.h"
#include "lists/trovaarmi.h"
#include "lists/trovatiratori.h"
#include "output/frmanteprimatiratori.h"
#include "output/frmexparmi.h"
#include "output/frmexptiratori.h"
#include "output/frmstampaarma.h"
#include "output/frmstampatiratori.h"
#include "shooters/frmtiratori.h"
#include "tests/support/testenvironment.h"
#include "tests/tools/fakecamera.h"
#include "tools/frmallegacartella.h"
#include "tools/frmcalendario.h"
#include "tools/frmcodfisc.h"
#include "tools/frmguida.h"
#include "tools/frmpartitaiva.h"
#include "tools/frmwebcam.h"
#include "tools/frmzoom.h"
#include "weapons/frmarmi.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEnterEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <memory>

// Makes a screen as its opener does; the deleter also ends what the screen borrows.
using MakeScreen = std::function<std::shared_ptr<QWidget>()>;
Q_DECLARE_METATYPE(MakeScreen)

namespace {

bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Qt's own parts of a composite control (the calendar's day grid and month arrows, a table's corner
// button): the composite gives their keyboard path, so Tab need not reach them. The anonymous ones
// that never take the focus are drawn parts a screen reader reaches through the composite itself.
bool isQtPart(const QWidget* widget) {
    return widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"));
}
bool isAnonymousPart(const QWidget* widget) {
    return widget->objectName().isEmpty() && widget->focusPolicy() == Qt::NoFocus;
}

QString describe(const QWidget* widget) {
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QStringLiteral("<%1 in %2>")
        .arg(QLatin1String(widget->metaObject()->className()),
             widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

// Every fault of the screen as it stands (shown), one line each: "<objectName>: <what is wrong>".
// Hidden widgets and those of no size (the editors' focus target while saving) are not on screen.
// On a screen with a status line the mouse enters each picture button to show its hint.
QStringList accessibilityFaults(QWidget& screen) {
    QStringList faults;
    QHash<QString, const QWidget*> fieldsByName; // name and description -> the first field with them
    const auto* statusLine = screen.findChild<QLabel*>(QStringLiteral("panInfo"));
    for (QWidget* widget : screen.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->size().isEmpty())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface)
            continue;
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name).trimmed();
        if (role == QAccessible::Graphic && !name.isEmpty())
            faults << describe(widget) + QStringLiteral(": decorative picture with a name");
        if (!isInteractive(role))
            continue;
        if (name.isEmpty() && !isAnonymousPart(widget))
            faults << describe(widget) + QStringLiteral(": no name");
        // Two buttons may do one thing under one name; two fields must be told apart (a control
        // and the inner part that takes its focus are one field).
        if (role != QAccessible::PushButton && !name.isEmpty()) {
            const QString said = name + QLatin1Char('|') + iface->text(QAccessible::Description);
            const QWidget* other = fieldsByName.value(said);
            if (!other)
                fieldsByName.insert(said, widget);
            else if (other->focusProxy() != widget && widget->focusProxy() != other)
                faults << describe(widget) + QStringLiteral(": said as ") + describe(other) +
                              QStringLiteral(" is");
        }
        if (isQtPart(widget))
            continue;
        if (!(widget->focusPolicy() & Qt::TabFocus))
            faults << describe(widget) + QStringLiteral(": not reachable with Tab");
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !button->text().isEmpty() || button->icon().isNull())
            continue;
        if (button->toolTip() != name)
            faults << describe(widget) + QStringLiteral(": picture button whose tooltip is not its name");
        if (statusLine) {
            const QPointF centre = QRectF(button->rect()).center();
            QEnterEvent enter(centre, button->mapTo(button->window(), centre), button->mapToGlobal(centre));
            QCoreApplication::sendEvent(button, &enter);
            if (statusLine->text() != name)
                faults << describe(widget) + QStringLiteral(": named otherwise than its hint \"") +
                              statusLine->text() + QLatin1Char('"');
        }
    }
    return faults;
}

bool isTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible();
}

// The fields of `order` in the sequence Tab reaches them, once round the window from the first.
QStringList tabSequence(const QList<QWidget*>& order) {
    QStringList visited;
    QWidget* first = order.first();
    QWidget* widget = first;
    do {
        if (isTabStop(widget) && order.contains(widget))
            visited << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return visited;
}

QList<QWidget*> widgetsNamed(QWidget& screen, const QStringList& objectNames) {
    QList<QWidget*> found;
    for (const QString& name : objectNames) {
        auto* child = screen.findChild<QWidget*>(name);
        if (!child)
            qFatal("missing %s", qPrintable(name));
        found << child;
    }
    return found;
}

TSchedaTiratore sampleShooter() {
    TSchedaTiratore card;
    card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Rossi Mario"));
    return card;
}

TSchedaArma sampleWeapon() {
    TSchedaArma card;
    card.setText(TSchedaArma::Arma, QStringLiteral("Pistola"));
    return card;
}

QImage samplePhoto() {
    QImage photo(40, 50, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    return photo;
}

template <class Make> MakeScreen made(Make make) {
    return [make] { return std::shared_ptr<QWidget>(make()); };
}

QStringList objectNames(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void everyScreen_data() {
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<bool>("search"); // audited again on its results, after a search
        const auto row = [](const char* screen, MakeScreen make, bool search = false) {
            QTest::newRow(screen) << std::move(make) << search;
        };
        row("TfrmPassword", made([] { return new TfrmPassword; }));
        row("TfrmCambiaPassword", made([] { return new TfrmCambiaPassword; }));
        row("TfrmAvvio", made([] { return new TfrmAvvio; }));
        row("TfrmGuida", made([] {
                auto* guide = new TfrmGuida(nullptr);
                guide->setTopic(QStringLiteral("Titolo"), QStringLiteral("Testo"));
                return guide;
            }));
        row("TfrmInfo", made([] { return new TfrmInfo(nullptr); }));
        row("TfrmSplash", made([] { return new TfrmSplash(nullptr); }));
        row("TfrmTiratori", made([] { return new TfrmTiratori; }));
        row("TfrmArmi", made([] { return new TfrmArmi; }));
        row("TfrmZoom", made([] { return new TfrmZoom(nullptr, samplePhoto()); }));
        row("TfrmAllegaCartella", made([] {
                return new TfrmAllegaCartella(nullptr, QStringLiteral("tiratori"), AttachmentRows{}, {}, {});
            }));
        row("TfrmCodFisc", made([] { return new TfrmCodFisc(nullptr, QStringLiteral("RSSMRA80A01H501U")); }));
        row("TfrmPartitaIva",
            made([] { return new TfrmPartitaIva(nullptr, QStringLiteral("01234567890")); }));
        row("TfrmWebCam", [] {
            auto camera = std::make_shared<FakeCamera>(false);
            return std::shared_ptr<QWidget>(
                new TfrmWebCam(nullptr, QStringLiteral("euro_01"), {}, camera.get()),
                [camera](QWidget* screen) { delete screen; });
        });
        row("TfrmCalendario", made([] {
                return new TfrmCalendario(nullptr, QStringLiteral("tiratori_studio"), CalendarTargets{});
            }));
        row("TfrmTrovaTiratori",
            made([] { return new TfrmTrovaTiratori(nullptr, QStringLiteral("tiratori"), {}, {}); }), true);
        row("TfrmTrovaArmi", made([] { return new TfrmTrovaArmi(nullptr, QStringLiteral("armi"), {}); }),
            true);
        row("TfrmCertScaduti", made([] { return new TfrmCertScaduti(nullptr, {}); }));
        row("TfrmTessereScadute", made([] { return new TfrmTessereScadute(nullptr, {}); }));
        row("TfrmArmi_Disponibili", made([] { return new TfrmArmi_Disponibili(nullptr, {}); }));
        row("TfrmExpTiratori", made([] { return new TfrmExpTiratori(nullptr); }));
        row("TfrmExpArmi", made([] { return new TfrmExpArmi(nullptr); }));
        row("TfrmStampaTiratori",
            made([] { return new TfrmStampaTiratori(nullptr, sampleShooter(), samplePhoto()); }));
        row("TfrmAnteprimaTiratori",
            made([] { return new TfrmAnteprimaTiratori(nullptr, sampleShooter(), samplePhoto()); }));
        row("TfrmStampaArma",
            made([] { return new TfrmStampaArma(nullptr, sampleWeapon(), samplePhoto()); }));
    }

    // Shown and settled, the screen has no fault; every fault is listed by its control's name.
    void everyScreen() {
        QFETCH(MakeScreen, make);
        QFETCH(bool, search);
        const std::shared_ptr<QWidget> screen = make();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();
        QStringList faults = accessibilityFaults(*screen);
        if (search) {
            static_cast<SearchScreen*>(screen.get())->btnCercaClick();
            QCoreApplication::processEvents();
            faults << accessibilityFaults(*screen);
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // Each screen with an Enter order, and that order: Tab meets the fields in the same sequence
    // (buttons that stand beside a field may come in between).
    void tabFollowsEnterOrder_data() {
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<QStringList>("enterOrder");
        QTest::newRow("TfrmCambiaPassword")
            << made([] { return new TfrmCambiaPassword; })
            << objectNames({"txtPasswordOld", "txtPasswordNew", "txtConferma"});
        QTest::newRow("TfrmTiratori") << made([] {
            return new TfrmTiratori;
        }) << objectNames({"txtTiratore",  "txtSesso",       "txtDataNasc", "txtCittadinanza", "txtLuogoNasc",
                           "txtIndirizzo", "txtCitta",       "txtCap",      "txtNazione",      "txtCodFisc",
                           "txtGruppo",    "txtProfessione", "txtStudio",   "txtEnte",         "txtEmail",
                           "txtTel",       "txtCel",         "txtTessera",  "txtQuota",        "txtInizioTes",
                           "txtFineTes",   "txtArmi",        "txtPorto",    "txtInizioPor",    "txtFinePor",
                           "txtNote"});
        QTest::newRow("TfrmArmi") << made([] { return new TfrmArmi; })
                                  << objectNames({"txtMunizioni", "txtArma", "txtAccessori", "txtCalibro",
                                                  "txtAnno", "txtMatricola", "txtPeso", "txtComponenti",
                                                  "txtDimensioni", "txtLuogo", "txtProprietario",
                                                  "txtCodFisc", "txtRecapito", "txtNote", "txtPrezzo"});
        QTest::newRow("TfrmTrovaTiratori")
            << made([] { return new TfrmTrovaTiratori(nullptr, QStringLiteral("tiratori"), {}, {}); })
            << objectNames({"txtTiratore", "txtDataNasc", "txtCittadinanza", "txtLuogoNasc", "txtCodFisc",
                            "txtGruppo", "txtTessera", "txtPorto", "txtEnte", "txtNote"});
        QTest::newRow("TfrmTrovaArmi")
            << made([] { return new TfrmTrovaArmi(nullptr, QStringLiteral("armi"), {}); })
            << objectNames({"txtMunizioni", "txtArma", "txtAccessori", "txtCalibro", "txtAnno",
                            "txtMatricola", "txtProprietario", "txtCodFisc", "txtLuogo", "txtNote"});
        QTest::newRow("TfrmCodFisc") << made([] { return new TfrmCodFisc(nullptr, QString()); })
                                     << objectNames({"txtCodFisc", "btnControlla"});
        QTest::newRow("TfrmPartitaIva") << made([] { return new TfrmPartitaIva(nullptr, QString()); })
                                        << objectNames({"txtPartitaIva", "btnControlla"});
        QTest::newRow("TfrmCertScaduti (find)")
            << made([] { return new TfrmCertScaduti(nullptr, {}); }) << objectNames({"txtTrova", "btnTrova"});
    }

    void tabFollowsEnterOrder() {
        QFETCH(MakeScreen, make);
        QFETCH(QStringList, enterOrder);
        const std::shared_ptr<QWidget> screen = make();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(tabSequence(widgetsNamed(*screen, enterOrder)), enterOrder);
    }

    // The card number and the status line are read by their text, and each new text is announced.
    void liveTextIsHeard_data() {
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        const auto tiratori = made([] { return new TfrmTiratori; });
        const auto armi = made([] { return new TfrmArmi; });
        const auto esporta = made([] { return new TfrmExpTiratori(nullptr); });
        const QString number = QStringLiteral("Numero della scheda");
        const QString status = QStringLiteral("Barra di stato");
        QTest::newRow("TfrmTiratori card number") << tiratori << u"lblPosizione"_qs << number;
        QTest::newRow("TfrmTiratori status line") << tiratori << u"panInfo"_qs << status;
        QTest::newRow("TfrmArmi card number") << armi << u"lblPosizione"_qs << number;
        QTest::newRow("TfrmArmi status line") << armi << u"panInfo"_qs << status;
        QTest::newRow("TfrmExpTiratori status line") << esporta << u"panInfo"_qs << status;
    }

    void liveTextIsHeard() {
        QFETCH(MakeScreen, make);
        QFETCH(QString, label);
        QFETCH(QString, name);
        const std::shared_ptr<QWidget> screen = make();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();
        auto* shown = screen->findChild<QLabel*>(label);
        QVERIFY(shown);

        QStringList heard;
        FieldKit::setLiveTextListener([&](QLabel* changed, const QString& text) {
            if (changed == shown)
                heard << text;
        });
        const auto restore = qScopeGuard([] { FieldKit::setLiveTextListener({}); });
        auto heardName = [&] { return !heard.isEmpty(); };

        for (const QString& text : {QStringLiteral("27"), QString()}) {
            heard.clear();
            if (text.isEmpty())
                shown->clear();
            else
                shown->setText(text);
            QTRY_VERIFY(heardName());
            QCOMPARE(heard, QStringList{text});
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name),
                     text.isEmpty() ? name : name + QStringLiteral(": ") + text);
            QCOMPARE(iface->text(QAccessible::Value), text);
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
