#pragma once
// The small look the list screens and the board share: decorative pictures of ours (SVG), Verdana
// captions and text buttons, and the window gradient.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QSize;
class QWidget;

// A decorative picture (an SVG resource, ":/lists/lente.svg") drawn sharp at the label's size, with
// no accessible name of its own.
QLabel* AddPicture(QWidget* parent, const QString& objectName, const QString& resource, const QSize& size);
// A caption of the list screens in Verdana 12 bold, in the given colour.
QLabel* AddCaption(QWidget* parent, const QString& objectName, const QString& text, const QColor& colour);
// A text button of the list screens; Enter on it presses it, like a click.
QPushButton* AddButton(QWidget* parent, const QString& objectName, const QString& caption);
// Paints the window in the steel-blue to white vertical gradient of the program's screens.
void PaintScreenGradient(QWidget* window);
