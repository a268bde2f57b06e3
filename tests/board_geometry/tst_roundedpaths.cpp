// Rounded-rectangle paths and the number helpers.

#include "geometry/NumberHelpers.h"
#include "geometry/RoundedRectPaths.h"

#include "TestRegistry.h"

#include <QtTest>

using namespace BoardGeometry;

namespace {
// Drops the element types, so a line and a curve's control point look alike here. Callers that
// care about the kind of element check it on the path itself.
QList<QPointF> elementPoints(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// The radii go in column order, left side first and then right, unlike the clockwise order that
// getRoundRectPath takes.
QPainterPath fourRadii(int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    QPainterPath path;
    GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, 0, 0, 100, 50);
    return path;
}

// Clockwise from the top-left corner. The first point comes again at the end because the closing
// edge is an element of its own.
const QList<QPointF> PlainRectangle{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
} // namespace

class RoundedPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void fourRadiiWithoutRadiusIsASquareRectangle_data()
    {
        QTest::addColumn<QList<int>>("radii");
        QTest::newRow("zero") << QList<int>{0, 0, 0, 0};
        QTest::newRow("negative counts as 0") << QList<int>{-3, -1, -8, -20};
    }

    void fourRadiiWithoutRadiusIsASquareRectangle()
    {
        QFETCH(QList<int>, radii);
        const QPainterPath path = fourRadii(radii[0], radii[1], radii[2], radii[3]);
        // The points alone would also match a path with moves between them, so the loop checks
        // that each element after the starting move is a line.
        QCOMPARE(elementPoints(path), PlainRectangle);
        for (int i = 1; i < path.elementCount(); ++i)
            QVERIFY(path.elementAt(i).isLineTo());
    }

    // Each probe lies 1 inside its corner on both axes. With radius 10 the arc's centre is 9 away
    // on each axis, about 12.7 in all, so the probe falls outside the shape; a square corner keeps
    // it. The negative radii in two rows must leave their corners square.
    void fourRadiiRoundOnlyTheirCorner_data()
    {
        QTest::addColumn<QList<int>>("radii"); // top-left, bottom-left, top-right, bottom-right
        QTest::addColumn<QPointF>("cutCorner");
        QTest::newRow("top-left") << QList<int>{10, 0, 0, 0} << QPointF(1, 1);
        QTest::newRow("bottom-left") << QList<int>{0, 10, -2, 0} << QPointF(1, 49);
        QTest::newRow("top-right") << QList<int>{0, 0, 10, 0} << QPointF(99, 1);
        QTest::newRow("bottom-right") << QList<int>{0, -5, 0, 10} << QPointF(99, 49);
    }

