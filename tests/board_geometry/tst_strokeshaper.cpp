// The item-free shape of a tapering stroke: dot, first and smoothed
// segments, body pieces of bounded length and the tail's widths under the
// two minimum-width rules.

#include "geometry/StrokeShaper.h"
#include "geometry/StrokeTaper.h"

#include "TestRegistry.h"

#include <QtTest>

using namespace BoardGeometry;

Q_DECLARE_METATYPE(BoardGeometry::TaperBase)

namespace {
// What a stroke item shows after applying every step.
struct Drawn
{
    bool dot = false;
    QList<QPainterPath> bodies;
    QList<TailStretch> tail;
    StrokeStep lastStep;
    QList<QPointF> points;
};

void add(StrokeShaper &shaper, Drawn &drawn, const QPointF &position)
{
    drawn.points.append(position);
    StrokeStep step = shaper.pointsChanged(drawn.points, drawn.dot);
    if (step.kind == StrokeStep::Kind::Dot)
        drawn.dot = true;
    if (step.replacesDot)
        drawn.dot = false;
    if (step.kind == StrokeStep::Kind::Line)
        shaper.settle(step, drawn.bodies.isEmpty() ? nullptr : &drawn.bodies.last());
    if (step.body == BodyChange::Extend)
        drawn.bodies.last() = step.bodyPath;
    else if (step.body == BodyChange::StartNew)
        drawn.bodies.append(step.bodyPath);
    if (!step.tail.isEmpty())
        drawn.tail = step.tail;
    drawn.lastStep = step;
}

Drawn draw(TaperBase base, int width, const QList<QPointF> &positions)
{
    StrokeShaper shaper(base);
    shaper.setWidth(width);
    Drawn drawn;
    for (const QPointF &position : positions)
        add(shaper, drawn, position);
    return drawn;
}

QList<QPointF> straightLine(int count, const QPointF &step = QPointF(20, 0))
{
    QList<QPointF> positions;
    for (int i = 0; i < count; ++i)
        positions.append(QPointF(30, 40) + step * i);
    return positions;
}

QList<int> widths(const QList<TailStretch> &tail)
{
    QList<int> result;
    for (const TailStretch &stretch : tail)
        result.append(stretch.width);
    return result;
}

double length(const QList<TailStretch> &tail)
{
    double total = 0;
    for (const TailStretch &stretch : tail)
        total += stretch.path.length();
    return total;
}
} // namespace

class StrokeShaperTest : public QObject
{
    Q_OBJECT

private slots:
    void firstPositions()
    {
        StrokeShaper shaper(TaperBase::StrokeWidth);
        shaper.setWidth(10);
        const QList<QPointF> points{{100, 80}, {140, 80}, {180, 100}};

        const StrokeStep dot = shaper.pointsChanged(points.mid(0, 1), false);
        QCOMPARE(dot.kind, StrokeStep::Kind::Dot);
        QCOMPARE(dot.dotWidth, 5);
        QCOMPARE(dot.dot.boundingRect(), QRectF(95, 75, 10, 10));

        // Without a dot to replace, the second position changes nothing.
        QCOMPARE(shaper.pointsChanged(points.mid(0, 2), false).kind, StrokeStep::Kind::Nothing);
        QVERIFY(shaper.tailSegments().isEmpty());

        StrokeStep first = shaper.pointsChanged(points.mid(0, 2), true);
        shaper.settle(first, nullptr);
        QCOMPARE(first.kind, StrokeStep::Kind::Line);
        QVERIFY(first.replacesDot);
        QCOMPARE(first.segment.elementCount(), 2);
        QCOMPARE(QPointF(first.segment.elementAt(1)), QPointF(120, 80));
        QCOMPARE(first.startWidth, 2.0); // a young stroke: one segment x width / 5
        QCOMPARE(first.body, BodyChange::None);

        // The next segment bends toward the middle position and ends at the
        // midpoint of the last two.
        StrokeStep second = shaper.pointsChanged(points, false);
        shaper.settle(second, nullptr);
        QVERIFY(!second.replacesDot);
        QCOMPARE(second.segment.pointAtPercent(0), QPointF(120, 80));
        QCOMPARE(second.segment.pointAtPercent(1), QPointF(160, 90));
        QVERIFY(second.segment.elementCount() > 3);
        QCOMPARE(second.startWidth, 4.0);
        QCOMPARE(shaper.tailSegments().size(), 2);
    }

