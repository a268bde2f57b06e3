/*
 * Paints a line-style choice from back to front: a plate for the checked or hovered state, then a
 * horizontal sample line. The checked plate takes precedence over the hover one, and with neither
 * state just the line is drawn.
 */
#include "PPushButton_9.h"

#include "CommonUITool.h"
#include "NestedKit.h"

#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

void PPushButton_9::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int thick = CommonUITool::GetNewSize(2);

    QPainterPath plate = CommonUITool::getRoundRectPath0(QRectF(0, 0, width(), height()), CommonUITool::GetNewSize(10));
    plate.setFillRule(Qt::WindingFill);
    if (isChecked()) {
        painter.setPen(KitStyle::strokePen(NestedLook::AccentBlue, thick));
        painter.setBrush(Qt::white);
        painter.drawPath(plate);
    } else if (!m_pointerOutside) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(NestedLook::HoverGrey);
        painter.drawPath(plate);
    }

    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    QPen sample = KitStyle::strokePen(NestedLook::DotGrey, thick);
    // The table is indexed by m_shape directly, so its order has to follow the shape values; a
    // shape outside the range keeps the pen style strokePen() gave.
    if (m_shape >= SolidLine && m_shape <= DashedLine)
        sample.setStyle(styles[m_shape]);
    painter.setPen(sample);
    painter.drawLine(CommonUITool::GetNewSize(8), CommonUITool::GetNewSize(18), CommonUITool::GetNewSize(46),
                     CommonUITool::GetNewSize(18));
}
