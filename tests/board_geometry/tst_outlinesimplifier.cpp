// Long outlines thinned for drawing: every sub-path kept, each within the
// tolerance of what was written as drawn, never longer than written; and
// an outline's length as drawn measured along its curves.

#include "geometry/OutlineSimplifier.h"

#include "TestRegistry.h"

#include <QtTest>

#include <cmath>

// Lets QTest::addColumn and QFETCH carry a QPainterPath; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QPainterPath)

namespace {

using Polygons = QList<QPolygonF>;

// The path's sub-paths through `toDrawn`, curves cut finely enough to stand
// for them within a hundredth of a pixel here.
Polygons drawnPolygons(const QPainterPath &path, const QTransform &toDrawn)
{
    Polygons polygons;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // A path that does not open with a move still gets a polygon to write into.
        if (element.isMoveTo() || polygons.isEmpty())
            polygons.append(QPolygonF());
        if (!element.isCurveTo()) {
            polygons.last() << toDrawn.map(QPointF(element.x, element.y));
            continue;
        }
        // The curve starts at the last point written, which is already in drawn coordinates.
        // Mapping the control points first is allowed because an affine transform of them gives
        // the transformed curve.
        const QPointF p0 = polygons.last().last();
        const QPointF p1 = toDrawn.map(QPointF(element.x, element.y));
        const QPointF p2 = toDrawn.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y));
        const QPointF p3 = toDrawn.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
        constexpr int Steps = 400;
        for (int step = 1; step <= Steps; ++step) {
            const double t = double(step) / Steps;
            const double u = 1 - t;
            polygons.last() << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        }
        // A cubic fills three elements; this skips the two that follow its first, which were read
        // above.
        i += 2;
    }
    return polygons;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double t = squared > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / squared, 1.0) : 0.0;
    const QPointF off = p - (a + t * ab);
    return std::hypot(off.x(), off.y());
}

double distanceToPolygon(const QPointF &p, const QPolygonF &polygon)
{
    // An empty polygon is infinitely far away, so a missing sub-path cannot pass. Starting from
    // the first point also covers a polygon of one point, which has no segment.
    double nearest = polygon.isEmpty() ? qInf() : std::hypot(p.x() - polygon.first().x(), p.y() - polygon.first().y());
    for (int i = 1; i < polygon.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, polygon.at(i - 1), polygon.at(i)));
    return nearest;
}

// The farthest any point of `from` lies from the sub-path of `to` at the
// same place.
double farthestApart(const Polygons &from, const Polygons &to)
{
    // Looks one way only, from the points of `from`: detail cut off shows up going from written to
    // thinned, a line that strays shows up going back. That is why the test asks for both.
    double farthest = 0;
    for (int sub = 0; sub < from.size(); ++sub) {
        for (const QPointF &p : from.at(sub))
            farthest = std::max(farthest, distanceToPolygon(p, to.value(sub)));
    }
    return farthest;
}

