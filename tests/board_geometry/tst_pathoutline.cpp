// The quick test of whether an area may meet a path's stroked outline.

#include "geometry/PathOutline.h"

#include "TestRegistry.h"

#include <QtTest>

// Columns carry their values in QVariant, so addColumn and QFETCH need the path type declared as a
// metatype.
Q_DECLARE_METATYPE(QPainterPath)

namespace {
// Six arches side by side from (10, 60) to (250, 60). The control points lie at y 10 and 110 but
// the curve reaches only 22.5 and 97.5, which leaves free room inside the control bounds.
QPainterPath wave()
{
    QPainterPath path(QPointF(10, 60));
    for (int i = 0; i < 6; ++i)
        path.cubicTo(QPointF(30 + 40 * i, i % 2 ? 110 : 10), QPointF(40 + 40 * i, i % 2 ? 110 : 10),
                     QPointF(50 + 40 * i, 60));
    return path;
}

QPainterPath sharpTurns()
{
    QPainterPath path(QPointF(0, 150));
    path.lineTo(150, 150);
    path.lineTo(150, 0);
    path.lineTo(100, 140);
    return path;
}

// The gap between the line and the curve lies inside the bounds of the whole path, which gives the
// quick test areas to rule out.
QPainterPath twoParts()
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(60, 0);
    path.moveTo(200, 150);
    path.quadTo(QPointF(260, 90), QPointF(320, 150));
    return path;
}

QPainterPath dot()
{
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), 3, 3);
    return path;
}

QPainterPath shortSegment()
{
    QPainterPath path(QPointF(40, 40));
    path.lineTo(41, 40);
    return path;
}
} // namespace

class PathOutlineTest : public QObject
{
    Q_OBJECT

private slots:
    void neverMissesTheOutline_data()
    {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("ruledOutSomewhere");
        QTest::newRow("curves, thin") << wave() << 2.0 << true;
        QTest::newRow("curves, wide") << wave() << 24.0 << true;
        QTest::newRow("sharp turns, square ends") << sharpTurns() << 40.0 << true;
        QTest::newRow("two parts apart") << twoParts() << 10.0 << true;
        QTest::newRow("a dot") << dot() << 3.0 << false;
        QTest::newRow("a short segment, square ends") << shortSegment() << 30.0 << false;
        QTest::newRow("no width") << wave() << 0.0 << true;
    }

    // Over a grid of small areas around the outline: wherever the outline
    // meets an area the quick test says it may, and on paths whose bounds
    // hold room away from the outline it rules some areas out.
    void neverMissesTheOutline()
    {
        QFETCH(QPainterPath, path);
        QFETCH(double, width);
        QFETCH(bool, ruledOutSomewhere);
        const QPainterPath outline = strokeOutline(path, width);
        // An empty outline would meet no area, and the check for misses below would pass without
        // testing anything.
        QVERIFY(!outline.isEmpty());
        const QRectF around = outline.boundingRect().adjusted(-6, -6, 6, 6);
        int ruledOut = 0;
        for (double y = around.top(); y < around.bottom(); y += 1.5) {
            for (double x = around.left(); x < around.right(); x += 1.5) {
                const QRectF area(x, y, x < around.center().x() ? 1 : 4, 1);
                const bool may = outlineMayMeet(path, width, area);
                if (outline.intersects(area))
                    QVERIFY2(may, qPrintable(QStringLiteral("missed at %1, %2").arg(x).arg(y)));
                // Areas beyond the control bounds don't count as ruled out. The short segment's
                // bounds have height 0, for which QRectF::intersects returns false, so its count
                // stays 0 whatever the quick test answers.
                if (!may && path.controlPointRect().intersects(area))
                    ++ruledOut;
            }
        }
        QCOMPARE(ruledOut > 0, ruledOutSomewhere);
    }

    // The area surrounds the origin, where an empty path's null bounds lie, so comparing grown
    // bounds alone would report a meeting.
    void anEmptyPathMeetsNothing() { QVERIFY(!outlineMayMeet(QPainterPath(), 10, QRectF(-100, -100, 200, 200))); }
};

TAVLO_TEST_CLASS(PathOutlineTest);

#include "tst_pathoutline.moc"
