/*
 * Collects on the GUI thread what a render worker needs of a page. A visited page that may lend
 * gives its board items, sorted into borrowed pointers, media icons and grabbed widget pictures;
 * otherwise the snapshot gets copies of the shown elements and the entrance targets.
 */
#include "playback/PageSnapshot.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/PPTEditSliderData.h"
#include "scene/SceneItemKinds.h"

#include <QGraphicsProxyWidget>
#include <QPixmap>
#include <QWidget>

namespace {

QList<QGraphicsProxyWidget *> widgetChildren(BaseGraphicsItem const *item)
{
    QList<QGraphicsProxyWidget *> proxies;
    for (QGraphicsItem *child : item->childItems()) {
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(child))
            proxies.append(proxy);
    }
    return proxies;
}

QRectF boardRect(BaseGraphicsItem const *item)
{
    // Falls back to the bounding rectangle for an item without a data rectangle. Mapped to the
    // scene, a rotated item gives the upright rectangle around it.
    const QRectF own = item->dataRect().isEmpty() ? item->boundingRect() : item->dataRect();
    return item->mapRectToScene(own);
}

void lendItems(PPTEditSliderData const &page, PageSnapshot &snapshot)
{
    for (BaseGraphicsItem *item : SceneItemKinds::lowestFirst(page.drawItems)) {
        if (SceneItemKinds::isStrokeGroup(item))
            continue;
        if (SceneItemKinds::isPlayer(item)) {
            if (item->isVisible() && item->data())
                snapshot.mediaIcons.append({*item->data(), boardRect(item), item->zValue()});
            continue;
        }
        const QList<QGraphicsProxyWidget *> proxies = widgetChildren(item);
        if (proxies.isEmpty()) {
            // Hidden items are lent too, since the scene does not paint them. Pictures and icons
            // carry no visibility, so hidden ones are left out here.
            snapshot.borrowedItems.append(item);
            continue;
        }
        if (!item->isVisible())
            continue;
        for (QGraphicsProxyWidget *proxy : proxies) {
            // The picture takes the z of the board item, not of the proxy, because it stands in
            // the worker's scene without that parent.
            if (proxy->widget() && proxy->isVisible())
                snapshot.widgetPictures.append({proxy->widget()->grab().toImage(), proxy->boundingRect(),
                                                proxy->sceneTransform(), item->zValue()});
        }
    }
}

} // namespace

PageSnapshot PageSnapshot::take(PPTEditSliderData const &page, bool lendBoardItems)
{
    PageSnapshot snapshot;
    snapshot.id = page.id;
    snapshot.width = page.width;
    snapshot.height = page.height;
    snapshot.background = page.background;
    snapshot.visited = page.visited;
    if (lendBoardItems && page.visited) {
        // A page on the board right now is drawn from the board's own view.
        bool onBoard = false;
        // One item in a scene is enough to count the page as on the board; its snapshot then stays
        // visited but lends nothing.
        for (BaseGraphicsItem *item : page.drawItems)
            onBoard = onBoard || item->scene();
        if (!onBoard)
            lendItems(page, snapshot);
        return snapshot;
    }
    // Cleared even for a visited page: an export reads the flag as a sign of lent items and would
    // skip the elements.
    snapshot.visited = false;
    for (PPTElement const *working : page.shownElements())
        snapshot.elements.append(*working);
    snapshot.entranceTargets = page.entranceTargets();
    return snapshot;
}
