/*
 * Paints a grey dot with a ring around it: a blue outline when checked, otherwise a grey disc
 * under the pointer. The event filter keeps the hover flag and requests the repaint.
 */
#include "widgets/kit/PushButton_Circle.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>

PushButton_Circle::PushButton_Circle(QWidget *parent)
    : PushButton_Basic(parent)
    , m_ringWidth(KitHost::size(2))
{
}

bool PushButton_Circle::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hovered);
    return PushButton_Basic::eventFilter(watched, event);
}

void PushButton_Circle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint c = rect().center();
    const int dw = m_dotSize.width();
    const int dh = m_dotSize.height();
    const int k = m_ringWidth;
    // The ring's radius is the dot's plus two ring widths. A 16-pixel dot with ring width 2 gives
    // 12, so the stroke's inner edge at 11 leaves a 3-pixel gap.
    const int a = int(dw / 2.0 + 2 * k);
    const int b = int(dh / 2.0 + 2 * k);
    const QRect ring(c.x() - a, c.y() - b, 2 * a, 2 * b);

    if (isChecked()) {
        painter.setPen(KitStyle::strokePen(KitStyle::accentBlue(), k));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
    } else if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverGrey());
        painter.drawEllipse(ring);
    }

    // An empty dot size leaves only the ring or hover disc.
    if (dw > 0 && dh > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::dotGrey());
        painter.drawEllipse(QRectF(c.x() - dw / 2.0, c.y() - dh / 2.0, dw, dh));
    }
}
