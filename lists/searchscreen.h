#pragma once
// A search: a list screen that first shows ten filters (panel `panAvvio`) and, once "Cerca" has
// run, the result view (panel `panContainer`). The two searches supply the filters' fields, which
// archive and layout they list, and what a recalled card goes to.

#include "archive/cardfield.h"
#include "lists/listscreen.h"

#include <QHash>
#include <QList>

class CardFilter;
class ListLines;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QWidget;

class SearchScreen : public ListScreen {
    Q_OBJECT
public:
    struct Filter {
        QString control; // the field's objectName ("txtTiratore")
        QString caption;
        CardFieldSpec field;
        QString frame; // its highlight frame ("effCampo01")

        template <class Card>
        static Filter of(const char* control, const char* caption, typename Card::Field field,
                         const char* frame) {
            return {QString::fromLatin1(control), QString::fromUtf8(caption), Card::fieldSpec(field),
                    QString::fromLatin1(frame)};
        }
    };
    struct Setup {
        QString caption;
        QString illustration; // artwork at the left of the filters
        QString titlePicture; // artwork at the top of the results
        QString printTitle;
        QString countEnding;   // what follows the number in the count line
        QList<Filter> filters; // in Enter order: row 1 left, row 1 right, row 2 left, ...
    };

    void btnCercaClick();

protected:
    SearchScreen(QWidget* owner, const QString& tag, const Setup& setup);
    // Appends the line of every card the filter accepts; raises ArchiveError on a failure.
    virtual void listCards(const CardFilter& filter, ListLines& lines) = 0;
    // Hands every card whose line equals the chosen line to what the tag asks for; may raise.
    virtual void recallLine(const QString& line) = 0;
    // The opener's tag, trimmed.
    QString memoryTag() const;

    void showEvent(QShowEvent* event) override;
    void onClosing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterPanel();
    QWidget* addFilter(QWidget* parent, const Filter& filter);

    Setup m_setup;
    QStackedLayout* m_panels = nullptr;
    QWidget* m_panAvvio = nullptr;
    QLabel* m_lblMemory = nullptr;
    QLabel* m_lblConta = nullptr;
    QLabel* m_lblAttendere = nullptr;
    QList<QLineEdit*> m_fields;
    QHash<QObject*, QWidget*> m_frames; // field -> its highlight frame
};