    void seventhPositionStartsTheBody()
    {
        StrokeShaper shaper(TaperBase::StrokeWidth);
        shaper.setWidth(6);
        Drawn drawn;
        const QList<QPointF> positions = straightLine(8);
        for (int i = 0; i < 6; ++i)
            add(shaper, drawn, positions.at(i));
        QVERIFY(drawn.bodies.isEmpty());
        QCOMPARE(drawn.lastStep.startWidth, 6.0); // five segments x 6 / 5

        add(shaper, drawn, positions.at(6));
        QCOMPARE(drawn.lastStep.body, BodyChange::StartNew);
        QCOMPARE(drawn.bodies.size(), 1);
        // The oldest segment: from the first position to the first midpoint.
        QCOMPARE(drawn.bodies.first().pointAtPercent(0), positions.first());
        QCOMPARE(drawn.bodies.first().pointAtPercent(1), (positions.at(0) + positions.at(1)) / 2);
        QCOMPARE(shaper.tailSegments().size(), 5);

        add(shaper, drawn, positions.at(7));
        QCOMPARE(drawn.lastStep.body, BodyChange::Extend);
        QCOMPARE(drawn.bodies.size(), 1);
        QCOMPARE(drawn.bodies.first().pointAtPercent(1), (positions.at(1) + positions.at(2)) / 2);
    }

    void bodyPiecesStopAtTheLengthLimit()
    {
        const Drawn drawn = draw(TaperBase::StrokeWidth, 6, straightLine(80, QPointF(15, 0)));
        QVERIFY(drawn.bodies.size() >= 5);
        for (int i = 0; i < drawn.bodies.size(); ++i) {
            const QPainterPath &body = drawn.bodies.at(i);
            QVERIFY(body.length() <= 200.0);
            if (i + 1 < drawn.bodies.size()) {
                QVERIFY(body.length() > 180.0);
                QCOMPARE(drawn.bodies.at(i + 1).pointAtPercent(0), body.pointAtPercent(1));
            }
        }
        // The tail starts where the last body ends and stops at the midpoint
        // of the last two positions.
        QCOMPARE(drawn.tail.first().path.pointAtPercent(0), drawn.bodies.last().pointAtPercent(1));
        const QPointF lastMidpoint = (drawn.points.at(78) + drawn.points.at(79)) / 2;
        QCOMPARE(drawn.tail.last().path.pointAtPercent(1), lastMidpoint);
    }

    void tailWidths_data()
    {
        QTest::addColumn<TaperBase>("base");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("positions");
        QTest::addColumn<double>("startWidth");
        QTest::addColumn<double>("minimumWidth");
        QTest::addColumn<QList<int>>("tailWidths");
        const TaperBase nested = TaperBase::StrokeWidth, overlay = TaperBase::StartWidth;
        QTest::newRow("settled, width 4") << nested << 4 << 12 << 4.0 << 1.0 << QList<int>{3, 3, 2, 2, 2, 1, 1, 0};
        QTest::newRow("settled, width 6, overlay rule")
            << overlay << 6 << 12 << 6.0 << 1.0 << QList<int>{5, 5, 4, 4, 4, 3, 3, 2, 2, 2, 1, 1, 0};
        // Young strokes start thinner than the stroke width: the base decides.
        QTest::newRow("two positions, width 20, base w")
            << nested << 20 << 2 << 4.0 << 0.1 << QList<int>{3, 3, 2, 2, 2, 1, 1, 0, 0, 0};
        QTest::newRow("two positions, width 20, base W")
            << overlay << 20 << 2 << 4.0 << 1.0 << QList<int>{3, 3, 2, 2, 2, 1, 1, 0};
        QTest::newRow("four positions, width 10, base w")
            << nested << 10 << 4 << 6.0 << 2.5 << QList<int>{5, 5, 4, 4, 4, 3, 3, 2, 2};
        QTest::newRow("four positions, width 10, base W")
            << overlay << 10 << 4 << 6.0 << 1.0 << QList<int>{5, 5, 4, 4, 4, 3, 3, 2, 2, 2, 1, 1, 0};
    }

    void tailWidths()
    {
        QFETCH(TaperBase, base);
        QFETCH(int, width);
        QFETCH(int, positions);
        QFETCH(double, startWidth);
        QFETCH(double, minimumWidth);
        QFETCH(QList<int>, tailWidths);
        const Drawn drawn = draw(base, width, straightLine(positions));
        QCOMPARE(drawn.lastStep.startWidth, startWidth);
        QCOMPARE(drawn.lastStep.minimumWidth, minimumWidth);
        QCOMPARE(widths(drawn.tail), tailWidths);
        // Every stretch but the last is one step long.
        const double step = length(drawn.tail) / ((startWidth - minimumWidth) / 0.4);
        for (int j = 0; j + 1 < drawn.tail.size(); ++j)
            QVERIFY(qAbs(drawn.tail.at(j).path.length() - step) < 1e-6);
    }

