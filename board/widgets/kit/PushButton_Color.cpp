/*
 * Paints a checkable swatch in layers, from back to front: a ring or hover plate, the coloured
 * rounded square, then the picture. The event filter passes events to followHover along with the
 * hover flag, and paintEvent reads that flag with the stored colour, size and picture.
 */
#include "widgets/kit/PushButton_Color.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

PushButton_Color::PushButton_Color(QWidget *parent)
    : PushButton_Basic(parent)
{
    setCheckable(true);
}

void PushButton_Color::setPixmap(QPixmap const &pixmap)
{
    m_pixmap = pixmap;
    update();
}

bool PushButton_Color::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hovered);
    return PushButton_Basic::eventFilter(watched, event);
}

void PushButton_Color::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();

    // The checked ring wins over the hover plate. Its path lies 1 pixel inside the widget, so the
    // 2 pixel stroke covers 0 to 2 and is not cut off.
    if (isChecked()) {
        QPainterPath ring;
        KitHost::appendRoundedRect(ring, KitHost::size(10), 1, 1, w - 2, h - 2);
        painter.strokePath(ring, KitStyle::strokePen(KitStyle::accentBlue(), 2.0));
    } else if (m_hovered) {
        QPainterPath plate;
        KitHost::appendRoundedRect(plate, KitHost::size(10), rect());
        painter.setPen(KitStyle::hoverGrey());
        painter.setBrush(KitStyle::hoverGrey());
        painter.drawPath(plate);
    }

    const int iw = m_iconSize.width();
    const int ih = m_iconSize.height();
    // Centred and rounded down: a width of 41 with a 24 pixel icon gives 8.5, so the swatch starts
    // at 8.
    const QRect swatch(int((w - iw) / 2.0), int((h - ih) / 2.0), iw, ih);

    // An invalid colour, the default, paints no square, which leaves the picture alone.
    if (m_iconColor.isValid()) {
        const bool noColor = KitStyle::isNoColor(m_iconColor);
        const bool framed = noColor || m_iconColor == QColor(Qt::white);
        painter.setPen(framed ? KitStyle::swatchFrame() : m_iconColor);
        painter.setBrush(noColor ? QColor(Qt::white) : m_iconColor);
        QPainterPath path;
        KitHost::appendRoundedRect(path, KitHost::size(5), swatch);
        painter.drawPath(path);
        if (noColor) {
            // One length serves as both pen width and inset, so the slash stays within the swatch.
            const int k = KitHost::size(2);
            const QRectF box = path.boundingRect();
            painter.setPen(KitStyle::strokePen(Qt::red, k));
            painter.drawLine(QPointF(box.right() - k, box.top() + k), QPointF(box.left() + k, box.bottom() - k));
        }
    }

    if (!m_pixmap.isNull())
        painter.drawPixmap(swatch, m_pixmap);
}
