/*
 * Paints a colour swatch over a rounded highlight for the checked or hovered state. eventFilter
 * passes m_hover to followHover; paintEvent draws the highlight, then the swatch, then the slash
 * for no colour, each on top of the last.
 */
#include "widgets/kit/DB_CustomPushButton_13.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

DB_CustomPushButton_13::DB_CustomPushButton_13(QWidget *parent)
    : DB_CustomPushButton(parent)
{
}

bool DB_CustomPushButton_13::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hover);
    return DB_CustomPushButton::eventFilter(watched, event);
}

void DB_CustomPushButton_13::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int pw = KitHost::size(2);

    QPainterPath highlight;
    KitHost::appendRoundedRect(highlight, KitHost::size(10), pw - 1, pw - 1, w - pw, h - pw);
    if (isChecked())
        painter.strokePath(highlight, KitStyle::strokePen(KitStyle::accentBlue(), pw));
    else if (m_hover)
        painter.fillPath(highlight, KitStyle::hoverGrey());

    // Without a valid colour the highlight alone is painted.
    if (!m_color.isValid())
        return;

    const bool noColor = KitStyle::isNoColor(m_color);
    // Both cases fill white, so they take the frame colour instead of an outline matching the
    // fill.
    if (noColor || m_color == QColor(Qt::white))
        painter.setPen(KitStyle::strokePen(KitStyle::swatchFrame(), pw));
    else
        painter.setPen(QPen(m_color));
    painter.setBrush(noColor ? QColor(Qt::white) : m_color);

    const int cw = m_colorSize.width();
    const int ch = m_colorSize.height();
    QPainterPath swatch;
    KitHost::appendRoundedRect(swatch, KitHost::size(8), QRectF((w - cw) * 0.5, (h - ch) * 0.5, cw, ch));
    painter.drawPath(swatch);

    if (noColor) {
        const QRectF box = swatch.boundingRect();
        painter.setPen(KitStyle::strokePen(Qt::red, pw));
        // The ends are pulled in by the pen width: a box from 8 to 32 with a 2 pixel pen gives
        // (30, 10) to (10, 30).
        painter.drawLine(QPointF(box.right() - pw, box.top() + pw), QPointF(box.left() + pw, box.bottom() - pw));
    }
}
