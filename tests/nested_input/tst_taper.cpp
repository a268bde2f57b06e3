/*
 * Draws pen strokes point by point and checks the pieces that PenGroupItem cuts them into: first a
 * dot, later full-width bodies followed by a tail that thins towards the tip. The tests feed
 * points through Stroke, then read widths and paths back in list order, from the start of the
 * stroke to its tip. Expected positions follow from the default line, where point n, counted from
 * 0, is (20 + 6n, 100 + n).
 */
#include "MyScene.h"
#include "PenGroupItem.h"
#include "PenItem.h"

#include "TestRegistry.h"

#include <QPainter>
#include <QtTest>
#include <memory>

namespace {
// A stroke drawn point by point on its own scene.
struct Stroke
{
    explicit Stroke(int width)
        : group(PenStyle{width, Qt::white}, 101)
    {
        scene.setSceneRect(0, 0, 1000, 400);
        group.setScene(&scene);
    }

    void write(int count, QPointF const &from = QPointF(20, 100), QPointF const &step = QPointF(6, 1))
    {
        // The running count outlives the call, so write(1) twice draws the same points as
        // write(2). The first point starts the data list and the later ones are appended.
        for (int i = 0; i < count; ++i) {
            QPointF const point = from + step * points;
            if (points++ == 0)
                group.setDataList({point});
            else
                group.addPnt(point);
        }
    }

    QList<int> widths() const
    {
        QList<int> found;
        for (PenItem *piece : group.getPenPathItemList())
            found.append(piece->pen().width());
        return found;
    }

    // Dots are left out even when their pen has the asked width, so only line pieces count as
    // bodies.
    QList<PenItem *> bodies(int width) const
    {
        QList<PenItem *> found;
        for (PenItem *piece : group.getPenPathItemList())
            if (piece->pen().width() == width && !piece->isSinglePnt())
                found.append(piece);
        return found;
    }

    // Declared before the group, so the group is destroyed while its scene still exists.
    MyScene scene;
    PenGroupItem group;
    int points = 0;
};
} // namespace

class TaperTest : public QObject
{
    Q_OBJECT

private slots:
    void theFirstPointIsADot()
    {
        Stroke stroke(10);
        stroke.write(1);
        auto const pieces = stroke.group.getPenPathItemList();
        QCOMPARE(pieces.size(), 1);
        QVERIFY(pieces.first()->isSinglePnt());
        // The dot is centred on (20, 100) with the stroke width as its diameter, drawn with a pen
        // of half that width.
        QCOMPARE(pieces.first()->getPath().boundingRect(), QRectF(15, 95, 10, 10));
        QCOMPARE(pieces.first()->pen().width(), 5);
    }

    void theSecondPointReplacesTheDotByAThinLine()
    {
        Stroke stroke(10);
        stroke.write(1);
        // A QPointer turns null when its object is deleted, so it shows that the dot is destroyed
        // and not just dropped from the list.
        QPointer<PenItem> dot = stroke.group.getPenPathItemList().first();
        stroke.write(1);
        QVERIFY(!dot);
        auto const pieces = stroke.group.getPenPathItemList();
        QVERIFY(!pieces.isEmpty());
        // From P0 to the midpoint of P0 and P1, starting at width 10 / 5.
        QCOMPARE(pieces.first()->getPath().pointAtPercent(0), QPointF(20, 100));
        QCOMPARE(pieces.last()->getPath().pointAtPercent(1), QPointF(23, 100.5));
        // 10 / 5.0 - 0.4 is 1.6, which int() cuts to 1.
        QCOMPARE(pieces.first()->pen().width(), int(10 / 5.0 - 0.4));
        for (PenItem *piece : pieces)
            QVERIFY(!piece->isSinglePnt());
    }

    void aBodyComesWithTheSeventhPoint()
    {
        Stroke stroke(10);
        for (int n = 2; n <= 6; ++n) {
            // The first round writes two points and the later ones add one, so n is the total so
            // far. The first piece grows from int(1.6) = 1 at two points to int(9.6) = 9 at six,
            // still short of a body.
            stroke.write(1 + (n == 2));
            QVERIFY2(stroke.bodies(10).isEmpty(), qPrintable(QString("%1 points").arg(n)));
            // A young tail starts at segments x width / 5.
            QCOMPARE(stroke.widths().first(), int((n - 1) * 10 / 5.0 - 0.4));
        }
        stroke.write(1);
        QCOMPARE(stroke.bodies(10).size(), 1);
        QCOMPARE(stroke.group.getPenPathItemList().first(), stroke.bodies(10).first());
        QCOMPARE(stroke.bodies(10).first()->getPath().pointAtPercent(0), QPointF(20, 100));
    }

    void bodiesStayShortAndJoin()
    {
        Stroke stroke(10);
        stroke.write(200);
        auto const bodies = stroke.bodies(10);
        // 199 steps of about 6.08 make a stroke some 1210 long. The lower bound keeps the loop
        // from passing on too few bodies.
        QVERIFY(bodies.size() >= 4);
        for (int i = 0; i < bodies.size(); ++i) {
            QVERIFY(bodies.at(i)->getPath().length() <= 200.0);
            if (i > 0)
                QCOMPARE(bodies.at(i)->getPath().pointAtPercent(0), bodies.at(i - 1)->getPath().pointAtPercent(1));
        }
    }

    void theTailNarrowsToTheTip()
    {
        Stroke stroke(4);
        stroke.write(60);
        QList<int> const widths = stroke.widths();
        // The row matches a width that falls by 0.4 a piece and is cut to int: 3.6, 3.2, 2.8, 2.4,
        // 2.0, 1.6, 1.2, 0.8.
        QCOMPARE(widths.mid(widths.size() - 8), (QList<int>{3, 3, 2, 2, 2, 1, 1, 0}));
        QVERIFY(widths.size() > 8);
        for (int width : widths.mid(0, widths.size() - 8))
            QCOMPARE(width, 4);
    }

    void hairWidthsStillTaper_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("width 0") << 0;
        QTest::newRow("width 1") << 1;
    }

    void hairWidthsStillTaper()
    {
        QFETCH(int, width);
        Stroke stroke(width);
        stroke.write(80);
        QList<int> const widths = stroke.widths();
        QVERIFY(!widths.isEmpty());
        for (int pieceWidth : widths)
            QVERIFY(pieceWidth == 0 || pieceWidth == width);
        QCOMPARE(widths.last(), 0);
        // The stroke reaches the midpoint of its last two points.
        QPointF const end = stroke.group.getPenPathItemList().last()->getPath().pointAtPercent(1);
        // The last of 80 points is number 79, so the midpoint lies 78.5 steps along, at (491,
        // 178.5).
        QCOMPARE(end, QPointF(20, 100) + QPointF(6, 1) * 78.5);

        QImage canvas(1000, 400, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        // Without a background brush the canvas stays black, so light pixels can come only from
        // the stroke. The canvas has the size of the scene rectangle, which makes scene units
        // equal pixels.
        stroke.scene.setBackgroundBrush(Qt::NoBrush);
        stroke.scene.render(&painter);
        painter.end();
        QPoint const middle = (QPointF(20, 100) + QPointF(6, 1) * 40).toPoint();
        int lit = 0;
        // A hairline may fall on a neighbouring row after rounding, so the rows above and below
        // (260, 140) are looked at too.
        for (int dy = -1; dy <= 1; ++dy)
            lit += canvas.pixelColor(middle + QPoint(0, dy)).lightness() > 60;
        QVERIFY(lit > 0);
    }
};

TAVLO_TEST_CLASS(TaperTest);

#include "tst_taper.moc"
