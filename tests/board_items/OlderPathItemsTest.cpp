// The path item base and the older brush, pattern-path, texture-path and tip
// items.
#include "OlderPathItemsTest.h"

#include "BoardTestHelpers.h"
#include "TestBoardScene.h"
#include "strokes/BiFengPathItem.h"
#include "strokes/CustomPathItem.h"
#include "strokes/TuAnPathItem.h"
#include "strokes/WenLiPathItem.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

namespace {
// Counts how often the point list was handed on.
class CountingPathItem : public PathItem
{
public:
    // Replaces the base handler without calling it, so the counter rises once per notification and
    // nothing the base would do in response runs here.
    void PntListChanged() override { ++changes; }
    int changes = 0;
};
} // namespace

void OlderPathItemsTest::pathItemBase()
{
    CountingPathItem item;
    QCOMPARE(item.type(), int(QGraphicsItem::UserType + 6));
    QCOMPARE(item.source(), GS_Points);
    QCOMPARE(int(item.propertyFlags()), 0x6F5C0);
    QCOMPARE(item.style().color, QColor(Qt::white));
    QCOMPARE(item.name(), QStringLiteral("nodePath"));

    const QList<QPointF> points{QPointF(1, 1), QPointF(2, 2)};
    item.setDataList(points);
    item.setDataList(item.points());
    item.addPnt(QPointF(3, 3));
    // Two setDataList calls and one addPnt make three notifications. Passing the item its own list
    // still counts as a change and must not lose the points, which the size of 3 below confirms.
    QCOMPARE(item.changes, 3);
    QCOMPARE(item.points().size(), 3);

    // The outline lags behind the path until it is rebuilt.
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    item.setPath(line);
    QVERIFY(item.shape().isEmpty());
    item.updateOuterShapePathAndBound();
    QCOMPARE(item.boundingRect().height(), 1.0); // width 2 stroked at half width
}

void OlderPathItemsTest::brushStrokeDotThenLine()
{
    CustomPathItem brush;
    brush.setStyle(penStyle(10));
    brush.setDataList({QPointF(50, 50)});
    QVERIFY(brush.isDot());
    const QRectF dot = brush.path().boundingRect();
    // A single point is drawn as a dot as wide as the pen: width 10 around (50, 50) spans 45 to 55
    // on both axes.
    QCOMPARE(dot, QRectF(45, 45, 10, 10));

    brush.addPnt(QPointF(70, 50));
    QVERIFY(!brush.isDot());
    QCOMPARE(QPointF(brush.path().elementAt(0)), QPointF(50, 50));
    // The stroke runs only to the midpoint of the last two points, so (50, 50) and (70, 50) end it
    // at x = 60, not 70.
    QCOMPARE(brush.path().currentPosition(), QPointF(60, 50));
}

void OlderPathItemsTest::longBrushStrokeFlushesBody()
{
    TestBoardScene scene;
    // Allocated on the heap because addItem hands ownership to the scene, which deletes the item
    // when it is destroyed.
    auto *brush = new CustomPathItem;
    brush->setStyle(penStyle(6));
    scene.addItem(brush);
    brush->setZValue(scene.getNewZValue());
    brush->setDataList({QPointF(0, 0)});
    for (int i = 1; i <= 100; ++i)
        brush->addPnt(QPointF(10 * i, (i % 2) * 3));

    // While a long stroke is still being drawn, its earlier part sits in a separate pixmap item.
    // That item must be in the same scene and below the brush, so that the live end paints over
    // it.
    QGraphicsPixmapItem *body = brush->bodyPicture();
    QVERIFY(body);
    QCOMPARE(body->scene(), &scene);
    QVERIFY(body->zValue() < brush->zValue());

    brush->drawFinish();
    QVERIFY(!brush->bodyPicture());
    // Finishing must take the body picture out of the scene as well as out of the brush; a
    // leftover would make this count 2.
    QCOMPARE(scene.items().size(), 1);
    const QPainterPath whole = brush->originPath();
    QCOMPARE(QPointF(whole.elementAt(0)), QPointF(0, 0));
    // The last two points are (990, 3) and (1000, 0), since odd steps have y = 3; their midpoint
    // is (995, 1.5). Finishing does not extend the path to the final point.
    QVERIFY(QLineF(whole.currentPosition(), QPointF(995, 1.5)).length() < 1.0);
    // The finished path must contain the part that had been moved to the body picture. Running
    // from x = 0 to 995 it is at least 995 long, and losing the flushed part would leave it far
    // shorter.
    QVERIFY(whole.length() > 990);
    QCOMPARE(brush->path(), whole);
}

