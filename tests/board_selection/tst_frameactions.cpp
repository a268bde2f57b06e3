// What the selection tool bar does with the selection: which buttons show,
// restyling, clone drags, bringing to the top, deleting, and the double
// click into text editing.
#include "BoardTestHelpers.h"
#include "FrameScene.h"

#include "canvas/ImageItem.h"
#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "selection/GraphicsItemFactory.h"
#include "selection/MultiSelectedRectItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/GeometryTextItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordShapeZIndexData.h"
#include "undo/RecordToolkit.h"
#include "widgets/ItemTool.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QTouchEvent>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The name picks the shape in the factory. The rectangle is set and the drawing finished before
// the item goes to the scene, the same order as for an item a user has completed, and the pointer
// stays valid for the test to check later.
BaseGraphicsItem *placeShape(FrameScene &scene, const char *name, QRectF rect)
{
    BaseGraphicsItem *item = GraphicsItemFactory::CreateGraphicsItem(GIT_Shape, QLatin1String(name));
    item->setDataBound(rect);
    item->drawFinish();
    scene.addNewItem(item, false, true);
    return item;
}

// A line takes its two end points through setDataList, where the other helpers give a rectangle.
BaseGraphicsItem *placeLine(FrameScene &scene, QPointF from, QPointF to)
{
    BaseGraphicsItem *line = GraphicsItemFactory::CreateGraphicsItem(GIT_Line, QStringLiteral("line"));
    line->setDataList({from, to});
    line->drawFinish();
    scene.addNewItem(line, false, true);
    return line;
}

BaseGraphicsItem *placePicture(FrameScene &scene, QRectF rect)
{
    auto *picture = new ImageItem;
    // The pixmap has the size of the rectangle in whole pixels, so a picture of 40 by 30 is shown
    // unscaled.
    QPixmap pixmap(rect.size().toSize());
    pixmap.fill(Qt::green);
    picture->setImg(pixmap);
    picture->setDataBound(rect);
    picture->drawFinish();
    scene.addNewItem(picture, false, true);
    return picture;
}

// A stroke of `count` straight pieces along y = 300, registered on the page.
QList<PenPathItem *> placeStroke(FrameScene &scene, PenPathGroupItem &stroke, int count)
{
    // The stroke is started before a piece is added to it. It is registered itself, with false as
    // the last argument where the pieces pass true, and it belongs to the caller, who has to keep
    // it alive as long as the pieces are used.
    startStroke(stroke, scene, penStyle(4));
    scene.addNewItem(&stroke, false, false);
    QList<PenPathItem *> pieces;
    for (int i = 0; i < count; ++i) {
        // The pieces join end to end: for a count of 3 they run from x = 20 to 60, 60 to 100 and
        // 100 to 140. The list keeps this order, which the clone test relies on.
        QPainterPath path(QPointF(20 + 40 * i, 300));
        path.lineTo(60 + 40 * i, 300);
        PenPathItem *piece = stroke.addPathToScene(path);
        scene.addNewItem(piece, false, true);
        pieces.append(piece);
    }
    return pieces;
}

// The widget is found by its object name and class. A name that doesn't exist gives null, and
// callers use the result without a check, so renaming a button means changing the tests too.
template <typename Widget = QWidget> Widget *barChild(MultiSelectedRectItem *frame, const char *name)
{
    return frame->itemTool()->findChild<Widget *>(QLatin1String(name));
}

bool shownOnBar(MultiSelectedRectItem *frame, const char *name)
{
    // Visibility is asked relative to the bar. A plain isVisible would be false for each button
    // while the bar itself is not shown, which is the case before the first painting.
    return barChild(frame, name)->isVisibleTo(frame->itemTool());
}

QWidget *panelChild(QGraphicsProxyWidget *panel, const char *name)
{
    return panel->widget()->findChild<QWidget *>(QLatin1String(name));
}

// The click goes to the widget itself and not through the scene, so a panel can be operated
// without a view. It lands in the middle of the button, away from the edges.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Null means a record of another kind; the callers go on to read from the result directly, so they
// pass just records from restyling.
RecordShapePropertyData *propertyRecord(BaseRecord *record)
{
    return qobject_cast<RecordShapePropertyData *>(record);
}

