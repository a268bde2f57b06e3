// Three fingers close together at the start of a pen touch erase until they
// lift: the spread and time limits, the modes it leaves alone, and what the
// gesture does to the strokes and the undo history.
#include "ViewBoard.h"

#include "input/EarseOperModel.h"
#include "input/PathOperModel.h"
#include "input/UIManager.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

#include <algorithm>

namespace {

// Fingers 1..count evenly from `origin` to `origin + spread`, all moved by
// `shift`.
QList<QPair<int, QPointF>> fingers(int count, QPointF origin, QPointF spread, QPointF shift = QPointF())
{
    QList<QPair<int, QPointF>> points;
    for (int i = 0; i < count; ++i) {
        // The last share is exactly 1, so the outermost fingers stand the full spread apart: three
        // fingers from x 600 with a spread of 250 stand at 600, 725 and 850. A lone finger would
        // divide by zero and stays at the origin instead.
        const double share = count > 1 ? double(i) / (count - 1) : 0;
        points << qMakePair(i + 1, origin + spread * share + shift);
    }
    return points;
}

// The strokes on the page with a piece crossing the height y.
int strokesCrossing(ViewBoard const &board, double y)
{
    int crossing = 0;
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
        // Each stroke adds 0 or 1, however many of its pieces match. The test is on a piece's
        // bounding rectangle in scene coordinates, both edges included, not on the ink itself.
        crossing += std::any_of(pieces.cbegin(), pieces.cend(), [y](PenPathItem *piece) {
            const QRectF bounds = piece->sceneBoundingRect();
            return bounds.top() <= y && bounds.bottom() >= y;
        });
    }
    return crossing;
}

} // namespace

class ViewThreeFingerTest : public QObject
{
    Q_OBJECT
private slots:
    void gestureLimits_data();
    void gestureLimits();
    void gestureEndsTheStrokeErasesAndReturnsToThePen();
    void maxSpacingIsMeasuredAlongTheAxes();
};

// The limits are probed from both sides, 250 against 251 and 99 ms against 100 ms. The later rows
// change the finger count or the mode while spread and time stay well inside the limits, so a
// failure points at one condition.
void ViewThreeFingerTest::gestureLimits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("spread");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("fires");
    const int pen = ViewBoard::Pen;
    QTest::newRow("spread 250") << pen << 3 << QPointF(250, 0) << 0 << true;
    QTest::newRow("spread 251") << pen << 3 << QPointF(251, 0) << 0 << false;
    QTest::newRow("spread 251 in y") << pen << 3 << QPointF(0, 251) << 0 << false;
    // The straight distance is over 250, but each axis spans only 200, so this still fires.
    QTest::newRow("200 x 200, 283 across") << pen << 3 << QPointF(200, 200) << 0 << true;
    QTest::newRow("99 ms") << pen << 3 << QPointF(100, 50) << 99 << true;
    QTest::newRow("100 ms") << pen << 3 << QPointF(100, 50) << 100 << false;
    QTest::newRow("two points") << pen << 2 << QPointF(100, 50) << 0 << false;
    QTest::newRow("four points") << pen << 4 << QPointF(100, 50) << 0 << false;
    QTest::newRow("shape mode") << int(ViewBoard::Shape) << 3 << QPointF(100, 50) << 0 << false;
    QTest::newRow("select mode") << int(ViewBoard::Select) << 3 << QPointF(100, 50) << 0 << false;
    QTest::newRow("eraser mode") << int(ViewBoard::Eraser) << 3 << QPointF(100, 50) << 0 << false;
}

void ViewThreeFingerTest::gestureLimits()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(QPointF, spread);
    QFETCH(int, afterMs);
    QFETCH(bool, fires);
    ViewBoard board;
    board.enter(ViewBoard::Mode(mode));
    const UserOperationType before = board.view.currentOperationType();
    // The pointer is kept as well as the type, since an operation replaced by a new one of the
    // same type would pass a check of the type alone.
    BaseOperation *const operation = board.view.currentOperation();
    const QPointF origin(600, 500);
    board.touchPress(fingers(count, origin, spread));
    // The clock is moved by hand between the press and the first move, so the limit is met to the
    // millisecond without waiting. The 100 ms row expects no eraser, so a press of three fingers
    // at once must not switch tools by itself.
    board.clock.now += afterMs;
    // All fingers shift alike, so the spread under test stays the same while they move.
    board.touchMove(fingers(count, origin, spread, QPointF(10, 0)));
    board.touchMove(fingers(count, origin, spread, QPointF(20, 0)));
    if (fires) {
        QCOMPARE(board.view.currentOperationType(), UOT_Earse);
        QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Earse));
        QVERIFY(board.view.earseOperation()->earseItem()->isVisible());
    } else {
        QCOMPARE(board.view.currentOperationType(), before);
        QCOMPARE(board.view.currentOperation(), operation);
        QCOMPARE(UIManager::GetInstance()->currentOperation, int(before));
    }
    board.touchRelease(fingers(count, origin, spread, QPointF(20, 0)));
    if (fires) {
        // The pen again, the eraser kept for later.
        QCOMPARE(board.view.currentOperationType(), UOT_Path);
        QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Path));
        QVERIFY(board.view.earseOperation());
        QVERIFY(!board.view.earseOperation()->earseItem());
    } else {
        // A drawn shape hands over to select after its release, so the tool need not be the one
        // from before. Only an eraser that was not there at the start is ruled out.
        QVERIFY(board.view.currentOperationType() != UOT_Earse || before == UOT_Earse);
    }
}

