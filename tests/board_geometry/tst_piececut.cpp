// One eraser step cutting one stroke piece, for the nested rule (margin,
// coarse joining, unchanged outcome) and the overlay rule (none of them).

#include "geometry/EraserGeometry.h"
#include "geometry/PieceCut.h"

#include "TestRegistry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace BoardGeometry;

Q_DECLARE_METATYPE(BoardGeometry::PieceCutOutcome)

namespace {
using P = QVector<QPointF>;
using Parts = QList<QPolygonF>;

// The eraser rests on the square (100, 100) - (150, 150).
EraserMove restingEraser()
{
    return {QRectF(100, 100, 50, 50), QPointF(125, 125), QPointF(125, 125)};
}

PieceCutRule nestedRule(double margin = 0.0)
{
    return {margin, PointJoin::Coarse, true};
}

PieceCutRule overlayRule()
{
    return {0.0, PointJoin::Fuzzy, false};
}

// The cut as written before segments far from the sweep were skipped by
// their bounds: every segment's box goes through Qt's polygon intersection.
Parts referenceCut(const QPolygonF &piece, const QPolygonF &sweep, PointJoin join)
{
    Parts resultList;
    for (int i = 0; i + 1 < piece.size(); ++i) {
        const QPointF p1 = piece.at(i), p2 = piece.at(i + 1);
        if (sweep.contains(p1) && sweep.contains(p2))
            continue;
        const QRect box(int(qMin(p1.x(), p2.x())), int(qMin(p1.y(), p2.y())), int(qAbs(p1.x() - p2.x())),
                        int(qAbs(p1.y() - p2.y())));
        if (sweep.intersects(QPolygonF(QPolygon(box, true))) || sweep.contains(p1) || sweep.contains(p2)) {
            intersectNewRect(p1, p2, sweep, resultList, WholeSegmentJoin::AtStartOrEnd);
            continue;
        }
        const bool joins =
            !resultList.isEmpty() && (join == PointJoin::Coarse ? qAbs(resultList.last().last().x() - p1.x()) < 0.01 &&
                                                                      qAbs(resultList.last().last().y() - p1.y()) < 0.01
                                                                : resultList.last().last() == p1);
        if (joins)
            resultList.last().append(p2);
        else
            resultList.append(QPolygonF(QVector<QPointF>{p1, p2}));
    }
    return resultList;
}
} // namespace

class PieceCutTest : public QObject
{
    Q_OBJECT

private slots:
    void cut_data()
    {
        QTest::addColumn<QPolygonF>("piece");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<PieceCutOutcome>("outcome");
        QTest::addColumn<bool>("moving"); // else the resting eraser
        const QPolygonF inside(P{{110, 110}, {120, 130}, {140, 140}});
        const QPolygonF through(P{{50, 125}, {80, 125}, {200, 125}, {220, 125}});
        const Parts throughParts{P{{50, 125}, {80, 125}, {100, 125}}, P{{150, 125}, {200, 125}, {220, 125}}};
        // Only the middle segment's box meets the square, at its corner.
        const QPolygonF grazing(P{{60, 120}, {80, 100}, {100, 80}, {120, 60}});
        const QPolygonF alongAnEdge(P{{100, 100}, {150, 100}});
        for (bool nested : {true, false}) {
            const char *rule = nested ? "nested" : "overlay";
            QTest::addRow("%s: inside", rule) << inside << nested << Parts() << PieceCutOutcome::NothingLeft << false;
            QTest::addRow("%s: passing through", rule)
                << through << nested << throughParts << PieceCutOutcome::PartsLeft << false;
            QTest::addRow("%s: both ends corners of the sweep", rule)
                << alongAnEdge << nested << Parts() << PieceCutOutcome::NothingLeft << false;
            QTest::addRow("%s: one point", rule)
                << QPolygonF(P{{120, 120}}) << nested << Parts() << PieceCutOutcome::NothingLeft << false;
        }
        QTest::newRow("nested: grazed piece is unchanged")
            << grazing << true << Parts{grazing} << PieceCutOutcome::Unchanged << false;
        QTest::newRow("overlay: grazed piece keeps itself as its first part")
            << grazing << false << Parts{grazing} << PieceCutOutcome::PartsLeft << false;
        // The moving sweep's box meets this segment, whose end lies right of
        // the sweep's top-right corner at the corner's height: it stays whole.
        const QPolygonF besideCorner(P{{165, 105}, {200, 120}});
        QTest::newRow("nested: end level with a corner of the sweep")
            << besideCorner << true << Parts{besideCorner} << PieceCutOutcome::Unchanged << true;
    }

