// Which input the view hands to the current operation and which it leaves
// to the items: teaching tools, media, selectable items and the selection
// frame; other buttons; the wheel.
#include "ViewBoard.h"
#include "ViewDoubles.h"

#include "input/EarseOperModel.h"
#include "input/SelectOperation.h"
#include "input/UIManager.h"

#include "BoardTestDoubles.h"
#include "TestRegistry.h"

#include <QScrollBar>
#include <QtTest>

namespace {

QList<int> const DrawnTypes{BoardItemType::CloseShape, BoardItemType::PenPath, BoardItemType::PenTuAnPath};

// Nothing drawn, no band or eraser shown: no operation saw the gesture.
bool operationsSawNothing(ViewBoard const &board)
{
    // Both pointers may be null: the band item does not exist before a first band, nor the eraser
    // before its tool is used.
    QGraphicsRectItem *band = board.view.selectOperation()->bandItem();
    EarseOperModel const *eraser = board.view.earseOperation();
    // A hidden band is accepted, but an eraser picture is not even when hidden, since its
    // existence alone means that the eraser took a press.
    return board.itemsOfType(DrawnTypes).isEmpty() && board.undoCount() == 0 && (!band || !band->isVisible()) &&
           (!eraser || !eraser->earseItem());
}

} // namespace

class ViewDispatchTest : public QObject
{
    Q_OBJECT
private slots:
    void itemsTakeTheirOwnInput_data();
    void itemsTakeTheirOwnInput();
    void otherButtonsAreTakenUnseen();
    void selectableItemAndFrameTakeThePress();
    void pressesHidePanels();
    void wheelNeverScrolls();
};

void ViewDispatchTest::itemsTakeTheirOwnInput_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("toItem");
    // A teaching tool gets its input in all four modes. Media items get it in select mode, while
    // the pen writes straight over them.
    const int tool = BoardItemType::TeachingTool;
    QTest::newRow("tool, shape mode") << tool << int(ViewBoard::Shape) << true;
    QTest::newRow("tool, pen mode") << tool << int(ViewBoard::Pen) << true;
    QTest::newRow("tool, select mode") << tool << int(ViewBoard::Select) << true;
    QTest::newRow("tool, eraser mode") << tool << int(ViewBoard::Eraser) << true;
    for (int type : {int(BoardItemType::Video), int(BoardItemType::Audio), int(BoardItemType::Gif)}) {
        // The offset from UserType keeps the row names short and distinct, since the three types
        // share the same two labels.
        const QByteArray kind = QByteArray::number(type - QGraphicsItem::UserType);
        QTest::newRow(("media +" + kind + ", select mode").constData()) << type << int(ViewBoard::Select) << true;
        QTest::newRow(("media +" + kind + ", pen mode").constData()) << type << int(ViewBoard::Pen) << false;
    }
}

void ViewDispatchTest::itemsTakeTheirOwnInput()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(bool, toItem);
    ViewBoard board;
    auto *item = new NotingItem(type, QRectF(300, 300, 400, 300));
    // The high z value puts the item on top, so that it is the one found under the pointer.
    item->setZValue(5000);
    board.scene.addItem(item);
    board.enter(ViewBoard::Mode(mode));
    board.drag(QPointF(400, 400), QPointF(600, 500), 3);
    if (toItem) {
        QCOMPARE(item->presses, 1);
        // Three drag steps give at least three moves; more are allowed, as the framework may
        // deliver extra ones.
        QVERIFY(item->moves >= 3);
        QCOMPARE(item->releases, 1);
        QVERIFY(operationsSawNothing(board));
        board.touchStroke(1, QPointF(400, 400), QPointF(600, 500), 3);
        // One begin, three updates and one end make five touch events.
        QVERIFY(item->touches >= 5);
        QVERIFY(operationsSawNothing(board));
    } else {
        QCOMPARE(item->presses, 0);
        QCOMPARE(item->touches, 0);
        QCOMPARE(board.undoCount(), 1); // the pen wrote over it
    }
}

