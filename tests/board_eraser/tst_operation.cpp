// The eraser operation on the real board scene, fed hand-made mouse and
// touch events: what it cuts, what it leaves, the records of one gesture and
// their undo.
#include "BoardDump.h"
#include "EraserFixture.h"
#include "SceneBuilders.h"
#include "SceneDoubles.h"

#include "geometry/EraserGeometry.h"
#include "input/EraserSettings.h"
#include "selection/GraphicsItemFactory.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordPenPathItemAddOrDeleteData.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QtTest>

namespace {

using P = QVector<QPointF>;

// Points run from the start in whole steps and close on the exact end, which the loop's strict
// comparison keeps from appearing twice: 40 to 100 gives 40, 50 and so on to 90, then 100.
QPolygonF horizontal(double from, double to, double y = 100, double step = 10)
{
    QPolygonF line;
    for (double x = from; x < to; x += step)
        line << QPointF(x, y);
    line << QPointF(to, y);
    return line;
}

BoardDump dumpOf(EraserFixture const &fixture)
{
    return BoardDump::of(fixture.board.scene, {fixture.page});
}

// Index and stroke of each 43/44 record of a group, as "43 uid stroke index".
QStringList strokeMoves(QList<BaseRecord *> const &group)
{
    // Records of other types are skipped but the order is kept, so the result shows in which
    // sequence pieces changed strokes.
    QStringList moves;
    for (BaseRecord *record : group) {
        if (record->type == RecordType::PieceLeftStroke || record->type == RecordType::PieceEnteredStroke) {
            // The cast checks nothing at run time; it rests on the type test just above.
            auto *change = static_cast<RecordPenPathItemAddOrDeleteData *>(record);
            moves << QStringLiteral("%1 %2 %3 %4")
                         .arg(record->type)
                         .arg(record->itemId, change->oriGroupItemID())
                         .arg(change->index());
        }
    }
    return moves;
}

} // namespace

// Each test builds its own fixture, so no ink or undo history carries over. A slot ending in _data
// supplies the rows for the test of the same name, which runs once per row.
class EraserOperationTest : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsTheEraserAtItsSize();
    void pressWithoutMovementErasesTheGrownRectangle();
    void onlyTheLeftButtonErases_data();
    void onlyTheLeftButtonErases();
    void pieceWhollyInsideIsRemovedAndComesBack();
    void middleCutSplitsTheStrokeAtRelease();
    void regroupingLeavesPiecesOffThePage();
    void shorteningChangesThePathOnly();
    void grazedPieceStaysUnchanged();
    void stampsLosePixelsWithOneRecordPerGesture();
    void emptiedPatternStrokeIsRemoved();
    void otherItemsAreNeverChanged();
    void pieceWithoutAStrokeIsLeftAlone();
    void threeFingersEraseWithTheLeftmost_data();
    void threeFingersEraseWithTheLeftmost();
    void liftingTheErasingFingerHandsOver();
    void sizeChangeAppliesAtOnce();
    void gestureCutShortIsOneUndoStep_data();
    void gestureCutShortIsOneUndoStep();
    void pictureStaysAboveBoardItems();
};

void EraserOperationTest::pictureIsTheEraserAtItsSize()
{
    const QPixmap picture(EraserSettings::PicturePath);
    QCOMPARE(picture.size(), QSize(536, 806));
    // Default size: the design size on the 1920-wide screen.
    EarseOperModel fresh;
    // Taken from an operation that was given no size, so this checks the default and not the
    // fixture's value.
    QCOMPARE(fresh.earseSize(), QSize(202, 312));

    EraserFixture fixture(QSize(202, 312));
    fixture.press(QPointF(500, 400));
    QGraphicsPixmapItem *shown = fixture.eraser.earseItem();
    QVERIFY(shown && shown->isVisible());
    // The picture is centred on the press: 500 - 101 = 399 and 400 - 156 = 244.
    QCOMPARE(shown->boundingRect(), QRectF(399, 244, 202, 312));
    QCOMPARE(shown->zValue(), EraserSettings::PictureZ);
    // Grey and opaque in its middle.
    const QColor middle = shown->pixmap().toImage().pixelColor(101, 156);
    QCOMPARE(middle.alpha(), 255);
    // Nearly equal red and blue is taken as grey; the tolerance of 30 leaves room for a slight
    // tint.
    QVERIFY(qAbs(middle.red() - middle.blue()) < 30);
    fixture.release(QPointF(500, 400));
    // Release hides the picture but keeps the item, so the pointer taken during the press can
    // still be asked.
    QVERIFY(!shown->isVisible());
}

