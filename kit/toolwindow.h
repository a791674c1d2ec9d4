#pragma once
// Small pieces of look shared by the program's fixed windows: the steel-blue to white gradient,
// placement on the screen or over the opener, and our SVG pictures drawn at a given size.

#include "kit/look.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// Fills the whole widget with the steel-blue to white gradient, the steel blue at the top unless
// asked otherwise (from paintEvent).
void PaintSteelGradient(QWidget& widget, Look::SteelAt steel = Look::SteelAt::Top);

// Places a top-level window in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);
// Places a top-level window over the middle of its opener, or of the screen without one.
void CentreOnOpener(QWidget& window, const QWidget* opener);

// An SVG picture of the program drawn at exactly that size (a null image if it cannot be read).
QImage SvgImage(const QString& resource, QSize size);
// The same for the screen a widget is on, sharp on high-density screens.
QPixmap SvgPixmap(const QString& resource, QSize size, const QWidget* onScreenOf);
