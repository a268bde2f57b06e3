/*
 * Gives tests a board scene with a first page already current, ways to switch pages, and lookups
 * of what the scene holds. Lookups read the scene or its current page afresh at each call, so a
 * list describes the moment it was taken.
 */
#include "ViewBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"

ViewBoard::ViewBoard()
    : ViewInput(scene)
{
    scene.toggleScene(addPage("page-1"));
}

void ViewBoard::showPage(QString const &id)
{
    // An unknown id changes nothing. Otherwise the page is switched first and the view's operation
    // cleared after it.
    if (PPTEditSliderData *shown = page(id)) {
        scene.toggleScene(shown);
        view.clearOpertion();
    }
}

QList<BaseGraphicsItem *> ViewBoard::itemsOfType(QList<int> const &types) const
{
    QList<BaseGraphicsItem *> found;
    for (QGraphicsItem *item : scene.items()) {
        if (types.contains(item->type())) {
            if (auto *boardItem = dynamic_cast<BaseGraphicsItem *>(item))
                found << boardItem;
        }
    }
    return found;
}

QList<PenPathGroupItem *> ViewBoard::strokesOnPage() const
{
    QList<PenPathGroupItem *> strokes;
    for (BaseGraphicsItem *item : scene.currentPage()->drawItems) {
        if (auto *stroke = dynamic_cast<PenPathGroupItem *>(item))
            strokes << stroke;
    }
    return strokes;
}

QList<BaseGraphicsItem *> ViewBoard::selection() const
{
    MultiSelectedRectItem *frame = scene.selectRectItem();
    // Without a selection frame the list is empty.
    return frame ? frame->selectedItems() : QList<BaseGraphicsItem *>();
}

BoardDump ViewBoard::dump() const
{
    QList<PPTEditSliderData *> all;
    for (auto const &page : pages)
        all << page.get();
    return BoardDump::of(scene, all);
}