using SelectionMaker = std::function<QList<BaseGraphicsItem *>(FrameScene &)>;

} // namespace

// The tables keep functions as cells, and QFETCH can take them out again only if the type is known
// as a metatype. The alias is visible here because an anonymous namespace opens into the file
// around it.
Q_DECLARE_METATYPE(SelectionMaker)

class FrameActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void buttonsFollowCommonProperties_data();
    void buttonsFollowCommonProperties();
    void strokeSelectionRecoloursInOneStep();
    void fillChangesOnlyClosedShapes();
    void widthUndoKeepsCoursewareWidth();
    void cloneDragCopiesWholeStrokes();
    void cloneModeHandsItemDragToFrame();
    void raisingKeepsOrderAboveAll();
    void deleteByMouseAndTouch_data();
    void deleteByMouseAndTouch();
    void doubleClickEntersTextEditing();
    void queriesAndCancelForTheScene();
    void fillPanelOpensUnderItsButton();
};

// Called before each test and each data row, so a test starts in select mode on the same page
// whatever ran before it.
void FrameActionsTest::init()
{
    UIManager::GetInstance()->currentOperation = UOT_Select;
    UIManager::GetInstance()->currentPageId = QStringLiteral("page-1");
}

// The rows hold functions and not items, since the table is filled before the test creates its
// scene. A button for a property shows when the whole selection has that property: a line has a
// border but no fill, so a line with a rectangle keeps the border button and loses the fill
// button. A picture has neither, but can still be cloned, raised and deleted.
void FrameActionsTest::buttonsFollowCommonProperties_data()
{
    QTest::addColumn<SelectionMaker>("select");
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("others");
    QTest::newRow("rectangle") << SelectionMaker([](FrameScene &scene) -> QList<BaseGraphicsItem *> {
        return {placeShape(scene, "rectangle", QRectF(0, 0, 50, 50))};
    }) << true << true << true;
    QTest::newRow("line and rectangle") << SelectionMaker([](FrameScene &scene) -> QList<BaseGraphicsItem *> {
        return {placeLine(scene, QPointF(0, 100), QPointF(100, 120)),
                placeShape(scene, "rectangle", QRectF(0, 0, 50, 50))};
    }) << true << false << true;
    QTest::newRow("picture") << SelectionMaker([](FrameScene &scene) -> QList<BaseGraphicsItem *> {
        return {placePicture(scene, QRectF(0, 0, 40, 30))};
    }) << false << false << true;
}

void FrameActionsTest::buttonsFollowCommonProperties()
{
    QFETCH(SelectionMaker, select);
    QFETCH(bool, border);
    QFETCH(bool, fill);
    QFETCH(bool, others);
    FrameScene scene;
    // The items are made here, in the scene of this row, and selected in the order in which the
    // row lists them.
    scene.onSelectItemChanged(select(scene));
    MultiSelectedRectItem *frame = scene.current;
    QCOMPARE(shownOnBar(frame, "pBorder"), border);
    QCOMPARE(shownOnBar(frame, "pFillColor"), fill);
    for (const char *name : {"pClone", "pTop", "pDelete"})
        QCOMPARE(shownOnBar(frame, name), others);
    // The full border panel unless a pen stroke is selected.
    QVERIFY(panelChild(frame->borderPanelProxy(), "pBorderSize1")->isVisibleTo(frame->borderPanelProxy()->widget()));
}