    void cut()
    {
        QFETCH(QPolygonF, piece);
        QFETCH(bool, nested);
        QFETCH(Parts, parts);
        QFETCH(PieceCutOutcome, outcome);
        QFETCH(bool, moving);
        // Moving: 30 right and 20 down to (150, 150), a hexagon with its
        // top-right corner at (170, 120).
        const EraserMove move =
            moving ? EraserMove{QRectF(130, 120, 40, 60), QPointF(120, 130), QPointF(150, 150)} : restingEraser();
        const PieceCut cut = cutPiece(piece, move, nested ? nestedRule() : overlayRule());
        QCOMPARE(cut.resultList, parts);
        QCOMPARE(cut.outcome, outcome);
    }

    // The margin grows the eraser by m on every side: a line 0.5 above the
    // eraser is cut exactly m outside its left and right edges.
    void marginGrowsTheEraser_data()
    {
        QTest::addColumn<double>("margin");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2.5") << 2.5;
        QTest::newRow("4") << 4.0;
    }

    void marginGrowsTheEraser()
    {
        QFETCH(double, margin);
        const QPolygonF piece(P{{50, 99.5}, {200, 99.5}});
        const PieceCut cut = cutPiece(piece, restingEraser(), nestedRule(margin));
        QCOMPARE(cut.resultList, (Parts{P{{50, 99.5}, {100 - margin, 99.5}}, P{{150 + margin, 99.5}, {200, 99.5}}}));
        QCOMPARE(cutPiece(piece, restingEraser(), nestedRule(0)).outcome, PieceCutOutcome::Unchanged);

        const EraserMove moving{QRectF(130, 120, 40, 60), QPointF(120, 130), QPointF(150, 150)};
        const QRectF grown = sweepPolygon(moving, margin).boundingRect();
        QCOMPARE(grown, QRectF(100 - margin, 100 - margin, 70 + 2 * margin, 80 + 2 * margin));
    }

    // A kept part that ends at a crossing just above the sweep (the vertical
    // segment keeps crossing-to-start) is continued by the next untouched
    // segment 0.007 away with the coarse equality, not with the fuzzy one.
    void joiningEquality_data()
    {
        QTest::addColumn<int>("join");
        QTest::addColumn<Parts>("lastPart");
        QTest::addColumn<int>("partCount");
        QTest::newRow("coarse") << int(PointJoin::Coarse) << Parts{P{{-125, -152.505}, {-125, -200}}} << 1;
        QTest::newRow("fuzzy") << int(PointJoin::Fuzzy) << Parts{P{{-125, -152.498}, {-125, -200}}} << 2;
    }

    void joiningEquality()
    {
        QFETCH(int, join);
        QFETCH(Parts, lastPart);
        QFETCH(int, partCount);
        // The sweep, grown by 2.5, spans -152.5 to -97.5 on both axes.
        const QPolygonF piece(P{{-125, -152.505}, {-125, -152.498}, {-125, -200}});
        const EraserMove move{QRectF(-150, -150, 50, 50), QPointF(-125, -125), QPointF(-125, -125)};
        const PieceCut cut = cutPiece(piece, move, {2.5, PointJoin(join), false});
        QCOMPARE(cut.resultList.size(), partCount);
        // The first part runs between the crossing at -152.5 and the start.
        QPolygonF first = cut.resultList.first();
        QVERIFY(first.contains(QPointF(-125, -152.5)) && first.contains(QPointF(-125, -152.505)));
        // The untouched segment: its end only (coarse), or a part of its own.
        const QPolygonF last = cut.resultList.last();
        QCOMPARE(last.last(), lastPart.first().last());
        if (partCount == 1)
            QCOMPARE(last.size(), 3);
        else
            QCOMPARE(last, lastPart.first());
    }

    // Segments away from the sweep skip Qt's polygon intersection; the
    // results stay those of the full test for any piece and sweep.
    void boundsShortcutKeepsResults()
    {
        QRandomGenerator random(1234);
        auto coordinate = [&](int span) { return random.bounded(span) + (random.bounded(4) == 0 ? 0.5 : 0.0); };
        for (int round = 0; round < 400; ++round) {
            QPolygonF piece;
            QPointF point(coordinate(300), coordinate(300));
            for (int i = 0; i < 40; ++i) {
                piece.append(point);
                point += QPointF(coordinate(41) - 20, coordinate(41) - 20);
            }
            const QPointF current(coordinate(300), coordinate(300));
            const EraserMove move{QRectF(current - QPointF(20, 30), QSizeF(40, 60)),
                                  current + QPointF(coordinate(61) - 30, coordinate(61) - 30), current};
            for (const PieceCutRule &rule : {nestedRule(random.bounded(3)), overlayRule()}) {
                const Parts expected = referenceCut(piece, sweepPolygon(move, rule.margin), rule.join);
                QCOMPARE(cutPiece(piece, move, rule).resultList, expected);
            }
        }
    }
};

TAVLO_TEST_CLASS(PieceCutTest);

#include "tst_piececut.moc"