QPainterPath noisyCircle(int points)
{
    QPainterPath path;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        // Two waves ride on the radius of 100: a ripple of 0.02, below the tolerance of 0.25 even
        // at scale 8 (0.16), and five lobes of 3 that have to survive. With 5,000 points the steps
        // are only about 0.13 apart.
        const double radius = 100 + 0.02 * std::sin(i * 7.0) + 3 * std::sin(angle * 5);
        const QPointF at(200 + radius * std::cos(angle), 200 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

// Rows of a zigzag half a unit high: denser than the pixels at scale 1.
QPainterPath zigzagRows(int rows, int points)
{
    QPainterPath path;
    for (int row = 0; row < rows; ++row) {
        path.moveTo(0, row * 10);
        for (int i = 1; i < points; ++i)
            path.lineTo(i * 0.5, row * 10 + (i % 2) * 0.5);
        path.closeSubpath();
    }
    return path;
}

QPainterPath curvedDots()
{
    QPainterPath path;
    // Each ellipse is four curves, 200 in all. The limit of 250 segments leaves no room to replace
    // curves by many short lines.
    for (int i = 0; i < 50; ++i)
        path.addEllipse(QRectF(i * 8, 0, 4, 4));
    return path;
}

// A ring of 200 points a tenth of a pixel across, beside a large one.
QPainterPath tinyRingBesideALargeOne()
{
    QPainterPath path = noisyCircle(400);
    path.moveTo(10, 10);
    for (int i = 1; i < 200; ++i) {
        const double angle = 2 * M_PI * i / 200;
        // Subtracting 0.05 puts the centre at (9.95, 10), so the ring begins and ends at the
        // move's point (10, 10) and is 0.1 across.
        path.lineTo(10 + 0.05 * std::cos(angle) - 0.05, 10 + 0.05 * std::sin(angle));
    }
    path.closeSubpath();
    return path;
}

} // namespace

class OutlineSimplifierTest : public QObject
{
    Q_OBJECT
private slots:
    void thinnedWithinToleranceEverySubPathKept_data()
    {
        QTest::addColumn<QPainterPath>("written");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("tolerance");
        // Segments the thinned outline keeps at most.
        QTest::addColumn<int>("atMost");
        QTest::newRow("noisy circle of 5,000 lines") << noisyCircle(5000) << 1.0 << 0.25 << 400;
        QTest::newRow("the circle drawn 8 times larger") << noisyCircle(5000) << 8.0 << 0.25 << 1200;
        // Each row is 399 lines and a closing one, 8,000 segments over 20 rows; 400 allows 20 a
        // row. The zigzag's height of 0.5 is within the tolerance of 1, yet a row may not collapse
        // to a bare line.
        QTest::newRow("zigzag rows denser than the pixels, at 1 pixel") << zigzagRows(20, 400) << 1.0 << 1.0 << 400;
        QTest::newRow("dots of four curves, kept as written") << curvedDots() << 1.0 << 0.25 << 250;
        QTest::newRow("a ring smaller than the tolerance") << tinyRingBesideALargeOne() << 1.0 << 0.25 << 400;
    }

    void thinnedWithinToleranceEverySubPathKept()
    {
        QFETCH(QPainterPath, written);
        QFETCH(double, scale);
        QFETCH(double, tolerance);
        QFETCH(int, atMost);
        const QTransform toDrawn = QTransform::fromScale(scale, scale);
        const QPainterPath thinned = OutlineSimplifier::simplified(written, toDrawn, tolerance);

        const Polygons before = drawnPolygons(written, toDrawn);
        const Polygons after = drawnPolygons(thinned, toDrawn);
        // The distances pair sub-paths by index, so equal counts come first.
        QCOMPARE(after.size(), before.size());
        const int segments = OutlineSimplifier::segmentCount(thinned);
        QVERIFY2(segments <= atMost && segments <= OutlineSimplifier::segmentCount(written),
                 qPrintable(QString::number(segments)));
        // Curves are flattened within a twentieth of a pixel before thinning.
        const double slack = tolerance + 0.06;
        QVERIFY2(farthestApart(before, after) <= slack, qPrintable(QString::number(farthestApart(before, after))));
        QVERIFY2(farthestApart(after, before) <= slack, qPrintable(QString::number(farthestApart(after, before))));
        // Every closed sub-path still encloses something.
        for (const QPolygonF &sub : after) {
            const QRectF bounds = sub.boundingRect();
            // Four points are a triangle with its first point repeated, the least that can enclose
            // an area. The tiny ring could shrink to a dot within the tolerance and would still
            // fail here.
            QVERIFY(sub.size() >= 4 && bounds.width() > 0 && bounds.height() > 0);
        }
    }

    void drawnLengthFollowsTheCurve_data()
    {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<double>("scale");
        QPainterPath circle;
        circle.addEllipse(QPointF(0, 0), 100, 100);
        QTest::newRow("circle of radius 100 drawn twice as large") << circle << 2.0;
        // Control points far beyond the curve: their legs run 2,100 units,
        // the curve some 850.
        QPainterPath arch(QPointF(0, 0));
        arch.cubicTo(0, 1000, 100, 1000, 100, 0);
        QTest::newRow("an arch of far control points") << arch << 1.0;
        // The lengths are 500 and 50, so 550; the jump from (300, 400) back to (0, 0) is another
        // 500 that must not be counted.
        QPainterPath lines(QPointF(0, 0));
        lines.lineTo(300, 400);
        lines.moveTo(0, 0);
        lines.lineTo(0, 50);
        QTest::newRow("two sub-paths of lines") << lines << 1.0;
    }

    void drawnLengthFollowsTheCurve()
    {
        QFETCH(QPainterPath, path);
        QFETCH(double, scale);
        const QTransform toDrawn = QTransform::fromScale(scale, scale);
        // Adds up the chords within each sub-path, 400 to a curve, and nothing between sub-paths.
        double expected = 0;
        for (const QPolygonF &sub : drawnPolygons(path, toDrawn)) {
            for (int i = 1; i < sub.size(); ++i)
                expected += std::hypot(sub.at(i).x() - sub.at(i - 1).x(), sub.at(i).y() - sub.at(i - 1).y());
        }
        const double measured = OutlineSimplifier::drawnLength(path, toDrawn);
        // The 0.2 percent allows 1.1 for the 550 of straight lines and about 2.5 for the circle,
        // whose length is 2 * pi * 200, some 1,257.
        QVERIFY2(std::abs(measured - expected) <= expected * 0.002,
                 qPrintable(QStringLiteral("%1 against %2").arg(measured).arg(expected)));
    }
};

TAVLO_TEST_CLASS(OutlineSimplifierTest);
#include "tst_outlinesimplifier.moc"
