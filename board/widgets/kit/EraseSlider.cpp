/*
 * Implements a drag-to-confirm track in which the child label serves as both the handle and the
 * record of how far the drag has gone. The slider filters its own mouse events: a left press on
 * the label arms the drag, moves shift the label, and the left release tests its position before
 * sending it home. paintEvent() reads the same label geometry to size the trail. The rest position
 * is computed from the slider's current height, so give the slider its height before setting the
 * handle size or margins.
 */
#include "widgets/kit/EraseSlider.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

EraseSlider::EraseSlider(QWidget *parent)
    : QWidget(parent)
{
    initWidget();
    installEventFilter(this);
}

void EraseSlider::initWidget()
{
    m_handle = new QLabel(this);
    m_handle->setScaledContents(true);
    m_handle->installEventFilter(this);
}

void EraseSlider::mSetText(QString const &text)
{
    m_text = text;
    update();
}

void EraseSlider::mSetHandleIcon(QPixmap const &pixmap)
{
    m_handle->setPixmap(pixmap);
}

void EraseSlider::mSetHandleSize(QSize const &size)
{
    m_handle->setFixedSize(size);
    putHandleAtRest();
}

void EraseSlider::mSetMargin(int left, int right)
{
    m_leftMargin = left;
    m_rightMargin = right;
    // Setting the same size again serves to run putHandleAtRest(), which moves the handle to the
    // new left margin.
    mSetHandleSize(m_handle->size());
}

// The largest x the handle may take: width 300, handle 40 and right margin 5 give 255.
int EraseSlider::travelEnd() const
{
    return width() - m_handle->width() - m_rightMargin;
}

void EraseSlider::putHandleAtRest()
{
    m_handle->move(m_leftMargin, (height() - m_handle->height()) / 2);
}

bool EraseSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        // The handle takes no mouse presses: they reach the slider itself.
        if (event->type() == QEvent::Enter)
            setCursor(Qt::PointingHandCursor);
        else if (event->type() == QEvent::Leave)
            setCursor(Qt::ArrowCursor);
    } else if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_pressPos = mouse->localPos().toPoint();
            if (mouse->button() == Qt::LeftButton && m_handle->geometry().contains(m_pressPos))
                m_pressed = true;
            break;
        }
        case QEvent::MouseMove:
            if (m_pressed) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                // The handle starts each drag at the left margin, so the pointer's offset is added
                // to that. With margin 4, a press at x 20 and a move to 70 give 54, and the
                // pointer stays over the same spot of the handle.
                const int x = mouse->localPos().toPoint().x() - m_pressPos.x() + m_leftMargin;
                // Overshooting is clamped to exactly travelEnd(), which is what lets the release
                // test for equality.
                m_handle->move(x < m_leftMargin ? m_leftMargin : qMin(x, travelEnd()), m_handle->y());
                update();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_pressed && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // The drag ends before the signal goes out, so a slot that runs its own event loop
                // does not find it still active.
                m_pressed = false;
                if (m_handle->x() == travelEnd())
                    emit clearSignal();
                putHandleAtRest();
                update();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EraseSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();

    painter.setPen(KitStyle::strokePen(KitStyle::swatchFrame(), KitHost::size(1)));
    painter.setBrush(KitStyle::hoverGrey());
    painter.drawRoundedRect(QRectF(0, 0, w, h), m_radius, m_radius, Qt::AbsoluteSize);

    if (!m_text.isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(KitStyle::dotGrey());
        painter.drawText(QRect(m_leftMargin, 0, w - m_leftMargin - m_rightMargin - KitHost::size(16), h),
                         Qt::AlignRight | Qt::AlignVCenter, m_text);
    }

    const QRect handle = m_handle->geometry();
    // The trail reaches the handle's right edge: handle x 54, margin 4 and handle width 40 give 90
    // pixels. The label is a child widget, so it is painted on top.
    painter.fillRect(QRect(m_leftMargin, handle.y(), handle.x() - m_leftMargin + handle.width(), handle.height()),
                     m_trailColor);
}