void FrameActionsTest::strokeSelectionRecoloursInOneStep()
{
    FrameScene scene;
    PenPathGroupItem stroke;
    const QList<PenPathItem *> pieces = placeStroke(scene, stroke, 2);
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 0, 50, 50));
    BaseGraphicsItem *picture = placePicture(scene, QRectF(100, 0, 40, 30));
    // The two pieces of one stroke stand apart in the selection, with a shape and a picture
    // between them. This shows that the records keep the selection order and that the picture is
    // passed over without ending the loop.
    scene.onSelectItemChanged({pieces[0], rect, picture, pieces[1]});
    MultiSelectedRectItem *frame = scene.current;

    QWidget *panel = frame->borderPanelProxy()->widget();
    // With a pen piece selected the panel drops its widths and line styles, leaving the colours,
    // and the box around them shrinks to match. The checks go through isVisibleTo because the
    // panel hasn't been opened yet.
    QVERIFY(!panelChild(frame->borderPanelProxy(), "pBorderSize1")->isVisibleTo(panel));
    QVERIFY(!panelChild(frame->borderPanelProxy(), "pBorderFullLine")->isVisibleTo(panel));
    QCOMPARE(panel->findChild<QWidget *>("frame_border")->size(), QSize(226, 134));

    click(barChild(frame, "pBorder"));
    QVERIFY(frame->borderPanelProxy()->isVisible());
    // The panel hangs 92 below the top of the bar and starts at the bar's left side, so it follows
    // the bar wherever the frame puts it.
    QCOMPARE(frame->borderPanelProxy()->pos(), frame->toolProxy()->pos() + QPointF(0, 92));
    const int before = RecordManager::GetInstance()->undoCount();
    click(panelChild(frame->borderPanelProxy(), "pBorderColor3"));
    // One click on a colour is one step to undo, however many items it restyles. The count is
    // taken before newestGroup looks into the step.
    QCOMPARE(RecordManager::GetInstance()->undoCount(), before + 1);

    // The colour is looked up in three places: the style of a piece, the pen it paints with, and
    // the data of the shape. In the data it is text, where F7, 38 and 59 are 247, 56 and 89.
    QCOMPARE(pieces[0]->style().color, QColor(247, 56, 89));
    QCOMPARE(pieces[1]->strokePen().color(), QColor(247, 56, 89));
    QCOMPARE(rect->data()->shape.outline.brush.color, QString("#F73859"));
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    // Four items were selected but three have a border, so the picture gets no record and undo has
    // nothing to do for it.
    QCOMPARE(group.size(), 3);
    QCOMPARE(group[0]->itemId, pieces[0]->uid());
    QCOMPARE(group[1]->itemId, rect->uid());
    QCOMPARE(group[2]->itemId, pieces[1]->uid());
    QCOMPARE(propertyRecord(group[0])->getNewData("borderColorStr").toString(), QString("#F73859"));
    // The old colour must be the one from before the click. It is written with ColorToStr, since
    // old and new values may differ in form, with or without the alpha part.
    QCOMPARE(propertyRecord(group[0])->getOldData("borderColorStr").toString(), ElementTool::ColorToStr(Qt::black));
}

void FrameActionsTest::fillChangesOnlyClosedShapes()
{
    FrameScene scene;
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 0, 50, 50));
    BaseGraphicsItem *line = placeLine(scene, QPointF(0, 100), QPointF(100, 120));
    scene.onSelectItemChanged({line, rect});
    MultiSelectedRectItem *frame = scene.current;
    // The fill button is hidden for a line; the panel still answers for the shape.
    auto *panel = frame->fillPanelProxy()->widget();
    // The click works on a panel that was not opened. This keeps the rule for closed shapes in the
    // restyling itself, so it holds even where the hidden button would have prevented the choice.
    click(panel->findChild<QWidget *>("pFillColor4"));
    QCOMPARE(rect->data()->shape.fill.color, QString("#FFA800"));
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    // The line comes first in the selection and still leaves no record, neither an empty one nor
    // one with an unchanged value.
    QCOMPARE(group.size(), 1);
    QCOMPARE(group[0]->itemId, rect->uid());
    QCOMPARE(propertyRecord(group[0])->getOldData("fillColorStr").toString(), QString("#FF4E85D6"));

    // The same colour again is a new choice only after another one.
    click(panel->findChild<QWidget *>("pFillColor8"));
    // The first two digits are the alpha part, and 00 makes the fill fully transparent. The brush
    // is checked as well, because a reader that dropped the alpha would paint the shape white.
    QCOMPARE(rect->data()->shape.fill.color, QString("#00FFFFFF"));
    QCOMPARE(rect->brush().color().alpha(), 0);
}