void EraserOperationTest::pressWithoutMovementErasesTheGrownRectangle()
{
    EraserFixture fixture;
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(40, 260)}, 4);
    PenPathItem *piece = stroke->getPenPathItemList().first();
    // The rectangle is 140..160 across; half the pen width (2) grows it to 138..162.
    fixture.press(QPointF(150, 100));
    // The cut happens at the press itself. The existing item keeps the left part and a second item
    // takes the right part.
    QCOMPARE(stroke->getPenPathItemList().size(), 2);
    // Neither 138 nor 162 is a point of the drawn line, whose points lie 10 apart, so the cut adds
    // new end points on the segments it crosses.
    QCOMPARE(polylineOf(piece).last(), QPointF(138, 100));
    QCOMPARE(polylineOf(stroke->getPenPathItemList().at(1)).first(), QPointF(162, 100));
    fixture.release(QPointF(150, 100));
}

void EraserOperationTest::onlyTheLeftButtonErases_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void EraserOperationTest::onlyTheLeftButtonErases()
{
    QFETCH(int, button);
    EraserFixture fixture;
    fixture.addStroke({horizontal(40, 260)});
    const BoardDump before = dumpOf(fixture);
    const int groups = fixture.board.undoCount();
    fixture.press(QPointF(150, 100), Qt::MouseButton(button));
    fixture.move(QPointF(200, 100));
    fixture.release(QPointF(200, 100));
    // No picture item was even created, although the move and release that followed reported the
    // left button. A gesture has to begin with a left press.
    QVERIFY(!fixture.eraser.earseItem());
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    QCOMPARE(fixture.board.undoCount(), groups);
}

void EraserOperationTest::pieceWhollyInsideIsRemovedAndComesBack()
{
    EraserFixture fixture;
    // The points span 145..155 by 90..110, inside the eraser's 140..160 by 80..120, so nothing of
    // the piece is left to keep.
    PenPathGroupItem *stroke = fixture.addStroke({QPolygonF(P{{145, 90}, {150, 100}, {155, 110}})});
    PenPathItem *piece = stroke->getPenPathItemList().first();
    const QString uid = piece->uid();
    const BoardDump before = dumpOf(fixture);
    fixture.sweep({QPointF(150, 100)});
    // The piece first leaves its stroke (43) and is then removed (21), both in one undo group.
    QCOMPARE(fixture.newestGroupTypes(), (QList<int>{43, 21}));
    QCOMPARE(strokeMoves(fixture.board.newestGroup()), QStringList{"43 " + uid + " " + stroke->uid() + " 0"});
    QVERIFY(!piece->scene());
    // Removal has to reach the page's own lookup as well as the graphics scene.
    QVERIFY(!fixture.page->queryItem(uid));
    // The stroke stays, empty.
    QVERIFY(stroke->getPenPathItemList().isEmpty());
    QCOMPARE(fixture.page->queryItem(stroke->uid()), stroke);

    QVERIFY(fixture.board.undo());
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    // Undo brings back the same item object, not a copy, so pointers to it stay good across the
    // step.
    QCOMPARE(stroke->getPenPathItemList(), QList<PenPathItem *>{piece});
}