void ViewThreeFingerTest::gestureEndsTheStrokeErasesAndReturnsToThePen()
{
    ViewBoard board;
    board.view.DrawPenPath();
    // A stroke to wipe across.
    board.press(QPointF(300, 700));
    for (int x = 350; x <= 1500; x += 50)
        board.move(QPointF(x, 700));
    board.release(QPointF(1500, 700));
    QCOMPARE(board.undoCount(), 1);
    QCOMPARE(strokesCrossing(board, 700), 1);

    // One finger writes, two more land beside it within 99 ms.
    board.touchPress({{1, QPointF(800, 300)}});
    board.clock.now += 40;
    board.touchMove({{1, QPointF(860, 320)}});
    board.touchMove({{1, QPointF(920, 340)}});
    // A stroke must be in progress here, or finding none after the gesture would prove nothing.
    QCOMPARE(board.view.pathOperation()->strokesInProgress().size(), 1);
    board.clock.now += 50;
    // The first finger is now at (920, 340), so the three span 160 by 40 and fit the limit.
    // Measured from where it landed, x 800, the span would be 280 and too wide. The time is 40 +
    // 50 = 90 ms.
    board.touchPress({{2, QPointF(1000, 360)}, {3, QPointF(1080, 380)}});
    QCOMPARE(board.view.currentOperationType(), UOT_Earse);
    QVERIFY(board.view.pathOperation()->strokesInProgress().isEmpty());
    QCOMPARE(board.undoCount(), 2); // the finger's stroke, one step
    // Taken after the finger's stroke became an undo step and before anything is erased, so it is
    // the state that undoing the wipe must restore.
    const BoardDump beforeWipe = board.dump();

    // The leftmost finger wipes down across the first stroke.
    for (int y = 400; y <= 1000; y += 50)
        board.touchMove({{1, QPointF(920, y)}, {2, QPointF(1000, y + 20)}, {3, QPointF(1080, y + 40)}});
    QVERIFY(board.view.earseOperation()->earseItem()->isVisible());
    board.touchRelease({{1, QPointF(920, 1000)}, {2, QPointF(1000, 1020)}, {3, QPointF(1080, 1040)}});
    QCOMPARE(board.view.currentOperationType(), UOT_Path);
    QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Path));
    QCOMPARE(board.undoCount(), 3); // the wipe, one step
    // The wipe passes y 700 at x 920 and cuts the stroke from 300 to 1500 into a left and a right
    // one. The finger's own stroke ends at y 340 and is not counted.
    QCOMPARE(strokesCrossing(board, 700), 2);
    const BoardDump afterWipe = board.dump();

    // Fingers write again, and the wipe undoes and redoes exactly.
    board.touchStroke(1, QPointF(200, 200), QPointF(500, 250));
    QCOMPARE(board.undoCount(), 4);
    // The first undo takes back the new stroke, the second the wipe.
    QVERIFY(board.undo());
    QVERIFY(board.undo());
    QString difference = BoardDump::difference(beforeWipe, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A single redo brings back the wipe but not the later stroke, which is why the board must
    // equal the dump taken right after the wipe.
    QVERIFY(board.redo());
    difference = BoardDump::difference(afterWipe, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void ViewThreeFingerTest::maxSpacingIsMeasuredAlongTheAxes()
{
    ViewBoard board;
    auto point = [](QPointF at) {
        QTouchEvent::TouchPoint touch;
        touch.setScenePos(at);
        return touch;
    };
    QCOMPARE(board.view.getMaxSpacing({}), 0);
    QCOMPARE(board.view.getMaxSpacing({point({5, 5})}), 0);
    QCOMPARE(board.view.getMaxSpacing({point({0, 0}), point({200, 200})}), 200);
    // In x the points span 10.9 + 250.7 = 261.6, in y only 43. The larger span counts and its
    // fraction is dropped after subtracting: rounding would give 262, cutting each coordinate
    // first 260.
    QCOMPARE(board.view.getMaxSpacing({point({0, 0}), point({10.9, -3}), point({-250.7, 40})}), 261);
}

TAVLO_TEST_CLASS(ViewThreeFingerTest);
#include "tst_threefinger.moc"
