// The board view keeping the settled page (background and every item below
// the strokes being written) as one picture of the viewport. Every ordinary
// paint goes through the scene as usual, but the settled items of the
// exposed region are painted into the picture, the picture's region is put
// on the viewport and only the strokes being written (which the scene keeps
// hidden, see MyGraphicsViewLivePieces.cpp) and what lies above them are
// painted over it.
// While the pen writes, a paint that lies within the places its strokes
// took since the pen came down is served from the picture and the strokes'
// pieces alone, so a pen point costs the same on an empty page and on a
// full one. Anything else falls back to the ordinary paint. When the
// strokes are written and nothing lies above them, their pieces are painted
// into the picture and their places shown from it, the graphics view told
// where each piece was painted; otherwise their places get one ordinary
// paint.
// An item that changes its looks on its own (a video playing, an animated
// picture) says so before each repaint: its place is then out of the
// picture until an ordinary paint mirrors it again, so that no paint of it
// is served from an old look of it, while the pen keeps the fast path
// elsewhere on the page and everywhere once it rests.
#include "scene/MyGraphicsView.h"

#include "input/EarseOperModel.h"
#include "input/PathOperModel.h"
#include "input/SelectOperation.h"
#include "scene/MyScene.h"
#include "scene/PaintedExtent.h"
#include "scene/SceneItemKinds.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include <QBackingStore>
#include <QGraphicsItem>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <private/qgraphicsitem_p.h>

#include <algorithm>
#include <limits>

namespace {

// The graphics view widens an item's place by 2 pixels for antialiasing.
constexpr int AntialiasAdjust = 2;

} // namespace

QList<QGraphicsItem *> MyGraphicsView::piecesOf(BaseGraphicsItem const *stroke)
{
    QList<QGraphicsItem *> pieces;
    if (auto const *tapering = dynamic_cast<PenPathGroupItem const *>(stroke)) {
        for (PenPathItem *piece : tapering->getPenPathItemList())
            pieces.append(piece);
    } else if (auto const *pattern = dynamic_cast<PenTuAnPathGroupItem const *>(stroke)) {
        for (PenTuAnPathItem *piece : pattern->getPenTuAnPathItemList())
            pieces.append(piece);
    }
    return pieces;
}

QList<QGraphicsItem *> MyGraphicsView::livePieces() const
{
    QList<QGraphicsItem *> pieces;
    if (!m_pathOper || m_curOper != m_pathOper)
        return pieces;
    for (BaseGraphicsItem *stroke : m_pathOper->strokesInProgress())
        pieces += piecesOf(stroke);
    return pieces;
}

QList<QGraphicsItem *> MyGraphicsView::piecesBeingWritten()
{
    if (!m_settled.writing())
        m_strokesWritten.clear();
    if (m_pathOper && m_curOper == m_pathOper) {
        for (BaseGraphicsItem *stroke : m_pathOper->strokesInProgress()) {
            if (!m_strokesWritten.contains(stroke))
                m_strokesWritten.append(stroke);
        }
    }
    return livePieces();
}

QImage::Format MyGraphicsView::windowFormat() const
{
    QBackingStore *store = window()->backingStore();
    auto const *shown = store ? dynamic_cast<QImage const *>(store->paintDevice()) : nullptr;
    return shown ? shown->format() : QImage::Format_ARGB32_Premultiplied;
}

QRect MyGraphicsView::placeOnViewport(QGraphicsItem const *item) const
{
    return placeOnViewport(PaintedExtent::inScene(item));
}

QRect MyGraphicsView::placeOnViewport(QRectF const &sceneRect) const
{
    return viewportTransform().mapRect(sceneRect).toAlignedRect().adjusted(-AntialiasAdjust, -AntialiasAdjust,
                                                                           AntialiasAdjust, AntialiasAdjust);
}