void OlderPathItemsTest::brushStrokeRecolour()
{
    CustomPathItem brush;
    DrawPenStyle style = penStyle(4);
    style.color = QColor(0, 0, 255, 100);
    brush.setStyle(style);
    QPainterPath tip(QPointF(0, 0));
    tip.lineTo(10, 0);
    brush.updateChildItems(0, tip, 3);
    brush.updateChildItems(1, tip.translated(10, 0), 2);

    // The call returns the previous colour as #AARRGGBB, alpha 100 being hex 64. The new colour
    // replaces the old one whole, so the old alpha is not carried over to the opaque green.
    QCOMPARE(brush.onBorderColorChanged(Qt::green), QStringLiteral("#640000ff"));
    QCOMPARE(brush.style().color, QColor(Qt::green));
    QCOMPARE(brush.getFirstChildPathItem()->pen().color(), QColor(Qt::green));
    QCOMPARE(brush.getChildrenIndex(brush.getFirstChildPathItem()), 0);
}

void OlderPathItemsTest::patternPathSpacing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("gap");
    QTest::newRow("20") << 20 << 2;
    // The gap is a tenth of the size but at least 1: 5 / 10 would truncate to 0.
    QTest::newRow("5") << 5 << 1;
}

void OlderPathItemsTest::patternPathSpacing()
{
    QFETCH(int, size);
    QFETCH(int, gap);
    TuAnPathItem pattern;
    pattern.setStyle(penStyle(size));
    QCOMPARE(pattern.stampGap(), gap);
    pattern.setDataList({QPointF(0, 0)});
    pattern.addPnt(QPointF(50, 0));
    // The second point extends the path but places no stamp yet; the third point catches up on the
    // whole distance.
    QCOMPARE(pattern.stamps().size(), 1);
    QVERIFY(!pattern.path().isEmpty());

    pattern.addPnt(QPointF(100, 0));
    const QList<TuAnImgData> stamps = pattern.stamps();
    const int spacing = size + gap;
    // Size 20 gives spacing 22 and 1 + 99 / 22 = 5 stamps, at x = 0, 22, 44, 66 and 88. Size 5
    // gives spacing 6 and 1 + 99 / 6 = 17, the last at 96. Using 100 - 1 leaves out a stamp that
    // would fall exactly on the end.
    QCOMPARE(stamps.size(), 1 + (100 - 1) / spacing);
    for (int i = 1; i < stamps.size(); ++i)
        QCOMPARE(stamps.at(i).center.x() - stamps.at(i - 1).center.x(), spacing);
    QCOMPARE(stamps.last().rect.size(), QSize(size, size));
}

