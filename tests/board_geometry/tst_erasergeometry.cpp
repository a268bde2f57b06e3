// The swept area of an eraser step, the point-in-polygon test and the cut of
// one segment.

#include "geometry/EraserGeometry.h"

#include "TestRegistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace BoardGeometry;

namespace {
using P = QVector<QPointF>;
constexpr QSizeF EraserSize(40, 60);

QRectF centredOn(const QPointF &position)
{
    return QRectF(position - QPointF(EraserSize.width() / 2, EraserSize.height() / 2), EraserSize);
}

// Keeps only the coordinates; whether an element is a move or a line is lost, so sweepCorners
// checks that separately.
QList<QPointF> elementPoints(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// Corners named like "B.TR": A is the rectangle at the end position, B the
// one at the start position.
QPointF corner(const QString &name, const QRectF &a, const QRectF &b)
{
    const QRectF &rect = name.startsWith('A') ? a : b;
    // Skips the rectangle letter and the dot, so "B.TR" leaves "TR"; whatever is not TL, TR or BR
    // falls through to the bottom left corner.
    const QString which = name.mid(2);
    if (which == "TL")
        return rect.topLeft();
    if (which == "TR")
        return rect.topRight();
    if (which == "BR")
        return rect.bottomRight();
    return rect.bottomLeft();
}

// Inside or on the outline of a convex polygon (closed, exact arithmetic on
// whole numbers).
bool insideConvex(const QPolygonF &polygon, const QPointF &point)
{
    // Each edge's cross product tells by its sign on which side the point lies, and mixed signs
    // mean outside, whichever way round the polygon runs. Zero, on the edge's line, sets neither
    // flag. For square() and (15, 5), the top edge gives 10 * 5 = 50 and the right edge -10 * 5 =
    // -50, so the point is outside. The last point must repeat the first, or the closing edge is
    // not looked at.
    bool anyPositive = false, anyNegative = false;
    for (int i = 1; i < polygon.size(); ++i) {
        const QPointF edge = polygon.at(i) - polygon.at(i - 1);
        const QPointF toPoint = point - polygon.at(i - 1);
        const double cross = edge.x() * toPoint.y() - edge.y() * toPoint.x();
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    return !(anyPositive && anyNegative);
}

// Projects the point on the line through a and b and clamps the result to the segment. From (15,
// 5) to (0, 0) - (10, 0), t is 150 / 100, clamped to 1, so the distance is taken to (10, 0), about
// 7.07. Where a equals b, t stays 0, which avoids a division by zero.
double distanceToSegment(const QPointF &point, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + ab * t;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// How far a point lies inside a closed convex polygon (negative: outside).
double depthInside(const QPolygonF &polygon, const QPointF &point)
{
    double toOutline = std::numeric_limits<double>::max();
    for (int i = 1; i < polygon.size(); ++i)
        toOutline = std::min(toOutline, distanceToSegment(point, polygon.at(i - 1), polygon.at(i)));
    return insideConvex(polygon, point) ? toOutline : -toOutline;
}

double distanceToParts(const QList<QPolygonF> &parts, const QPointF &point)
{
    // Stays at the largest double when there are no parts, so that a segment dropped whole counts
    // as far from anything kept.
    double nearest = std::numeric_limits<double>::max();
    for (const QPolygonF &part : parts) {
        for (int i = 1; i < part.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(point, part.at(i - 1), part.at(i)));
    }
    return nearest;
}

QPolygonF square()
{
    return QPolygonF(P{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

// The sweep of a 40 x 60 eraser moved 30 right and 20 down from (20, 30).
QPolygonF hexagon()
{
    // The start rectangle spans (0, 0) to (40, 60), the end one (30, 20) to (70, 80). Their
    // corners (40, 60) and (30, 20) lie inside the hull and so do not appear.
    return QPolygonF(P{{0, 0}, {40, 0}, {70, 20}, {70, 80}, {30, 80}, {0, 60}, {0, 0}});
}
} // namespace

class EraserGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    // The corner lists fix the starting corner and the direction as well as the shape. A diagonal
    // move leaves six corners, a move along one axis four.
    void sweepCorners_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<QString>("corners");
        QTest::newRow("left and up") << QPointF(-30, -20) << "B.TR B.BR B.BL A.BL A.TL A.TR";
        QTest::newRow("right and down") << QPointF(30, 20) << "B.TL B.TR A.TR A.BR A.BL B.BL";
        QTest::newRow("left and down") << QPointF(-30, 20) << "B.TL B.TR B.BR A.BR A.BL A.TL";
        QTest::newRow("right and up") << QPointF(30, -20) << "B.TL A.TL A.TR A.BR B.BR B.BL";
        QTest::newRow("up") << QPointF(0, -20) << "B.BL A.TL A.TR B.BR";
        QTest::newRow("down") << QPointF(0, 20) << "A.BL B.TL B.TR A.BR";
        QTest::newRow("left") << QPointF(-30, 0) << "B.TR B.BR A.BL A.TL";
        QTest::newRow("right") << QPointF(30, 0) << "A.TR A.BR B.BL B.TL";
        // The 0.6 is dropped only when the corners are chosen: they are still taken from the real
        // rectangles, so A's two corners lie 0.6 lower than B's and the outline is slightly
        // slanted.
        QTest::newRow("right, 0.6 down counts as no move down") << QPointF(5, 0.6) << "A.TR A.BR B.BL B.TL";
        QTest::newRow("up and 0.9 left, fractions") << QPointF(-0.9, -7.5) << "B.BL A.TL A.TR B.BR";
        QTest::newRow("right and down, fractions") << QPointF(12.5, 3.25) << "B.TL B.TR A.TR A.BR A.BL B.BL";
    }

    void sweepCorners()
    {
        QFETCH(QPointF, move);
        QFETCH(QString, corners);
        const QPointF start(200, 300);
        const QRectF a = centredOn(start + move), b = centredOn(start);
        QPainterPath path;
        // Only the end rectangle is passed in; the start rectangle has to be worked out from its
        // size and the two positions.
        getEarsePath(path, a, start, start + move);

        QList<QPointF> expected;
        for (const QString &name : corners.split(' '))
            expected.append(corner(name, a, b));
        expected.append(expected.first());
        QCOMPARE(elementPoints(path), expected);
        // One move followed by lines only means a single unbroken sub-path, which the coordinates
        // alone do not show.
        QVERIFY(path.elementAt(0).isMoveTo());
        for (int i = 1; i < path.elementCount(); ++i)
            QVERIFY(path.elementAt(i).isLineTo());
    }

    // Two limits meet here. With both components below about 1e-6 the caller's end rectangle comes
    // back as it is; above that but under a pixel on both axes the result is the rectangle centred
    // on the start, so the small step does not shift the area.
    void tinyMoves_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("givesEndRectangle"); // else the start rectangle
        QTest::newRow("no move") << QPointF(0, 0) << true;
        QTest::newRow("below 1e-6") << QPointF(5e-7, -9e-7) << true;
        QTest::newRow("2e-6 along x") << QPointF(2e-6, 0) << false;
        QTest::newRow("sub-pixel both ways") << QPointF(0.6, 0.9) << false;
        QTest::newRow("sub-pixel, backwards") << QPointF(-0.99, -0.5) << false;
    }

    void tinyMoves()
    {
        QFETCH(QPointF, move);
        QFETCH(bool, givesEndRectangle);
        const QPointF start(120.25, 80.5);
        // The end rectangle deliberately not centred on the end position, so
        // that the two answers differ even for a move of nothing.
        const QRectF a(10, 20, 40, 60);
        QPainterPath path;
        getEarsePath(path, a, start, start + move);

        QPainterPath expected;
        expected.addRect(givesEndRectangle ? a : centredOn(start));
        QCOMPARE(path.toFillPolygon(), expected.toFillPolygon());
    }

    // Every sweep along whole pixels is the convex hull of both rectangles:
    // a closed outline of at most seven fill points holding both, and the
    // containment test agrees with the hull everywhere around it.
    void sweepIsTheHullOfBothRectangles()
    {
        const QPointF start(200, 300);
        // Zeros and both signs reach the standing, straight and diagonal cases, 49 moves in all,
        // with 1 as the smallest whole-pixel step.
        const QList<int> steps{-90, -30, -1, 0, 1, 7, 45};
        for (int mx : steps) {
            for (int my : steps) {
                const QPointF end = start + QPointF(mx, my);
                QPainterPath path;
                getEarsePath(path, centredOn(end), start, end);
                const QPolygonF fill = path.toFillPolygon();
                const QString where = QStringLiteral("move %1, %2").arg(mx).arg(my);
                // Six corners and the repeated first point are the most a hull of two equal
                // upright rectangles needs.
                QVERIFY2(fill.size() <= 7 && fill.first() == fill.last(), qPrintable(where));
                const QRectF both = centredOn(start) | centredOn(end);
                // The grid starts 3 pixels outside and stays on whole numbers, as do the corners,
                // so the cross products in insideConvex are exact and points on the outline are
                // judged without rounding.
                for (double x = both.left() - 3; x <= both.right() + 3; x += 1) {
                    for (double y = both.top() - 3; y <= both.bottom() + 3; y += 1) {
                        const QPointF point(x, y);
                        const bool inRectangle = centredOn(start).contains(point) || centredOn(end).contains(point);
                        const bool inside = polygonContainsPoint(fill, point);
                        // This holds one way only: between the rectangles a diagonal hull also
                        // covers points that lie in neither.
                        if (inRectangle)
                            QVERIFY2(inside, qPrintable(where));
                        if (inside != insideConvex(fill, point))
                            QFAIL(qPrintable(QStringLiteral("%1: (%2, %3)").arg(where).arg(x).arg(y)));
                    }
                }
            }
        }
    }

    // The outline counts as inside. The rows level with an edge or a corner matter because a test
    // that counts crossings along a horizontal line can count a shared vertex twice or not at all.
    void containsPoint_data()
    {
        QTest::addColumn<QPolygonF>("polygon");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("empty polygon") << QPolygonF() << QPointF(0, 0) << false;
        QTest::newRow("one point, on it") << QPolygonF(P{{5, 5}}) << QPointF(5, 5) << false;
        QTest::newRow("centre") << square() << QPointF(5, 5) << true;
        QTest::newRow("beside") << square() << QPointF(15, 5) << false;
        QTest::newRow("on a vertical edge") << square() << QPointF(10, 5) << true;
        QTest::newRow("on the top edge") << square() << QPointF(5, 0) << true;
        QTest::newRow("on the bottom edge") << square() << QPointF(5, 10) << true;
        QTest::newRow("top-left vertex") << square() << QPointF(0, 0) << true;
        QTest::newRow("bottom-right vertex") << square() << QPointF(10, 10) << true;
        QTest::newRow("level with the top edge, right of it") << square() << QPointF(15, 0) << false;
        QTest::newRow("level with the bottom edge, left of it") << square() << QPointF(-3, 10) << false;
        // Here the edge from the last point back to the first is implied, unlike in
        // intersectNewRect, which openPolygonClosingEdgeIsNotCrossed covers.
        QTest::newRow("open polygon, on the closing edge")
            << QPolygonF(P{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) << QPointF(0, 5) << true;
        QTest::newRow("open polygon, centre")
            << QPolygonF(P{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) << QPointF(5, 5) << true;
        QTest::newRow("sweep, inside") << hexagon() << QPointF(50, 20) << true;
        QTest::newRow("sweep, on a slanted edge") << hexagon() << QPointF(55, 10) << true;
        QTest::newRow("sweep, level with a corner, right of it") << hexagon() << QPointF(100, 20) << false;
        QTest::newRow("sweep, level with a corner, left of it") << hexagon() << QPointF(-10, 60) << false;
        QTest::newRow("triangle, level with its tip")
            << QPolygonF(P{{0, 0}, {10, 5}, {0, 10}}) << QPointF(12, 5) << false;
    }

    void containsPoint()
    {
        QFETCH(QPolygonF, polygon);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        QCOMPARE(polygonContainsPoint(polygon, point), inside);
    }

    void segmentCut_data()
    {
        // The sweep is the square (0, 0) - (100, 100) as a fill polygon.
        QTest::addColumn<QPointF>("p1");
        QTest::addColumn<QPointF>("p2");
        QTest::addColumn<bool>("joinsAtEnd"); // the nested and overlay variant
        QTest::addColumn<QList<QPolygonF>>("before");
        QTest::addColumn<QList<QPolygonF>>("after");
        using Parts = QList<QPolygonF>;
        // These rows must come out the same in both join modes; the two after the loop are where
        // the modes differ. The prefix keeps the row names apart.
        for (bool atEnd : {false, true}) {
            const char *variant = atEnd ? "tools: " : "board: ";
            QTest::addRow("%soutside, new part", variant)
                << QPointF(150, 10) << QPointF(200, 10) << atEnd << Parts() << Parts{P{{150, 10}, {200, 10}}};
            QTest::addRow("%soutside, continues the part ending at its start", variant)
                << QPointF(150, 10) << QPointF(200, 10) << atEnd << Parts{P{{120, 10}, {150, 10}}}
                << Parts{P{{120, 10}, {150, 10}, {200, 10}}};
            QTest::addRow("%sinside, dropped", variant)
                << QPointF(10, 10) << QPointF(50, 60) << atEnd << Parts{P{{120, 10}, {150, 10}}}
                << Parts{P{{120, 10}, {150, 10}}};
            // The existing part ends at the segment's start (150, 50), so the crossing (100, 50)
            // is added to it instead of opening a new part.
            QTest::addRow("%sentering: start to crossing", variant)
                << QPointF(150, 50) << QPointF(50, 50) << atEnd << Parts{P{{150, 90}, {150, 50}}}
                << Parts{P{{150, 90}, {150, 50}, {100, 50}}};
            QTest::addRow("%sleaving: crossing to end", variant)
                << QPointF(50, 50) << QPointF(150, 50) << atEnd << Parts() << Parts{P{{100, 50}, {150, 50}}};
            // The kept piece is written from the crossing to the start, (50, 100) then (50, 150).
            // It therefore begins away from the part that ends at (50, 150) and becomes a part of
            // its own, although the two touch.
            QTest::addRow("%svertical, start outside: crossing first, new part", variant)
                << QPointF(50, 150) << QPointF(50, 50) << atEnd << Parts{P{{50, 200}, {50, 150}}}
                << Parts{P{{50, 200}, {50, 150}}, P{{50, 100}, {50, 150}}};
            // The piece up to x = 0 continues the old part and the piece from x = 100 opens a new
            // one. That one comes last and ends at (150, 50), where a following segment would
            // start.
            QTest::addRow("%spassing through: gap between the crossings", variant)
                << QPointF(-50, 50) << QPointF(150, 50) << atEnd << Parts{P{{-80, 50}, {-50, 50}}}
                << Parts{P{{-80, 50}, {-50, 50}, {0, 50}}, P{{100, 50}, {150, 50}}};
            QTest::addRow("%stouching a corner from outside: whole", variant)
                << QPointF(-50, 50) << QPointF(50, -50) << atEnd << Parts() << Parts{P{{-50, 50}, {50, -50}}};
            QTest::addRow("%sinto the area through a corner: start to corner", variant)
                << QPointF(-50, -50) << QPointF(50, 50) << atEnd << Parts() << Parts{P{{-50, -50}, {0, 0}}};
            QTest::addRow("%sthrough two corners: the parts beyond them", variant)
                << QPointF(-50, -50) << QPointF(150, 150) << atEnd << Parts{P{{-80, -80}, {-50, -50}}}
                << Parts{P{{-80, -80}, {-50, -50}, {0, 0}}, P{{100, 100}, {150, 150}}};
            QTest::addRow("%sfrom inside to the edge: nothing", variant)
                << QPointF(50, 50) << QPointF(100, 50) << atEnd << Parts() << Parts();
            // The start lies on the outline, which polygonContainsPoint counts as inside, yet the
            // rest is outside and has to be kept in full.
            QTest::addRow("%sfrom the edge outward: whole", variant)
                << QPointF(100, 50) << QPointF(150, 50) << atEnd << Parts() << Parts{P{{100, 50}, {150, 50}}};
            // The outline belongs to the erased area, so a segment lying on it goes entirely.
            QTest::addRow("%salong an edge: nothing", variant)
                << QPointF(20, 0) << QPointF(80, 0) << atEnd << Parts() << Parts();
        }
        // AtStart looks only for a part that ends at p1. Here the part ends at p2, (200, 10), so
        // the segment is added as a second part.
        QTest::newRow("board: outside, part ending at its end stays apart")
            << QPointF(150, 10) << QPointF(200, 10) << false << Parts{P{{250, 10}, {200, 10}}}
            << Parts{P{{250, 10}, {200, 10}}, P{{150, 10}, {200, 10}}};
        // AtStartOrEnd also accepts a part that ends at p2 and extends it by p1, so the segment is
        // joined on backwards: (250, 10), (200, 10), (150, 10).
        QTest::newRow("tools: outside, part ending at its end takes its start")
            << QPointF(150, 10) << QPointF(200, 10) << true << Parts{P{{250, 10}, {200, 10}}}
            << Parts{P{{250, 10}, {200, 10}, {150, 10}}};
    }

    // The fill polygon of a path repeats its first point, so its closing
    // edge is crossed like the others; a polygon that does not gets no
    // crossing on that edge, and the segment counts as inside.
    void openPolygonClosingEdgeIsNotCrossed()
    {
        const QPolygonF open(P{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        const QPolygonF closed(P{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
        QList<QPolygonF> resultList;
        intersectNewRect(QPointF(-50, 50), QPointF(50, 50), open, resultList, WholeSegmentJoin::AtStart);
        QCOMPARE(resultList, QList<QPolygonF>());
        intersectNewRect(QPointF(-50, 50), QPointF(50, 50), closed, resultList, WholeSegmentJoin::AtStart);
        QCOMPARE(resultList, QList<QPolygonF>{QPolygonF(P{{-50, 50}, {0, 50}})});
    }

    // Segments with whole and half pixel ends against sweeps of whole and
    // half pixel rectangles and moves (ends on edges and segments through
    // corners are common): nothing more than 0.01 inside the area is kept,
    // nothing more than 0.01 outside it is lost.
    void keepsExactlyThePartsOutside()
    {
        QRandomGenerator random(20261214);
        // Gives multiples of a half from low up to, but not including, high: for 4 and 80,
        // bounded(152) yields 0 to 151, hence 4 to 79.5.
        const auto coordinate = [&](int low, int high) { return low + random.bounded(2 * (high - low)) * 0.5; };
        constexpr int Samples = 48;
        int kept = 0;
        for (int round = 0; round < 100000; ++round) {
            const QPointF current(coordinate(100, 300), coordinate(100, 300));
            const QPointF previous = current + QPointF(coordinate(-60, 60), coordinate(-60, 60));
            const QSizeF size(coordinate(4, 80), coordinate(4, 80));
            QPainterPath path;
            getEarsePath(path, QRectF(current - QPointF(size.width() / 2, size.height() / 2), size), previous, current);
            const QPolygonF sweep = path.toFillPolygon();
            const QRectF near = sweep.boundingRect().adjusted(-20, -20, 20, 20);
            const QPointF a(coordinate(int(near.left()), int(near.right())),
                            coordinate(int(near.top()), int(near.bottom())));
            // About one segment in three ends exactly on a corner of the sweep. The size less one
            // leaves out the last point, which repeats the first.
            const QPointF b = random.bounded(3) == 0 ? sweep.at(random.bounded(sweep.size() - 1))
                                                     : QPointF(coordinate(int(near.left()), int(near.right())),
                                                               coordinate(int(near.top()), int(near.bottom())));
            QList<QPolygonF> resultList;
            intersectNewRect(a, b, sweep, resultList, WholeSegmentJoin::AtStart);
            for (int i = 0; i <= Samples; ++i) {
                const QPointF point = a + (b - a) * (double(i) / Samples);
                const double depth = depthInside(sweep, point);
                // The sample is computed along a to b and the kept part from a crossing, so
                // rounding can separate them slightly; 1e-6 absorbs that.
                const bool onKeptPart = distanceToParts(resultList, point) < 1e-6;
                // Depth is positive inside and negative outside. Samples within 0.01 of the
                // outline are not judged, since rounding in the crossing may put them on either
                // side.
                if ((depth > 0.01 && onKeptPart) || (depth < -0.01 && !onKeptPart)) {
                    QFAIL(qPrintable(QStringLiteral("round %1: (%2, %3) -> (%4, %5), point (%6, %7) %8 by %9")
                                         .arg(round)
                                         .arg(a.x())
                                         .arg(a.y())
                                         .arg(b.x())
                                         .arg(b.y())
                                         .arg(point.x())
                                         .arg(point.y())
                                         .arg(onKeptPart ? "kept inside" : "lost outside")
                                         .arg(std::abs(depth))));
                }
                // Counts samples, 49 a round and 4,900,000 in all, so that the check after the
                // loop can tell a run that kept everything or nothing from a real one.
                kept += onKeptPart ? 1 : 0;
            }
        }
        // Both kinds of points were met.
        QVERIFY(kept > 0 && kept < 100000 * (Samples + 1));
    }

    void segmentCut()
    {
        QFETCH(QPointF, p1);
        QFETCH(QPointF, p2);
        QFETCH(bool, joinsAtEnd);
        QFETCH(QList<QPolygonF>, before);
        QFETCH(QList<QPolygonF>, after);
        QList<QPolygonF> resultList = before;
        const QPolygonF sweep(P{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
        intersectNewRect(p1, p2, sweep, resultList,
                         joinsAtEnd ? WholeSegmentJoin::AtStartOrEnd : WholeSegmentJoin::AtStart);
        QCOMPARE(resultList, after);
    }
};

TAVLO_TEST_CLASS(EraserGeometryTest);

#include "tst_erasergeometry.moc"
