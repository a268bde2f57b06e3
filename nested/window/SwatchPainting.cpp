/*
 * Draws a swatch button in layers: the state plate, the colour swatch centred on it and, for a
 * fully transparent colour, a red slash. An invalid colour stops after the plate. One pen variable
 * runs through the steps, so an earlier choice can carry over into a later one.
 */
#include "SwatchPainting.h"

#include "CommonUITool.h"
#include "NestedKit.h"

#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QWidget>

namespace NestedLook {

void paintSwatch(QPainter &painter, QWidget const &button, bool checked, bool hovered, QColor const &color,
                 QSize const &swatchSize, int swatchRadius)
{
    const int w = button.width();
    const int h = button.height();
    const int thick = CommonUITool::GetNewSize(2);
    const QPainterPath highlight = CommonUITool::getRoundRectPath0(QRectF(0, 0, w, h), CommonUITool::GetNewSize(12));
    QPen pen;
    if (checked) {
        pen = KitStyle::strokePen(AccentBlue, thick);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(highlight);
    } else if (hovered) {
        pen = QPen(HoverGrey, 1);
        painter.setPen(pen);
        painter.setBrush(HoverGrey);
        painter.drawPath(highlight);
    }
    if (!color.isValid())
        return;

    // The panels' transparent swatch is white at alpha 0: any fully
    // transparent colour is the "no colour" swatch.
    const bool noColor = KitStyle::isNoColor(color);
    // Opaque white is the case tested here, since QColor's comparison includes alpha. A fully
    // transparent colour sets no pen of its own and keeps the blue, grey or default one from
    // above.
    if (color == QColor(Qt::white))
        pen = KitStyle::strokePen(WhiteSwatchBorder, thick);
    else if (!noColor)
        pen = QPen(color, 1);
    painter.setPen(pen);
    painter.setBrush(noColor ? QColor(Qt::white) : color);
    const int sw = swatchSize.width();
    const int sh = swatchSize.height();
    const QPainterPath swatch =
        CommonUITool::getRoundRectPath0(QRectF((w - sw) * 0.5, (h - sh) * 0.5, sw, sh), swatchRadius);
    painter.drawPath(swatch);
    if (!noColor)
        return;
    const QRectF box = swatch.boundingRect();
    painter.setPen(KitStyle::strokePen(Qt::red, thick));
    // Runs from top right to bottom left, pulled in by the pen width at both ends.
    painter.drawLine(QPointF(box.right() - thick, box.top() + thick),
                     QPointF(box.left() + thick, box.bottom() - thick));
}

} // namespace NestedLook