void MyGraphicsView::paintThroughSettledPage(QPaintEvent *event)
{
    if (!m_scene || scene() != m_scene) {
        OperationView::paintEvent(event);
        return;
    }
    if (!m_paintedOnce) {
        // The first frame goes straight to the screen: the picture, a
        // screenful of fresh memory, is painted on the turn after it.
        m_paintedOnce = true;
        OperationView::paintEvent(event);
        QTimer::singleShot(0, viewport(), [shown = viewport()] { shown->update(); });
        return;
    }
    m_settled.follow(viewportTransform(), viewport()->size(), windowFormat());
    const QList<QGraphicsItem *> pieces = piecesBeingWritten();
    // The strokes ended; or one ended and another began since the last
    // paint, and the ended one's pieces are no longer among the live ones.
    if (m_settled.writing()) {
        const QList<BaseGraphicsItem *> inProgress =
            pieces.isEmpty() ? QList<BaseGraphicsItem *>() : m_pathOper->strokesInProgress();
        const bool anEnded = std::any_of(m_strokesWritten.cbegin(), m_strokesWritten.cend(),
                                         [&](auto const &stroke) { return !inProgress.contains(stroke.data()); });
        if (pieces.isEmpty() || anEnded)
            endWriting(event->region(), inProgress);
    }
    const QRegion region = event->region();
    if (pieces.isEmpty() && (region - m_pictureShows).isEmpty() && m_settled.holds(region) && !operationItemShows()) {
        m_tally.noteServed();
        m_pictureShows -= region;
        QPainter painter(viewport());
        m_settled.copyTo(&painter, region);
        return;
    }
    m_pictureShows -= region;
    for (QGraphicsItem *piece : pieces) {
        if (piece->scene() == m_scene)
            m_settled.notePieceAt(piece, placeOnViewport(piece));
    }
    m_live = QSet<QGraphicsItem *>(pieces.cbegin(), pieces.cend());
    if (!pieces.isEmpty() && onlyWritingShows(event->region())) {
        m_tally.noteServed();
        paintWrittenPieces(event->region(), pieces);
        m_live.clear();
        return;
    }
    if (!pieces.isEmpty())
        m_tally.noteFellBack();
    m_mirroring = true;
    m_mirrorRegion = event->region();
    m_liveToPaint = inStackingOrder(pieces);
    OperationView::paintEvent(event);
    m_mirroring = false;
    if (m_settled.mirrorPainter()) {
        // No item lay in the region: the page's background alone.
        m_settled.endMirroring();
        QPainter painter(viewport());
        m_settled.copyTo(&painter, m_mirrorRegion);
    }
    paintLiveLeftOver();
    m_live.clear();
}

bool MyGraphicsView::onlyWritingShows(QRegion const &region)
{
    if (!m_settled.holds(region) || !(region - m_settled.swept()).isEmpty())
        return false;
    return pageChangesOnlyWhenTold() && !coveredWhileWriting(region);
}

bool MyGraphicsView::pageChangesOnlyWhenTold()
{
    if (!m_pageLookedOver || m_lookedOverAt != viewportTransform())
        lookOverPage();
    return !m_pageChangesAlone && !operationItemShows();
}

bool MyGraphicsView::isOperationItem(QGraphicsItem const *item) const
{
    return (m_selectOper && item == m_selectOper->bandItem()) ||
           (m_earseOper && (item == m_earseOper->earseItem() || item == m_earseOper->sweepItem()));
}

bool MyGraphicsView::operationItemShows() const
{
    const auto shows = [this](QGraphicsItem const *item) {
        return item && item->scene() == m_scene && item->isVisible();
    };
    return (m_selectOper && shows(m_selectOper->bandItem())) ||
           (m_earseOper && (shows(m_earseOper->earseItem()) || shows(m_earseOper->sweepItem())));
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
        if ((boardItem && SceneItemKinds::isPenPiece(boardItem)) || isOperationItem(item))
            continue;
        if (!PageUnderlay::looksChangeOnlyWhenTold(item)) {
            m_pageChangesAlone = true;
            return;
        }
        if (!item->isVisible())
            continue;
        // Teaching tools are painted on the viewport, never into the
        // picture: a paint they meet is never served from it, whatever
        // their z value.
        const qreal z =
            item->type() == BoardItemType::TeachingTool ? std::numeric_limits<qreal>::max() : item->zValue();
        m_otherItems.append({placeOnViewport(item), z});
    }
}

