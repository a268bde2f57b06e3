// The tapering pen: dot, smoothing, full-width pieces, tail widths.
#include "TaperStrokeTest.h"

#include "BoardTestHelpers.h"
#include "TestBoardScene.h"
#include "canvas/GraphicsItemTypes.h"
#include "geometry/PathOutline.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordToolkit.h"

#include "TestRegistry.h"

#include <QPointer>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
// Style widths are ints, so a taper shows up as whole numbers: neighbouring pieces can share a
// value, and the thinnest ones read 0.
QList<int> widths(const QList<PenPathItem *> &pieces)
{
    QList<int> result;
    for (PenPathItem *piece : pieces)
        result.append(piece->style().width);
    return result;
}

// The pieces after the leading full-width ones.
QList<PenPathItem *> tailOf(const PenPathGroupItem &stroke)
{
    QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    // Works on a local copy of the list, so the stroke keeps its pieces. The empty check comes
    // first because a stroke with full-width pieces alone would otherwise reach first() on an
    // empty list.
    while (!pieces.isEmpty() && pieces.first()->style().width == stroke.style().width)
        pieces.removeFirst();
    return pieces;
}

// Counts the leading pieces that have the pen's own width. The result is also the index of the
// first tail piece in the stroke's list.
int fullPieceCount(const PenPathGroupItem &stroke)
{
    return stroke.getPenPathItemList().size() - tailOf(stroke).size();
}

// Needs a piece whose path has at least one element.
QPointF startOf(const PenPathItem *piece)
{
    return piece->path().elementAt(0);
}

// The last element of a line or curve is its end point, not a control point, so this is where the
// drawn piece stops. An empty path is not allowed here either.
QPointF endOf(const PenPathItem *piece)
{
    const QPainterPath path = piece->path();
    return path.elementAt(path.elementCount() - 1);
}

// Positions along a handwriting-like loop, rounded to whole pixels as the pen
// operation delivers them.
QPointF handwriting(int i)
{
    // x advances 4.8 a step plus a swing of up to 6 either way (40 * 0.15), so at times it runs
    // back by about 1.2. After rounding, neighbouring positions may coincide, which callers must
    // expect. Position 0 is (200, 300).
    const double t = i * 0.05;
    return QPointF(qRound(200 + 6 * i * 0.8 + 40 * std::sin(t * 3)),
                   qRound(300 + 60 * std::sin(t) * std::cos(t * 0.7)));
}
} // namespace

void TaperStrokeTest::tapDrawsOneDot_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("5") << 5;
    QTest::newRow("12") << 12;
}

void TaperStrokeTest::tapDrawsOneDot()
{
    QFETCH(int, width);
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(width));
    stroke.setDataList({QPointF(100, 80)});

    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    QCOMPARE(pieces.size(), 1);
    PenPathItem *dot = pieces.first();
    QVERIFY(dot->isSinglePnt());
    // Integer half: pen 5 gives 2, pen 12 gives 6. The path itself is a circle whose diameter is
    // the full pen width.
    QCOMPARE(dot->style().width, width / 2);
    const QRectF circle = dot->path().boundingRect();
    QVERIFY(qAbs(circle.width() - width) < 1e-6);
    QVERIFY(qAbs(circle.center().x() - 100) < 1e-6 && qAbs(circle.center().y() - 80) < 1e-6);
    QCOMPARE(dot->groupItem, &stroke);
    QCOMPARE(dot->scene(), &scene);
    // The pieces are what enters the scene; the stroke object that owns the list stays outside it.
    QVERIFY(!stroke.scene());
}

void TaperStrokeTest::textureDotIsFilledWithTexture()
{
    TestBoardScene scene;
    DrawPenStyle style = penStyle(20);
    style.penKind = PenKind::Texture;
    QPixmap texture(8, 8);
    texture.fill(QColor(0, 160, 0));
    style.pixmap = texture;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, style);
    stroke.setDataList({QPointF(50, 50)});

    const QImage shown = renderScene(scene, QRectF(0, 0, 100, 100));
    QCOMPARE(shown.pixelColor(50, 50), QColor(0, 160, 0));
    // 7 below the centre is still inside the dot's radius of 10, while the next probe, 20 below,
    // lies well outside.
    QCOMPARE(shown.pixelColor(50, 57), QColor(0, 160, 0));
    QCOMPARE(qAlpha(shown.pixel(50, 70)), 0);
}

