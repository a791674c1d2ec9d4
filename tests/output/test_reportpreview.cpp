// The print preview window: exactly Stampa, zoom, full screen and Chiudi with Italian tooltips,
// no orientation or page set-up, opened maximised at 100 %.

#include "output/reportpreview.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void commandsAndOpening();
    void fullScreenAndClose();
};

void TestReportPreview::commandsAndOpening() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    int painted = 0;
    ReportPreviewDialog dialog(&printer, nullptr, [&](QPrinter*) { ++painted; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QStringList texts, tips;
    for (QAction* action : dialog.commands()) {
        texts << action->text();
        tips << action->toolTip();
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Stampa"), QStringLiteral("Zoom avanti"),
                                 QStringLiteral("Zoom indietro"), QStringLiteral("Schermo intero"),
                                 QStringLiteral("Chiudi")}));
    QCOMPARE(tips, (QStringList{QStringLiteral("Stampa la pagina"), QStringLiteral("Ingrandisce la pagina"),
                                QStringLiteral("Riduce la pagina"),
                                QStringLiteral("Mostra l'anteprima a schermo intero"),
                                QStringLiteral("Chiude l'anteprima di stampa")}));
    // Nothing else on the window to act on: no orientation, no page set-up.
    QCOMPARE(dialog.findChildren<QToolBar*>().size(), 1);
    for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
        if (button->defaultAction())
            QVERIFY(dialog.commands().contains(button->defaultAction()));
    }
    QVERIFY(dialog.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(dialog.view()->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(dialog.view()->zoomFactor(), 1.0);
    QTRY_VERIFY(painted > 0);

    dialog.commands().at(1)->trigger();
    QVERIFY(dialog.view()->zoomFactor() > 1.0);
    dialog.commands().at(2)->trigger();
    dialog.commands().at(2)->trigger();
    QVERIFY(dialog.view()->zoomFactor() < 1.0);
}

void TestReportPreview::fullScreenAndClose() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    ReportPreviewDialog dialog(&printer, nullptr, [](QPrinter*) {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAction* fullScreen = dialog.commands().at(3);
    fullScreen->trigger();
    QTRY_VERIFY(dialog.windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(fullScreen->isChecked());
    fullScreen->trigger();
    QTRY_VERIFY(!dialog.windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(!fullScreen->isChecked());

    dialog.commands().at(4)->trigger();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Leaving full screen asks for the maximised window again. What a window system makes of it is
    // its own affair (Wine in a display with no window manager leaves a window as it was), so the
    // request is read from a window not yet shown, before any system answers.
    ReportPreviewDialog hidden(&printer, nullptr, [](QPrinter*) {});
    QAction* toggle = hidden.commands().at(3);
    toggle->trigger();
    QCOMPARE(hidden.windowState(), Qt::WindowStates(Qt::WindowFullScreen));
    toggle->trigger();
    QCOMPARE(hidden.windowState(), Qt::WindowStates(Qt::WindowMaximized));
    QVERIFY(!toggle->isChecked());
}

QTEST_MAIN(TestReportPreview)
#include "test_reportpreview.moc"
