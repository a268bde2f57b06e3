/*
 * Places a translucent pop-up beside its anchor widget and paints its body and shadow by hand. An
 * owner first writes the anchor and placement, then calls showPopup, which computes a global
 * target, converts it for move() and shows the widget. Painting takes the body and each shadow
 * line from insetPath, so the radius shapes them all alike.
 */
#include "widgets/kit/BasePopupWidget.h"

#include "widgets/kit/KitHost.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

BasePopupWidget::BasePopupWidget(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(3, 3, 3, 3);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void BasePopupWidget::setBackgroundColor(QColor const &color)
{
    m_backgroundColor = color;
    update();
}

void BasePopupWidget::setBroderRadius(int radius)
{
    if (radius <= 0)
        return;
    m_radius = radius;
    const int margin = radius / 2;
    setContentsMargins(margin, margin, margin, margin);
}

void BasePopupWidget::setOffsetPos(int dx, int dy)
{
    m_offsetX = dx;
    m_offsetY = dy;
}

void BasePopupWidget::showPopup()
{
    // The anchor is a QPointer, so it reads null once that widget has been destroyed.
    if (!m_anchor)
        return;

    // Positions are worked out in global coordinates and then taken into the
    // pop-up's parent, so the pop-up sits at its anchor wherever the board
    // window lies on the desktop.
    const QWidget *anchorParent = m_anchor->parentWidget();
    const QRect anchorRect = m_anchor->geometry();
    auto toGlobal = [anchorParent](QPoint const &p) { return anchorParent ? anchorParent->mapToGlobal(p) : p; };
    const int dx = m_offsetX;
    const int dy = m_offsetY;
    QPoint target;
    switch (m_placement) {
    case BelowRight:
        // QRect's right() and bottom() name the last pixel inside, so an anchor 40 wide at x 100
        // gives 139.
        target = toGlobal(QPoint(anchorRect.right(), anchorRect.bottom())) + QPoint(dx, dy);
        break;
    case BelowLeft:
        target = toGlobal(QPoint(anchorRect.left(), anchorRect.bottom())) + QPoint(dx, dy);
        break;
    case AboveCentred: {
        const QPoint a = m_anchor->mapToGlobal(QPoint(m_anchor->width() / 2, 0));
        // Uses the pop-up's current width and height, so it needs its final size before this call.
        target = QPoint(int(a.x() - width() / 2.0) + dx, a.y() - height() + dy);
        qDebug() << "popup pos" << target;
        break;
    }
    case AboveLeftAligned: {
        const QPoint a = m_anchor->mapToGlobal(QPoint(0, 0));
        target = QPoint(a.x() + dx, a.y() - height() + dy);
        qDebug() << "popup pos left top " << target;
        break;
    }
    default:
        show();
        return;
    }
    // move() takes desktop coordinates for a window but parent coordinates for a child, hence the
    // conversion.
    move(isWindow() || !parentWidget() ? target : parentWidget()->mapFromGlobal(target));
    show();
}

QPainterPath BasePopupWidget::insetPath(int inset) const
{
    QPainterPath path;
    if (m_radius > 0)
        KitHost::appendRoundedRect(path, m_radius, inset, inset, width() - inset, height() - inset);
    else
        path.addRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
    return path;
}

void BasePopupWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(insetPath(3), m_backgroundColor);

    painter.setBrush(Qt::NoBrush);
    for (int inset = 3; inset >= 1; --inset) {
        QColor shade(160, 160, 164);
        // Alpha falls outwards: 70 at inset 3, then 46 and 23 at insets 2 and 1.
        shade.setAlpha(int(70 - 23.333334 * (3 - inset)));
        painter.setPen(QPen(shade, 1));
        painter.drawPath(insetPath(inset));
    }
}
