#pragma once
// Pieces the login and change-password screens share: the fixed window, the picture at the top,
// and a masked password edit over its yellow focus rectangle.

#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace AccessWidgets {
// A top-level window of fixed client size with a title and no title-bar buttons, centred.
void makeFixedWindow(QWidget& window, QSize clientSize, const QString& caption);
// A decorative picture drawn from one of our SVG files at the label's exact size.
QLabel* addPicture(QWidget* parent, const QString& name, const QString& resource, const QRect& geometry);
// A masked edit in bold Verdana 14 px. Behind it a yellow rectangle, named highlightName, shows
// through the edit while the edit has the focus.
QLineEdit* addPasswordEdit(QWidget* parent, const QString& name, const QString& highlightName,
                           const QRect& geometry);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// A hidden scratch label.
QLabel* addMemoryLabel(QWidget* parent);
} // namespace AccessWidgets