void TaperStrokeTest::youngTailStartsThin_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("tailWidths");
    // Start width = width / 5 for one segment.
    QTest::newRow("10: starts at 2, ends at 0.1") << 10 << QList<int>{1, 1, 0, 0, 0};
    // The values fit a drop of 0.4 a piece, cut to int: from 20 / 5 = 4 come 3.6, 3.2, 2.8, 2.4,
    // 2.0 and so on, ten pieces in all.
    QTest::newRow("20: starts at 4") << 20 << QList<int>{3, 3, 2, 2, 2, 1, 1, 0, 0, 0};
    QTest::newRow("5: start equals end, one piece") << 5 << QList<int>{0};
    QTest::newRow("4: start below end") << 4 << QList<int>{0, 0};
}

void TaperStrokeTest::youngTailStartsThin()
{
    QFETCH(int, width);
    QFETCH(QList<int>, tailWidths);
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(width));
    stroke.setDataList({QPointF(0, 0)});
    // QPointer turns null when the object is deleted, so the check after addPnt proves that the
    // dot is destroyed and not just dropped from the list.
    QPointer<PenPathItem> dot = stroke.getPenPathItemList().first();
    stroke.addPnt(QPointF(40, 0));

    QVERIFY(dot.isNull());
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    QCOMPARE(widths(pieces), tailWidths);
    QCOMPARE(startOf(pieces.first()), QPointF(0, 0));
    // The stroke reaches halfway between the last two positions: (0 + 40) / 2 = 20.
    QCOMPARE(endOf(pieces.last()), QPointF(20, 0));
}

// A second position equal to the first takes the dot away and leaves nothing to draw, neither in
// the list nor in the scene. The stroke must stay usable: the next different position draws again.
void TaperStrokeTest::repeatedFirstPositionDrawsNothing()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(8));
    stroke.setDataList({QPointF(30, 30)});
    stroke.addPnt(QPointF(30, 30));
    QVERIFY(stroke.getPenPathItemList().isEmpty());
    QVERIFY(scene.items().isEmpty());
    stroke.addPnt(QPointF(60, 30));
    QVERIFY(!stroke.getPenPathItemList().isEmpty());
}

// Once enough segments exist, the tail starts just below the full width. The rows fit the same
// drop of 0.4 a piece: 12 gives 11.6, 11.2, 10.8 and so on down to 2.8, which makes 23 pieces.
void TaperStrokeTest::settledTailWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("tailWidths");
    QTest::newRow("5") << 5 << QList<int>{4, 4, 3, 3, 3, 2, 2, 1, 1, 1};
    QTest::newRow("4") << 4 << QList<int>{3, 3, 2, 2, 2, 1, 1, 0};
    QTest::newRow("12") << 12 << QList<int>{11, 11, 10, 10, 10, 9, 9, 8, 8, 8, 7, 7, 6, 6, 6, 5, 5, 4, 4, 4, 3, 3, 2};
}

void TaperStrokeTest::settledTailWidths()
{
    QFETCH(int, width);
    QFETCH(QList<int>, tailWidths);
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(width));
    feedLine(stroke, QPointF(10, 10), QPointF(13, 4), 12);

    // Twelve positions lie about 13.6 apart. The last five segments form the tail; what precedes
    // them is 5.5 * 13.6, about 75 long, far below the 200 at which a full-width piece is split.
    QCOMPARE(fullPieceCount(stroke), 1);
    QList<int> tail = widths(tailOf(stroke));
    // A rounding remainder may leave one more stretch of width 0.
    if (tail.size() == tailWidths.size() + 1 && tail.last() == 0)
        tail.removeLast();
    QCOMPARE(tail, tailWidths);
}