void FrameActionsTest::widthUndoKeepsCoursewareWidth()
{
    FrameScene scene;
    Bralen::Kesh_Desktop::PPTData::PPTElement element;
    element.id = QStringLiteral("courseware-rect");
    element.type = QStringLiteral("shape");
    element.shape.shapeType = QStringLiteral("rectangle");
    // The width is a fraction on purpose: an undo that kept it as a whole number would bring back
    // 0 or 1, not 0.75.
    element.shape.outline.width = 0.75;
    element.shape.outline.style = QStringLiteral("solid");
    element.shape.outline.brush.color = QStringLiteral("#FF000000");
    // The item is built on this element and writes to it, so the test reads the results from the
    // element and not from the item.
    BaseGraphicsItem *rect = GraphicsItemFactory::CreateGraphicsItem(&element, false);
    rect->setDataBound(QRectF(0, 0, 60, 40));
    rect->drawFinish();
    rect->initElement();
    scene.addNewItem(rect, false, true);
    scene.onSelectItemChanged({rect});

    click(panelChild(scene.current->borderPanelProxy(), "pBorderSize3"));
    QCOMPARE(element.shape.outline.width, 8.0);
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 1);
    // The record is undone by hand on this one item. It has to hold the exact old width from the
    // element, as the 8 set by the button has replaced it there.
    RecordToolkit::ShapePropertyUndo(propertyRecord(group[0]), rect);
    QCOMPARE(element.shape.outline.width, 0.75);
}

void FrameActionsTest::cloneDragCopiesWholeStrokes()
{
    // A copied stroke stands in no graphics scene: on the board its page
    // frees it, here the test does, after the scene.
    std::vector<std::unique_ptr<BaseGraphicsItem>> copiedStrokes;
    FrameScene scene;
    PenPathGroupItem stroke;
    const QList<PenPathItem *> pieces = placeStroke(scene, stroke, 3);
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 0, 50, 50));
    // The middle one of three pieces is selected and the other two are not. Copying works on whole
    // strokes, so this one piece must bring its neighbours along.
    scene.onSelectItemChanged({pieces[1], rect});
    MultiSelectedRectItem *frame = scene.current;
    click(barChild(frame, "pClone"));
    // The mode is kept twice, by the bar and by the selected items. The mark on the item matters
    // when a press reaches the item and not the frame, as in the next test.
    QVERIFY(frame->itemTool()->isClone());
    QVERIFY(rect->isCloneIng());

    // The second round shows that clone mode survives a drag and that the sources are still the
    // ones copied. The drags differ, 100 down and then 200, so a copy made from the previous copy
    // would land at 300.
    for (int round = 1; round <= 2; ++round) {
        const int registered = scene.registered.size();
        const QPointF offset(0, 100 * round);
        sendMouse(scene, frame, QEvent::GraphicsSceneMousePress, QPointF(25, 25));
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseMove, QPointF(25, 25) + offset / 2);
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseMove, QPointF(25, 25) + offset);
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseRelease, QPointF(25, 25) + offset);

        // One copy of the rectangle, a new stroke and its three pieces.
        QCOMPARE(scene.registered.size(), registered + 5);
        const QList<BaseRecord *> group = GroupCapture::newestGroup();
        QCOMPARE(group.size(), 5);
        QList<BaseGraphicsItem *> added;
        for (BaseRecord *record : group) {
            // Adding and removing share one record class, so the type number has to be checked to
            // tell them apart; the delete test expects 21 in this place.
            QCOMPARE(record->type, 20);
            added.append(static_cast<RecordShapeAddOrDelateData *>(record)->item);
        }
        // The rectangle's copy comes first although the piece was selected before it, and the
        // stroke comes ahead of its own pieces. Redoing the step in this order has the stroke
        // ready when the pieces follow.
        QVERIFY(dynamic_cast<GeometryRectItem *>(added[0]));
        QCOMPARE(added[0]->dataRect(), QRectF(0, 0, 50, 50).translated(offset));
        // A copy needs an id of its own. With the id of its source, records that find items by id
        // could not tell the two apart.
        QVERIFY(added[0]->uid() != rect->uid() && !added[0]->uid().isEmpty());
        auto *newStroke = dynamic_cast<PenPathGroupItem *>(added[1]);
        QVERIFY(newStroke);
        // The test takes over the stroke as soon as the cast has been verified, so it is freed
        // even if one of the checks below ends the test early.
        copiedStrokes.emplace_back(newStroke);
        QCOMPARE(newStroke->getPenPathItemList().size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The new stroke lists the very items that were recorded as added, in the order of the
            // original pieces, not a second set of copies.
            QCOMPARE(static_cast<BaseGraphicsItem *>(newStroke->getPenPathItemList()[i]), added[2 + i]);
            QPainterPath copied;
            newStroke->getPenPathItemList()[i]->getPath(&copied);
            QPainterPath original;
            pieces[i]->getPath(&original);
            QCOMPARE(copied, original.translated(offset));
        }
        // The frame stays around the sources, which did not move.
        QCOMPARE(rect->dataRect(), QRectF(0, 0, 50, 50));
        QCOMPARE(frame->selectedItems(), (QList<BaseGraphicsItem *>{pieces[1], rect}));
        // The undo step goes back on the stack for the next round.
        GroupCapture redo;
        RecordManager::GetInstance()->RedoOnceRecord(redo);
    }
}