    // Widths that give a negative, infinite or undefined step length, and a
    // pen that rests, still end the tail cut under both rules; the tail then
    // covers the whole newest stretch of the line.
    void tailCutEnds_data()
    {
        QTest::addColumn<TaperBase>("base");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("resting");
        for (TaperBase base : {TaperBase::StrokeWidth, TaperBase::StartWidth}) {
            const char *rule = base == TaperBase::StrokeWidth ? "base w" : "base W";
            for (int width : {0, 1, -2}) {
                QTest::addRow("%s, width %d", rule, width) << base << width << false;
                QTest::addRow("%s, width %d, resting", rule, width) << base << width << true;
            }
            QTest::addRow("%s, width 4, resting", rule) << base << 4 << true;
        }
    }

    void tailCutEnds()
    {
        QFETCH(TaperBase, base);
        QFETCH(int, width);
        QFETCH(bool, resting);
        StrokeShaper shaper(base);
        shaper.setWidth(width);
        Drawn drawn;
        for (int i = 0; i < 40; ++i) {
            add(shaper, drawn, QPointF(50 + 7 * i, 60 + (i % 5) * 3));
            if (resting)
                add(shaper, drawn, drawn.points.last());
            double tailLength = 0;
            for (const QPainterPath &segment : shaper.tailSegments())
                tailLength += segment.length();
            const QList<TailStretch> &tail = drawn.lastStep.tail;
            if (tail.isEmpty()) {
                QCOMPARE(tailLength, 0.0);
                continue;
            }
            QVERIFY(qAbs(length(tail) - tailLength) < 1e-6);
            for (const TailStretch &stretch : tail)
                QVERIFY(stretch.width >= 0 && stretch.width <= qMax(width, 0));
        }
        QVERIFY(!drawn.tail.isEmpty());
    }

    // A pen resting on one pixel repeats its position. The empty segments
    // that makes must not move the line: nothing drawn leaves the box of the
    // positions, grown by the width, and a stroke that only rests keeps its dot.
    void restingPenStaysOnItsLine_data()
    {
        QTest::addColumn<TaperBase>("base");
        QTest::addColumn<int>("restAt");
        QTest::addColumn<int>("restLength");
        for (TaperBase base : {TaperBase::StrokeWidth, TaperBase::StartWidth}) {
            const char *rule = base == TaperBase::StrokeWidth ? "base w" : "base W";
            for (int length : {2, 3, 10}) {
                QTest::addRow("%s, %d still at the start", rule, length) << base << 0 << length;
                QTest::addRow("%s, %d still in the middle", rule, length) << base << 6 << length;
                QTest::addRow("%s, %d still at the end", rule, length) << base << 11 << length;
            }
        }
    }

    void restingPenStaysOnItsLine()
    {
        QFETCH(TaperBase, base);
        QFETCH(int, restAt);
        QFETCH(int, restLength);
        const int width = 6;
        QList<QPointF> positions = straightLine(12, QPointF(9, 4));
        for (int i = 1; i < restLength; ++i)
            positions.insert(restAt, positions.at(restAt));

        StrokeShaper shaper(base);
        shaper.setWidth(width);
        Drawn drawn;
        for (const QPointF &position : qAsConst(positions)) {
            add(shaper, drawn, position);
            const QRectF box = QPolygonF(drawn.points.toVector()).boundingRect();
            const QRectF allowed = box.adjusted(-width, -width, width, width);
            for (const QPainterPath &body : qAsConst(drawn.bodies))
                QVERIFY2(allowed.contains(body.boundingRect()), qPrintable(QString::number(drawn.points.size())));
            for (const TailStretch &stretch : qAsConst(drawn.tail))
                QVERIFY2(allowed.contains(stretch.path.boundingRect()),
                         qPrintable(QString::number(drawn.points.size())));
            // The tap's dot goes with the second position, also when that
            // repeats the first.
            QCOMPARE(drawn.dot, drawn.points.size() == 1);
        }
        // The line still runs from the first position to the midpoint of the last two.
        QPainterPath line;
        for (const QPainterPath &body : qAsConst(drawn.bodies))
            line = StrokeTaper::mergePath(line, body);
        for (const TailStretch &stretch : qAsConst(drawn.tail))
            line.connectPath(stretch.path);
        QCOMPARE(line.pointAtPercent(0), positions.first());
        QCOMPARE(drawn.tail.last().path.pointAtPercent(1), (positions.at(positions.size() - 2) + positions.last()) / 2);
    }
};

TAVLO_TEST_CLASS(StrokeShaperTest);

#include "tst_strokeshaper.moc"