void EraserOperationTest::middleCutSplitsTheStrokeAtRelease()
{
    EraserFixture fixture;
    // Neighbouring pieces share their end points at 100 and 200. The cut at 138..162 falls inside
    // the middle one and leaves both its neighbours whole.
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(40, 100), horizontal(100, 200), horizontal(200, 260)});
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
    const BoardDump before = dumpOf(fixture);
    fixture.press(QPointF(150, 100));
    // During the gesture the new piece stands right after the cut one.
    QCOMPARE(stroke->getPenPathItemList().size(), 4);
    PenPathItem *added = stroke->getPenPathItemList().at(2);
    QCOMPARE(polylineOf(pieces[1]), QPolygonF(P{{100, 100}, {110, 100}, {120, 100}, {130, 100}, {138, 100}}));
    QCOMPARE(polylineOf(added), QPolygonF(P{{162, 100}, {170, 100}, {180, 100}, {190, 100}, {200, 100}}));
    // The new piece takes the cut one's z value, so splitting doesn't change how the ink is
    // stacked.
    QCOMPARE(added->zValue(), pieces[1]->zValue());
    QCOMPARE(added->scene(), &fixture.board.scene);
    fixture.release(QPointF(150, 100));
    const BoardDump after = dumpOf(fixture);

    // The first three records come from the press: the path is shortened (27), the new piece is
    // added (20) and enters the stroke (44). The other five come from the release, which adds a
    // second stroke (20) and moves the two pieces right of the gap into it, each by a 43 and 44
    // pair.
    QCOMPARE(fixture.newestGroupTypes(), (QList<int>{27, 20, 44, 20, 43, 44, 43, 44}));
    QCOMPARE(stroke->getPenPathItemList(), (QList<PenPathItem *>{pieces[0], pieces[1]}));
    auto *split = added->groupItem;
    QVERIFY(split && split != stroke);
    QCOMPARE(split->getPenPathItemList(), (QList<PenPathItem *>{added, pieces[2]}));
    QCOMPARE(split->zValue(), stroke->zValue());
    QCOMPARE(fixture.page->queryItem(split->uid()), split);
    // The new stroke is known to the page but is not itself placed in the graphics scene; only its
    // pieces are.
    QVERIFY(!split->scene());
    const QString g = stroke->uid(), s = split->uid();
    // Each index is the one valid at that moment. The last piece stood at 3 while the new piece
    // was listed, but leaves from 2 because the new piece has already left. Undo depends on these
    // positions to rebuild the list in its old order.
    QCOMPARE(strokeMoves(fixture.board.newestGroup()),
             (QStringList{"44 " + added->uid() + " " + g + " 2", "43 " + added->uid() + " " + g + " 2",
                          "44 " + added->uid() + " " + s + " 0", "43 " + pieces[2]->uid() + " " + g + " 2",
                          "44 " + pieces[2]->uid() + " " + s + " 1"}));

    QVERIFY(fixture.board.undo());
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    QCOMPARE(stroke->getPenPathItemList(), pieces);
    // Redo is held against the dump taken after the release, so it must reproduce the split and
    // not only the cut.
    QVERIFY(fixture.board.redo());
    QCOMPARE(BoardDump::difference(after, dumpOf(fixture)), QString());
}

// A stroke still lists a deleted piece (its deletion can be undone); the
// split at release moves only the pieces on show, so undo restores all.
void EraserOperationTest::regroupingLeavesPiecesOffThePage()
{
    EraserFixture fixture;
    PenPathGroupItem *stroke =
        fixture.addStroke({horizontal(40, 100), horizontal(100, 200), horizontal(200, 260), horizontal(260, 320)});
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
    // This removal is an undo step of its own, which the second undo below takes back.
    fixture.board.scene.removeNewItem(pieces[2], true);
    // Dumped after the removal, so the first undo must return to a board where the third piece is
    // still gone.
    const BoardDump before = dumpOf(fixture);
    fixture.sweep({QPointF(150, 100)});
    // The removed piece keeps its place in the old stroke while the piece behind it moves to the
    // new one.
    QCOMPARE(stroke->getPenPathItemList(), (QList<PenPathItem *>{pieces[0], pieces[1], pieces[2]}));
    QVERIFY(pieces[3]->groupItem != stroke);
    QVERIFY(fixture.board.undo());
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    QVERIFY(fixture.board.undo());
    QCOMPARE(stroke->getPenPathItemList(), pieces);
    // The restored piece is back on the scene and, as the list above shows, at its old place
    // between its neighbours.
    QCOMPARE(pieces[2]->scene(), &fixture.board.scene);
}

