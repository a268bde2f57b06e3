#include "scene/PageUnderlay.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/GraphicsItemTypes.h"

#include <QGraphicsItem>
#include <QRegion>

namespace {

// QGraphicsView widens each repainted rectangle by 2 pixels for
// antialiasing, and rounding scene rectangles to pixels adds one or two.
constexpr int RepaintMargin = 4;

} // namespace

bool PageUnderlay::hold(QGraphicsItem *item, QList<QGraphicsItem *> const &topFirst, QTransform const &viewTransform,
                        QSize viewportSize)
{
    release();
    if (!item || item->parentItem())
        return false;
    bool below = false;
    for (QGraphicsItem *each : topFirst) {
        if (each->parentItem())
            continue;
        if (each == item) {
            below = true;
            continue;
        }
        if (!below) {
            m_live.insert(each);
        } else if (!looksChangeOnlyWhenTold(each)) {
            release();
            return false;
        } else {
            m_inPicture.insert(each);
        }
    }
    if (!below) {
        release();
        return false;
    }
    m_item = item;
    m_live.insert(item);
    m_transform = viewTransform;
    m_size = viewportSize;
    m_picture = QPixmap(viewportSize);
    m_firstPaint = true;
    return true;
}

void PageUnderlay::release()
{
    m_item = nullptr;
    m_live.clear();
    m_inPicture.clear();
    m_picture = QPixmap();
    m_swept = QRect();
    m_firstPaint = false;
}

PageUnderlay::Part PageUnderlay::partOf(QGraphicsItem *item) const
{
    QGraphicsItem *top = item->topLevelItem();
    if (m_live.contains(top))
        return Part::Live;
    return m_inPicture.contains(top) ? Part::InPicture : Part::Unknown;
}

bool PageUnderlay::stillShows(QRegion const &exposed, QTransform const &viewTransform, QSize viewportSize) const
{
    if (viewTransform != m_transform || viewportSize != m_size)
        return false;
    if (m_firstPaint)
        return true;
    const QRect swept = m_swept.adjusted(-RepaintMargin, -RepaintMargin, RepaintMargin, RepaintMargin);
    return (exposed - swept).isEmpty();
}

void PageUnderlay::noteHeldItemAt(QRect const &onViewport)
{
    m_swept |= onViewport;
}

bool PageUnderlay::looksChangeOnlyWhenTold(QGraphicsItem const *topLevel)
{
    // Board items report entering, leaving and moving to the scene, and
    // media each repaint of their own. The stroke nodes and the selection
    // frame change only with the board items they hold.
    switch (topLevel->type()) {
    case BoardItemType::PenStrokeNode:
    case BoardItemType::SelectionFrame:
        return true;
    default:
        return dynamic_cast<BaseGraphicsItem const *>(topLevel) != nullptr;
    }
}