void ViewDispatchTest::otherButtonsAreTakenUnseen()
{
    for (int mode : {int(ViewBoard::Pen), int(ViewBoard::Select), int(ViewBoard::Eraser)}) {
        // A new board for each mode, so that the band, the eraser and the undo count start
        // untouched.
        ViewBoard board;
        board.enter(ViewBoard::Mode(mode));
        board.drag(QPointF(100, 100), QPointF(400, 300), 3, Qt::RightButton);
        board.drag(QPointF(100, 100), QPointF(400, 300), 3, Qt::MiddleButton);
        // Stricter than the helper, which would accept a hidden band: here no band may have been
        // created at all.
        QVERIFY(!board.view.selectOperation()->bandItem());
        QVERIFY(operationsSawNothing(board));
    }
}

void ViewDispatchTest::selectableItemAndFrameTakeThePress()
{
    ViewBoard board;
    auto *a = new ProbeItem;
    a->setGeometry(QRectF(300, 300, 100, 100));
    a->drawFinish();
    board.scene.addNewItem(a, false, true);
    auto *b = new ProbeItem;
    b->setGeometry(QRectF(600, 300, 100, 100));
    b->drawFinish();
    board.scene.addNewItem(b, false, true);

    // The item drags itself; no band.
    const QRectF before = a->sceneBoundingRect();
    // The press is on the centre of a, and the pointer travels by (50, 100), which is the shift
    // expected below.
    board.drag(QPointF(350, 350), QPointF(400, 450), 4);
    QVERIFY(!board.view.selectOperation()->bandItem());
    QCOMPARE(a->sceneBoundingRect(), before.translated(50, 100));
    // The whole drag is one undo step, however many moves it took; placing the two items added
    // none.
    QCOMPARE(board.undoCount(), 1);

    // Both selected by a band; a drag from inside the frame's margin moves both.
    board.drag(QPointF(250, 250), QPointF(750, 600));
    QCOMPARE(board.selection().size(), 2);
    // The band item now exists and stays after the release, so from here on visibility is checked
    // instead of null.
    QVERIFY(!board.view.selectOperation()->bandItem()->isVisible());
    const QRectF aBefore = a->sceneBoundingRect();
    const QRectF bBefore = b->sceneBoundingRect();
    // This point, (705, 350), is 5 to the right of b and on neither item, so only the selection
    // frame can take the press.
    const QPointF margin(bBefore.right() + 5, bBefore.center().y());
    board.drag(margin, margin + QPointF(-40, 30), 4);
    QVERIFY(!board.view.selectOperation()->bandItem()->isVisible());
    QCOMPARE(a->sceneBoundingRect(), aBefore.translated(-40, 30));
    QCOMPARE(b->sceneBoundingRect(), bBefore.translated(-40, 30));
}

void ViewDispatchTest::pressesHidePanels()
{
    ViewBoard board;
    RecordingViewManager manager;
    UIManager::GetInstance()->setViewManager(&manager);
    board.press(QPointF(100, 100));
    board.release(QPointF(100, 100));
    board.touchPress({{1, QPointF(200, 200)}});
    board.touchRelease({{1, QPointF(200, 200)}});
    // The manager is a local object and the tool manager a shared one, so the pointer is taken
    // back before the comparison, which returns from the test on failure.
    UIManager::GetInstance()->setViewManager(nullptr);
    // One call for the mouse press and one for the touch press, each with a null widget; the
    // releases add none.
    QCOMPARE(manager.hidden, (QList<QWidget *>{nullptr, nullptr}));
}

void ViewDispatchTest::wheelNeverScrolls()
{
    ViewBoard board;
    // A view rectangle taller than the view, so that there is room to scroll.
    board.view.setSceneRect(0, 0, 1920, 4000);
    // The board's setup turns the scroll bars off; this one is allowed again so that it gets a
    // range.
    board.view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without a range the value would stay 0 whatever the wheel did, and the test would prove
    // nothing.
    QVERIFY(board.view.verticalScrollBar()->maximum() > 0);
    // Four notches of 120 downwards, which a plain QGraphicsView would answer by scrolling.
    board.wheel(QPointF(500, 500), -480);
    QCOMPARE(board.view.verticalScrollBar()->value(), 0);
    // Still the identity, so the wheel does not zoom either.
    QCOMPARE(board.view.transform(), QTransform());
}

TAVLO_TEST_CLASS(ViewDispatchTest);
#include "tst_dispatch.moc"