void EraserOperationTest::shorteningChangesThePathOnly()
{
    EraserFixture fixture;
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(40, 100), horizontal(100, 200), horizontal(200, 260)});
    PenPathItem *last = stroke->getPenPathItemList().last();
    // The first position covers 245..265, grown to 243..267. The line ends at 260, so nothing
    // remains on the right and no new piece is needed.
    fixture.sweep({QPointF(255, 100), QPointF(265, 100)});
    // Two positions give a single path record. No piece was added, removed or moved, so there are
    // no stroke records either.
    QCOMPARE(fixture.newestGroupTypes(), QList<int>{27});
    QCOMPARE(polylineOf(last), QPolygonF(P{{200, 100}, {210, 100}, {220, 100}, {230, 100}, {240, 100}, {243, 100}}));
    QCOMPARE(stroke->getPenPathItemList().size(), 3);
}

void EraserOperationTest::grazedPieceStaysUnchanged()
{
    EraserFixture fixture;
    // Pen width 2: the piece's outline reaches 0.5 above it, the swept
    // area's item 1 below the rectangle, the cut only 1 below it.
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(100, 200)}, 2);
    const BoardDump before = dumpOf(fixture);
    const int groups = fixture.board.undoCount();
    // The sweep item reaches 98.75 + 1 = 99.75, past the outline's top at 99.5, so the piece is
    // found. The cut also ends at 99.75, short of the line itself at 100, so nothing is taken
    // away.
    const QPointF finger(150, 78.75); // the rectangle ends at 98.75
    QPainterPath swept;
    BoardGeometry::getEarsePath(swept, QRectF(140, 58.75, 20, 40), finger, finger);
    QGraphicsPathItem probe(swept);
    probe.setPen(QPen(Qt::white, EraserSettings::SweepPenWidth));
    // The probe is on the scene only while the question is asked, and leaves before the gesture
    // and the second dump.
    fixture.board.scene.addItem(&probe);
    QCOMPARE(fixture.board.scene.eraserCandidates(&probe),
             QList<QGraphicsItem *>{stroke->getPenPathItemList().first()});
    fixture.board.scene.removeItem(&probe);

    // Sent as touch because the position has a fraction, which the check on the picture's offset
    // shows is kept: 78.75 - 20 = 58.75.
    fixture.touch(QEvent::TouchBegin, {touchPoint(1, Qt::TouchPointPressed, finger)});
    fixture.touch(QEvent::TouchEnd, {touchPoint(1, Qt::TouchPointReleased, finger)});
    QCOMPARE(fixture.eraser.earseItem()->offset(), QPointF(140, 58.75));
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    // Meeting a piece without cutting it must not leave an empty undo step behind.
    QCOMPARE(fixture.board.undoCount(), groups);
}