void TaperStrokeTest::taperNarrowsTowardTheTip()
{
    // Positions 20 apart along y = 50: the line ends at x = 330, and its last
    // five segments (x 230 to 330) form the tail.
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(12));
    feedLine(stroke, QPointF(20, 50), QPointF(20, 0), 17);
    const QImage shown = renderScene(scene, QRectF(0, 0, 360, 100));
    // Counts the rows of column x that are more than half opaque. Antialiased edges can shift the
    // count by one, which is why the checks on the full-width part allow a difference of 1.
    auto thickness = [&](int x) {
        int rows = 0;
        for (int y = 0; y < shown.height(); ++y)
            rows += qAlpha(shown.pixel(x, y)) > 128 ? 1 : 0;
        return rows;
    };

    QVERIFY2(qAbs(thickness(100) - 12) <= 1, qPrintable(QString::number(thickness(100))));
    QVERIFY(qAbs(thickness(200) - 12) <= 1);
    // Four columns inside the tail, in drawing order; every one must be strictly thinner than the
    // one before.
    const QList<int> tail{thickness(240), thickness(265), thickness(290), thickness(315)};
    for (int i = 1; i < tail.size(); ++i)
        QVERIFY2(tail.at(i) < tail.at(i - 1), qPrintable(QStringLiteral("%1 %2").arg(tail.at(i - 1)).arg(tail.at(i))));
    QVERIFY(tail.last() <= 5);
    // The last position is x = 340, but the line stops at 330, the midpoint of the last two.
    QCOMPARE(thickness(340), 0);
}

void TaperStrokeTest::fullPiecesStopGrowingAt200()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(6));
    stroke.setDataList({QPointF(0, 100)});
    int fullPieces = 0;
    for (int i = 1; i < 80; ++i) {
        stroke.addPnt(QPointF(15 * i, 100));
        const int now = fullPieceCount(stroke);
        // True when a full-width piece was added after an earlier one; the appearance of the very
        // first piece is left out because it has no predecessor to join.
        if (now > fullPieces && fullPieces > 0) {
            // The new piece holds only the segment that did not fit.
            const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
            QVERIFY(qAbs(pieces.at(now - 1)->path().length() - 15) < 1e-6);
            QCOMPARE(startOf(pieces.at(now - 1)), endOf(pieces.at(now - 2)));
        }
        fullPieces = now;
    }
    // Makes sure that the line was long enough for the split to happen several times.
    QVERIFY(fullPieces >= 5);
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    for (int i = 0; i < fullPieces; ++i) {
        QVERIFY(pieces.at(i)->path().length() <= 200.0);
        // The first piece can hold 7.5 + 12 * 15 = 187.5 and a later one 13 * 15 = 195; one more
        // segment would pass 200. The last full piece is still growing and may be shorter.
        QVERIFY(pieces.at(i)->path().length() > 180.0 || i == fullPieces - 1);
    }
}

// Checked after every position and not just at the end, because adding a position replaces pieces
// at the tip, and a gap could open at any of these steps.
void TaperStrokeTest::piecesJoinEndToStart()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(7));
    stroke.setDataList({handwriting(0)});
    for (int i = 1; i < 300; ++i) {
        stroke.addPnt(handwriting(i));
        const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
        for (int p = 1; p < pieces.size(); ++p)
            QVERIFY2(endOf(pieces.at(p - 1)) == startOf(pieces.at(p)),
                     qPrintable(QStringLiteral("position %1, piece %2").arg(i).arg(p)));
    }
    // Several full pieces are needed so that joins between two of them are covered as well as the
    // join into the tail.
    QVERIFY(fullPieceCount(stroke) > 3);
}

void TaperStrokeTest::strokeEndsAtLastMidpoint()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(5));
    stroke.setDataList({handwriting(0)});
    for (int i = 1; i < 40; ++i) {
        stroke.addPnt(handwriting(i));
        const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
        const QPointF midpoint = (handwriting(i - 1) + handwriting(i)) / 2;
        // For a repeated position the midpoint is the position itself, and the stroke is not
        // required to reach it.
        if (handwriting(i - 1) == handwriting(i))
            continue;
        QVERIFY(QLineF(endOf(pieces.last()), midpoint).length() < 1e-6);
        QCOMPARE(startOf(pieces.first()), handwriting(0));
    }
}

void TaperStrokeTest::anyWidthTerminates_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("negative") << -3;
}

// These widths leave little or no room to taper. A narrowing loop that missed its end would hang
// the run here, so reaching the checks is itself part of the result. Feeding every position twice
// adds segments of zero length.
void TaperStrokeTest::anyWidthTerminates()
{
    QFETCH(int, width);
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(width));
    stroke.setDataList({handwriting(0)});
    for (int i = 1; i < 60; ++i) {
        stroke.addPnt(handwriting(i));
        stroke.addPnt(handwriting(i)); // a pen that rests
    }
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    QVERIFY(!pieces.isEmpty());
    // Widths stay between 0 and the pen's; qMax turns the upper limit into 0 for the row with -3.
    for (PenPathItem *piece : pieces)
        QVERIFY(piece->style().width >= 0 && piece->style().width <= qMax(width, 0));
    QVERIFY(tailOf(stroke).size() <= 3);
}