void FrameActionsTest::cloneModeHandsItemDragToFrame()
{
    FrameScene scene;
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 0, 50, 50));
    // The mark is set by hand and nothing is selected, so the frame has yet to be created. The
    // press on the item has to select it, and the new frame's bar must start in clone mode.
    rect->setIsCloneIng(true);
    const int registered = scene.registered.size();
    sendMouse(scene, rect, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    QVERIFY(scene.current);
    QVERIFY(scene.current->itemTool()->isClone());
    // The moves go on being sent to the item, as the one that took the press, and it passes them
    // to the frame.
    sendMouse(scene, rect, QEvent::GraphicsSceneMouseMove, QPointF(70, 10));
    sendMouse(scene, rect, QEvent::GraphicsSceneMouseRelease, QPointF(110, 10));
    QCOMPARE(scene.registered.size(), registered + 1);
    // The last move stops at x = 70 and the release comes at 110. The copy lies 100 to the right,
    // from 10 to 110, so the release point counts and not the last move.
    QCOMPARE(scene.registered.last()->dataRect(), QRectF(100, 0, 50, 50));
    QCOMPARE(rect->dataRect(), QRectF(0, 0, 50, 50));
}

void FrameActionsTest::raisingKeepsOrderAboveAll()
{
    FrameScene scene;
    QList<BaseGraphicsItem *> items;
    // The heights are out of order compared with the list, so keeping the stacking and following
    // the selection give different results. The items also overlap, at x = 120, 150 and 110 with a
    // width of 40, where a wrong order would show.
    for (double z : {12.0, 15.0, 11.0}) {
        BaseGraphicsItem *item = GraphicsItemFactory::CreateGraphicsItem(GIT_Shape, QStringLiteral("ellipse"));
        item->setDataBound(QRectF(z * 10, 0, 40, 40));
        item->drawFinish();
        item->setZValue(z);
        scene.addNewItem(item, false, true);
        items.append(item);
    }
    scene.onSelectItemChanged(items);
    // The next free height is set after the items are in place, leaving a gap above 15, so the new
    // heights can be told from the old ones.
    scene.setNextZ(30);
    MultiSelectedRectItem *frame = scene.current;
    click(barChild(frame, "pBorder"));
    QVERIFY(frame->borderPanelProxy()->isVisible());

    click(barChild(frame, "pTop"));
    // Sorted by height the items are 11, 12 and 15, and they take 30, 31 and 32 in that order.
    // Asking for the next height then gives 33, so no number was skipped.
    QCOMPARE(items[2]->zValue(), 30.0);
    QCOMPARE(items[0]->zValue(), 31.0);
    QCOMPARE(items[1]->zValue(), 32.0);
    QCOMPARE(scene.getNewZValue(), 33);
    // Raising closes the open panel.
    QVERIFY(!barChild<QAbstractButton>(frame, "pBorder")->isChecked());
    QVERIFY(!frame->borderPanelProxy()->isVisible());
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 3);
    // The records follow the stacking from the bottom up, not the selection: the first belongs to
    // the item selected last, which went from 11 to 30.
    auto *first = qobject_cast<RecordShapeZIndexData *>(group[0]);
    QVERIFY(first);
    QCOMPARE(first->itemId, items[2]->uid());
    QCOMPARE(first->getOldZIndex(), 11.0);
    QCOMPARE(first->getNewZIndex(), 30.0);
}

