// Writing with the pen through mouse and fingers: one stroke per finger
// and one for the mouse, all ending together, each one undo step.
#include "ViewBoard.h"

#include "input/InputConstants.h"
#include "input/PathOperModel.h"
#include "input/UIManager.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "SubPixelMouse.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {

// The scene area a stroke's pieces cover. A stroke is drawn through the
// midpoints of its positions: its last position is not reached.
QRectF piecesBounds(PenPathGroupItem const *stroke)
{
    QRectF bounds;
    for (PenPathItem *piece : stroke->getPenPathItemList())
        bounds |= piece->sceneBoundingRect();
    return bounds;
}

PenPathGroupItem *strokeThrough(ViewBoard const &board, QPointF point)
{
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        if (piecesBounds(stroke).contains(point))
            return stroke;
    }
    return nullptr;
}

// The paths of a stroke's pieces, in stroke order.
QList<QPainterPath> piecePaths(PenPathGroupItem const *stroke)
{
    QList<QPainterPath> paths;
    for (PenPathItem *piece : stroke->getPenPathItemList()) {
        QPainterPath path;
        piece->getPath(&path);
        paths.append(path);
    }
    return paths;
}

// Writes a wave of 60 positions; with a pause of more than a frame after
// each, or as fast as the board takes them.
PenPathGroupItem *writeWave(ViewBoard &board, QPointF start, bool pausing)
{
    board.press(start);
    for (int i = 1; i < 60; ++i) {
        board.move(start + QPointF(7 * i, 50 * std::sin(i * 0.25)));
        if (pausing)
            QTest::qWait(int(InputConstants::PenFrameMs) + 4);
    }
    board.release(start + QPointF(7 * 60, 0));
    return strokeThrough(board, start + QPointF(7 * 30, 50 * std::sin(30 * 0.25)));
}

} // namespace

class ViewPenTest : public QObject
{
    Q_OBJECT
private slots:
    void twoFingersWriteTwoStrokesEndingAtTheLastLift();
    void texturePenWritesTheTaperingStroke();
    void mouseAndTouchStrokesEndTogether();
    void mouseStrokeStaysApartFromTouchId101();
    void slowFingerSkipsOnlyItsOwnPoint();
    void strokeInProgressEndsOnItsPageAtASwitch();
    void rightButtonWritesNothing();
    void restingPenStaysOnItsLine_data();
    void restingPenStaysOnItsLine();
    void pointsWithinAFrameMakeTheStrokeOfPointsApart();
};

void ViewPenTest::twoFingersWriteTwoStrokesEndingAtTheLastLift()
{
    ViewBoard board;
    board.view.DrawPenPath();
    board.touchPress({{1, QPointF(100, 100)}, {2, QPointF(100, 600)}});
    for (int x = 150; x <= 500; x += 50)
        board.touchMove({{1, QPointF(x, 100)}, {2, QPointF(x, 600)}});
    board.touchRelease({{1, QPointF(500, 100)}});
    QCOMPARE(board.undoCount(), 0);
    QCOMPARE(board.view.pathOperation()->strokesInProgress().size(), 2);
    board.touchMove({{2, QPointF(700, 600)}});
    board.touchRelease({{2, QPointF(700, 600)}});
    QCOMPARE(board.undoCount(), 2);
    PenPathGroupItem *upper = strokeThrough(board, QPointF(300, 100));
    PenPathGroupItem *lower = strokeThrough(board, QPointF(550, 600));
    QVERIFY(upper && lower && upper != lower);
    QVERIFY(piecesBounds(upper).bottom() < 200);
    QVERIFY(piecesBounds(lower).top() > 500);
    QVERIFY(board.undo());
    QCOMPARE(board.strokesOnPage().size(), 1);
}

void ViewPenTest::texturePenWritesTheTaperingStroke()
{
    ViewBoard board;
    UIManager::GetInstance()->penStyle.penKind = PenKind::Texture;
    board.view.DrawPenPath();
    board.drag(QPointF(100, 100), QPointF(400, 200));
    QCOMPARE(board.strokesOnPage().size(), 1);
    QCOMPARE(board.strokesOnPage().first()->style().penKind, int(PenKind::Texture));
    QCOMPARE(board.undoCount(), 1);
}

void ViewPenTest::mouseAndTouchStrokesEndTogether()
{
    ViewBoard board;
    board.view.DrawPenPath();
    board.press(QPointF(100, 100));
    board.move(QPointF(200, 120));
    board.move(QPointF(300, 140));
    board.touchStroke(1, QPointF(100, 700), QPointF(600, 700));
    // The touch end ended the mouse stroke too.
    QCOMPARE(board.undoCount(), 2);
    QVERIFY(board.view.pathOperation()->strokesInProgress().isEmpty());
    board.move(QPointF(900, 900));
    board.release(QPointF(900, 900));
    QCOMPARE(board.undoCount(), 2);
    QCOMPARE(board.strokesOnPage().size(), 2);
    QVERIFY(!strokeThrough(board, QPointF(900, 900)));
}

void ViewPenTest::mouseStrokeStaysApartFromTouchId101()
{
    ViewBoard board;
    board.view.DrawPenPath();
    board.press(QPointF(100, 100));
    board.move(QPointF(200, 100));
    board.touchPress({{101, QPointF(100, 800)}});
    board.touchMove({{101, QPointF(300, 800)}});
    QCOMPARE(board.view.pathOperation()->strokesInProgress().size(), 2);
    board.touchRelease({{101, QPointF(300, 800)}});
    board.release(QPointF(200, 100));
    QCOMPARE(board.undoCount(), 2);
    PenPathGroupItem *mouse = strokeThrough(board, QPointF(120, 100));
    PenPathGroupItem *finger = strokeThrough(board, QPointF(150, 800));
    QVERIFY(mouse && finger && mouse != finger);
    QVERIFY(piecesBounds(mouse).bottom() < 200);
}

