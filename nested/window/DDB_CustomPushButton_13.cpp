/*
 * Hands the button's checked, hover and colour state to the shared swatch painter, with
 * antialiasing switched on.
 */
#include "DDB_CustomPushButton_13.h"

#include "CommonUITool.h"
#include "SwatchPainting.h"

#include <QPainter>

void DDB_CustomPushButton_13::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    NestedLook::paintSwatch(painter, *this, isChecked(), m_hover, m_color, m_colorSize, CommonUITool::GetNewSize(5));
}