void EraserOperationTest::stampsLosePixelsWithOneRecordPerGesture()
{
    EraserFixture fixture;
    PenTuAnPathGroupItem *stroke = fixture.addPatternStroke({QPointF(300, 300), QPointF(310, 300), QPointF(420, 300)});
    const QList<PenTuAnPathItem *> stamps = stroke->getPenTuAnPathItemList();
    QVERIFY(stamps.size() >= 3);
    PenTuAnPathItem *first = stamps.first();
    const QRectF box = first->boundingRect();
    // Two steps over the first stamp's left half only.
    const QPointF at(box.left() - 5, box.center().y());
    fixture.sweep({at, at + QPointF(1, 0), at + QPointF(2, 0)});
    // Three positions touched the stamp, yet there is one record: the pixels from before the
    // gesture are what undo needs.
    QCOMPARE(fixture.newestGroupTypes(), QList<int>{45});
    QCOMPARE(fixture.board.newestGroup().first()->itemId, first->uid());
    const QImage pixels = first->pixmap().toImage();
    // Erasing clears pixels but keeps the pixmap's size, so pixel positions still match the box
    // measured earlier.
    QCOMPARE(pixels.size(), box.size().toSize());
    QCOMPARE(qAlpha(pixels.pixel(1, int(box.height() / 2))), 0);
    QCOMPARE(QColor(pixels.pixel(pixels.width() - 2, int(box.height() / 2))), QColor(Qt::red));
    // The shape has to follow the pixels, since the eraser finds its candidates by shape.
    QVERIFY(!first->shape().contains(QPointF(box.left() + 1, box.center().y())));
    QVERIFY(first->shape().contains(QPointF(box.right() - 2, box.center().y())));
    // The other stamps still hold ink, so the stroke stays on the page.
    QCOMPARE(fixture.page->queryItem(stroke->uid()), stroke);

    QVERIFY(fixture.board.undo());
    QCOMPARE(QColor(first->pixmap().toImage().pixel(1, int(box.height() / 2))), QColor(Qt::red));
    QVERIFY(first->shape().contains(QPointF(box.left() + 1, box.center().y())));
}

void EraserOperationTest::emptiedPatternStrokeIsRemoved()
{
    EraserFixture fixture(QSize(300, 100));
    PenTuAnPathGroupItem *stroke = fixture.addPatternStroke({QPointF(300, 300), QPointF(310, 300), QPointF(420, 300)});
    const int stamps = stroke->getPenTuAnPathItemList().size();
    const BoardDump before = dumpOf(fixture);
    // At 360, 300 the eraser covers 210..510 by 250..350, which takes in all stamps between 300
    // and 420 at once.
    fixture.sweep({QPointF(360, 300)});
    // One pixel record for each stamp, then one removal for the stroke as a whole. A pen stroke
    // differs: its pieces are removed one by one and the empty stroke stays.
    QList<int> expected;
    for (int i = 0; i < stamps; ++i)
        expected << 45;
    expected << 21;
    QCOMPARE(fixture.newestGroupTypes(), expected);
    QCOMPARE(fixture.board.newestGroup().last()->itemId, stroke->uid());
    QVERIFY(!fixture.page->queryItem(stroke->uid()));
    QVERIFY(fixture.board.undo());
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
}

void EraserOperationTest::otherItemsAreNeverChanged()
{
    EraserFixture fixture(QSize(400, 400));
    MyScene &scene = fixture.board.scene;
    addProbe(scene, QRectF(450, 450, 100, 100));
    BaseGraphicsItem *shape = GraphicsItemFactory::CreateGraphicsItem(GIT_Shape, "rectangle");
    shape->setDataBound(QRectF(420, 480, 150, 60));
    shape->drawFinish();
    scene.addNewItem(shape, false, true);
    QPixmap picture(120, 80);
    picture.fill(Qt::blue);
    scene.addPixmap(picture);
    auto *tool = new TestTool;
    tool->setPos(400, 500);
    scene.addNewItem(tool, false, true);
    auto *media = new TestMediaItem(BoardItemType::Video, QStringLiteral("clip.avi"));
    media->setGeometry(QRectF(480, 420, 60, 60));
    scene.addNewItem(media, false, true);
    const BoardDump before = dumpOf(fixture);
    const int groups = fixture.board.undoCount();
    // At its first position the eraser covers 300..700 both ways, so the shape at 420..570 by
    // 480..540 lies wholly under it and must still be passed over.
    fixture.sweep({QPointF(500, 500), QPointF(520, 520), QPointF(480, 470)});
    QCOMPARE(BoardDump::difference(before, dumpOf(fixture)), QString());
    // A sweep that changes nothing adds no undo step.
    QCOMPARE(fixture.board.undoCount(), groups);
}