void OlderPathItemsTest::patternPathRotation()
{
    TuAnPathItem pattern;
    pattern.setStyle(penStyle(20));
    feedLine(pattern, QPointF(0, 0), QPointF(50, 0), 3);
    pattern.drawFinish();
    const QList<TuAnImgData> kept = pattern.stamps();

    // Each angle is the total since the last commit, not a step added to the previous preview: 10,
    // 30 and a commit of 30 keep 30 degrees, not 70.
    pattern.rotate(10, QPointF(0, 0), false);
    pattern.rotate(30, QPointF(0, 0), false);
    const QList<TuAnImgData> preview = pattern.stamps();
    pattern.rotate(30, QPointF(0, 0), true);
    QCOMPARE(pattern.keptRotation(), 30.0);
    QCOMPARE(pattern.stamps().last().center, preview.last().center);
    // The last stamp was at (88, 0). Centres are cut to whole pixels, so 88 * cos 30° = 76.2
    // becomes 76.
    QCOMPARE(pattern.stamps().last().center, QPoint(int(88 * std::cos(M_PI / 6)), int(88 * std::sin(M_PI / 6))));

    // Undo commits without previews and puts every stamp back.
    pattern.rotate(-30, QPointF(0, 0), true);
    QCOMPARE(pattern.keptRotation(), 0.0);
    // Centres are whole pixels, so turning out and back can lose a fraction each time; the match
    // is therefore only required to within two pixels.
    for (int i = 0; i < kept.size(); ++i)
        QVERIFY((pattern.stamps().at(i).center - kept.at(i).center).manhattanLength() <= 2);
}

void OlderPathItemsTest::patternPathCommitsApplyTransform()
{
    TuAnPathItem pattern;
    pattern.setStyle(penStyle(20));
    feedLine(pattern, QPointF(0, 0), QPointF(50, 0), 3);
    pattern.drawFinish();
    const QPainterPath drawn = pattern.path();
    const QList<TuAnImgData> kept = pattern.stamps();
    // Spacing 22 over a length of 100 puts the centres at 0, 22, 44, 66 and 88.
    QCOMPARE(kept.size(), 5);
    auto rects = [](const QList<TuAnImgData> &stamps) {
        QList<QRect> result;
        for (const TuAnImgData &stamp : stamps)
            result.append(stamp.rect);
        return result;
    };
    auto shifted = [&](int dx, int dy) {
        QList<QRect> result;
        for (const QRect &rect : rects(kept))
            result.append(rect.translated(dx, dy));
        return result;
    };

    // The scene's undo and redo commit without previews.
    pattern.move(10, 5, true);
    QCOMPARE(pattern.originPath(), drawn.translated(10, 5));
    QCOMPARE(rects(pattern.stamps()), shifted(10, 5));
    // The bounds enclose the stamp squares, not the path's end at 100: unmoved they span -10 to 98
    // across and -10 to 10 down, and the move adds (10, 5).
    QCOMPARE(pattern.boundingRect(), QRectF(0, -5, 108, 20));
    pattern.move(-10, -5, true);
    QCOMPARE(pattern.originPath(), drawn);
    QCOMPARE(rects(pattern.stamps()), rects(kept));

    pattern.scale(2, 2, QPointF(0, 0), true);
    QCOMPARE(pattern.originPath().currentPosition(), QPointF(200, 0));
    // The last stamp covered 78 to 98 across and -10 to 10 down; doubling about the origin gives
    // 156 to 196 and -20 to 20.
    QCOMPARE(pattern.stamps().last().rect, QRect(156, -20, 40, 40));
    // A committed scale also changes the pen width, so the inverse scale has to bring back the
    // width along with the geometry.
    QCOMPARE(pattern.style().width, 40);
    // Factors 2 and 0.5 cancel without rounding, which is why path and rects can be compared
    // exactly, unlike after a rotation.
    pattern.scale(0.5, 0.5, QPointF(0, 0), true);
    QCOMPARE(pattern.originPath(), drawn);
    QCOMPARE(rects(pattern.stamps()), rects(kept));
    QCOMPARE(pattern.boundingRect(), QRectF(-10, -10, 108, 20));
}

