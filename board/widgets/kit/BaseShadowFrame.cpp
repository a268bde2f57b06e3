/*
 * Paints a rounded body in the background colour, then strokes the same path with a nearly
 * transparent grey. The setters store values without requesting a repaint, so a change on a
 * visible frame shows at the next paint.
 */
#include "widgets/kit/BaseShadowFrame.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

BaseShadowFrame::BaseShadowFrame(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void BaseShadowFrame::setRadius(int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    m_radiusTopLeft = topLeft;
    m_radiusBottomLeft = bottomLeft;
    m_radiusTopRight = topRight;
    m_radiusBottomRight = bottomRight;
}

void BaseShadowFrame::setRadius(int radius)
{
    setRadius(radius, radius, radius, radius);
}

void BaseShadowFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_borderWidth = 1;

    QPainterPath body;
    // The one pixel inset leaves room for the outline's antialiased edge.
    KitHost::appendRoundedRect(body, m_radiusTopLeft, m_radiusBottomLeft, m_radiusTopRight, m_radiusBottomRight, 1, 1,
                               width() - 1, height() - 1);
    painter.fillPath(body, m_backgroundColor);
    painter.strokePath(body, KitStyle::roundPen(QColor(160, 160, 160, 15), 1));
}
