/*
 * Builds the labels and buttons of a screen as heap children of the given parent, which deletes
 * them; placing them is left to the caller.
 */
#include "kit/listpictures.h"

#include "kit/look.h"
#include "kit/toolwindow.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

QLabel* AddCaption(QWidget* parent, const QString& objectName, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(Look::VerdanaPixels(12, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel* AddPicture(QWidget* parent, const QString& objectName, const QString& resource, const QSize& size) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(size);
    // With no widget given, SvgPixmap draws for the application's pixel ratio, the highest of the
    // connected screens.
    label->setPixmap(SvgPixmap(resource, size, nullptr));
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Qt turns this on by itself only for buttons whose parent is a QDialog.
    button->setAutoDefault(true);
    button->setMinimumSize(110, 32);
    button->setFont(Look::VerdanaPixels(12, true));
    return button;
}

void PaintScreenGradient(QWidget* window) {
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, Look::SteelGradient());
    window->setPalette(palette);
    // A top-level window paints its Window brush by itself; a child widget does so only with this
    // set.
    window->setAutoFillBackground(true);
}
