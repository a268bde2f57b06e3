/*
 * Paints the page number, frame, thumbnail and delete cross by hand; the cross is a painted area,
 * not a child widget. paintEvent() records that area in m_deleteRect, and the event filter tests
 * the pointer against it, so the hit area follows the last paint. The scaled thumbnail is cached
 * between paints, and a new picture empties the cache.
 */
#include "widgets/kit/PushButton_6.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitPictures.h"
#include "widgets/kit/KitStyle.h"

#include <QMouseEvent>
#include <QPainter>

PushButton_6::PushButton_6(QPixmap const &thumbnail, int pageNumber, QWidget *parent)
    : PushButton_6(thumbnail, pageNumber, KitPictures::pageDelete(), parent)
{
}

PushButton_6::PushButton_6(QPixmap const &thumbnail, int pageNumber, QString const &crossPicture, QWidget *parent)
    : QPushButton(parent)
    , m_thumbnail(thumbnail)
    , m_pageNumber(pageNumber)
    , m_cross(KitStyle::loadPicture(crossPicture))
{
    installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over the cross.
    setMouseTracking(true);
}

void PushButton_6::mSetPixmap(QPixmap const &thumbnail)
{
    m_thumbnail = thumbnail;
    // paintEvent() compares sizes only, so a new picture would keep showing the old scaled copy
    // unless it is dropped here.
    m_shownThumbnail = QPixmap();
    update();
}

void PushButton_6::mSetIndex(int pageNumber)
{
    m_pageNumber = pageNumber;
    update();
}

bool PushButton_6::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        setCursor(m_deleteRect.contains(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A null rectangle contains no point, so an unchecked page lets every release through as a
        // normal click.
        if (mouse->button() == Qt::LeftButton && m_deleteRect.contains(mouse->localPos().toPoint())) {
            emit deleteItem();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void PushButton_6::paintEvent(QPaintEvent *)
{
    static const QColor numberColor(Qt::black);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    const int m3 = KitHost::size(3);
    const int m5 = KitHost::size(5);
    const int m30 = KitHost::size(30);

    painter.setPen(isChecked() ? KitStyle::strokePen(KitStyle::accentBlue(), m3)
                               : KitStyle::strokePen(QColor(210, 210, 210), KitHost::size(2)));
    painter.setBrush(Qt::NoBrush);
    // Half the pen width is added so the stroke stays inside the button. With lengths 3, 5 and 30
    // unscaled and width 200, the checked frame's line runs from x 31.5 to 195.5, its stroke from
    // 30 to 197.
    painter.drawRoundedRect(QRectF(m30 + m3 / 2.0, m3 / 2.0, w - 2 * m3 - m30, h - m3), m5, m5, Qt::AbsoluteSize);

    // In the same example the picture is 157 wide, from x 35 to 192, leaving 2 pixels to the
    // checked frame's stroke on both sides.
    const QSize thumbSize(w - 2 * m5 - m3 - m30, h - 2 * m5);
    if (!m_thumbnail.isNull() && !thumbSize.isEmpty()) {
        if (m_shownThumbnail.size() != thumbSize)
            m_shownThumbnail = m_thumbnail.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(m30 + m5, m5, m_shownThumbnail);
    }

    painter.setFont(KitHost::font(12));
    painter.setPen(numberColor);
    painter.drawText(QRect(m5, 0, m30, h - m5), Qt::AlignHCenter | Qt::AlignTop, QString::number(m_pageNumber));

    if (!isChecked()) {
        m_deleteRect = QRect();
        return;
    }
    const int crossSize = KitHost::size(20);
    // At width 200 the cross spans x 174 to 194, ending at the inner edge of the checked frame's
    // stroke.
    m_deleteRect = QRect(int(w - 2.0 * m3 - crossSize), KitHost::size(2), crossSize, crossSize);
    painter.setPen(QPen(QColor(QStringLiteral("#c3c3c3")), 1));
    painter.drawRect(m_deleteRect);
    painter.fillRect(m_deleteRect, QColor(QStringLiteral("#FFFFFF")));
    if (!m_cross.isNull())
        painter.drawPixmap(m_deleteRect, m_cross);
}
