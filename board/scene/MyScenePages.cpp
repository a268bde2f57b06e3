/*
 * Swaps the scene between pages: the outgoing page's items leave the graphics scene but stay
 * listed in its drawItems, and the incoming page is built from its elements on the first visit or
 * has its items put back on later ones. toggleScene() and ClearAll() open with the same steps,
 * which run while m_page is still the old page. They part at clear(): toggleScene() detaches the
 * page's items first so that they outlive it, while ClearAll() unlists them and lets it delete
 * them.
 */
#include "scene/MyScene.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/PageBudget.h"
#include "input/UIManager.h"
#include "pages/PPTEditSliderData.h"
#include "scene/ElementPlacement.h"
#include "scene/SceneItemKinds.h"
#include "scene/SceneSettings.h"
#include "selection/GraphicsItemFactory.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenStrokeNode.h"

#include <QDebug>

#include <algorithm>

void MyScene::toggleScene(PPTEditSliderData *page)
{
    if (!page || (m_page && m_page->id == page->id))
        return;
    endToolReshape();
    emit pageDetaching();
    finishAllToolStrokes();
    dropSelectionFrame();
    detachPage();
    // Has to come after detachPage(), because only items already out of the scene are handed over
    // as its children, and before m_page changes, because it compares m_page with the fallback
    // page.
    releaseFallbackPage();
    // Whatever the page does not list goes now.
    clear();
    m_page = page;
    m_zCounter = SceneSettings::FirstZValue;
    if (page->visited)
        reattachPage();
    else
        buildPage();
    update();
    UIManager::GetInstance()->currentPageId = page->id;
}

void MyScene::ClearAll()
{
    endToolReshape();
    emit pageDetaching();
    finishAllToolStrokes();
    dropSelectionFrame();
    if (m_page) {
        // The graphics scene deletes these below; the page must not list them.
        for (auto it = m_page->drawItems.begin(); it != m_page->drawItems.end();) {
            if (it.value()->scene() == this)
                it = m_page->drawItems.erase(it);
            else
                ++it;
        }
    }
    clear();
    releaseFallbackPage();
    m_page = nullptr;
    m_zCounter = SceneSettings::FirstZValue;
}

// Needs m_page set. Items in the scene come in stacking order, and the uid lookup drops those the
// page does not list; listed items outside the scene follow in hash order.
QList<BaseGraphicsItem *> MyScene::pageItemsBottomFirst() const
{
    QList<BaseGraphicsItem *> ordered;
    ordered.reserve(m_page->drawItems.size());
    for (QGraphicsItem *shown : items(Qt::AscendingOrder)) {
        auto *item = PenStrokeNode::standsAlone(shown) ? dynamic_cast<BaseGraphicsItem *>(shown) : nullptr;
        if (item && m_page->queryItem(item->uid()) == item)
            ordered.append(item);
    }
    for (BaseGraphicsItem *item : qAsConst(m_page->drawItems)) {
        if (item->scene() != this)
            ordered.append(item);
    }
    return ordered;
}

void MyScene::detachPage()
{
    if (!m_page)
        return;
    for (BaseGraphicsItem *item : pageItemsBottomFirst()) {
        stopMedia(item);
        // removeItem() gives up the scene's ownership, so the clear() that follows in
        // toggleScene() does not delete the item.
        if (item->scene() == this)
            removeItem(item);
    }
}

void MyScene::releaseFallbackPage()
{
    if (!m_fallbackPage || m_page != m_fallbackPage.get())
        return;
    // No page lists these any more; the scene keeps them alive as long as
    // undo records may still point at them.
    for (BaseGraphicsItem *item : qAsConst(m_fallbackPage->drawItems)) {
        if (item->scene() != this)
            item->setParent(this);
    }
    m_fallbackPage.reset();
    m_page = nullptr;
}

void MyScene::buildPage()
{
    // Elements are placed relative to the scene rectangle as it is now.
    const QRectF placement = sceneRect();
    if (!m_page->elements.isEmpty() && (m_page->width <= 0 || m_page->height <= 0))
        qWarning() << "page" << m_page->id << "has no size; its elements keep courseware units";
    // A page 1280 wide on a scene rectangle 1920 wide gives sx = 1.5: an element with left 100 and
    // width 200 lands 150 from the left edge, 300 wide. A page without a size keeps the factor
    // 1.0.
    const double sx = m_page->width > 0 ? placement.width() / m_page->width : 1.0;
    const double sy = m_page->height > 0 ? placement.height() / m_page->height : 1.0;
    const PageBudget budget;
    for (PPTEditSliderData::PPTElement const *element : m_page->shownElements()) {
        BaseGraphicsItem *item = GraphicsItemFactory::CreateGraphicsItem(element, false);
        if (!item)
            continue;
        const QRectF box(placement.left() + element->left * sx, placement.top() + element->top * sy,
                         element->width * sx, element->height * sy);
        ElementPlacement::place(item, *element, box);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        addOldItem(item);
        item->drawFinish();
        item->initElement();
    }
    m_page->updateAnimationState();
    m_page->visited = true;
}

void MyScene::reattachPage()
{
    // Starting at FirstZValue (10) makes an empty page go on at 11. A topmost z of 40.7 is cut to
    // 40, so the counter becomes 41, still above it.
    qint64 highest = SceneSettings::FirstZValue;
    QList<PenPathGroupItem *> strokes;
    for (BaseGraphicsItem *item : SceneItemKinds::lowestFirst(m_page->drawItems)) {
        highest = std::max(highest, qint64(item->zValue()));
        if (auto *tapering = dynamic_cast<PenPathGroupItem *>(item))
            strokes.append(tapering);
        else if (!SceneItemKinds::isStrokeGroup(item))
            addItem(item);
    }
    // Strokes wait until the loop has put the other items back into the scene.
    for (PenPathGroupItem *stroke : qAsConst(strokes))
        PenStrokeNode::gather(stroke);
    m_zCounter = highest + 1;
}
