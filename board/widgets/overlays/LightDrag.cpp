// The spotlight's hit test and its pointer handling: moving the hole,
// dragging its edges and corners, and placing the tool bar after a drag.
#include "widgets/overlays/Light.h"

#include "canvas/SizeControl.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/OverlayLooks.h"

#include <QFrame>
#include <QMouseEvent>

#include <algorithm>

using namespace OverlayLooks::Spotlight;

namespace {

QPoint rounded(QPointF const &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

bool within(QPoint const &a, QPoint const &b, int reach)
{
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y() <= reach * reach;
}

Qt::CursorShape cursorFor(int mode)
{
    switch (mode) {
    case Light::TopEdge:
    case Light::BottomEdge:
        return Qt::SizeVerCursor;
    case Light::TopLeftCorner:
    case Light::BottomRightCorner:
        return Qt::SizeFDiagCursor;
    case Light::TopRightCorner:
    case Light::BottomLeftCorner:
        return Qt::SizeBDiagCursor;
    case Light::LeftEdge:
    case Light::RightEdge:
        return Qt::SizeHorCursor;
    case Light::WholeHole:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// The handles in the order the hit test tries them, which is the order of
// the drag modes 1 to 8.
QList<QPoint> Light::handlePoints() const
{
    const int midX = qRound((holeRect.left() + holeRect.right()) / 2.0);
    const int midY = qRound((holeRect.top() + holeRect.bottom()) / 2.0);
    return {QPoint(midX, holeRect.top()),
            holeRect.topLeft(),
            holeRect.topRight(),
            QPoint(holeRect.left(), midY),
            QPoint(holeRect.right(), midY),
            QPoint(midX, holeRect.bottom()),
            holeRect.bottomLeft(),
            holeRect.bottomRight()};
}

int Light::getMousePos(QPoint const &p)
{
    const int reach = SizeControl::getInstance()->getNewSize(HandleReach);
    const QList<QPoint> points = handlePoints();
    dragMode = NoDrag;
    for (int i = 0; i < points.size(); ++i) {
        const int mode = TopEdge + i;
        if (within(p, points[i], mode == BottomEdge ? BottomHandleReachPixels : reach)) {
            dragMode = mode;
            break;
        }
    }
    if (dragMode == NoDrag && holeRect.contains(p))
        dragMode = WholeHole;
    setCursor(cursorFor(dragMode));
    return dragMode;
}

void Light::mousePressEvent(QMouseEvent *event)
{
    dragMode = getMousePos(event->pos());
    pressed = true;
    if (dragMode != NoDrag) {
        toolBar->hide();
        colorPanel->hide();
    }
    pressPos = event->pos();
    pressRect = holeRect;
}

void Light::mouseMoveEvent(QMouseEvent *event)
{
    // Outside a drag the cursor tells what a press would grab. A drag that
    // began beside the hole grabs what it reaches from the next move on.
    if (!pressed || dragMode == NoDrag)
        getMousePos(event->pos());
    else
        dragTo(*event);
    update();
}

void Light::dragTo(QMouseEvent const &event)
{
    const QPoint p = rounded(event.localPos());
    switch (dragMode) {
    case TopEdge:
        holeRect.setTop(p.y());
        break;
    case TopLeftCorner:
        holeRect.setTopLeft(p);
        break;
    case TopRightCorner:
        holeRect.setTopRight(p);
        break;
    case LeftEdge:
        holeRect.setLeft(p.x());
        break;
    case RightEdge:
        holeRect.setRight(p.x());
        break;
    case BottomEdge:
        holeRect.setBottom(p.y());
        break;
    case BottomLeftCorner:
        holeRect.setBottomLeft(p);
        break;
    case BottomRightCorner:
        holeRect.setBottomRight(p);
        break;
    case WholeHole: {
        const QPoint screen = rounded(event.screenPos());
        int left = screen.x() - pressPos.x() + pressRect.left();
        int top = screen.y() - pressPos.y() + pressRect.top();
        if (left < 1)
            left = 0;
        if (top < 1)
            top = 0;
        left = std::min(left, width() - pressRect.width());
        top = std::min(top, height() - pressRect.height());
        holeRect = QRect(QPoint(left, top), pressRect.size());
        break;
    }
    default:
        break;
    }
}

void Light::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
    dragMode = NoDrag;
    // A hole dragged inside out becomes upright again.
    holeRect = QRect(QPoint(std::min(holeRect.left(), holeRect.right()), std::min(holeRect.top(), holeRect.bottom())),
                     QPoint(std::max(holeRect.left(), holeRect.right()), std::max(holeRect.top(), holeRect.bottom())));
    placeToolBar();
    toolBar->show();
    getColor();
    update();
}

// Centred on the hole; above it when the hole reaches near the bottom of the
// overlay, below it otherwise.
void Light::placeToolBar()
{
    const SizeControl *sizes = SizeControl::getInstance();
    const int left = holeRect.left() + (holeRect.width() - toolBar->width()) / 2;
    const int gap = sizes->getNewSize(BarGap);
    if (holeRect.bottom() > height() - sizes->getNewSize(BarAboveBand))
        toolBar->move(left, holeRect.top() - gap - toolBar->height());
    else
        toolBar->move(left, holeRect.bottom() + gap);
}