template <typename Pieces> qreal MyGraphicsView::lowestZ(Pieces const &pieces)
{
    qreal lowest = std::numeric_limits<qreal>::max();
    for (QGraphicsItem const *piece : pieces)
        lowest = std::min(lowest, piece->zValue());
    return lowest;
}

bool MyGraphicsView::otherItemAbove(qreal z, QRegion const &region) const
{
    return std::any_of(m_otherItems.cbegin(), m_otherItems.cend(),
                       [&](auto const &other) { return other.second >= z && region.intersects(other.first); });
}

bool MyGraphicsView::coveredWhileWriting(QRegion const &region)
{
    return !nothingAbove(m_live, region);
}

void MyGraphicsView::paintWrittenPieces(QRegion const &region, QList<QGraphicsItem *> const &pieces)
{
    QPainter painter(viewport());
    m_settled.copyTo(&painter, region);
    paintPieces(&painter, region, pieces);
}

void MyGraphicsView::paintPieces(QPainter *painter, QRegion const &region, QList<QGraphicsItem *> const &pieces)
{
    const QList<QGraphicsItem *> stacked = inStackingOrder(pieces);
    painter->setRenderHints(renderHints());
    const QTransform view = viewportTransform();
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem *piece : qAsConst(stacked)) {
        if (piece->scene() != m_scene)
            continue;
        const QRect place = placeOnViewport(piece);
        if (!region.intersects(place))
            continue;
        painter->setWorldTransform(piece->sceneTransform() * view);
        painter->setOpacity(piece->effectiveOpacity());
        option.exposedRect = piece->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        option.state = piece->isSelected() ? QStyle::State_Selected : QStyle::State_None;
        painter->save();
        piece->paint(painter, &option, viewport());
        painter->restore();
        // Where it was painted, so that the graphics view repaints that
        // place when the piece moves or goes, as for a piece it painted.
        QGraphicsItemPrivate::get(piece)->paintedViewBoundingRects.insert(viewport(), place);
    }
}

void MyGraphicsView::endWriting(QRegion const &painting, QList<BaseGraphicsItem *> const &inProgress)
{
    QRegion places = m_settled.swept();
    QList<QGraphicsItem *> written;
    bool allWritten = true;
    for (QPointer<BaseGraphicsItem> const &stroke : qAsConst(m_strokesWritten)) {
        allWritten = allWritten && stroke && !inProgress.contains(stroke.data());
        if (stroke)
            written += piecesOf(stroke);
    }
    // The last points may have grown the pieces since they were painted.
    for (QGraphicsItem const *piece : qAsConst(written)) {
        if (piece->scene() == m_scene)
            places |= placeOnViewport(piece);
    }
    // A stroke still in progress keeps growing over the picture: the
    // places then get the ordinary paint.
    const bool added = allWritten && addWrittenStrokes(written, places);
    m_settled.endWriting();
    m_strokesWritten.clear();
    for (BaseGraphicsItem *stroke : inProgress)
        m_strokesWritten.append(stroke);
    if (added)
        m_pictureShows |= places;
    else
        m_tally.noteFellBack();
    const QRegion unpainted = places - painting;
    if (!unpainted.isEmpty())
        viewport()->update(unpainted);
}

