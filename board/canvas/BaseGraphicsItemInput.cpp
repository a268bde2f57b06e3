// Hover cursor and dragging a board item by itself in select mode. A drag
// moves the item live from its committed place, commits on release with one
// undo record, and selects what was dragged; a piece of a pen stroke drags
// the whole stroke as one undo group.
#include "BaseGraphicsItem.h"

#include "BoardSceneInterface.h"
#include "PenPathGroupItem.h"
#include "PenPathItem.h"
#include "PenTuAnPathGroupItem.h"
#include "PenTuAnPathItem.h"
#include "RecordManager.h"
#include "RecordToolkit.h"
#include "SelectionFrameInterface.h"
#include "UIManager.h"
#include "UserOperationType.h"
#include "commonToolkit.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {
constexpr double LiveMoveThreshold = 0.5;

bool inSelectMode()
{
    return UIManager::GetInstance()->currentOperation == UOT_Select;
}
} // namespace

bool BaseGraphicsItem::canDrag() const
{
    return inSelectMode() && m_drawFinished && !m_textEditing && !(m_element && m_element->isLock);
}

QList<BaseGraphicsItem *> BaseGraphicsItem::dragGroup()
{
    QList<BaseGraphicsItem *> group;
    if (type() == BoardItemType::PenPath) {
        if (auto *stroke = static_cast<PenPathItem *>(this)->groupItem) {
            const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
            for (PenPathItem *piece : pieces)
                group.append(piece);
            return group;
        }
    } else if (type() == BoardItemType::PenTuAnPath) {
        if (auto *stroke = static_cast<PenTuAnPathItem *>(this)->groupItem) {
            const QList<PenTuAnPathItem *> stamps = stroke->getPenTuAnPathItemList();
            for (PenTuAnPathItem *stamp : stamps)
                group.append(stamp);
            return group;
        }
    }
    group.append(this);
    return group;
}

BoardSceneInterface *BaseGraphicsItem::boardScene() const
{
    return qobject_cast<BoardSceneInterface *>(scene());
}

void BaseGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (inSelectMode() && m_drawFinished && !m_textEditing)
        setCursor(commonToolkit::moveCursor());
    QGraphicsItem::hoverEnterEvent(event);
}

void BaseGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (inSelectMode() && m_drawFinished && !m_textEditing)
        setCursor(Qt::ArrowCursor);
    QGraphicsItem::hoverLeaveEvent(event);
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
    const bool isStroke = type() == BoardItemType::PenPath || type() == BoardItemType::PenTuAnPath;
    if (offset.x() != 0 || offset.y() != 0) {
        const QString pageId = UIManager::GetInstance()->currentPageId;
        QList<BaseRecord *> records;
        for (BaseGraphicsItem *item : group) {
            item->move(offset.x(), offset.y(), true);
            records.append(RecordToolkit::CreateMoveRecord(pageId, item->uid(), offset.x(), offset.y()));
        }
        if (isStroke)
            RecordManager::GetInstance()->AddMultiRecord(records);
        else
            RecordManager::GetInstance()->AddRecord(records.first());
    }
    if (board)
        board->onSelectItemChanged(isStroke ? group : QList<BaseGraphicsItem *>{this});
    m_MousePressed = false;
}
