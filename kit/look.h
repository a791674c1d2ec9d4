#pragma once
// The program's look in one place: its colours, the steel-blue to white gradient of its windows
// and the Verdana its editors write in. Every screen takes them from here.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QString>

namespace Look {
inline const QColor SteelBlue{0x46, 0x82, 0xB4};
// Texts on white, the status bar and the focus frame of picture buttons.
inline const QColor Navy{0x1F, 0x3A, 0x5F};
// The labels of fields a card cannot be stored without, where a screen marks them.
inline const QColor Brown{0xA5, 0x2A, 0x2A};
inline const QColor SkyBlue{0x87, 0xCE, 0xEB};
// The hint lines under the lists and the help window's title.
inline const QColor Crimson{0xDC, 0x14, 0x3C};
// The count lines of the lists.
inline const QColor DarkCyan{0x00, 0x8B, 0x8B};

// Steel blue at one edge fading to white at the other, over whatever it fills (object mode).
enum class SteelAt { Top, Bottom };
QLinearGradient SteelGradient(SteelAt steel = SteelAt::Top);

// Verdana at a point size, bold unless asked otherwise; and at a pixel size, for the screens laid
// out in pixels.
QFont Verdana(int points, bool bold = true);
QFont VerdanaPixels(int pixels, bool bold = true);

// "color: #RRGGBB;" for a style sheet.
QString TextColourRule(const QColor& colour);
} // namespace Look
