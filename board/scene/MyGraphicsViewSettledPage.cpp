// The board view keeping the settled page (background and every item below
// the strokes being written) as one picture of the viewport. Every ordinary
// paint goes through the scene as usual, but the settled items of the
// exposed region are painted into the picture, the picture's region is put
// on the viewport and only the strokes being written are painted over it.
// While the pen writes, a paint that lies within the places its strokes
// took since the pen came down is served from the picture and the strokes'
// pieces alone, so a pen point costs the same on an empty page and on a
// full one. Anything else falls back to the ordinary paint. When the
// strokes are written their places get one ordinary paint, after which the
// graphics view knows where it painted each of their pieces again.
#include "scene/MyGraphicsView.h"

#include "input/PathOperModel.h"
#include "scene/MyScene.h"
#include "scene/SceneItemKinds.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include <QBackingStore>
#include <QGraphicsItem>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The graphics view widens an item's place by 2 pixels for antialiasing.
constexpr int AntialiasAdjust = 2;

} // namespace

QList<QGraphicsItem *> MyGraphicsView::piecesBeingWritten() const
{
    QList<QGraphicsItem *> pieces;
    if (!m_pathOper || m_curOper != m_pathOper)
        return pieces;
    for (BaseGraphicsItem *stroke : m_pathOper->strokesInProgress()) {
        if (auto *tapering = dynamic_cast<PenPathGroupItem *>(stroke)) {
            for (PenPathItem *piece : tapering->getPenPathItemList())
                pieces.append(piece);
        } else if (auto *pattern = dynamic_cast<PenTuAnPathGroupItem *>(stroke)) {
            for (PenTuAnPathItem *piece : pattern->getPenTuAnPathItemList())
                pieces.append(piece);
        }
    }
    return pieces;
}

QImage::Format MyGraphicsView::windowFormat() const
{
    QBackingStore *store = window()->backingStore();
    auto const *shown = store ? dynamic_cast<QImage const *>(store->paintDevice()) : nullptr;
    return shown ? shown->format() : QImage::Format_ARGB32_Premultiplied;
}

QRect MyGraphicsView::placeOnViewport(QGraphicsItem const *item) const
{
    return viewportTransform()
        .mapRect(item->sceneBoundingRect())
        .toAlignedRect()
        .adjusted(-AntialiasAdjust, -AntialiasAdjust, AntialiasAdjust, AntialiasAdjust);
}

void MyGraphicsView::paintThroughSettledPage(QPaintEvent *event)
{
    if (!m_scene || scene() != m_scene) {
        OperationView::paintEvent(event);
        return;
    }
    m_settled.follow(viewportTransform(), viewport()->size(), windowFormat());
    const QList<QGraphicsItem *> pieces = piecesBeingWritten();
    if (pieces.isEmpty() && m_settled.writing()) {
        const QRegion unpainted = m_settled.endWriting() - event->region();
        if (!unpainted.isEmpty())
            viewport()->update(unpainted);
    }
    for (QGraphicsItem *piece : pieces) {
        if (piece->scene() == m_scene)
            m_settled.notePieceAt(piece, placeOnViewport(piece));
    }
    m_live = QSet<QGraphicsItem *>(pieces.cbegin(), pieces.cend());
    if (!pieces.isEmpty() && onlyWritingShows(event->region())) {
        paintWrittenPieces(event->region(), pieces);
        m_live.clear();
        return;
    }
    m_mirroring = true;
    m_mirrorRegion = event->region();
    OperationView::paintEvent(event);
    m_mirroring = false;
    if (m_settled.mirrorPainter()) {
        // No item lay in the region: the page's background alone.
        m_settled.endMirroring();
        QPainter painter(viewport());
        m_settled.copyTo(&painter, m_mirrorRegion);
    }
    m_live.clear();
}

bool MyGraphicsView::onlyWritingShows(QRegion const &region)
{
    if (!m_settled.holds(region) || !(region - m_settled.swept()).isEmpty())
        return false;
    if (!m_pageLookedOver || m_lookedOverAt != viewportTransform())
        lookOverPage();
    return !m_pageChangesAlone && !coveredWhileWriting(region);
}

