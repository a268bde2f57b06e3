/*
 * Turns the drawing signals of tools into pen strokes. m_toolStrokes holds one open piece for each
 * sending tool: the first path creates a stroke and its piece, later paths replace that piece's
 * path as a whole, and the finish signal closes the entry and passes the stroke's pieces to
 * addPenPathItems().
 */
#include "scene/MyScene.h"

#include "input/UIManager.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include <QPainterPath>

void MyScene::drawLinePath(QPointF pt1, QPointF pt2)
{
    QPainterPath path;
    path.moveTo(pt1);
    path.lineTo(pt2);
    drawToolPath(sender(), path);
}

void MyScene::drawLineFinished(QPointF, QPointF)
{
    finishToolStroke(sender());
}

void MyScene::drawRoundPath(QPointF center, double r, double rotateStart, double rotateChanged)
{
    const QRectF square(center.x() - r, center.y() - r, 2 * r, 2 * r);
    QPainterPath path;
    // Without this move, arcTo() would draw a line from the path's origin to the arc. With
    // rotateStart 0 and rotateChanged 90 the sweep is -90, from three o'clock clockwise to six
    // o'clock.
    path.arcMoveTo(square, rotateStart);
    // The compass reports its turn on screen; Qt's arc sweeps the other way.
    path.arcTo(square, rotateStart, -rotateChanged);
    drawToolPath(sender(), path);
}

void MyScene::drawRoundFinished(QPointF, double, double, double)
{
    finishToolStroke(sender());
}

void MyScene::drawToolPath(QObject *tool, QPainterPath const &path)
{
    if (PenPathItem *piece = m_toolStrokes.value(tool)) {
        piece->setPath(path);
        update();
        return;
    }
    auto *stroke = new PenPathGroupItem;
    stroke->setZValue(getNewZValue());
    stroke->setStyle(UIManager::GetInstance()->penStyle);
    stroke->setScene(this);
    addNewItem(stroke, false, false);
    m_toolStrokes.insert(tool, stroke->addPathToScene(path));
}

void MyScene::finishToolStroke(QObject *tool)
{
    // take() also removes the entry, so a second finish signal finds nothing and the tool's next
    // path starts a new stroke.
    PenPathItem *piece = m_toolStrokes.take(tool);
    if (!piece || !piece->groupItem)
        return;
    QList<BaseGraphicsItem *> pieces;
    for (PenPathItem *each : piece->groupItem->getPenPathItemList())
        pieces.append(each);
    addPenPathItems(pieces, true, false);
}

void MyScene::finishAllToolStrokes()
{
    // The keys are copied because finishToolStroke() removes entries during the loop.
    const QList<QObject *> tools = m_toolStrokes.keys();
    for (QObject *tool : tools)
        finishToolStroke(tool);
}