void ViewPenTest::slowFingerSkipsOnlyItsOwnPoint()
{
    ViewBoard board;
    board.view.DrawPenPath();
    board.touchPress({{1, QPointF(100, 100)}, {2, QPointF(100, 600)}});
    // Finger 1 is listed first and moves 1 px; finger 2 still writes.
    board.touchMove({{1, QPointF(101, 100)}, {2, QPointF(400, 600)}});
    board.touchMove({{1, QPointF(102, 100)}, {2, QPointF(700, 600)}});
    board.touchRelease({{1, QPointF(102, 100)}, {2, QPointF(700, 600)}});
    PenPathGroupItem *lower = strokeThrough(board, QPointF(100, 600));
    QVERIFY(lower);
    QVERIFY2(piecesBounds(lower).right() > 500, qPrintable(QString::number(piecesBounds(lower).right())));
}

void ViewPenTest::strokeInProgressEndsOnItsPageAtASwitch()
{
    // A finger still down after the page changed writes into nothing.
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    board.view.DrawPenPath();
    board.touchPress({{1, QPointF(100, 100)}});
    board.touchMove({{1, QPointF(300, 100)}});
    board.touchMove({{1, QPointF(500, 100)}});
    board.showPage(QStringLiteral("page-2"));
    board.touchMove({{1, QPointF(700, 300)}});
    board.touchMove({{1, QPointF(900, 300)}});
    board.touchRelease({{1, QPointF(900, 300)}});
    QCOMPARE(board.undoCount(), 1);
    QVERIFY(board.strokesOnPage().isEmpty());
    QVERIFY(board.scene.items().isEmpty());
    board.showPage(QStringLiteral("page-1"));
    QCOMPARE(board.strokesOnPage().size(), 1);
    QVERIFY(piecesBounds(board.strokesOnPage().first()).right() < 600);
    QVERIFY(board.undo());
    QVERIFY(board.strokesOnPage().isEmpty());
}

void ViewPenTest::rightButtonWritesNothing()
{
    ViewBoard board;
    board.view.DrawPenPath();
    board.drag(QPointF(100, 100), QPointF(400, 400), 4, Qt::RightButton);
    QVERIFY(board.strokesOnPage().isEmpty());
    QCOMPARE(board.undoCount(), 0);
}

// A pen that rests on one pixel (sub-pixel positions that round alike) must
// not draw a line from the page's corner, nor anywhere off its own path.
void ViewPenTest::restingPenStaysOnItsLine_data()
{
    SubPixelMouse::addRestingRows();
}

void ViewPenTest::restingPenStaysOnItsLine()
{
    QFETCH(int, restAt);
    QFETCH(int, restLength);
    ViewBoard board;
    board.view.DrawPenPath();
    const QList<QPointF> positions = SubPixelMouse::strokeWithRest(QPointF(600.3, 400.2), 16, restAt, restLength);
    // Scene positions equal view positions; the window adds the view's frame.
    // The pieces are watched while the pen moves: a stray line may live only
    // until its piece settles. The board hands positions to the stroke once
    // per frame: each is watched once its frame is over.
    const QPointF frame = board.view.viewport()->mapTo(&board.view, QPoint(0, 0));
    QRectF reached;
    int watchedWithPieces = 0;
    SubPixelMouse::stroke(board.view.windowHandle(), SubPixelMouse::shifted(positions, frame), [&] {
        QTest::qWait(int(InputConstants::PenFrameMs) + 2);
        const QList<BaseGraphicsItem *> pieces = board.itemsOfType({BoardItemType::PenPath});
        watchedWithPieces += pieces.isEmpty() ? 0 : 1;
        // The outline's path: a growing piece's bounds keep a margin ahead.
        for (BaseGraphicsItem *item : pieces) {
            QPainterPath path;
            static_cast<PenPathItem *>(item)->getPath(&path);
            reached |= item->mapRectToScene(path.boundingRect());
        }
    });

    QCOMPARE(board.strokesOnPage().size(), 1);
    QVERIFY(board.strokesOnPage().first()->getPenPathItemList().size() > 1);
    // The stroke's pieces were watched after every position from the first
    // that left the press's pixel on, and after the release.
    QVERIFY2(watchedWithPieces >= int(positions.size()) - restLength + 1,
             qPrintable(QString::number(watchedWithPieces)));
    const QRectF allowed = SubPixelMouse::reach(positions, UIManager::GetInstance()->penStyle.width);
    QString where;
    QDebug(&where) << reached << "outside" << allowed;
    QVERIFY2(allowed.contains(reached), qPrintable(where));
}

void ViewPenTest::pointsWithinAFrameMakeTheStrokeOfPointsApart()
{
    ViewBoard board;
    board.view.DrawPenPath();
    PenPathGroupItem *apart = writeWave(board, QPointF(100, 200), true);
    PenPathGroupItem *together = writeWave(board, QPointF(100, 600), false);
    QVERIFY(apart && together && apart != together);
    const QList<QPainterPath> expected = piecePaths(apart);
    QList<QPainterPath> written = piecePaths(together);
    QVERIFY(expected.size() > 2);
    QCOMPARE(written.size(), expected.size());
    for (int i = 0; i < written.size(); ++i)
        QCOMPARE(written.at(i).translated(0, -400), expected.at(i));
    QCOMPARE(board.undoCount(), 2);
}

TAVLO_TEST_CLASS(ViewPenTest);
#include "tst_pen.moc"
