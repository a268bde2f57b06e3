/*
 * Paints a pen-width choice in two layers: first a ring while checked, or else a filled disc while
 * hovered, then the grey dot on top. Checked wins over hovered, and an empty dot size leaves just
 * the first layer.
 */
#include "PPushButton_3.h"

#include "CommonUITool.h"
#include "NestedKit.h"

#include "widgets/kit/KitStyle.h"

#include <QPainter>

namespace {
// The circle that leaves k pixels to the button's edges, on integer centres.
QRect ringRect(int w, int h, int k)
{
    // A 50 by 50 button with k = 3 gives corner 24 - 22 = 2 and diameter 44, so the circle is
    // centred on 24.
    return QRect((w - 1) / 2 - (w / 2 - k), (h - 1) / 2 - (h / 2 - k), 2 * (w / 2 - k), 2 * (h / 2 - k));
}
} // namespace

void PPushButton_3::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int thick = CommonUITool::GetNewSize(2);
    if (isChecked()) {
        painter.setPen(KitStyle::strokePen(NestedLook::AccentBlue, thick));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ringRect(w, h, CommonUITool::GetNewSize(3)));
    } else if (m_hovered) {
        painter.setPen(KitStyle::strokePen(NestedLook::HoverGrey, thick));
        painter.setBrush(NestedLook::HoverGrey);
        painter.drawEllipse(ringRect(w, h, thick));
    }
    const int dw = m_dotSize.width();
    const int dh = m_dotSize.height();
    const QRect dot((w - 1) / 2 - dw / 2, (h - 1) / 2 - dh / 2, 2 * (dw / 2), 2 * (dh / 2));
    if (dot.isEmpty())
        return;
    painter.setPen(QPen(NestedLook::DotGrey, 1));
    painter.setBrush(NestedLook::DotGrey);
    painter.drawEllipse(dot);
}
