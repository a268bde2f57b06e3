// The pattern pen: stamp spacing, stamp pictures, shapes and transforms.
#include "PatternStrokeTest.h"

#include "BoardTestHelpers.h"
#include "TestBoardScene.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include "TestRegistry.h"

#include <QtTest>

namespace {
// Without a picture the style carries a null pixmap, which tests of spacing and geometry use since
// they need no image.
DrawPenStyle patternStyle(int size, const QPixmap &picture = QPixmap())
{
    DrawPenStyle style;
    style.penKind = PenKind::Pattern;
    style.width = size;
    style.pixmap = picture;
    return style;
}

// Centres come in the order the stamps were placed, so callers can compare positions along the
// stroke and read the newest one with last().
QList<QPointF> centres(const PenTuAnPathGroupItem &stroke)
{
    QList<QPointF> result;
    for (PenTuAnPathItem *stamp : stroke.getPenTuAnPathItemList())
        result.append(stamp->dataRect().center());
    return result;
}
} // namespace

void PatternStrokeTest::stampGap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("gap");
    QTest::newRow("30") << 30 << 3;
    QTest::newRow("40") << 40 << 4;
    QTest::newRow("120") << 120 << 12;
    QTest::newRow("10") << 10 << 1;
    // Integer division would give 0 here and in the next row. The minimum gap of 1 keeps the step
    // from stamp to stamp above zero even for size 0.
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("0") << 0 << 1;
}

void PatternStrokeTest::stampGap()
{
    QFETCH(int, size);
    QFETCH(int, gap);
    PenTuAnPathGroupItem stroke;
    stroke.setStyle(patternStyle(size));
    QCOMPARE(stroke.stampSize(), size);
    QCOMPARE(stroke.stampGap(), gap);
}

void PatternStrokeTest::tapPlacesOneStamp()
{
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    startStroke(stroke, scene, patternStyle(40));
    // Set before the first point, because the stamp placed by setDataList must come out with the
    // stroke's z value.
    stroke.setZValue(17);
    stroke.setDataList({QPointF(100.7, 50.9)});

    const QList<PenTuAnPathItem *> stamps = stroke.getPenTuAnPathItemList();
    QCOMPARE(stamps.size(), 1);
    PenTuAnPathItem *stamp = stamps.first();
    // The point is truncated, not rounded: (100.7, 50.9) becomes centre (100, 50), and half of 40
    // on each side gives 80 and 30 as the corner.
    QCOMPARE(stamp->dataRect(), QRectF(80, 30, 40, 40));
    QCOMPARE(stamp->groupItem, &stroke);
    QCOMPARE(stamp->zValue(), 17.0);
    QCOMPARE(stamp->type(), int(QGraphicsItem::UserType + 13));
    // A stamp is complete as soon as it is placed; nothing here calls drawFinish.
    QVERIFY(stamp->isDrawFinished());
    QCOMPARE(scene.registered, QList<BaseGraphicsItem *>{stamp});
    QCOMPARE(stamp->scene(), &scene);

    // Although 200 pixels away, the second point adds no stamp; placing along the line begins with
    // the third.
    stroke.addPnt(QPointF(300, 50));
    QCOMPARE(stroke.getPenTuAnPathItemList().size(), 1);
}

void PatternStrokeTest::stampsFollowAtSpacing()
{
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    startStroke(stroke, scene, patternStyle(40));
    stroke.setDataList({QPointF(0, 0)});
    stroke.addPnt(QPointF(10, 0));
    stroke.addPnt(QPointF(100, 0));
    // Size 40 plus gap 4 makes a step of 44. The next centre would be 132, beyond the point at
    // 100.
    QCOMPARE(centres(stroke), (QList<QPointF>{QPointF(0, 0), QPointF(44, 0), QPointF(88, 0)}));

    // The rest after the last stamp is measured again from that stamp.
    stroke.addPnt(QPointF(140, 0));
    // From the stamp at 88 to 140 is 52, enough for one more step of 44; measuring from the
    // previous point at 100 would give only 40 and no stamp.
    QCOMPARE(centres(stroke).size(), 4);
    QCOMPARE(centres(stroke).last(), QPointF(132, 0));

    // Along a diagonal the centres are truncated to whole pixels.
    stroke.addPnt(QPointF(132 + 60, 80));
    // The line from (132, 0) to (192, 80) is 100 long, so a step of 44 moves by (26.4, 35.2). That
    // gives (158.4, 35.2) and (184.8, 70.4) before truncation.
    QCOMPARE(centres(stroke).mid(4), (QList<QPointF>{QPointF(158, 35), QPointF(184, 70)}));
}

void PatternStrokeTest::exactSpacingAddsNothing()
{
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    startStroke(stroke, scene, patternStyle(40));
    stroke.setDataList({QPointF(0, 0)});
    // Uses up the second point, which places nothing, so that the next call really tests the
    // distance.
    stroke.addPnt(QPointF(1, 1));
    stroke.addPnt(QPointF(44, 0));
    // The distance must exceed the step: exactly 44 from the stamp at the origin adds nothing,
    // while 44.5 below does.
    QCOMPARE(stroke.getPenTuAnPathItemList().size(), 1);
    stroke.addPnt(QPointF(44.5, 0));
    QCOMPARE(stroke.getPenTuAnPathItemList().size(), 2);
}

