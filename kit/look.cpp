/*
 * Builds the gradient, the fonts and the colour rule afresh on each call.
 */
#include "kit/look.h"

namespace Look {

QLinearGradient SteelGradient(SteelAt steel) {
    QLinearGradient gradient(0, 0, 0, 1);
    // Object mode reads the line (0, 0) to (0, 1) as fractions of the filled shape, whatever its
    // size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(steel == SteelAt::Top ? 0 : 1, SteelBlue);
    gradient.setColorAt(steel == SteelAt::Top ? 1 : 0, Qt::white);
    return gradient;
}

QFont Verdana(int points, bool bold) {
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

QFont VerdanaPixels(int pixels, bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString TextColourRule(const QColor& colour) {
    // name() leaves out alpha: SteelBlue gives "color: #4682B4;".
    return QStringLiteral("color: %1;").arg(colour.name().toUpper());
}

} // namespace Look