    void fourRadiiRoundOnlyTheirCorner()
    {
        QFETCH(QList<int>, radii);
        QFETCH(QPointF, cutCorner);
        QPainterPath path;
        path.addRect(500, 500, 10, 10); // appended to, never cleared
        GetRadiusRectPath(path, radii[0], radii[1], radii[2], radii[3], 0, 0, 100, 50);
        // The united bounds run from the new rectangle's (0, 0) to the far corner (510, 510) of
        // the one added before, so losing either shape changes them.
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 510, 510));
        for (const QPointF &corner : {QPointF(1, 1), QPointF(99, 1), QPointF(99, 49), QPointF(1, 49)})
            QCOMPARE(path.contains(corner), corner != cutCorner);
        QVERIFY(path.contains(QPointF(505, 505)));
    }

    void oneRadius()
    {
        QPainterPath plain, negative, rounded;
        GetRadiusRectPath(plain, 0, 0, 0, 100, 50);
        GetRadiusRectPath(negative, -4, 0, 0, 100, 50);
        GetRadiusRectPath(rounded, 10, 0, 0, 100, 50);
        QCOMPARE(elementPoints(plain), PlainRectangle);
        QCOMPARE(elementPoints(negative), PlainRectangle);

        // Starts on the left edge below the top-left corner, four curves.
        QCOMPARE(QPointF(rounded.elementAt(0)), QPointF(0, 10));
        // A cubic takes three elements, but isCurveTo() is true only for the first of them, so
        // four corners count as 4 and not 12.
        int curves = 0;
        for (int i = 0; i < rounded.elementCount(); ++i)
            curves += rounded.elementAt(i).isCurveTo() ? 1 : 0;
        QCOMPARE(curves, 4);
        QCOMPARE(rounded.boundingRect(), QRectF(0, 0, 100, 50));
        for (const QPointF &corner : {QPointF(1, 1), QPointF(99, 1), QPointF(99, 49), QPointF(1, 49)})
            QVERIFY(!rounded.contains(corner));
        QCOMPARE(rounded.currentPosition(), QPointF(0, 10)); // closed
    }

    // Four equal radii above 5 pull the straight edges in by radius / 8.
    void roundRectInsets_data()
    {
        QTest::addColumn<QList<double>>("radii"); // top-left, top-right, bottom-right, bottom-left
        QTest::addColumn<double>("inset");
        QTest::newRow("four of 10") << QList<double>{10, 10, 10, 10} << 1.25;
        QTest::newRow("unequal") << QList<double>{10, 10, 10, 4} << 0.0;
        QTest::newRow("four of 5") << QList<double>{5, 5, 5, 5} << 0.0;
        QTest::newRow("four of 16") << QList<double>{16, 16, 16, 16} << 2.0;
    }

    void roundRectInsets()
    {
        QFETCH(QList<double>, radii);
        QFETCH(double, inset);
        const QRectF rect(0, 0, 100, 40);
        // Rows whose first and last radii match go to the single-radius function, which gets only
        // radii[0]; the unequal row alone reaches the four-radius one. A new row with equal first
        // and last but different middle radii would take the wrong branch.
        const QPainterPath path = radii[0] == radii[3] ? getRoundRectPath0(rect, radii[0])
                                                       : getRoundRectPath(rect, radii[0], radii[1], radii[2], radii[3]);
        // Start on the left edge, then the ends of the four corner curves.
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(inset, radii[0]));
        // Element 0 is the move, then each corner adds three curve elements and one line, giving 1
        // + 4 * 4 = 17. Curves therefore end at 3, 7, 11 and 15. For radius 16 the inset is 2, and
        // those ends are (16, 2), (98, 16), (84, 38) and (2, 24).
        QCOMPARE(QPointF(path.elementAt(3)), QPointF(radii[0], inset));
        QCOMPARE(QPointF(path.elementAt(7)), QPointF(100 - inset, radii[1]));
        QCOMPARE(QPointF(path.elementAt(11)), QPointF(100 - radii[2], 40 - inset));
        QCOMPARE(QPointF(path.elementAt(15)), QPointF(inset, 40 - radii[3]));
        QCOMPARE(QPointF(path.elementAt(16)), QPointF(inset, radii[0]));
        QCOMPARE(path.elementCount(), 17);
    }

    void numbers()
    {
        // An empty list yields 0, which a caller can't tell from a real minimum or maximum of 0.
        QCOMPARE(getMin({}), 0.0);
        QCOMPARE(getMax({}), 0.0);
        QCOMPARE(getMin({3, -2, 7}), -2.0);
        QCOMPARE(getMax({3, -2, 7}), 7.0);
        // These two pin the tolerance for numbers between 0.0000005 and 0.00001.
        QVERIFY(IsEqual(1.0, 1.0000005));
        QVERIFY(!IsEqual(1.0, 1.00001));
        // Points compare per axis with a limit of 0.01 that is itself excluded. This pair is about
        // 0.014 apart in a straight line yet equal, as each axis differs by 0.0099; one axis at
        // the limit is enough to make points differ.
        QVERIFY(IsEqual(QPointF(4, 4), QPointF(4.0099, 3.9901)));
        QVERIFY(!IsEqual(QPointF(0, 0), QPointF(0.01, 0)));
        QVERIFY(!IsEqual(QPointF(4, 4), QPointF(4, 3.98)));
    }
};

TAVLO_TEST_CLASS(RoundedPathsTest);

#include "tst_roundedpaths.moc"