void EraserOperationTest::pieceWithoutAStrokeIsLeftAlone()
{
    EraserFixture fixture;
    // Made directly and not through a stroke, so it belongs to no group. The sweep crosses it at
    // 140..170, where a piece in a stroke would be cut.
    auto *loose = new PenPathItem;
    QPainterPath path;
    path.addPolygon(horizontal(100, 200));
    loose->setPath(path);
    loose->setStyle(penStyle(4));
    loose->drawFinish();
    fixture.board.scene.addNewItem(loose, false, true);
    const int groups = fixture.board.undoCount();
    fixture.sweep({QPointF(150, 100), QPointF(160, 100)});
    QCOMPARE(polylineOf(loose), horizontal(100, 200));
    QCOMPARE(fixture.board.undoCount(), groups);
}

void EraserOperationTest::threeFingersEraseWithTheLeftmost_data()
{
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<int>("erasing");
    QTest::newRow("middle one leftmost") << QList<double>{300, 100, 200} << 1;
    QTest::newRow("last one leftmost") << QList<double>{300, 200, 100} << 2;
    QTest::newRow("equal x: the lower index") << QList<double>{300, 150, 150} << 1;
    QTest::newRow("all equal: the first") << QList<double>{150, 150, 150} << 0;
}

void EraserOperationTest::threeFingersEraseWithTheLeftmost()
{
    QFETCH(QList<double>, xs);
    QFETCH(int, erasing);
    EraserFixture fixture;
    QList<QTouchEvent::TouchPoint> points;
    // Each finger gets its own height (400, 450, 500), so rows with equal x still show which
    // finger was chosen.
    for (int i = 0; i < 3; ++i)
        points << touchPoint(10 + i, Qt::TouchPointPressed, QPointF(xs[i], 400 + 50 * i));
    fixture.touch(QEvent::TouchBegin, points);
    const QPointF chosen(xs[erasing], 400 + 50 * erasing);
    // The offset is the finger less half the 20 x 40 eraser. In the first row the finger at 100,
    // 450 gives 90, 430.
    QCOMPARE(fixture.eraser.earseItem()->offset(), chosen - QPointF(10, 20));
    // Only that finger moves the eraser.
    QList<QTouchEvent::TouchPoint> moved;
    // The fingers move by 7, 14 and 21, so following the wrong one would give a different offset.
    for (int i = 0; i < 3; ++i)
        moved << touchPoint(10 + i, Qt::TouchPointMoved, QPointF(xs[i] + 7 * (i + 1), 400 + 50 * i));
    fixture.touch(QEvent::TouchUpdate, moved);
    QCOMPARE(fixture.eraser.earseItem()->offset(), chosen + QPointF(7 * (erasing + 1), 0) - QPointF(10, 20));
}

void EraserOperationTest::liftingTheErasingFingerHandsOver()
{
    EraserFixture fixture;
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(300, 400)});
    PenPathItem *between = stroke->getPenPathItemList().first();
    const QPointF first(200, 100), second(500, 100);
    fixture.touch(QEvent::TouchBegin,
                  {touchPoint(1, Qt::TouchPointPressed, first), touchPoint(2, Qt::TouchPointPressed, second)});
    // With the eraser at 190..210, the ink at 300..400 is still untouched; the next check shows
    // that the hand-over removed it.
    QVERIFY(between->scene());
    // Lifting the erasing finger hands the eraser to the other one, across
    // the band between them.
    fixture.touch(QEvent::TouchUpdate,
                  {touchPoint(1, Qt::TouchPointReleased, first), touchPoint(2, Qt::TouchPointStationary, second)});
    QVERIFY(!between->scene());
    QCOMPARE(fixture.eraser.earseItem()->offset(), second - QPointF(10, 20));
    fixture.touch(QEvent::TouchEnd, {touchPoint(2, Qt::TouchPointReleased, second)});
    // The change of finger doesn't split the gesture: it ends as one undo group.
    QCOMPARE(fixture.newestGroupTypes(), (QList<int>{43, 21}));
}