bool MyGraphicsView::addWrittenStrokes(QList<QGraphicsItem *> const &written, QRegion const &places)
{
    if (written.isEmpty() || !m_settled.holds(places) || !pageChangesOnlyWhenTold() ||
        !nothingAbove(QSet<QGraphicsItem *>(written.cbegin(), written.cend()), places))
        return false;
    QPainter *picture = m_settled.beginAdding(places);
    if (!picture)
        return false;
    paintPieces(picture, places, written);
    m_settled.endMirroring();
    return true;
}

bool MyGraphicsView::nothingAbove(QSet<QGraphicsItem *> const &pieces, QRegion const &places)
{
    const qreal lowest = lowestZ(pieces);
    if (otherItemAbove(lowest, places))
        return false;
    const QRectF area = mapToScene(places.boundingRect()).boundingRect();
    return !m_scene->otherPenPieceMeets(area, lowest, pieces);
}

void MyGraphicsView::drawOverSettledPage(QPainter *painter, int numItems, QGraphicsItem *items[],
                                         QStyleOptionGraphicsItem const options[])
{
    // The items come bottom first; the settled page ends below the lowest
    // piece being written. Teaching tools, which lie above the page, and
    // what lies above them are drawn on the viewport, as while a tool is
    // dragged over the held page: both show a tool's pixels alike.
    const qreal lowestLive = lowestZ(m_live);
    int firstLive = 0;
    while (firstLive < numItems) {
        QGraphicsItem *top = items[firstLive]->topLevelItem();
        if (top->zValue() > lowestLive || top->type() == BoardItemType::TeachingTool)
            break;
        ++firstLive;
    }
    if (firstLive > 0)
        m_scene->paintItemsOfView(m_settled.mirrorPainter(), firstLive, items, options, viewport());
    m_settled.endMirroring();
    m_settled.copyTo(painter, m_mirrorRegion);
    // The picture holds the page under a tool, which the pen never paints
    // over (see lookOverPage). A page item or stroke that lies above a tool
    // (after a page switch the page's new items stack above its tools) is
    // drawn on the viewport alone: its places are not served from the
    // picture until a paint without a tool there mirrors them again.
    QRect missing;
    for (int i = firstLive; i < numItems; ++i) {
        QGraphicsItem const *top = items[i]->topLevelItem();
        if (top->type() != BoardItemType::TeachingTool && !m_live.contains(items[i]))
            missing |= placeOnViewport(items[i]);
    }
    m_settled.forget(missing & m_mirrorRegion.boundingRect());
    drawItemsWithLive(painter, numItems - firstLive, items + firstLive, options + firstLive);
}

void MyGraphicsView::itemRepaintingItself(BaseGraphicsItem *item)
{
    if (!m_scene || item->scene() != m_scene)
        return;
    m_settled.forget(placeOnViewport(item));
    // A face that renders as the picture of the held page is taken shows
    // its new look in it.
    if (m_underlay.isHeld() && m_paintPass != PaintPass::TakingPicture &&
        m_underlay.partOf(item) != PageUnderlay::Part::Live)
        dropHeldPage();
}

void MyGraphicsView::itemPlaceChanging(BaseGraphicsItem *item, BoardSceneInterface::ItemPlacement change)
{
    if (change == BoardSceneInterface::ItemPlacement::Entered) {
        if (!SceneItemKinds::isPenPiece(item)) {
            m_pageLookedOver = false;
            m_pictureShows = QRegion();
        } else if (m_pathOper && m_curOper == m_pathOper) {
            m_settled.noteEntered(item);
            if (!item->isVisible())
                showLivePlaceSoon(item);
        }
        return;
    }
    // A piece being destroyed no longer tells its kind: an item the settled
    // page does not know may be anything.
    if (!m_settled.knows(item)) {
        m_pageLookedOver = false;
        m_pictureShows = QRegion();
        return;
    }
    const bool leaving = change == BoardSceneInterface::ItemPlacement::Leaving;
    const QRect place = m_settled.pieceLeaves(item, leaving);
    if (!place.isEmpty())
        viewport()->update(place);
    if (!leaving && !item->isVisible())
        showLivePlaceSoon(item);
}