void TaperStrokeTest::onlyLivePiecesStayInScene()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(5));
    // Set before the first piece exists: pieces made later must take over the stroke's stacking
    // value.
    stroke.setZValue(42);
    QList<QPointer<PenPathItem>> everMade;
    stroke.setDataList({handwriting(0)});
    for (int i = 1; i < 50; ++i) {
        // Recorded before addPnt can delete them. A piece that survives several positions is
        // entered several times, which does no harm: one null entry is enough to make alive
        // smaller than the list.
        for (PenPathItem *piece : stroke.getPenPathItemList())
            everMade.append(piece);
        stroke.addPnt(handwriting(i));
    }
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    // The pieces, and the one node that holds them.
    const QList<QGraphicsItem *> shown = scene.items();
    QCOMPARE(shown.size(), pieces.size() + 1);
    QCOMPARE(std::count_if(shown.cbegin(), shown.cend(),
                           [](QGraphicsItem *item) { return item->type() == BoardItemType::PenStrokeNode; }),
             1);
    for (PenPathItem *piece : pieces) {
        QCOMPARE(piece->zValue(), 42.0);
        QCOMPARE(piece->groupItem, &stroke);
    }
    int alive = 0;
    for (const QPointer<PenPathItem> &piece : qAsConst(everMade))
        alive += piece ? 1 : 0;
    QVERIFY(alive < everMade.size());
    // A recorded piece is either deleted or still in the stroke's list; one that is alive but in
    // neither state would be a leak.
    for (const QPointer<PenPathItem> &piece : qAsConst(everMade))
        QVERIFY(!piece || pieces.contains(piece.data()));
}

void TaperStrokeTest::groupMembership()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(5));
    feedLine(stroke, QPointF(0, 0), QPointF(20, 0), 9);
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    const int count = pieces.size();

    // Indexes just outside both ends, -1 and count, must be ignored.
    stroke.removeAtFromGroup(-1);
    stroke.removeAtFromGroup(count);
    QCOMPARE(stroke.getPenPathItemList(), pieces);

    PenPathGroupItem other;
    PenPathItem stranger;
    other.appendPenPathItem(&stranger);
    QCOMPARE(stranger.groupItem, &other);
    QCOMPARE(stroke.getPenPathItemIndex(&stranger), -1);
    // The piece belongs to another group, so this removal must leave the stroke's list unchanged.
    stroke.removeFromGroup(&stranger);
    QCOMPARE(stroke.getPenPathItemList(), pieces);

    PenPathItem *second = pieces.at(1);
    stroke.removeAtFromGroup(1);
    QCOMPARE(stroke.getPenPathItemIndex(second), -1);
    // Taking a piece off the list changes the list alone: it keeps its groupItem and its place in
    // the scene, so it can be put back at the same index.
    QCOMPARE(second->groupItem, &stroke);
    QCOMPARE(second->scene(), &scene);
    stroke.insertPenPathItem(second, 1);
    QCOMPARE(stroke.getPenPathItemList(), pieces);

    stroke.removeFromGroup(second);
    // An index past the end appends: with count - 1 pieces left, the piece lands at count - 1.
    stroke.insertPenPathItem(second, count + 5);
    QCOMPARE(stroke.getPenPathItemIndex(second), count - 1);
    other.insertPenPathItem(second, 0);
    QCOMPARE(second->groupItem, &other);
    // Locals are destroyed in reverse order, stranger before other, so other gives up both pieces
    // while they still exist.
    other.removeFromGroup(second);
    other.removeFromGroup(&stranger);
}

// Previous colours are recorded as text. A translucent one needs the alpha-first form, 128 being
// 0x80; an opaque one uses the short form, where 10, 200, 255 become 0a, c8, ff.
void TaperStrokeTest::recolourUndoKeepsTransparency_data()
{
    QTest::addColumn<QColor>("original");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("translucent") << QColor(255, 0, 0, 128) << QStringLiteral("#80ff0000");
    QTest::newRow("opaque") << QColor(10, 200, 255) << QStringLiteral("#0ac8ff");
}

