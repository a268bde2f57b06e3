#include "strokes/PenStrokeNode.h"

#include "canvas/GraphicsItemTypes.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include <QGraphicsScene>

PenStrokeNode::PenStrokeNode()
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}

int PenStrokeNode::type() const
{
    return BoardItemType::PenStrokeNode;
}

QRectF PenStrokeNode::boundingRect() const
{
    return {};
}

void PenStrokeNode::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void PenStrokeNode::gather(PenPathGroupItem *stroke)
{
    QList<PenPathItem *> pieces;
    QGraphicsScene *scene = nullptr;
    for (PenPathItem *piece : stroke->getPenPathItemList()) {
        if (!piece || !piece->scene() || piece->parentItem() || piece->zValue() != stroke->zValue())
            continue;
        if (scene && piece->scene() != scene)
            continue;
        scene = piece->scene();
        pieces.append(piece);
    }
    if (pieces.size() < 2)
        return;
    auto *node = new PenStrokeNode;
    node->setZValue(stroke->zValue());
    scene->addItem(node);
    for (PenPathItem *piece : qAsConst(pieces))
        piece->setParentItem(node);
}

void PenStrokeNode::deleteIfEmpty(QGraphicsItem *item)
{
    if (item && item->type() == BoardItemType::PenStrokeNode && item->childItems().isEmpty())
        delete item;
}

bool PenStrokeNode::standsAlone(const QGraphicsItem *item)
{
    const QGraphicsItem *parent = item->parentItem();
    return !parent || parent->type() == BoardItemType::PenStrokeNode;
}
