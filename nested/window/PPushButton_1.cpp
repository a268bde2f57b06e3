/*
 * Paints a colour swatch through the shared swatch painter with a corner radius of 12 design
 * pixels, then stretches the picture, if set, across the button.
 */
#include "PPushButton_1.h"

#include "CommonUITool.h"
#include "SwatchPainting.h"

#include <QPainter>

void PPushButton_1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    NestedLook::paintSwatch(painter, *this, isChecked(), m_hovered, m_iconColor, m_iconSize,
                            CommonUITool::GetNewSize(12));
    if (!m_pixmap.isNull())
        painter.drawPixmap(rect(), m_pixmap);
}
