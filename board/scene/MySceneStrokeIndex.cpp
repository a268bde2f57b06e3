/*
 * Keeps m_strokeIndex in step with the pen pieces in the scene and finds through it the pieces an
 * eraser sweep touches. Placement changes of board items arrive in itemPlacementChanged(), which
 * first deals with a running tool reshape, then emits itemPlaceChanging, and updates the index
 * last.
 */
#include "scene/MyScene.h"

#include "input/EarseOperModel.h"
#include "scene/SceneItemKinds.h"
#include "strokes/PenStrokeNode.h"

QList<QGraphicsItem *> MyScene::eraserCandidates(QGraphicsItem const *sweep)
{
    QList<QGraphicsItem *> candidates;
    if (!sweep || sweep->scene() != this)
        return candidates;
    // The index narrows the search by bounding rectangle; the costlier shape test runs last, on
    // what is left, and a partial overlap is enough for it.
    for (QGraphicsItem *item : m_strokeIndex.itemsMeeting(sweep->sceneBoundingRect())) {
        if (PenStrokeNode::standsAlone(item) && EarseOperModel::changes(item) &&
            sweep->collidesWithItem(item, Qt::IntersectsItemShape))
            candidates.append(item);
    }
    return candidates;
}

void MyScene::itemPlacementChanged(BaseGraphicsItem *item, ItemPlacement change)
{
    if (m_reshapedTool) {
        // Only the reshaped tool's own leaving ends the reshape; its other changes are noted like
        // those of any other item.
        if (item == m_reshapedTool && change == ItemPlacement::Leaving)
            endToolReshape();
        else
            noteChangeDuringReshape(item);
    }
    emit itemPlaceChanging(item, change);
    switch (change) {
    case ItemPlacement::Entered:
        if (SceneItemKinds::isPenPiece(item))
            m_strokeIndex.add(item);
        break;
    case ItemPlacement::Leaving:
        m_strokeIndex.remove(item);
        break;
    case ItemPlacement::BoundsChanged:
        m_strokeIndex.boundsChanged(item);
        break;
    case ItemPlacement::Restacked:
        // The index stacks pieces of one z value as the graphics scene does.
        if (m_strokeIndex.contains(item)) {
            m_strokeIndex.remove(item);
            m_strokeIndex.add(item);
        }
        break;
    case ItemPlacement::ZValueChanged:
        m_strokeIndex.zValueChanged(item);
        break;
    }
}

void MyScene::hiddenItemRepaintWanted(BaseGraphicsItem *item, QRectF const &sceneRect)
{
    emit hiddenItemRepainting(item, sceneRect);
}