void FrameActionsTest::deleteByMouseAndTouch_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse") << false;
    QTest::newRow("touch") << true;
}

// The frame is deleted inside its own slot, called from the bar's signal.
void FrameActionsTest::deleteByMouseAndTouch()
{
    QFETCH(bool, touch);
    FrameScene scene;
    // The scene is as large as the view and the view has no border, so the whole scene fits
    // without scroll bars and the bar's button is within reach of a click.
    scene.setSceneRect(0, 0, 900, 700);
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(100, 100, 200, 100));
    BaseGraphicsItem *line = placeLine(scene, QPointF(100, 250), QPointF(300, 260));
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(900, 700);
    view.show();
    // The bar shows up when the frame is painted, and a view paints once its window is exposed.
    // The wait for the bar below lets the event loop run until that has happened.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene.onSelectItemChanged({rect, line});
    QTRY_VERIFY(scene.current->toolProxy()->isVisible());
    // A guarded pointer turns null when the widget is destroyed. The test needs that, because
    // deleting the selection takes the frame and its bar away while this variable is in use.
    QPointer<QWidget> bar = scene.current->itemTool();
    QWidget *deleteButton = barChild(scene.current, "pDelete");
    // The button's middle is taken from the button to the bar, from there to the scene and then to
    // the view. This has to be done before the click, after which none of the three can be asked.
    const QPointF buttonInScene =
        scene.current->toolProxy()->mapToScene(QPointF(deleteButton->mapTo(bar, deleteButton->rect().center())));
    const QPoint inView = view.mapFromScene(buttonInScene);

    if (touch) {
        // The touch as the bar's proxy hands it to the bar.
        QTouchDevice *device = QTest::createTouchDevice();
        QTouchEvent::TouchPoint finger(0);
        // The position is in the coordinates of the bar, which has to find the button under the
        // finger itself, since the event isn't sent to the button.
        finger.setPos(deleteButton->mapTo(bar, deleteButton->rect().center()));
        finger.setState(Qt::TouchPointPressed);
        QTouchEvent begin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {finger});
        QApplication::sendEvent(bar, &begin);
        finger.setState(Qt::TouchPointReleased);
        QTouchEvent end(QEvent::TouchEnd, device, Qt::NoModifier, Qt::TouchPointReleased, {finger});
        QApplication::sendEvent(bar, &end);
    } else {
        // The mouse takes the whole way through the viewport, the scene and the proxy, so this row
        // also covers how the bar is reached on screen.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, inView);
    }
    // The frame is gone on return from the event, not at some later turn of the event loop, so the
    // scene can't hand out a frame around removed items.
    QVERIFY(!scene.current);
    QVERIFY(!rect->scene() && !line->scene());
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 2);
    QCOMPARE(group[0]->type, 21);
    QCOMPARE(static_cast<RecordShapeAddOrDelateData *>(group[1])->item, line);
    // The bar outlives the click for a moment, as it is still sending the signal when the frame
    // goes. It is therefore waited for and not checked at once.
    QTRY_VERIFY(!bar);
    // The removal records hold both items, on whichever stack: the history
    // frees them with its records.
    QPointer<BaseGraphicsItem> removed = rect;
    RecordManager::ReleaseInstance();
    // Deferred deletions are otherwise carried out when control returns to an event loop, which
    // doesn't happen inside the test. Sending them here lets the guarded pointer be checked right
    // away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed);
}

