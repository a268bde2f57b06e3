// The curtain's hit test and its pointer handling: pulling a corner back,
// never below the minimum size, and moving the curtain within the desktop.
#include "widgets/overlays/Myveil.h"

#include "widgets/overlays/OverlayLooks.h"

#include <QFrame>
#include <QMouseEvent>

#include <algorithm>

using namespace OverlayLooks::Curtain;

// Tests circles, not squares, around the rectangles as placeCorners() last left them. With a reach
// of 12, an offset of (8, 8) hits (128 <= 144) and (9, 9) misses (162).
int Myveil::getMousePos(QPoint const &p)
{
    const int reach = cornerSize / 2;
    const QRect corners[] = {cornerTopLeft, cornerTopRight, cornerBottomLeft, cornerBottomRight};
    dragMode = MoveVeil;
    for (int i = 0; i < 4; ++i) {
        const QPoint d = p - corners[i].center();
        if (d.x() * d.x() + d.y() * d.y() <= reach * reach) {
            // The array must keep the order of DragMode: index 2 gives 3, BottomLeftCorner.
            dragMode = TopLeftCorner + i;
            break;
        }
    }
    return dragMode;
}

// The size may have changed since the last paint, so the corners are placed before the hit test.
// Other buttons start no drag.
void Myveil::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        placeCorners();
        getMousePos(event->pos());
        pressPos = event->pos();
        pressed = true;
        pressGeometry = geometry();
    }
    update();
}

void Myveil::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    // Screen coordinates stay put while the curtain moves under the pointer; positions relative to
    // the widget would shift with each step.
    dragTo(QPoint(qRound(event->screenPos().x()), qRound(event->screenPos().y())));
    update();
}

// A corner follows the pointer, keeping the pointer's offset from it as it
// was at the press; right and bottom are the edges' outer coordinates.
void Myveil::dragTo(QPoint const &pointer)
{
    const int left0 = x();
    const int top0 = y();
    const int right0 = x() + width();
    const int bottom0 = y() + height();
    const int m = adapt(MinimumSide);
    // Where the top left would be had the whole curtain followed the pointer. Pressed at (1905,
    // 1065) on a 1920 x 1080 curtain at the origin and dragged to (1505, 865), left is -400 and
    // right 1520.
    const int left = pointer.x() - pressPos.x();
    const int top = pointer.y() - pressPos.y();
    const int right = left + pressGeometry.width();
    const int bottom = top + pressGeometry.height();

    switch (dragMode) {
    case TopLeftCorner: {
        // The limit shifts the dragged edge, never the opposite one: with right0 1920, m 260 and
        // left 1700, newLeft becomes 1660.
        const int newLeft = right0 - left <= m ? right0 - m : left;
        const int newTop = bottom0 - top <= m ? bottom0 - m : top;
        setGeometry(QRect(newLeft, newTop, right0 - newLeft, bottom0 - newTop));
        break;
    }
    case TopRightCorner: {
        const int newRight = right - left0 <= m ? left0 + m : right;
        const int newTop = bottom0 - top <= m ? bottom0 - m : top;
        setGeometry(QRect(left0, newTop, newRight - left0, bottom0 - newTop));
        break;
    }
    case BottomLeftCorner: {
        const int newLeft = right0 - left <= m ? right0 - m : left;
        const int newBottom = bottom - top0 <= m ? top0 + m : bottom;
        setGeometry(QRect(newLeft, top0, right0 - newLeft, newBottom - top0));
        break;
    }
    case BottomRightCorner:
        setGeometry(QRect(left0, top0, std::max(right - left0, m), std::max(bottom - top0, m)));
        break;
    case MoveVeil: {
        toolBar->hide();
        const QRect desktop = OverlaySupport::desktopRect();
        // The outer max wins, so a curtain larger than the desktop stays at 0. On a 1920 wide
        // desktop, an 800 wide curtain stops at 1120.
        move(std::max(0, std::min(left, desktop.width() - width())),
             std::max(0, std::min(top, desktop.height() - height())));
        break;
    }
    default:
        break;
    }
}

// Shows the bar again, which a move has hidden.
void Myveil::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
    dragMode = NoDrag;
    toolBar->show();
    update();
}
