// The pieces of the strokes being written are hidden from the graphics
// scene's own painting: a new point then leaves the scene nothing to look
// over, however many items the page holds. The view repaints their places
// itself and paints them in every pass, stacked among the items the scene
// paints as the scene would stack them.
#include "scene/MyGraphicsView.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/PathOperModel.h"
#include "scene/MyScene.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <limits>
#include <utility>

void MyGraphicsView::hiddenPieceRepainting(BaseGraphicsItem *piece, QRectF const &sceneRect)
{
    if (!m_settled.knows(piece))
        return;
    viewport()->update(placeOnViewport(sceneRect));
}

void MyGraphicsView::showLivePlaceSoon(QGraphicsItem *piece)
{
    m_livePlacesDue.insert(piece);
    if (m_livePlacesQueued)
        return;
    // After the piece has taken its new bounds, as the scene would.
    m_livePlacesQueued = true;
    QMetaObject::invokeMethod(this, &MyGraphicsView::showLivePlaces, Qt::QueuedConnection);
}

void MyGraphicsView::showLivePlaces()
{
    m_livePlacesQueued = false;
    const QSet<QGraphicsItem *> due = std::exchange(m_livePlacesDue, {});
    if (!m_scene)
        return;
    // A piece that left meanwhile is no longer among them.
    for (QGraphicsItem *piece : livePieces()) {
        if (due.contains(piece) && piece->scene() == m_scene && !piece->isVisible())
            viewport()->update(placeOnViewport(piece));
    }
}

QList<QGraphicsItem *> MyGraphicsView::inStackingOrder(QList<QGraphicsItem *> pieces) const
{
    // Where pieces overlap, antialiased pixels round by the order they are
    // drawn in.
    std::stable_sort(pieces.begin(), pieces.end(), [this](QGraphicsItem const *a, QGraphicsItem const *b) {
        return std::make_pair(a->zValue(), m_settled.enteredAs(a)) <
               std::make_pair(b->zValue(), m_settled.enteredAs(b));
    });
    return pieces;
}

void MyGraphicsView::drawItemsWithLive(QPainter *painter, int numItems, QGraphicsItem *items[],
                                       QStyleOptionGraphicsItem const options[])
{
    // The pieces being written entered the scene last: of one z value, they
    // lie above the other items.
    constexpr qreal Top = std::numeric_limits<qreal>::max();
    int from = 0;
    while (from < numItems || !m_liveToPaint.isEmpty()) {
        const qreal liveZ = m_liveToPaint.isEmpty() ? Top : m_liveToPaint.first()->zValue();
        int to = from;
        while (to < numItems && items[to]->topLevelItem()->zValue() <= liveZ)
            ++to;
        if (to > from)
            OperationView::drawItems(painter, to - from, items + from, options + from);
        if (m_liveToPaint.isEmpty())
            return;
        const qreal nextZ = to < numItems ? items[to]->topLevelItem()->zValue() : Top;
        QList<QGraphicsItem *> below;
        while (!m_liveToPaint.isEmpty() && m_liveToPaint.first()->zValue() < nextZ)
            below.append(m_liveToPaint.takeFirst());
        painter->save();
        paintPieces(painter, m_mirrorRegion, below);
        painter->restore();
        from = to;
    }
}

void MyGraphicsView::paintLiveLeftOver()
{
    if (m_liveToPaint.isEmpty())
        return;
    QPainter painter(viewport());
    paintPieces(&painter, m_mirrorRegion, std::exchange(m_liveToPaint, {}));
}