void EraserOperationTest::sizeChangeAppliesAtOnce()
{
    EraserFixture fixture;
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(560, 570, 560)});
    fixture.press(QPointF(500, 500));
    fixture.eraser.updateEraseSize(QSize(100, 150));
    QCOMPARE(fixture.eraser.earseItem()->pixmap().size(), QSize(100, 150));
    // The new size covers 450..550 by 425..575, still short of the ink that starts at x = 560.
    QVERIFY(stroke->getPenPathItemList().first()->scene());
    fixture.move(QPointF(600, 500));
    QCOMPARE(fixture.eraser.earseItem()->offset(), QPointF(550, 425));
    // The ink lies at y = 560, inside the new height, which reaches 575. With the old height of 40
    // the eraser would have ended at 520 and missed it.
    QVERIFY(stroke->getPenPathItemList().isEmpty());
    fixture.release(QPointF(600, 500));
}

void EraserOperationTest::gestureCutShortIsOneUndoStep_data()
{
    QTest::addColumn<bool>("bySwitchingPage"); // else by switching to another operation
    QTest::newRow("operation switch") << false;
    QTest::newRow("page switch") << true;
}

void EraserOperationTest::gestureCutShortIsOneUndoStep()
{
    QFETCH(bool, bySwitchingPage);
    EraserFixture fixture;
    PPTEditSliderData *other = fixture.board.addPage("page-2");
    PenPathGroupItem *stroke = fixture.addStroke({horizontal(40, 100), horizontal(100, 200), horizontal(200, 260)});
    fixture.addPatternStroke({QPointF(100, 300), QPointF(110, 300), QPointF(160, 300)});
    // Both pages are dumped, so a change that landed on the wrong page would show as a difference.
    const BoardDump before = BoardDump::of(fixture.board.scene, {fixture.page, other});
    const int groups = fixture.board.undoCount();
    fixture.press(QPointF(150, 100));
    fixture.move(QPointF(150, 200));
    fixture.move(QPointF(150, 300));
    if (bySwitchingPage) {
        // Switching the page emits pageDetaching, which the fixture connects to endGesture, so the
        // gesture is closed before Clear runs.
        fixture.board.scene.toggleScene(other);
        fixture.eraser.Clear();
    } else {
        fixture.eraser.Finish();
    }
    QCOMPARE(fixture.board.undoCount(), groups + 1);
    // The cut stroke was split as at a release.
    QCOMPARE(stroke->getPenPathItemList().size(), 2);
    // The release arrives after the gesture has ended and must not add a second undo step.
    fixture.release(QPointF(150, 300));
    QCOMPARE(fixture.board.undoCount(), groups + 1);
    // The first page is shown again in both rows, so the dump and the undo that follow start from
    // the same page.
    fixture.board.scene.toggleScene(fixture.page);
    const BoardDump cut = BoardDump::of(fixture.board.scene, {fixture.page, other});

    QVERIFY(fixture.board.undo());
    QCOMPARE(BoardDump::difference(before, BoardDump::of(fixture.board.scene, {fixture.page, other})), QString());
    QVERIFY(fixture.board.redo());
    QCOMPARE(BoardDump::difference(cut, BoardDump::of(fixture.board.scene, {fixture.page, other})), QString());
}

void EraserOperationTest::pictureStaysAboveBoardItems()
{
    EraserFixture fixture;
    addProbe(fixture.board.scene, QRectF(0, 0, 50, 50), 20000);
    fixture.press(QPointF(500, 500));
    // Checked between press and release, while the picture is on show.
    QVERIFY(fixture.eraser.earseItem()->zValue() > 20000);
    fixture.release(QPointF(500, 500));
}

TAVLO_TEST_CLASS(EraserOperationTest);
#include "tst_operation.moc"
