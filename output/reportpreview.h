#pragma once
// The print preview window of a report: the page at 100 % in a maximised window, with exactly
// Stampa, Zoom avanti, Zoom indietro, Schermo intero and Chiudi; no orientation or page set-up.

#include <QDialog>
#include <functional>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // paint draws the pages onto the printer it is given (the preview's, or the chosen printer's).
    ReportPreviewDialog(QPrinter* printer, QWidget* parent, std::function<void(QPrinter*)> paint);

    QPrintPreviewWidget* view() const { return m_view; }
    // The toolbar's actions, in their order.
    QList<QAction*> commands() const;

private:
    void printFromPreview();
    void toggleFullScreen();

    QPrinter* m_printer;
    QPrintPreviewWidget* m_view;
    QAction* m_fullScreen;
};