void FrameActionsTest::doubleClickEntersTextEditing()
{
    FrameScene scene;
    BaseGraphicsItem *picture = placePicture(scene, QRectF(0, 0, 100, 80));
    BaseGraphicsItem *text = GraphicsItemFactory::CreateGraphicsItem(GIT_Text, QStringLiteral("text"));
    text->setDataBound(QRectF(150, 0, 200, 80));
    text->drawFinish();
    scene.addNewItem(text, false, true);
    scene.onSelectItemChanged({picture, text});
    MultiSelectedRectItem *frame = scene.current;
    QSignalSpy single(frame, &MultiSelectedRectItem::onSingleSelect);
    // The point is the middle of the text box, which spans x from 150 to 350 and y from 0 to 80.
    // The picture ends at x = 100, so just one of the two items lies under it.
    const QPointF inside(250, 40);
    // Before editing the frame covers this point. That makes the same question after the double
    // click meaningful, when the answer must have changed.
    QVERIFY(frame->contains(inside));

    QGraphicsSceneMouseEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
    doubleClick.setScenePos(inside);
    doubleClick.setPos(inside);
    doubleClick.setButton(Qt::LeftButton);
    // The double click goes to the frame, which lies over the items, and the frame has to find the
    // text box under the pointer itself.
    scene.sendEvent(frame, &doubleClick);

    QVERIFY(text->isTextEditing());
    QVERIFY(!picture->isTextEditing());
    QCOMPARE(single.count(), 1);
    QCOMPARE(single.first().first().toString(), text->uid());
    // Inside the frame the text box now takes the press.
    QVERIFY(!frame->contains(inside));
    const QList<QGraphicsItem *> under = scene.items(inside, Qt::IntersectsItemShape, Qt::DescendingOrder);
    QVERIFY(!under.isEmpty());
    // While it is being edited the text box may have a child on top that takes the input, so a
    // descendant of the box is accepted as well as the box itself.
    QVERIFY(under.first() == text || text->isAncestorOf(under.first()));
}

void FrameActionsTest::queriesAndCancelForTheScene()
{
    FrameScene scene;
    BaseGraphicsItem *text = GraphicsItemFactory::CreateGraphicsItem(GIT_Text, QStringLiteral("text"));
    text->setDataBound(QRectF(0, 0, 200, 80));
    text->drawFinish();
    scene.addNewItem(text, false, true);
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 100, 50, 50));
    scene.onSelectItemChanged({text, rect});
    MultiSelectedRectItem *frame = scene.current;
    QVERIFY(frame->checkIsSingleSelect(rect->uid()));
    // The added letter makes the id differ whether or not its case matters, so the query must
    // compare whole ids and not just their beginning.
    QVERIFY(!frame->checkIsSingleSelect(rect->uid().toLower() + "x"));
    // The set is not empty at the start: the query adds to what the caller has collected and must
    // not clear it first.
    QSet<QString> ids{QStringLiteral("kept")};
    frame->getSelectItemUIDList(ids);
    QCOMPARE(ids, (QSet<QString>{QStringLiteral("kept"), text->uid(), rect->uid()}));

    // Editing is switched on directly on the item, so cancelSelect has to look at the selected
    // items and can't rely on an earlier double click having told the frame.
    text->onTextEditing(true);
    frame->cancelSelect();
    QVERIFY(!text->isTextEditing());
}

void FrameActionsTest::fillPanelOpensUnderItsButton()
{
    FrameScene scene;
    BaseGraphicsItem *rect = placeShape(scene, "rectangle", QRectF(0, 0, 200, 100));
    scene.onSelectItemChanged({rect});
    MultiSelectedRectItem *frame = scene.current;
    // The bar needs its place before the panel opens, because the panel's position is taken from
    // it. The painting provides that.
    renderScene(scene, QRectF(-100, -100, 600, 600));
    QWidget *fillButton = barChild(frame, "pFillColor");
    click(fillButton);
    QVERIFY(frame->fillPanelProxy()->isVisible());
    // Across, the panel lines up with its own button and not with the bar; downwards it uses the
    // same 92 as the border panel.
    QCOMPARE(frame->fillPanelProxy()->pos(), frame->toolProxy()->pos() + QPointF(fillButton->pos().x(), 92));
    // A press on the frame closes the panel and unchecks its button.
    sendMouse(scene, frame, QEvent::GraphicsSceneMousePress, QPointF(100, 50));
    QVERIFY(!frame->fillPanelProxy()->isVisible());
    QVERIFY(!static_cast<QAbstractButton *>(fillButton)->isChecked());
    // The release ends the gesture begun by the press, so the frame isn't destroyed in the middle
    // of a move.
    sendMouse(scene, frame, QEvent::GraphicsSceneMouseRelease, QPointF(100, 50));
}

TAVLO_TEST_CLASS(FrameActionsTest);
#include "tst_frameactions.moc"
