/*
 * Takes a picture of an item by moving it into an off-screen scene, rendering it there and moving
 * it back. captureBound() decides which pixels to take, from the item's and its children's bounds
 * and then from its turn. The rectangle is relative to the item's position, and take() adds that
 * position again when it renders.
 */
#include "playback/ItemSnapshot.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

namespace {

// Left and top rounded, right and bottom rounded from x + width and
// y + height, less one: the pixels the rectangle covers.
QRect roundedPixels(QRectF const &rect)
{
    // QRect's second corner is inclusive: x 0.4 with width 10.2 gives left 0 and right 11 - 1 =
    // 10, eleven pixels.
    return QRect(QPoint(qRound(rect.x()), qRound(rect.y())),
                 QPoint(qRound(rect.x() + rect.width()) - 1, qRound(rect.y() + rect.height()) - 1));
}

} // namespace

QRect ItemSnapshot::captureBound(QGraphicsItem const *item)
{
    const QRect bound = unturnedBound(item);
    // A turned item is captured whole: the box around it as it stands.
    QTransform turn = item->sceneTransform();
    // Takes the item's own position out again, so that an item merely moved counts as unturned.
    turn *= QTransform::fromTranslate(-item->pos().x(), -item->pos().y());
    if (turn.type() <= QTransform::TxTranslate)
        return bound;
    return roundedPixels(turn.mapRect(QRectF(bound)));
}

QRect ItemSnapshot::unturnedBound(QGraphicsItem const *item)
{
    QRect bound = roundedPixels(item->boundingRect());
    qDebug() << " item  bound " << bound;
    const QList<QGraphicsItem *> children = item->childItems();
    if (children.isEmpty())
        return bound;

    QRect childrenRect;
    bool first = true;
    for (QGraphicsItem const *child : children) {
        QRect rect = roundedPixels(child->boundingRect());
        rect.moveTo(int(rect.left() + child->x()), int(rect.top() + child->y()));
        childrenRect = first ? rect : childrenRect.united(rect);
        first = false;
    }
    qDebug() << " children Rect bound " << childrenRect;
    const QRectF own(bound);
    const QRectF all = own.contains(QRectF(childrenRect)) ? own : own.united(QRectF(childrenRect));
    // The extra pixel is added even when the children lie inside: 100 x 50 at 0,0 with a child 30
    // x 30 at 90,40 gives 121 x 71.
    return QRect(int(all.left()), int(all.top()), int(all.width() + 1), int(all.height() + 1));
}

ItemSnapshot ItemSnapshot::take(QGraphicsItem *item, QGraphicsScene *offscreen)
{
    QGraphicsScene *home = item->scene();
    if (!item->isVisible())
        item->setVisible(true);
    if (home)
        home->removeItem(item);
    offscreen->addItem(item);
    item->update();

    ItemSnapshot shot;
    shot.bound = captureBound(item);
    qDebug() << " item all bound " << shot.bound;
    qDebug() << " item size " << QRect(0, 0, shot.bound.width(), shot.bound.height());

    shot.pixmap = QPixmap(shot.bound.size());
    shot.pixmap.fill(Qt::transparent);
    // Empty bounds make a null pixmap, which cannot be painted on; the item still goes back below.
    if (!shot.pixmap.isNull()) {
        QPainter painter(&shot.pixmap);
        offscreen->render(&painter, QRectF(0, 0, shot.bound.width(), shot.bound.height()),
                          QRectF(shot.bound).translated(item->pos()), Qt::KeepAspectRatio);
    }

    offscreen->removeItem(item);
    if (home)
        home->addItem(item);
    return shot;
}
