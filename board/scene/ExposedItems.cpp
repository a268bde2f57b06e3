#include "scene/ExposedItems.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegion>
#include <QSet>

namespace {

// The graphics view widens each exposed rectangle by a pixel before it looks
// up its items.
QRectF lookedUpOnScene(QGraphicsView const &view, QRect const &onViewport)
{
    return view.mapToScene(onViewport.adjusted(-1, -1, 1, 1)).boundingRect();
}

} // namespace

namespace ExposedItems {

bool viewMayMiss(QRegion const &region)
{
    return region.rectCount() > 1;
}

std::vector<QGraphicsItem *> of(QGraphicsView const &view, QRegion const &region)
{
    QGraphicsScene const *scene = view.scene();
    if (!scene || region.isEmpty())
        return {};
    const QTransform viewTransform = view.viewportTransform();
    const auto lookUp = [&](QRect const &onViewport) {
        return scene->items(lookedUpOnScene(view, onViewport), Qt::IntersectsItemBoundingRect, Qt::AscendingOrder,
                            viewTransform);
    };
    QSet<QGraphicsItem *> exposed;
    for (QRect const &part : region) {
        for (QGraphicsItem *item : lookUp(part))
            exposed.insert(item);
    }
    // The bounding rectangle's lookup keeps the scene's stacking order.
    std::vector<QGraphicsItem *> found;
    found.reserve(size_t(exposed.size()));
    for (QGraphicsItem *item : lookUp(region.boundingRect())) {
        if (exposed.contains(item))
            found.push_back(item);
    }
    return found;
}

} // namespace ExposedItems