void MyGraphicsView::lookOverPage()
{
    m_pageLookedOver = true;
    m_lookedOverAt = viewportTransform();
    m_pageChangesAlone = false;
    m_otherItems.clear();
    for (QGraphicsItem *item : m_scene->items(Qt::DescendingOrder)) {
        if (item->parentItem() || item->type() == BoardItemType::PenStrokeNode)
            continue;
        const auto *boardItem = dynamic_cast<BaseGraphicsItem const *>(item);
        if (boardItem && SceneItemKinds::isPenPiece(boardItem))
            continue;
        if (!PageUnderlay::looksChangeOnlyWhenTold(item)) {
            m_pageChangesAlone = true;
            return;
        }
        if (item->isVisible())
            m_otherItems.append({placeOnViewport(item), item->zValue()});
    }
}

bool MyGraphicsView::coveredWhileWriting(QRegion const &region) const
{
    qreal lowestPiece = std::numeric_limits<qreal>::max();
    for (QGraphicsItem const *piece : m_live)
        lowestPiece = std::min(lowestPiece, piece->zValue());
    for (auto const &other : m_otherItems) {
        if (other.second >= lowestPiece && region.intersects(other.first))
            return true;
    }
    return false;
}

void MyGraphicsView::paintWrittenPieces(QRegion const &region, QList<QGraphicsItem *> const &pieces)
{
    // In the scene's stacking order: where pieces overlap, antialiased
    // pixels round by the order they are drawn in.
    QList<QGraphicsItem *> stacked = pieces;
    std::stable_sort(stacked.begin(), stacked.end(), [this](QGraphicsItem const *a, QGraphicsItem const *b) {
        return std::make_pair(a->zValue(), m_settled.enteredAs(a)) <
               std::make_pair(b->zValue(), m_settled.enteredAs(b));
    });
    QPainter painter(viewport());
    m_settled.copyTo(&painter, region);
    painter.setRenderHints(renderHints());
    const QTransform view = viewportTransform();
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem *piece : qAsConst(stacked)) {
        if (piece->scene() != m_scene || !piece->isVisible() || !region.intersects(placeOnViewport(piece)))
            continue;
        painter.setWorldTransform(piece->sceneTransform() * view);
        painter.setOpacity(piece->effectiveOpacity());
        option.exposedRect = piece->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        option.state = piece->isSelected() ? QStyle::State_Selected : QStyle::State_None;
        painter.save();
        piece->paint(&painter, &option, viewport());
        painter.restore();
    }
}

void MyGraphicsView::drawOverSettledPage(QPainter *painter, int numItems, QGraphicsItem *items[],
                                         QStyleOptionGraphicsItem const options[])
{
    // The items come bottom first; the settled page ends below the first
    // piece being written. Teaching tools, which lie above the page, and
    // what lies above them are drawn on the viewport, as while a tool is
    // dragged over the held page: both show a tool's pixels alike.
    int firstLive = 0;
    while (firstLive < numItems) {
        QGraphicsItem *top = items[firstLive]->topLevelItem();
        if (m_live.contains(top) || top->type() == BoardItemType::TeachingTool)
            break;
        ++firstLive;
    }
    if (firstLive > 0)
        m_scene->paintItemsOfView(m_settled.mirrorPainter(), firstLive, items, options, viewport());
    m_settled.endMirroring();
    m_settled.copyTo(painter, m_mirrorRegion);
    if (firstLive < numItems)
        OperationView::drawItems(painter, numItems - firstLive, items + firstLive, options + firstLive);
}

void MyGraphicsView::itemPlaceChanging(BaseGraphicsItem *item, BoardSceneInterface::ItemPlacement change)
{
    if (change == BoardSceneInterface::ItemPlacement::Entered) {
        if (!SceneItemKinds::isPenPiece(item))
            m_pageLookedOver = false;
        else if (m_pathOper && m_curOper == m_pathOper)
            m_settled.noteEntered(item);
        return;
    }
    // A piece being destroyed no longer tells its kind: an item the settled
    // page does not know may be anything.
    if (!m_settled.knows(item)) {
        m_pageLookedOver = false;
        return;
    }
    const QRect place = m_settled.pieceLeaves(item, change == BoardSceneInterface::ItemPlacement::Leaving);
    if (!place.isEmpty())
        viewport()->update(place);
}
