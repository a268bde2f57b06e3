/*
 * Draws a line sample over a plate chosen by state: checked wins over hover, and with neither
 * there is no plate. The enter and leave handlers only store a flag that paintEvent() reads, and
 * m_shape picks the pen style of the line.
 */
#include "widgets/kit/PushButton_9.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>
#include <QPainterPath>

PushButton_9::PushButton_9(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PushButton_9::mSetRoundSize(QSize size)
{
    setFixedSize(size);
}

// The hover look shows at the next repaint; entering and leaving request none.
void PushButton_9::enterEvent(QEvent *event)
{
    m_pointerOutside = false;
    QPushButton::enterEvent(event);
}

void PushButton_9::leaveEvent(QEvent *event)
{
    m_pointerOutside = true;
    QPushButton::leaveEvent(event);
}

void PushButton_9::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int k = KitHost::size(2);

    QPainterPath plate;
    // The inset leaves room for the outline, which is centred on the path. With width 54 and k 2
    // the plate spans 2 to 51, because QRect::right() is the last pixel inside.
    KitHost::appendRoundedRect(plate, KitHost::size(10), QRect(k, k, width() - 2 * k, height() - 2 * k));
    if (isChecked()) {
        painter.setPen(KitStyle::strokePen(KitStyle::accentBlue(), k));
        painter.setBrush(Qt::white);
        painter.drawPath(plate);
    } else if (!m_pointerOutside) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverGrey());
        painter.drawPath(plate);
    }

    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    // msetShape() takes any int, so this check keeps the index within the three styles.
    if (m_shape >= SolidLine && m_shape <= DashedLine) {
        QPen sample = KitStyle::strokePen(KitStyle::dotGrey(), KitHost::size(2));
        sample.setStyle(styles[m_shape]);
        painter.setPen(sample);
    }
    painter.drawLine(KitHost::size(8), KitHost::size(18), KitHost::size(46), KitHost::size(18));
}
