/*
 * Groups a stroke's pieces under a parent item that only gives the scene structure. gather serves
 * pieces already in a scene, addPiece a piece on its way in, and both get new nodes from addTo.
 * nodeOf recognises a node by its item type alone. Nothing here removes a node by itself:
 * deleteIfEmpty has to be called for it.
 */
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
    // A node gets no position or transform here, so a piece's coordinates mean the same under it
    // as at top level.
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
        // The first piece that qualifies settles the scene, since a parent and its children share
        // one.
        if (scene && piece->scene() != scene)
            continue;
        scene = piece->scene();
        pieces.append(piece);
    }
    if (pieces.size() < 2)
        return;
    QGraphicsItem *node = addTo(scene, stroke->zValue(), true);
    for (PenPathItem *piece : qAsConst(pieces))
        piece->setParentItem(node);
}

void PenStrokeNode::addPiece(PenPathGroupItem *stroke, PenPathItem *piece, QGraphicsScene *scene)
{
    QGraphicsItem *node = nullptr;
    for (PenPathItem *other : stroke->getPenPathItemList()) {
        QGraphicsItem *holder = other->scene() == scene ? nodeOf(other) : nullptr;
        // A node at z 5 is passed over for a piece at z 7, which then gets a new node.
        if (holder && holder->zValue() == piece->zValue()) {
            node = holder;
            break;
        }
    }
    piece->setParentItem(node ? node : addTo(scene, piece->zValue(), piece->isVisible()));
}

void PenStrokeNode::showHolder(PenPathItem *piece)
{
    if (QGraphicsItem *node = nodeOf(piece))
        node->setVisible(true);
}

QGraphicsItem *PenStrokeNode::nodeOf(const QGraphicsItem *item)
{
    QGraphicsItem *parent = item->parentItem();
    return parent && parent->type() == BoardItemType::PenStrokeNode ? parent : nullptr;
}

QGraphicsItem *PenStrokeNode::addTo(QGraphicsScene *scene, qreal z, bool visible)
{
    auto *node = new PenStrokeNode;
    node->setZValue(z);
    node->setVisible(visible);
    scene->addItem(node);
    return node;
}

void PenStrokeNode::deleteIfEmpty(QGraphicsItem *item)
{
    // Deleting a graphics item deletes its children too, so a node that still holds pieces must
    // stay.
    if (!item || item->type() != BoardItemType::PenStrokeNode || !item->childItems().isEmpty())
        return;
    // Out of the scene first: the scene's index drops it by its bounds, where
    // an item deleted in the scene has the whole index looked over.
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
    delete item;
}

bool PenStrokeNode::standsAlone(const QGraphicsItem *item)
{
    return !item->parentItem() || nodeOf(item);
}
