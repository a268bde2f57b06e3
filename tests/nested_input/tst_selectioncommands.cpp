/*
 * Drives the tool bar and option panels of a selection and checks what they do to the items, the
 * frame and the undo list. The tests put boxes or strokes on a board, select them with a band drag
 * and click buttons by object name through the graphics proxies. The results are then compared
 * with values read beforehand or worked out by hand. Undo counts are taken after the selection is
 * made, so that only the command under test is measured. Undoing a command must bring the earlier
 * state back.
 */
#include "CommonUITool.h"
#include "ItemTool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneData.h"
#include "SelectedRectItem.h"
#include "SelectionSupport.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QtTest>

using namespace SelectionSupport;

namespace {
// Boxes that offer every command of the tool bar.
QList<TestShapeItem *> addFullBoxes(NestedViewFixture &board, QList<QRectF> const &rects)
{
    // The flags are set before the band is drawn. They matter for the bar: plain boxes from
    // addBoxes give a frame without fill, flip or mirror panels, as the border colour test checks.
    auto const boxes = addBoxes(board, rects);
    for (TestShapeItem *box : boxes)
        box->setPropertyFlags(GetAllProperty());
    return boxes;
}

// Returns null both when the band made no frame and when the tool bar did not appear, so one
// QVERIFY(frame) in the caller covers both.
SelectedRectItem *selectWithBar(NestedViewFixture &board, QPoint const &from, QPoint const &to)
{
    SelectedRectItem *frame = band(board, from, to);
    if (frame && !waitForToolBar(frame))
        return nullptr;
    return frame;
}

// Looks the button up by object name below the item tool. findChild gives null for an unknown
// name, and the caller reads pos() straight from the result, so the name must exist.
QAbstractButton *barButton(SelectedRectItem *frame, char const *name)
{
    return frame->itemTool()->findChild<QAbstractButton *>(QLatin1String(name));
}

// Goes through the widget embedded in the proxy, so the panel must exist; whether it is visible
// makes no difference to the lookup.
QAbstractButton *panelButton(QGraphicsProxyWidget *panel, char const *name)
{
    return panel->widget()->findChild<QAbstractButton *>(QLatin1String(name));
}
} // namespace

class SelectionCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test and each data row, failed ones included. The operation
    // mode is static, so a mode set on one board would otherwise carry over to the next.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    // The picked boxes must rise above the unpicked one yet keep their own order. By z they stand
    // as box 1 (2), box 0 (5), box 2 (9), and that order is checked again after the click.
    void toTopKeepsTheOrderAboveEverything()
    {
        NestedViewFixture board;
        auto const boxes = addBoxes(board, {QRectF(100, 100, 40, 40), QRectF(200, 100, 40, 40),
                                            QRectF(300, 100, 40, 40), QRectF(500, 500, 40, 40)});
        // The z values do not follow the order of creation, so a command that restacked by list
        // position would fail here.
        boxes.at(0)->setZValue(5);
        boxes.at(1)->setZValue(2);
        boxes.at(2)->setZValue(9);
        // The fourth box, at (500, 500), lies outside the band, which ends at (360, 160). Its z
        // value is the mark to be passed.
        double const other = boxes.at(3)->zValue();
        SelectedRectItem *frame = selectWithBar(board, QPoint(80, 80), QPoint(360, 160));
        QVERIFY(frame);
        int const undos = undoCount(board);
        clickProxied(board, frame->toolProxy(), "pTop");
        QCOMPARE(undoCount(board), undos + 1);
        QVERIFY(boxes.at(1)->zValue() > other);
        QVERIFY(boxes.at(1)->zValue() < boxes.at(0)->zValue());
        QVERIFY(boxes.at(0)->zValue() < boxes.at(2)->zValue());
        // The frame has to rise as well, or the raised boxes would cover it.
        QVERIFY(frame->zValue() > boxes.at(2)->zValue());
        board.undo();
        QCOMPARE(boxes.at(0)->zValue(), 5.0);
        QCOMPARE(boxes.at(1)->zValue(), 2.0);
        QCOMPARE(boxes.at(2)->zValue(), 9.0);
    }

    // Unlike the move to the top, this gives the picked boxes one common z value and does not keep
    // their order.
    void toBottomSharesOneZBelowAll()
    {
        NestedViewFixture board;
        auto const boxes =
            addFullBoxes(board, {QRectF(100, 100, 40, 40), QRectF(200, 100, 40, 40), QRectF(500, 500, 40, 40)});
        QList<double> const before{boxes.at(0)->zValue(), boxes.at(1)->zValue()};
        SelectedRectItem *frame = selectWithBar(board, QPoint(80, 80), QPoint(260, 160));
        QVERIFY(frame);
        clickProxied(board, frame->toolProxy(), "pBottom");
        QCOMPARE(boxes.at(0)->zValue(), boxes.at(1)->zValue());
        // Walks the whole scene, not just the third box, so the frame and other helper items must
        // also lie strictly above the pair.
        for (QGraphicsItem *item : board.scene()->items())
            if (item != boxes.at(0) && item != boxes.at(1))
                QVERIFY(item->zValue() > boxes.at(0)->zValue());
        // One undo step holds two records, one for each picked box.
        QCOMPARE(board.page()->mUndoList.last().size(), 2);
        board.undo();
        QCOMPARE((QList<double>{boxes.at(0)->zValue(), boxes.at(1)->zValue()}), before);
    }

    // Deletes boxes and a stroke together, so one undo step has to cope with both kinds of item.
    void deleteTakesTheItemsAndOneUndoBringsThemBack()
    {
        NestedViewFixture board;
        auto const boxes = addBoxes(board, {QRectF(100, 100, 40, 40), QRectF(200, 100, 40, 40)});
        drawStroke(board, QPoint(100, 200), QPoint(300, 200));
        SelectedRectItem *frame = selectWithBar(board, QPoint(80, 80), QPoint(360, 230));
        QVERIFY(frame);
        // Read before the click, because the frame goes away with the deleted items. The number is
        // not fixed at 3, since a stroke can consist of several pieces.
        int const picked = frame->items().size();
        clickProxied(board, frame->toolProxy(), "pDelete");
        QVERIFY(board.piecesInScene().isEmpty());
        // Deleting takes the box out of its scene but does not destroy it: the same pointer is
        // used here and is found in the scene again after the undo.
        QVERIFY(!boxes.first()->scene());
        QVERIFY(!frameOf(board));
        // The board gives up the frame at once, but the frame may leave the scene later, so this
        // polls while events are processed.
        QTRY_COMPARE(framesInScene(board), 0);
        auto const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), picked);
        for (auto const &entry : group)
            QCOMPARE(entry.type, RecordShapeDeleted);
        board.undo();
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(boxes.first()->scene(), board.scene());
        QCOMPARE(boxes.last()->scene(), board.scene());
    }

    void aBorderColourRecoloursEveryItemInOneStep_data()
    {
        QTest::addColumn<bool>("strokes");
        // Names the swatch that should be checked when the panel opens. The strokes have no common
        // swatch to show, so their row expects none.
        QTest::addColumn<QString>("checkedAtStart");
        QTest::newRow("strokes of different widths") << true << QString();
        QTest::newRow("boxes with one white pen") << false << QStringLiteral("pBorderColor1");
    }

    // Runs the same steps on stroke pieces and on boxes, as the command works through the
    // BaseShapeObject part of either.
    void aBorderColourRecoloursEveryItemInOneStep()
    {
        QFETCH(bool, strokes);
        QFETCH(QString, checkedAtStart);
        NestedViewFixture board;
        if (strokes) {
            drawStroke(board, QPoint(100, 200), QPoint(400, 200));
            // Changed between the two strokes, so only the second is drawn 14 wide in cyan. The
            // undo check then has to restore different colours.
            board.view->setPenStyle(PenStyle{14, Qt::cyan});
            drawStroke(board, QPoint(100, 300), QPoint(400, 300));
        } else {
            for (TestShapeItem *box : addBoxes(board, {QRectF(100, 200, 80, 80), QRectF(300, 200, 80, 40)}))
                box->setPen(QPen(Qt::white, 4));
        }
        SelectedRectItem *frame = selectWithBar(board, QPoint(60, 150), QPoint(460, 340));
        QVERIFY(frame);
        // Neither strokes nor plain boxes offer these commands, so the panels are not merely
        // hidden: their proxies are null.
        QVERIFY(!frame->fillPanelProxy() && !frame->flipPanelProxy() && !frame->mirrorPanelProxy());
        clickProxied(board, frame->toolProxy(), "pBorder");
        QGraphicsProxyWidget *panel = frame->borderPanelProxy();
        QVERIFY(panel->isVisible());
        // Collecting names in a list catches a second checked swatch as well as a wrong one.
        QStringList checked;
        for (auto *swatch : panel->widget()->findChildren<QAbstractButton *>())
            if (swatch->isChecked())
                checked.append(swatch->objectName());
        QCOMPARE(checked, checkedAtStart.isEmpty() ? QStringList() : QStringList{checkedAtStart});
        // Items and colours are copied now, because the frame cannot be asked for them after the
        // undo.
        QList<BaseShapeObject *> items;
        QList<QColor> before;
        for (QGraphicsItem *item : frame->items()) {
            items.append(dynamic_cast<BaseShapeObject *>(item));
            before.append(items.last()->pen().color());
        }
        int const undos = undoCount(board);
        // The third swatch stands for red 247, green 56, blue 89, the colour compared below in
        // hexadecimal.
        clickProxied(board, panel, "pBorderColor3");
        QCOMPARE(undoCount(board), undos + 1);
        QCOMPARE(board.page()->mUndoList.last().size(), frame->items().size());
        for (BaseShapeObject *item : items)
            QCOMPARE(item->pen().color(), QColor(0xF7, 0x38, 0x59));
        // Undo drops the frame.
        board.undo();
        QList<QColor> after;
        for (BaseShapeObject *item : items)
            after.append(item->pen().color());
        QCOMPARE(after, before);
    }

    void panelsOpenUnderTheBar_data()
    {
        QTest::addColumn<QString>("button");
        // An index into the array of panels in the test, so the rows and that array must keep the
        // same order: border, fill, flip, mirror.
        QTest::addColumn<int>("panel");
        QTest::newRow("border, at the bar's left edge") << "pBorder" << 0;
        QTest::newRow("fill colour") << "pFillColor" << 1;
        QTest::newRow("flip") << "pFlip" << 2;
        QTest::newRow("mirror") << "pMirror" << 3;
    }

    void panelsOpenUnderTheBar()
    {
        QFETCH(QString, button);
        QFETCH(int, panel);
        NestedViewFixture board;
        addFullBoxes(board, {QRectF(500, 200, 200, 80)});
        SelectedRectItem *frame = selectWithBar(board, QPoint(480, 180), QPoint(720, 300));
        QVERIFY(frame);
        // With full boxes all four proxies exist from the start and are only hidden.
        QGraphicsProxyWidget *const panels[] = {frame->borderPanelProxy(), frame->fillPanelProxy(),
                                                frame->flipPanelProxy(), frame->mirrorPanelProxy()};
        for (auto *proxy : panels)
            QVERIFY(proxy && !proxy->isVisible());
        // Another panel is open first: one panel at a time.
        clickProxied(board, frame->toolProxy(), panel == 0 ? "pMirror" : "pBorder");
        // The byte array made by toLatin1 lives until the end of the statement, so its pointer
        // must not be kept for later lines.
        clickProxied(board, frame->toolProxy(), button.toLatin1().constData());
        QRectF const bar = frame->toolProxy()->geometry();
        // The border panel lines up with the bar itself, the others with their button. With the
        // bar at x 400 and a button at 120 within it, the panel would open at 520.
        double const left = panel == 0 ? 0 : barButton(frame, button.toLatin1().constData())->pos().x();
        QCOMPARE(panels[panel]->pos(), QPointF(bar.left() + left, bar.top() + 92));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(panels[i]->isVisible(), i == panel);
        // A second click on the same button closes its panel again.
        clickProxied(board, frame->toolProxy(), button.toLatin1().constData());
        QVERIFY(!panels[panel]->isVisible());
    }

    // The paths change and are recorded during the click, while the frame's change signal follows
    // from the event loop.
    void aFlipRecordsPathsAndRefreshesLater()
    {
        NestedViewFixture board;
        auto const boxes = addFullBoxes(board, {QRectF(300, 300, 120, 60), QRectF(500, 300, 40, 40)});
        SelectedRectItem *frame = selectWithBar(board, QPoint(280, 280), QPoint(560, 380));
        QVERIFY(frame);
        clickProxied(board, frame->toolProxy(), "pFlip");
        QSignalSpy changed(frame, &SelectedRectItem::sceneChangedSingal);
        // Started before the click, so the measured time cannot come out shorter than the real
        // delay.
        QElapsedTimer clock;
        clock.start();
        int const undos = undoCount(board);
        clickProxied(board, frame->flipPanelProxy(), "pFlipHor");
        QCOMPARE(undoCount(board), undos + 1);
        // No signal may arrive during the click itself. The wait below then allows up to a second
        // for it, and the clock shows it took at least 95 ms.
        QCOMPARE(changed.count(), 0);
        QVERIFY(changed.wait(1000));
        QVERIFY(clock.elapsed() >= 95);
        auto const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), 2);
        QCOMPARE(group.first().type, RecordPathChanged);
        // Left and right swap about the frame's centre, x = 420.
        QCOMPARE(boxes.at(0)->oriPath().boundingRect(), QRectF(420, 300, 120, 60));
        // A point at x goes to 840 - x. Box 0 spans 300 to 420 and lands on 420 to 540; this one
        // spans 500 to 540 and lands on 300 to 340.
        QCOMPARE(boxes.at(1)->oriPath().boundingRect(), QRectF(300, 300, 40, 40));
        // The same frame as before the flip: 300 to 540 by 300 to 360, plus 2 on each side for
        // half the 4 px pen.
        QCOMPARE(frame->frameRect(), QRectF(298, 298, 244, 64));
        board.undo();
        QCOMPARE(boxes.at(0)->oriPath().boundingRect(), QRectF(300, 300, 120, 60));
    }

    // Both panels take clicks, but neither the shape, the fill nor the undo list may change.
    void fillAndMirrorChangeNothing()
    {
        NestedViewFixture board;
        auto const boxes = addFullBoxes(board, {QRectF(300, 300, 120, 60)});
        SelectedRectItem *frame = selectWithBar(board, QPoint(280, 280), QPoint(440, 380));
        QVERIFY(frame);
        int const undos = undoCount(board);
        clickProxied(board, frame->toolProxy(), "pFillColor");
        clickProxied(board, frame->fillPanelProxy(), "pFillColor3");
        // Shows that the click reached the swatch, so the unchanged box is not the result of a
        // missed button.
        QVERIFY(panelButton(frame->fillPanelProxy(), "pFillColor3")->isChecked());
        clickProxied(board, frame->toolProxy(), "pMirror");
        clickProxied(board, frame->mirrorPanelProxy(), "pMirrorLeft");
        QCOMPARE(undoCount(board), undos);
        QCOMPARE(boxes.first()->oriPath().boundingRect(), QRectF(300, 300, 120, 60));
        QCOMPARE(boxes.first()->fillStyle().noFill, true);
    }

    // Calls the frame's handlers by name and needs no tool bar, hence band instead of
    // selectWithBar.
    void widthAndLineStyleAreTakenLikeAColour()
    {
        NestedViewFixture board;
        auto const boxes = addBoxes(board, {QRectF(300, 300, 80, 80), QRectF(500, 300, 80, 80)});
        SelectedRectItem *frame = band(board, QPoint(280, 280), QPoint(600, 400));
        QVERIFY(frame);
        int const undos = undoCount(board);
        // invokeMethod returns false if no method matches the name and argument types. At width 12
        // half the pen, 6, lies outside each box, so the frame reaches from 294 to 586 across.
        QVERIFY(QMetaObject::invokeMethod(frame, "borderSizeChanged", Q_ARG(int, 12)));
        QVERIFY(QMetaObject::invokeMethod(frame, "borderLineChanged", Q_ARG(Qt::PenStyle, Qt::DashLine)));
        QCOMPARE(undoCount(board), undos + 2);
        for (TestShapeItem *box : boxes) {
            QCOMPARE(box->pen().width(), 12);
            QCOMPARE(box->pen().style(), Qt::DashLine);
            // Each command alters one property of the pen and must leave the colour alone.
            QCOMPARE(box->pen().color(), QColor(Qt::yellow));
        }
        // The wider pen widens the frame.
        QCOMPARE(frame->frameRect(), QRectF(294, 294, 292, 92));
        // The steps come back in reverse order: first the line style, then the width.
        board.undo();
        QCOMPARE(boxes.first()->pen().style(), Qt::SolidLine);
        board.undo();
        QCOMPARE(boxes.first()->pen().width(), 4);
    }
};

// The .moc file is included below because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same translation unit.
TAVLO_TEST_CLASS(SelectionCommandsTest);

#include "tst_selectioncommands.moc"
