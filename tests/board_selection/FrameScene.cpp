/*
 * Replaces the selection frame on a selection change, after the base class has handled it, and can
 * step the z counter to a chosen value.
 */
#include "FrameScene.h"

#include "selection/MultiSelectedRectItem.h"

FrameScene::~FrameScene()
{
    delete current;
}

void FrameScene::onSelectItemChanged(QList<BaseGraphicsItem *> items)
{
    TestBoardScene::onSelectItemChanged(items);
    if (current) {
        current->cancelSelect();
        removeItem(current);
        delete current;
        current = nullptr;
        frame = nullptr;
    }
    if (items.isEmpty())
        return;
    current = new MultiSelectedRectItem;
    current->setZValue(getNewZValue());
    addItem(current);
    current->setSelectItem(items);
    frame = current;
}

void FrameScene::setNextZ(qint64 next)
{
    // At least one value is used up. For next = 20 the loop ends once 19 was handed out.
    qint64 z = getNewZValue();
    while (z + 1 < next)
        z = getNewZValue();
}
