#pragma once

#include <QGraphicsItem>

class PenPathGroupItem;
class PenPathItem;

// Holds the pieces of one tapering stroke as its children in the graphics
// scene. It draws nothing and is never hit or selected; it is there so that
// the graphics scene, which looks at every top-level item whenever anything
// changes, looks at one item per stroke instead of one per piece. A stroke
// being written puts its pieces under its node from the first one on; the
// pieces of a stroke shown again are gathered under a new node.
// The pieces stay board items of their own in every other respect: a piece
// leaves its node when it leaves the graphics scene or takes another z value.
class PenStrokeNode : public QGraphicsItem
{
public:
    PenStrokeNode();

    int type() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Puts the stroke's pieces that are top level in the graphics scene at the
    // stroke's z value under a new node in that scene, in the stroke's order;
    // nothing when fewer than two pieces qualify. The node stacks them as if
    // they had just been added to the scene.
    static void gather(PenPathGroupItem *stroke);
    // Puts a new piece of the stroke into the scene under the node that holds
    // the stroke's other pieces there, or under a new node when none does.
    // A stroke being written so adds one top-level item, at the end of the
    // scene's list of them, and takes none out of the middle of that list:
    // after such a take the graphics scene sorts the whole list again at the
    // next item added.
    // A new node is hidden when the piece is: a stroke being written keeps
    // its pieces hidden, and a hidden item entering the scene gives the
    // graphics scene nothing to look over, where a shown one has it walk all
    // its top-level items.
    static void addPiece(PenPathGroupItem *stroke, PenPathItem *piece, QGraphicsScene *scene);
    // Shows the node that holds the piece, if it is hidden.
    static void showHolder(PenPathItem *piece);
    // The stroke node that holds the item, or null.
    static QGraphicsItem *nodeOf(const QGraphicsItem *item);
    // Deletes item when it is a node that holds no piece any more.
    static void deleteIfEmpty(QGraphicsItem *item);
    // Whether the item stands on the board by itself: top level, or a piece
    // in a stroke node.
    static bool standsAlone(const QGraphicsItem *item);

private:
    // A new empty node of z value z in the scene.
    static QGraphicsItem *addTo(QGraphicsScene *scene, qreal z, bool visible);
};
