// Hover cursor and dragging a board item by itself in select mode. A drag
// moves the item live from its committed place, commits on release with one
// undo step, and selects what was dragged; a piece of a pen stroke drags
// the whole stroke (see dragGroup).
#include "canvas/BaseGraphicsItem.h"

#include "canvas/BoardSceneInterface.h"
#include "canvas/ItemMoveRecorder.h"
#include "canvas/SelectionFrameInterface.h"
#include "canvas/commonToolkit.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {
constexpr double LiveMoveThreshold = 0.5;
} // namespace

bool BaseGraphicsItem::inSelectMode() const
{
    const BoardSceneInterface *board = boardScene();
    return board && board->isSelectMode();
}

bool BaseGraphicsItem::canDrag() const
{
    return inSelectMode() && m_drawFinished && !m_textEditing && !(m_element && m_element->isLock);
}

QList<BaseGraphicsItem *> BaseGraphicsItem::dragGroup()
{
    return {this};
}

BoardSceneInterface *BaseGraphicsItem::boardScene() const
{
    return qobject_cast<BoardSceneInterface *>(scene());
}

// The framework's own hover handling repaints the item, for looks that
// follow the pointer; no board item has such looks. Outside the select mode
// the pointer passing over strokes on its way to the next one would repaint
// every stroke it crosses, so it runs only where the cursor changes.
void BaseGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (inSelectMode() && m_drawFinished && !m_textEditing) {
        setCursor(commonToolkit::moveCursor());
        QGraphicsItem::hoverEnterEvent(event);
    }
}

void BaseGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (inSelectMode() && m_drawFinished && !m_textEditing) {
        setCursor(Qt::ArrowCursor);
        QGraphicsItem::hoverLeaveEvent(event);
    }
}

void BaseGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!canDrag())
        return;
    m_MousePressed = true;
    m_pressScenePos = event->scenePos();
    if (!m_cloneIng)
        return;
    BoardSceneInterface *board = boardScene();
    if (!board)
        return;
    board->onSelectItemChanged({this});
    if (SelectionFrameInterface *frame = board->selectionFrame())
        frame->cloneDragPress(event);
}

void BaseGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!canDrag() || !m_MousePressed)
        return;
    if (m_cloneIng) {
        BoardSceneInterface *board = boardScene();
        SelectionFrameInterface *frame = board ? board->selectionFrame() : nullptr;
        if (frame) {
            event->setButton(Qt::LeftButton);
            frame->cloneDragMove(event);
        }
        return;
    }
    const QPointF offset = event->scenePos() - m_pressScenePos;
    if (std::abs(offset.x()) <= LiveMoveThreshold && std::abs(offset.y()) <= LiveMoveThreshold)
        return;
    const QList<BaseGraphicsItem *> group = dragGroup();
    for (BaseGraphicsItem *item : group)
        item->move(offset.x(), offset.y(), false);
}

void BaseGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!inSelectMode() || !m_drawFinished || m_textEditing || !m_MousePressed)
        return;
    BoardSceneInterface *board = boardScene();
    if (m_cloneIng) {
        m_MousePressed = false;
        if (SelectionFrameInterface *frame = board ? board->selectionFrame() : nullptr)
            frame->cloneDragRelease(event);
        return;
    }

    const QPointF offset = event->scenePos() - m_pressScenePos;
    const QList<BaseGraphicsItem *> group = dragGroup();
    if (offset.x() != 0 || offset.y() != 0) {
        for (BaseGraphicsItem *item : group)
            item->move(offset.x(), offset.y(), true);
        if (ItemMoveRecorder *recorder = board ? board->moveRecorder() : nullptr)
            recorder->recordMove(board->currentPageId(), group, offset);
    }
    if (board)
        board->onSelectItemChanged(group);
    m_MousePressed = false;
}
