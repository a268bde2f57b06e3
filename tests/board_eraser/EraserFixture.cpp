/*
 * Drives the eraser operation directly, without a view or an event loop. The constructor shows a
 * new page, hands the scene to the eraser and starts it; after that the mouse and touch helpers
 * build Qt events on the stack and pass them straight to its handlers. The stroke builders put ink
 * on the same scene and register it there, so a test can read back the newest undo group by its
 * record types.
 */
#include "EraserFixture.h"

#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/BaseRecord.h"

#include "BoardTestHelpers.h"
#include "SceneBuilders.h"

#include <QMouseEvent>

// The page is made in the initialiser list from board, so board must stay declared before page in
// the struct.
EraserFixture::EraserFixture(QSize const &eraserSize)
    : page(board.addPage("page-1"))
{
    board.scene.toggleScene(page);
    eraser.m_scene = &board.scene;
    eraser.updateEraseSize(eraserSize);
    eraser.Start();
    QObject::connect(&board.scene, &MyScene::pageDetaching, &eraser, &EarseOperModel::endGesture);
}

void EraserFixture::press(QPointF const &at, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
    eraser.mousePressEvent(&event);
}

// Reports the left button as held whichever button the press used, so only the press tells the
// eraser that another button began the gesture.
void EraserFixture::move(QPointF const &to)
{
    QMouseEvent event(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    eraser.mouseMoveEvent(&event);
}

void EraserFixture::release(QPointF const &at)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    eraser.mouseReleaseEvent(&event);
}

// Needs at least one position; with exactly one, it presses and releases at the same point without
// a move.
void EraserFixture::sweep(QList<QPointF> const &positions)
{
    press(positions.first());
    for (int i = 1; i < positions.size(); ++i)
        move(positions.at(i));
    release(positions.last());
}

// Any type other than begin or update goes to the end handler.
void EraserFixture::touch(QEvent::Type type, QList<QTouchEvent::TouchPoint> const &points)
{
    Qt::TouchPointStates states;
    for (QTouchEvent::TouchPoint const &point : points)
        states |= point.state();
    QTouchEvent event(type, nullptr, Qt::NoModifier, states, points);
    if (type == QEvent::TouchBegin)
        eraser.touchBegine(&event);
    else if (type == QEvent::TouchUpdate)
        eraser.touchUpdate(&event);
    else
        eraser.touchEnd(&event);
}

PenPathGroupItem *EraserFixture::addStroke(QList<QPolygonF> const &pieces, int width)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(width));
    stroke->setScene(&board.scene);
    QList<BaseGraphicsItem *> added;
    for (QPolygonF const &polyline : pieces) {
        QPainterPath path;
        path.addPolygon(polyline);
        added << stroke->addPathToScene(path);
    }
    board.scene.addPenPathItems(added, true, false);
    return stroke;
}

PenTuAnPathGroupItem *EraserFixture::addPatternStroke(QList<QPointF> const &positions)
{
    auto *stroke = new PenTuAnPathGroupItem;
    stroke->setStyle(redPatternPen());
    stroke->setScene(&board.scene);
    stroke->setZValue(board.scene.getNewZValue());
    board.scene.addNewItem(stroke, false, false);
    stroke->setDataList({positions.first()});
    for (int i = 1; i < positions.size(); ++i)
        stroke->addPnt(positions.at(i));
    QList<BaseGraphicsItem *> stamps;
    for (PenTuAnPathItem *each : stroke->getPenTuAnPathItemList())
        stamps << each;
    board.scene.addPenPathItems(stamps, true, false);
    return stroke;
}

QList<int> EraserFixture::newestGroupTypes() const
{
    QList<int> types;
    for (BaseRecord *record : board.newestGroup())
        types << record->type;
    return types;
}

// All three positions get the same value, so scene and widget coordinates agree.
QTouchEvent::TouchPoint touchPoint(int id, Qt::TouchPointState state, QPointF const &pos)
{
    QTouchEvent::TouchPoint point(id);
    point.setState(state);
    point.setPos(pos);
    point.setScenePos(pos);
    point.setScreenPos(pos);
    return point;
}

QPolygonF polylineOf(PenPathItem const *piece)
{
    return piece->getPolygon();
}
