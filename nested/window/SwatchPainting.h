#pragma once

#include <QColor>
#include <QSize>

class QPainter;
class QWidget;

namespace NestedLook {

// A colour swatch button's look: the checked outline or the hover plate, then
// the swatch of the given size and corner radius centred in the button. White
// is set off with a light border; a fully transparent colour is drawn white
// with a red slash; an invalid colour draws no swatch.
void paintSwatch(QPainter &painter, QWidget const &button, bool checked, bool hovered, QColor const &color,
                 QSize const &swatchSize, int swatchRadius);

} // namespace NestedLook