void PatternStrokeTest::nullPatternStillHasSquares()
{
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    startStroke(stroke, scene, patternStyle(30));
    feedLine(stroke, QPointF(50, 50), QPointF(40, 0), 4);
    for (PenTuAnPathItem *stamp : stroke.getPenTuAnPathItemList()) {
        QVERIFY(stamp->pixmap().isNull());
        // The shape comes from the stamp's square and not from its picture, so a stamp without a
        // pixmap still has an area although it paints nothing.
        QCOMPARE(stamp->shape().boundingRect(), stamp->dataRect());
        QCOMPARE(stamp->dataRect().size(), QSizeF(30, 30));
    }
    const QImage shown = renderScene(scene, QRectF(0, 0, 300, 100));
    QCOMPARE(qAlpha(shown.pixel(50, 50)), 0);
}

void PatternStrokeTest::patternScaledOncePerStroke()
{
    QPixmap picture(200, 100);
    picture.fill(QColor(200, 40, 40));
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    startStroke(stroke, scene, patternStyle(40, picture));
    feedLine(stroke, QPointF(60, 60), QPointF(50, 0), 6);
    const QList<PenTuAnPathItem *> stamps = stroke.getPenTuAnPathItemList();
    QVERIFY(stamps.size() >= 4);
    for (PenTuAnPathItem *stamp : stamps) {
        QCOMPARE(stamp->pixmap().size(), QSize(40, 40));
        // Equal cache keys mean the stamps share one pixmap's data. Scaling anew for each stamp
        // would give different keys and cost time and memory per stamp.
        QCOMPARE(stamp->pixmap().cacheKey(), stamps.first()->pixmap().cacheKey());
    }
    const QImage shown = renderScene(scene, QRectF(0, 0, 400, 120));
    QCOMPARE(shown.pixelColor(60, 60), QColor(200, 40, 40));
    // The second stamp is centred at x = 104 and covers y from 40 to 80. The 200 by 100 picture is
    // stretched to the full square; kept in proportion it would be 20 high, from 50 to 70, and
    // leave y = 45 bare.
    QCOMPARE(shown.pixelColor(60 + 44, 45), QColor(200, 40, 40));
}

void PatternStrokeTest::rotatedStampKeepsAngleWhenMoved()
{
    PenTuAnPathItem stamp(nullptr);
    stamp.setDataBound(QRectF(0, 0, 40, 40));
    stamp.drawFinish();
    stamp.rotate(10, QPointF(20, 20), false);
    // The angle is the total for the whole turn, so the commit gives 30 and not 10 + 30.
    stamp.rotate(30, QPointF(20, 20), true);
    QCOMPARE(stamp.angle(), 30.0);
    QCOMPARE(stamp.committedRotation(), 30.0);
    // The data rect stays the unturned square, with the angle held beside it; a turn about the
    // square's own centre therefore leaves it unchanged.
    QCOMPARE(stamp.dataRect(), QRectF(0, 0, 40, 40));

    stamp.move(25, 5, true);
    QCOMPARE(stamp.angle(), 30.0);
    QCOMPARE(stamp.dataRect(), QRectF(25, 5, 40, 40));

    // Turning about another point carries the square along, unturned in size.
    stamp.rotate(90, QPointF(25, 5), true);
    QCOMPARE(stamp.angle(), 120.0);
    QCOMPARE(stamp.dataRect().size(), QSizeF(40, 40));
    // The centre (45, 25) lies (20, 20) from the pivot (25, 5). A quarter turn with y pointing
    // down makes that (-20, 20), hence (5, 25); the tolerance absorbs floating-point error.
    QVERIFY(QLineF(stamp.dataRect().center(), QPointF(5, 25)).length() < 1e-9);
}

void PatternStrokeTest::eraseAndScaleStamp()
{
    PenTuAnPathItem stamp(nullptr);
    stamp.setDataBound(QRectF(10, 10, 40, 40));
    stamp.drawFinish();
    QPainterPath half;
    half.addRect(10, 10, 20, 40);
    stamp.subShapePath(half);
    QVERIFY(stamp.shape().contains(QPointF(40, 30)));
    QVERIFY(!stamp.shape().contains(QPointF(20, 30)));
    // Erasing cuts only the current shape. The original outline stays whole, which is what lets
    // the shape be restored from it further down.
    QVERIFY(stamp.getOriShapePath().contains(QPointF(20, 30)));

    QPainterPath all;
    all.addRect(0, 0, 100, 100);
    stamp.subShapePath(all);
    QVERIFY(stamp.shape().isEmpty());

    stamp.setShapePath(stamp.getOriShapePath());
    stamp.scale(2, 1, QPointF(10, 10), true);
    // Scaling about the top left corner keeps that corner in place: the width doubles from 40 to
    // 80 and the height stays 40. The original outline must scale along with it.
    QCOMPARE(stamp.dataRect(), QRectF(10, 10, 80, 40));
    QCOMPARE(stamp.getOriShapePath().boundingRect(), QRectF(10, 10, 80, 40));
}

void PatternStrokeTest::cloneCopiesPictureAndShape()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::green);
    PenTuAnPathItem stamp(nullptr);
    stamp.setPixmap(picture);
    stamp.setDataBound(QRectF(0, 0, 20, 20));
    stamp.drawFinish();
    stamp.rotate(45, QPointF(10, 10), true);

    PenTuAnPathItem clone(nullptr);
    stamp.CloneTo(&clone);
    // A matching cache key shows that the clone shares the pixmap data instead of holding a
    // redrawn copy.
    QCOMPARE(clone.pixmap().cacheKey(), picture.cacheKey());
    QCOMPARE(clone.getOriPixmap().cacheKey(), picture.cacheKey());
    QCOMPARE(clone.shape(), stamp.shape());
    QCOMPARE(clone.dataRect(), stamp.dataRect());
    // The angle is not copied: the source has just been turned by 45 degrees, yet the clone starts
    // at 0 with the same shape and square.
    QCOMPARE(clone.angle(), 0.0);
    QVERIFY(clone.isDrawFinished());
}

TAVLO_TEST_CLASS(PatternStrokeTest);
