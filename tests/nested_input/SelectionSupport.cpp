/*
 * Takes a NestedViewFixture board through the steps of a selection test: draw or add shapes, drag
 * a band round them, then work the tool bar of the frame that appears. Drawing and selecting
 * switch the view's operation when needed, 1 for the pen and 2 for selection, so callers need not
 * set the mode first. Results are read from the live view, scene and page, and nothing is kept
 * between calls.
 */
#include "SelectionSupport.h"
#include "ItemTool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "PenGroupItem.h"
#include "SceneData.h"
#include "SelectOperModel.h"
#include "SelectedRectItem.h"
#include "TestShapeItem.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QtTest>

namespace SelectionSupport {

PenGroupItem *drawStroke(NestedViewFixture &board, QPoint const &from, QPoint const &to)
{
    if (board.view->operationType() != 1)
        board.view->ToggleOperation(1);
    board.drag(from, to);
    auto const strokes = board.strokesOnPage();
    // The list is sorted by id, so its last entry is the stroke just drawn; null when the page
    // shows none.
    return strokes.isEmpty() ? nullptr : strokes.last();
}

QList<TestShapeItem *> addBoxes(NestedViewFixture &board, QList<QRectF> const &rects)
{
    QList<TestShapeItem *> boxes;
    QList<BaseShapeObject *> items;
    for (QRectF const &rect : rects) {
        boxes.append(new TestShapeItem(rect));
        // The commands of a pen piece.
        boxes.last()->setPropertyFlags(ShapePropertyBorder | ShapePropertyClone | ShapePropertyToTop |
                                       ShapePropertyDelete);
        items.append(boxes.last());
    }
    board.scene()->addLocalGraphicsItem(items);
    return boxes;
}

SelectOperModel *selection(NestedViewFixture &board)
{
    if (board.view->operationType() != 2)
        board.view->ToggleOperation(2);
    return qobject_cast<SelectOperModel *>(board.view->operation());
}

SelectedRectItem *frameOf(NestedViewFixture &board)
{
    SelectOperModel *operation = qobject_cast<SelectOperModel *>(board.view->operation());
    return operation ? operation->frame() : nullptr;
}

int framesInScene(NestedViewFixture &board)
{
    int frames = 0;
    // Counts in the scene itself, so a frame that the operation no longer holds is found too.
    for (QGraphicsItem *item : board.scene()->items())
        if (dynamic_cast<SelectedRectItem *>(item))
            ++frames;
    return frames;
}

SelectedRectItem *band(NestedViewFixture &board, QPoint const &from, QPoint const &to)
{
    selection(board);
    board.drag(from, to, 3);
    return frameOf(board);
}

bool waitForToolBar(SelectedRectItem *frame)
{
    // Runs the event loop while it waits, which lets the painting happen; false after 2 seconds.
    return QTest::qWaitFor([frame] { return frame->toolProxy()->isVisible(); }, 2000);
}

QPoint proxiedButtonCentre(NestedViewFixture &board, QGraphicsProxyWidget *proxy, char const *objectName)
{
    auto *button = proxy->widget()->findChild<QAbstractButton *>(QLatin1String(objectName));
    if (!button)
        return QPoint();
    // Three mappings in a row: button to the proxied widget, widget to scene through the proxy,
    // scene to view.
    QPoint const inWidget = button->mapTo(proxy->widget(), button->rect().center());
    return board.view->mapFromScene(proxy->mapToScene(QPointF(inWidget)));
}

void clickProxied(NestedViewFixture &board, QGraphicsProxyWidget *proxy, char const *objectName)
{
    QPoint const at = proxiedButtonCentre(board, proxy, objectName);
    QVERIFY2(!at.isNull(), objectName);
    board.press(at);
    board.release(at);
}

int undoCount(NestedViewFixture &board)
{
    return board.page()->mUndoList.size();
}

} // namespace SelectionSupport
