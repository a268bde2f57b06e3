/*
 * Paints a checkable tile of fixed size, with a picture above its label on a rounded plate. Enter
 * and leave events record the pointer state and request a repaint; paintEvent picks the plate's
 * colour from that and from the checked state, which takes precedence.
 */
#include "widgets/kit/DB_CustomPushButton_16.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DB_CustomPushButton_16::DB_CustomPushButton_16(QPixmap const &pixmap, QString const &text, QWidget *parent)
    : QPushButton(parent)
    , m_pixmap(pixmap)
    , m_text(text)
{
    // paintEvent lays out the picture and label on this same 60 by 70 grid, so the numbers have to
    // change together.
    setFixedSize(KitHost::size(60, 70));
    setCheckable(true);
}

void DB_CustomPushButton_16::mousePressEvent(QMouseEvent *event)
{
    update();
    // A left press checks the tile at once, so the blue plate can show before the release
    // completes the click.
    if (event->button() == Qt::LeftButton)
        setChecked(true);
    QPushButton::mousePressEvent(event);
}

void DB_CustomPushButton_16::enterEvent(QEvent *event)
{
    m_state = PointerInside;
    update();
    QPushButton::enterEvent(event);
}

void DB_CustomPushButton_16::leaveEvent(QEvent *event)
{
    m_state = PointerLeft;
    update();
    QPushButton::leaveEvent(event);
}

void DB_CustomPushButton_16::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    if (isChecked())
        painter.setBrush(KitStyle::accentBlue());
    else if (m_state == PointerInside)
        painter.setBrush(KitStyle::hoverGrey());
    else
        painter.setBrush(Qt::NoBrush);
    QPainterPath plate;
    KitHost::appendRoundedRect(plate, KitHost::size(10), rect());
    painter.drawPath(plate);

    // Any picture is scaled to a 40 unit square; the 10 units on either side centre it in the 60
    // unit width.
    if (!m_pixmap.isNull())
        painter.drawPixmap(QRect(KitHost::size(10), KitHost::size(3), KitHost::size(40), KitHost::size(40)), m_pixmap);
    painter.setPen(KitStyle::labelGrey());
    painter.setFont(KitHost::font(12));
    painter.drawText(QRect(QPoint(0, KitHost::size(50)), QPoint(KitHost::size(60), KitHost::size(65))), Qt::AlignCenter,
                     m_text);
}