// onBorderColorChanged applies the new colour and returns the old one as text. That text goes into
// a record, and undo has to rebuild the same colour from it, alpha included.
void TaperStrokeTest::recolourUndoKeepsTransparency()
{
    QFETCH(QColor, original);
    QFETCH(QString, recorded);
    DrawPenStyle style = penStyle(6);
    style.color = original;
    PenPathItem piece;
    piece.setStyle(style);
    QPainterPath line(QPointF(0, 0));
    line.lineTo(50, 0);
    piece.setPath(line);

    // Alpha 200 makes redo prove the same for the new colour as undo does for the old one.
    const QColor recolour(0, 0, 255, 200);
    const QString previous = piece.onBorderColorChanged(recolour);
    QCOMPARE(previous, recorded);
    QCOMPARE(piece.strokePen().color(), recolour);

    // The selection frame records the pair; undo and redo feed it back.
    std::unique_ptr<BaseRecord> record(RecordToolkit::CreateBorderColorRecord(
        QStringLiteral("page-1"), piece.uid(), previous, ElementTool::ColorToStr(recolour)));
    // A borrowed view of the record; the unique_ptr keeps ownership until the test ends.
    auto *property = qobject_cast<RecordShapePropertyData *>(record.get());
    QVERIFY(property);
    RecordToolkit::ShapePropertyUndo(property, &piece);
    QCOMPARE(piece.strokePen().color(), original);
    QCOMPARE(piece.style().color.alpha(), original.alpha());
    RecordToolkit::ShapePropertyRedo(property, &piece);
    QCOMPARE(piece.strokePen().color(), recolour);
}

void TaperStrokeTest::penKindDecidesPieceLook()
{
    QPainterPath line(QPointF(0, 0));
    line.lineTo(30, 10);

    PenPathItem smart;
    smart.setStyle(penStyle(4));
    smart.setPath(line);
    QCOMPARE(int(smart.propertyFlags()), 0x6F5C0);
    QCOMPARE(smart.strokePen().brush().style(), Qt::SolidPattern);
    QCOMPARE(smart.strokePen().capStyle(), Qt::RoundCap);
    QCOMPARE(smart.strokePen().joinStyle(), Qt::RoundJoin);
    QCOMPARE(smart.strokePen().width(), 4);

    DrawPenStyle style = penStyle(9);
    style.penKind = PenKind::Texture;
    style.pixmap = QPixmap(4, 4);
    PenPathItem textured;
    textured.setStyle(style);
    textured.setPath(line);
    // Differs from the plain pen's flags in a single bit, 0x8000, which is clear for the textured
    // pen.
    QCOMPARE(int(textured.propertyFlags()), 0x675C0);
    QCOMPARE(textured.strokePen().brush().style(), Qt::TexturePattern);
}

void TaperStrokeTest::pieceTransformsCommitIntoPath()
{
    PenPathItem piece;
    piece.setStyle(penStyle(4));
    QPainterPath line(QPointF(10, 10));
    line.lineTo(50, 10);
    piece.setPath(line);

    // With false the move is a preview: the item's position changes and the path stays as it was.
    piece.move(5, 7, false);
    QCOMPARE(piece.pos(), QPointF(5, 7));
    QCOMPARE(piece.path(), line);
    // The committed call carries the whole offset, not a further one: the position goes back to 0
    // and the path shifts by (5, 7), not (10, 14).
    piece.move(5, 7, true);
    QCOMPARE(piece.pos(), QPointF(0, 0));
    QCOMPARE(piece.path(), line.translated(5, 7));
    QCOMPARE(piece.originPath(), piece.path());
    piece.move(-5, -7, true); // undo
    QCOMPARE(piece.path(), line);

    piece.scale(2, 1, QPointF(10, 10), false);
    // Scaling about x = 10 moves the end from 50 to 10 + 40 * 2 = 90, while originPath keeps the
    // unscaled line.
    QCOMPARE(piece.path().elementAt(1).x, 90.0);
    QCOMPARE(piece.originPath(), line);
    // The commit starts from originPath, not from the preview, so the end is at 90 again and not
    // at 170. Half of that, 10 + 80 * 0.5 = 50, brings the line back.
    piece.scale(2, 1, QPointF(10, 10), true);
    piece.scale(0.5, 1, QPointF(10, 10), true); // undo
    QCOMPARE(piece.path(), line);

    piece.rotate(90, QPointF(10, 10), true);
    const QPointF turned = piece.path().elementAt(1);
    // A quarter turn about (10, 10) takes (50, 10) to (10, 50); the tolerance absorbs the rounding
    // of sine and cosine.
    QVERIFY(qAbs(turned.x() - 10) < 1e-9 && qAbs(turned.y() - 50) < 1e-9);
    // Hit testing must follow the turn: the middle of the new line is inside the shape, the middle
    // of the old one is not.
    QVERIFY(piece.shape().contains(QPointF(10, 30)));
    QVERIFY(!piece.shape().contains(QPointF(30, 10)));

    PenPathItem empty;
    empty.scale(2, 2, QPointF(), true);
    QVERIFY(empty.path().isEmpty());
}

