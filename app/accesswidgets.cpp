/*
 * Builds the widgets the access screens are made of, each placed by absolute geometry and owned by
 * the parent passed in. The one piece with behaviour is the password edit: it comes with a sibling
 * rectangle that watches the edit's focus events and shows or hides itself, so callers have
 * nothing to connect. Every named widget gets its object name here.
 */
#include "app/accesswidgets.h"
#include "kit/look.h"
#include "kit/toolwindow.h"

#include "kit/fieldkit.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// The yellow rectangle behind an edit: shown while the edit has the focus.
class FocusRectangle : public QFrame {
public:
    FocusRectangle(QWidget* parent, QLineEdit* edit) : QFrame(parent) {
        setStyleSheet(
            QStringLiteral("background: %1; border-radius: 4px;").arg(FieldKit::FocusYellow.name()));
        setFocusPolicy(Qt::NoFocus);
        // The rectangle is larger than the edit, so clicks on its rim have to fall through to the
        // parent.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            show();
        else if (event->type() == QEvent::FocusOut)
            hide();
        // The base class returns false, so the edit still receives the focus event and handles it
        // itself.
        return QFrame::eventFilter(watched, event);
    }
};
} // namespace

void AccessWidgets::makeFixedWindow(QWidget& window, QSize clientSize, const QString& caption) {
    // Replaces the whole set of window flags, which hides a window already on screen, so this
    // belongs before the first show.
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
    window.setFixedSize(clientSize);
    window.setWindowTitle(caption);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    // Without a screen the window keeps its default position. Subtracting the centre of its own
    // rectangle turns the screen's centre into a top-left corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QLabel* AccessWidgets::addPicture(QWidget* parent, const QString& name, const QString& resource,
                                  const QRect& geometry) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    picture->setPixmap(SvgPixmap(resource, geometry.size(), parent));
    return picture;
}

QLineEdit* AccessWidgets::addPasswordEdit(QWidget* parent, const QString& name, const QString& highlightName,
                                          const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    auto* highlight = new FocusRectangle(parent, edit);
    highlight->setObjectName(highlightName);
    // Three pixels larger on each side: an edit at (44, 226) of 300 x 34 gets a rectangle at (41,
    // 223) of 306 x 40.
    highlight->setGeometry(geometry.adjusted(-3, -3, 3, 3));
    highlight->hide();
    // The rectangle is created after the edit and would otherwise lie on top of it.
    highlight->stackUnder(edit);

    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(Look::VerdanaPixels(14));
    // Transparent, so that the yellow rectangle shows through while the edit has the focus.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1;"
                                       " border-radius: 3px; padding: 0 6px; }")
                            .arg(FieldKit::BorderSkyBlue.name()));
    return edit;
}

QPushButton* AccessWidgets::addButton(QWidget* parent, const QString& name, const QString& text,
                                      const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QLabel* AccessWidgets::addMemoryLabel(QWidget* parent) {
    auto* memory = new QLabel(parent);
    memory->setObjectName(QStringLiteral("lblMemory"));
    memory->hide();
    return memory;
}
