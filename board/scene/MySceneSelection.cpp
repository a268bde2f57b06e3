/*
 * Shows the selection as one frame item, m_selectRect, which is dropped and built anew for each
 * change of selection. The frame's onSingleSelect signal comes back here and takes the same path
 * with a list of one item, or an empty one if the uid is unknown.
 */
#include "scene/MyScene.h"

#include "canvas/BaseGraphicsItem.h"
#include "selection/MultiSelectedRectItem.h"

void MyScene::onSelectItemChanged(QList<BaseGraphicsItem *> list)
{
    dropSelectionFrame();
    if (!list.isEmpty()) {
        QList<BaseGraphicsItem *> selected;
        for (BaseGraphicsItem *item : qAsConst(list)) {
            // If this skips every entry, a frame is still made, with an empty list.
            if (!item || item->type() <= BoardItemType::SelectionFrame)
                continue;
            item->onSelectedChanged(true);
            selected.append(item);
        }
        m_selectRect = new MultiSelectedRectItem;
        connect(m_selectRect, &MultiSelectedRectItem::onSingleSelect, this, &MyScene::onSingleSelectItemChanged);
        m_selectRect->setZValue(getNewZValue());
        addItem(m_selectRect);
        m_selectRect->setSelectItem(selected);
    }
    update();
}

void MyScene::onSingleSelectItemChanged(QString uid)
{
    if (m_selectRect && m_selectRect->checkIsSingleSelect(uid))
        return;
    dropSelectionFrame();
    QList<BaseGraphicsItem *> list;
    if (BaseGraphicsItem *item = queryItem(uid))
        list.append(item);
    onSelectItemChanged(list);
    update();
}

void MyScene::dropSelectionFrame()
{
    if (!m_selectRect)
        return;
    MultiSelectedRectItem *frame = m_selectRect;
    // Cleared first, so that code run by the calls below finds no frame. After removeItem() the
    // frame belongs to the caller, hence the delete.
    m_selectRect = nullptr;
    noteChangeDuringReshape(frame);
    frame->cancelSelect();
    removeItem(frame);
    delete frame;
}