void TaperStrokeTest::polygonAndOutline()
{
    PenPathItem piece;
    piece.setStyle(penStyle(5));
    // Half the pen width as a floating value; integer division would give 2.
    QCOMPARE(piece.getShapeOuterWidth(), 2.5);
    QVERIFY(piece.getPolygon().isEmpty());

    QPainterPath line(QPointF(0, 0));
    line.lineTo(40, 30);
    piece.setPath(line);
    QCOMPARE(piece.getPolygon(), QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(40, 30)}));

    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    piece.setPath(square);
    // A rectangle path has five elements, since it returns to its start; the polygon leaves out
    // the repeated corner.
    QCOMPARE(piece.getPolygon().size(), 4);

    QPainterPath single(QPointF(3, 4));
    piece.setPath(single);
    // One position alone has no extent, so it gives an empty polygon although the path has an
    // element.
    QVERIFY(piece.getPolygon().isEmpty());

    QPainterPath copy;
    piece.getPath(&copy);
    QCOMPARE(copy, single);
    // A null target has to be accepted without a crash.
    piece.getPath(nullptr);
}

// Shape and bounds are kept between changes; each change of path, width or
// turn shows in the next answer. A previewed turn or scale answers bounds
// that hold the stroke without stroking it; the commit makes them exact.
void TaperStrokeTest::outlineFollowsEveryChange()
{
    PenPathItem piece;
    piece.setStyle(penStyle(6));
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(40, -30, 80, 30, 120, 0);
    piece.setPath(path);

    // Recomputes both answers from the current path and width, so a value kept from an earlier
    // state shows up as a difference. Bounds come from an outline at the full width, the shape
    // from one at half of it. In a preview the bounds need only contain the exact ones. QFAIL
    // leaves just the lambda, so the later steps still run.
    auto expectOutline = [&piece](const char *step, bool preview = false) {
        QPainterPath current;
        piece.getPath(&current);
        const double width = piece.style().width;
        const QRectF exact = strokeOutline(current, width).boundingRect();
        const bool boundsRight = preview ? piece.boundingRect().contains(exact) : piece.boundingRect() == exact;
        if (!boundsRight || piece.shape() != strokeOutline(current, width * 0.5))
            QFAIL(step);
    };
    expectOutline("after setPath");
    const QRectF before = piece.boundingRect();

    piece.rotate(90, QPointF(60, 0), false);
    expectOutline("after a live turn", true);
    // The curve is 120 wide and shallow, so a quarter turn must make the bounds taller; bounds
    // kept from before the turn would fail here.
    QVERIFY(piece.boundingRect().height() > before.height());
    piece.rotate(90, QPointF(60, 0), true);
    expectOutline("after the committed turn");

    piece.scale(2, 1, QPointF(0, 0), false);
    expectOutline("after a live scale", true);
    // The committed factors differ from the previewed ones, so bounds left over from the preview
    // would not match.
    piece.scale(0.5, 0.5, QPointF(0, 0), true);
    expectOutline("after the committed scale");

    // The path stays the same here, so a width change alone has to renew shape and bounds.
    piece.setStyle(penStyle(20));
    expectOutline("after a wider pen");

    piece.move(15, 5, true);
    expectOutline("after a committed move");
    piece.setPath(path);
    expectOutline("after a new path");
}

TAVLO_TEST_CLASS(TaperStrokeTest);