void OlderPathItemsTest::texturePathIgnoresRepeatedPoint()
{
    WenLiPathItem texture;
    texture.setStyle(penStyle(8));
    QCOMPARE(int(texture.propertyFlags()), 0x675C0);
    texture.setDataList({QPointF(10, 10)});
    QVERIFY(texture.isDot());
    QCOMPARE(texture.path().boundingRect(), QRectF(6, 6, 8, 8));
    texture.addPnt(QPointF(30, 10));
    texture.addPnt(QPointF(50, 10));
    const int elements = texture.path().elementCount();
    // Less than a thousandth away on each axis, this counts as the same point and adds no element;
    // the step of 0.01 below is large enough to count.
    texture.addPnt(QPointF(50.0005, 10.0009));
    QCOMPARE(texture.path().elementCount(), elements);
    texture.addPnt(QPointF(50.01, 10));
    QCOMPARE(texture.path().elementCount(), elements + 1);
    // Half the pen width, 4, is added around the points: x runs from 10 - 4 = 6 to 50.01 + 4 =
    // 54.01, and y from 6 to 14.
    QCOMPARE(texture.boundingRect(), QRectF(6, 6, 48.01, 8));
}

void OlderPathItemsTest::texturePathCommitsApplyTransform()
{
    WenLiPathItem texture;
    texture.setStyle(penStyle(4));
    feedLine(texture, QPointF(0, 0), QPointF(10, 5), 4);
    texture.drawFinish();
    const QPainterPath drawn = texture.path();

    // The scene's undo and redo commit without previews.
    texture.move(10, 5, true);
    QCOMPARE(texture.originPath(), drawn.translated(10, 5));
    texture.move(-10, -5, true);
    QCOMPARE(texture.originPath(), drawn);

    texture.scale(2, 2, QPointF(0, 0), true);
    // The points are (0, 0), (10, 5), (20, 10) and (30, 15). This path ends at the last point
    // itself, which doubles to (60, 30).
    QCOMPARE(texture.originPath().currentPosition(), QPointF(60, 30));
    texture.scale(0.5, 0.5, QPointF(0, 0), true);
    QCOMPARE(texture.originPath(), drawn);

    WenLiPathItem clone;
    texture.CloneTo(&clone);
    QCOMPARE(clone.path(), drawn);
    QCOMPARE(clone.texturePen().width(), 4);
}

void OlderPathItemsTest::tipPiecesMoveTogether()
{
    CustomPathItem brush;
    brush.setStyle(penStyle(4));
    QPainterPath first(QPointF(0, 0));
    first.lineTo(10, 0);
    QPainterPath second(QPointF(10, 0));
    second.lineTo(20, 0);
    brush.updateChildItems(0, first, 3);
    brush.updateChildItems(1, second, 2);
    // Given the first piece, this detaches the whole chain and returns it in drawing order. The
    // pieces keep their links to each other but have no parent afterwards, so the caller must
    // delete them.
    const QList<BiFengPathItem *> tips = brush.removeBiFengItem(brush.getFirstChildPathItem());
    QCOMPARE(tips.size(), 2);
    BiFengPathItem *head = tips.at(0);
    BiFengPathItem *tail = tips.at(1);
    QVERIFY(!head->parentItem() && !tail->parentItem());
    QVERIFY(!head->lastItem());
    QCOMPARE(tail->lastItem(), head);
    QCOMPARE(head->nextItem(), tail);
    QCOMPARE(brush.getFirstChildPathItem(), nullptr);
    // The tail no longer belongs to the brush, so asking for it again yields an empty list.
    QCOMPARE(brush.removeBiFengItem(tail).size(), 0);

    // Dragging the loose tail commits the piece before it as well, so the
    // undo (another commit) finds both where the drag left them.
    tail->move(5, 5, false);
    // The commit repeats the drag's total offset instead of adding to the preview, so both pieces
    // end 5 away, not 10.
    tail->move(5, 5, true);
    QCOMPARE(head->originPath(), first.translated(5, 5));
    QCOMPARE(tail->originPath(), second.translated(5, 5));
    tail->move(-5, -5, true);
    QCOMPARE(head->originPath(), first);
    QCOMPARE(tail->originPath(), second);
    QCOMPARE(head->getFirstPos(), QPointF(0, 0));
    QCOMPARE(tail->getLastPos(), QPointF(20, 0));
    delete head;
    delete tail;
}

TAVLO_TEST_CLASS(OlderPathItemsTest);
