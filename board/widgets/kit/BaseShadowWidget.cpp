/*
 * Paints a card as nested rounded outlines, working from the body's edge outwards. Each pass
 * insets the path one pixel less and asks ringAlpha for its strength; the first pass also fills
 * the body.
 */
#include "widgets/kit/BaseShadowWidget.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

BaseShadowWidget::BaseShadowWidget(QWidget *parent)
    : QWidget(parent)
{
}

void BaseShadowWidget::setRadius(int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    m_radiusTopLeft = topLeft;
    m_radiusBottomLeft = bottomLeft;
    m_radiusTopRight = topRight;
    m_radiusBottomRight = bottomRight;
}

int BaseShadowWidget::ringAlpha(int ring) const
{
    // A border width of 7 gives 70, 60, 50 and so on down to 10.
    if (m_fade == ShadowFade::FromSeventy)
        return int(70.0f - float(ring) * (70.0f / float(m_borderWidth)));
    // The cap matters from width 26, where ring 0 would otherwise reach 260.
    return qMin(255, 10 * m_borderWidth - 10 * ring);
}

void BaseShadowWidget::paintEvent(QPaintEvent *)
{
    const int border = m_borderWidth;
    // Without a border not even the body is painted.
    if (border <= 0)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < border; ++ring) {
        const int inset = border - ring;
        QPainterPath path;
        KitHost::appendRoundedRect(path, m_radiusTopLeft, m_radiusBottomLeft, m_radiusTopRight, m_radiusBottomRight,
                                   inset, inset, width() - inset, height() - inset);
        if (ring == 0 && m_backgroundColor.isValid())
            painter.fillPath(path, m_backgroundColor);
        painter.strokePath(path, KitStyle::roundPen(QColor(135, 135, 135, ringAlpha(ring)), 1));
    }
}
