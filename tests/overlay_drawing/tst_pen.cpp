/*
 * Draws strokes on the overlay with simulated mouse and touch input and checks the MiniPathItem
 * pieces they leave. A test builds its own OverlayViewFixture, feeds it presses, moves and
 * releases, then reads the pieces back and looks at their paths, pens, z values or grabbed pixels.
 * Many checks rely on overlay.pieces() giving the pieces in drawing order. Width and colour are
 * changed through the UIManager singleton in the middle of a stroke, to see which pieces take the
 * new value.
 */
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "OverlayViewFixture.h"
#include "UIManager.h"

#include "SubPixelMouse.h"
#include "TestRegistry.h"

#include <QtTest>
#include <cmath>

namespace {
const QColor PenColour(QStringLiteral("#F73859"));

// The last element of a line or curve holds its end point. The path must not be empty, since that
// would ask for index -1.
QPointF pathEnd(QPainterPath const &path)
{
    return path.elementAt(path.elementCount() - 1);
}

// Goes by the bounds of the bare path, without the pen width, and both limits are inclusive. A
// piece that reaches past either limit is left out.
QList<MiniPathItem *> piecesInRows(QList<MiniPathItem *> const &pieces, int top, int bottom)
{
    QList<MiniPathItem *> found;
    for (MiniPathItem *piece : pieces) {
        QRectF const bounds = piece->path().boundingRect();
        if (bounds.top() >= top && bounds.bottom() <= bottom)
            found.append(piece);
    }
    return found;
}

QList<int> widths(QList<MiniPathItem *> const &pieces)
{
    QList<int> found;
    for (MiniPathItem *piece : pieces)
        found.append(piece->pen().width());
    return found;
}
} // namespace

class PenTest : public QObject
{
    Q_OBJECT

private slots:
    void aTapLeavesAFilledDot()
    {
        OverlayViewFixture overlay;
        overlay.press(QPoint(300, 300));
        overlay.release(QPoint(300, 300));
        auto const pieces = overlay.pieces();
        QCOMPARE(pieces.size(), 1);
        QVERIFY(pieces.first()->isSinglePnt());
        QCOMPARE(pieces.first()->path().boundingRect(), QRectF(297, 297, 6, 6));
        QCOMPARE(pieces.first()->pen().width(), 6);
        QImage const shown = overlay.grab();
        QCOMPARE(shown.pixelColor(300, 300), PenColour);
        // The dot ends at 300 + 6 / 2 = 303. Stroking its outline with the 6 px pen as well would
        // reach 306 and colour this pixel, which has to match the background.
        QCOMPARE(shown.pixelColor(300, 305), shown.pixelColor(5, 5));
    }

    void twoPointsGiveAHairlineToTheirMidpoint()
    {
        OverlayViewFixture overlay;
        overlay.press(QPoint(100, 100));
        overlay.moveTo(QPoint(101, 101)); // under 2 px: dropped
        QCOMPARE(overlay.pieces().size(), 1);
        overlay.moveTo(QPoint(120, 100));
        auto const pieces = overlay.pieces();
        QCOMPARE(pieces.size(), 1);
        QVERIFY(!pieces.first()->isSinglePnt());
        QCOMPARE(pieces.first()->pen().width(), 0);
        QCOMPARE(pieces.first()->path().pointAtPercent(0), QPointF(100, 100));
        // (100 + 120) / 2 = 110. Had the dropped point been kept, the end would be (110.5, 100.5)
        // instead.
        QCOMPARE(pathEnd(pieces.first()->path()), QPointF(110, 100));
    }

    void aLongStrokeHasBodyPiecesAndATaper()
    {
        OverlayViewFixture overlay;
        QList<QPoint> points;
        for (int i = 0; i < 120; ++i)
            points.append(QPoint(60 + i * 8, 300 + qRound(80 * std::sin(i / 9.0))));
        overlay.press(points.first());
        for (int i = 1; i < points.size(); ++i)
            overlay.moveTo(points.at(i));
        overlay.release(points.last());
        overlay.saveGrab(QStringLiteral("overlay_long_stroke"));

        auto const pieces = overlay.pieces();
        QList<int> const taper{5, 5, 4, 4, 4, 3, 3, 2, 2, 2, 1, 1, 0};
        // Leaves at least three body pieces (16 - 13), so that body.last() exists and the joins
        // below have something to compare.
        QVERIFY(pieces.size() > taper.size() + 2);
        auto const tail = pieces.mid(pieces.size() - taper.size());
        auto const body = pieces.mid(0, pieces.size() - taper.size());
        QCOMPARE(widths(tail), taper);
        for (MiniPathItem *piece : body) {
            QCOMPARE(piece->pen().width(), 6);
            QVERIFY(piece->path().length() <= 200.0 + 1e-9);
            // A body piece ends somewhere between 100 and 200 px. The last one may be shorter, as
            // the stroke can end before it has grown that far.
            QVERIFY(piece->path().length() > 100.0 || piece == body.last());
        }
        for (int i = 1; i < body.size(); ++i)
            QCOMPARE(body.at(i)->path().pointAtPercent(0), pathEnd(body.at(i - 1)->path()));
        QCOMPARE(tail.first()->path().pointAtPercent(0), pathEnd(body.last()->path()));
        // The stroke stops halfway between the last two points, here at x = (1004 + 1012) / 2 =
        // 1008; the release at the last point adds nothing beyond it.
        QPointF const midpoint = (QPointF(points.at(points.size() - 2)) + QPointF(points.last())) / 2;
        QCOMPARE(pathEnd(tail.last()->path()), midpoint);
    }

    void twoFingersDrawTwoStrokes()
    {
        OverlayViewFixture overlay;
        overlay.touch().press(0, QPoint(100, 100), overlay.handle()).press(1, QPoint(100, 400), overlay.handle());
        for (int x = 110; x <= 600; x += 10)
            overlay.touch().move(0, QPoint(x, 100), overlay.handle()).move(1, QPoint(x, 400), overlay.handle());
        overlay.touch().release(0, QPoint(600, 100), overlay.handle()).release(1, QPoint(600, 400), overlay.handle());
        auto const pieces = overlay.pieces();
        auto const first = piecesInRows(pieces, 90, 110);
        auto const second = piecesInRows(pieces, 390, 410);
        // A piece joining one finger's points to the other's would lie in neither row and make the
        // sum fall short.
        QCOMPARE(first.size() + second.size(), pieces.size());
        QCOMPARE(widths(first), widths(second));
        QImage const shown = overlay.grab();
        QCOMPARE(shown.pixelColor(300, 100), PenColour);
        QCOMPARE(shown.pixelColor(300, 400), PenColour);
    }

    // The width read at any press is the one every stroke in progress makes
    // its new pieces with.
    void aPressSetsTheWidthOfEveryOpenStroke()
    {
        OverlayViewFixture overlay;
        overlay.touch().press(0, QPoint(100, 100), overlay.handle());
        for (int x = 110; x <= 700; x += 10)
            overlay.touch().move(0, QPoint(x, 100), overlay.handle());
        UIManager::getInstance()->pen.setWidth(12);
        // Finger 0 only rests in this event, so the press of finger 1 alone must bring the width
        // 12 to its stroke.
        overlay.touch().stationary(0).press(1, QPoint(100, 500), overlay.handle());
        for (int x = 710; x <= 1100; x += 10)
            overlay.touch().move(0, QPoint(x, 100), overlay.handle()).stationary(1);
        overlay.touch().release(0, QPoint(1100, 100), overlay.handle()).release(1, QPoint(100, 500), overlay.handle());

        // Body pieces begun before the press keep width 6, later ones take 12,
        // and the tail then tapers from 12.
        QList<int> bodyWidths, tailWidths;
        for (MiniPathItem *piece : piecesInRows(overlay.pieces(), 80, 120)) {
            bool const body = piece->path().length() > 50;
            (body ? bodyWidths : tailWidths).append(piece->pen().width());
            // At the press the stroke had reached the midpoint (690 + 700) / 2 = 695. A piece
            // begun later has its left edge there or beyond, so 690 parts the two groups.
            if (body)
                QCOMPARE(piece->pen().width(), piece->path().boundingRect().left() < 690 ? 6 : 12);
        }
        QVERIFY(bodyWidths.contains(6) && bodyWidths.contains(12));
        // The taper starts one below the width in force: 11 after 12, as it starts at 5 after 6.
        QCOMPARE(tailWidths.first(), 11);
        // Finger 1 never moved, so it leaves a dot, spanning 494 to 506 at width 12.
        auto const dot = piecesInRows(overlay.pieces(), 480, 520);
        QCOMPARE(dot.size(), 1);
        QCOMPARE(dot.first()->pen().width(), 12);
    }

    void aTinyMoveSkipsTheRestOfItsTouchEvent_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("secondFingerDraws");
        QTest::newRow("1 px: the press after it is skipped") << 1 << false;
        QTest::newRow("5 px: the press is handled") << 5 << true;
    }
    void aTinyMoveSkipsTheRestOfItsTouchEvent()
    {
        QFETCH(int, move);
        QFETCH(bool, secondFingerDraws);
        OverlayViewFixture overlay;
        overlay.touch().press(0, QPoint(100, 100), overlay.handle());
        // The move stands before the press in the same event. At 1 px it is under the 2 px limit
        // and ends the handling of the event, so the press behind it is lost; at 5 px it is not.
        overlay.touch().move(0, QPoint(100 + move, 100), overlay.handle()).press(1, QPoint(500, 500), overlay.handle());
        overlay.touch()
            .release(0, QPoint(100 + move, 100), overlay.handle())
            .release(1, QPoint(500, 500), overlay.handle());
        QCOMPARE(piecesInRows(overlay.pieces(), 490, 510).size() == 1, secondFingerDraws);
    }

    void aColourChangeAffectsOnlyLaterPieces()
    {
        OverlayViewFixture overlay;
        overlay.press(QPoint(50, 300));
        overlay.moveAlong(QPoint(50, 300), QPoint(600, 300), 8);
        // Later pieces get a higher z value, so this one parts the pieces made before the colour
        // change from those made after it.
        double const lastZBefore = overlay.pieces().last()->zValue();
        QColor const blue(QStringLiteral("#00B8A9"));
        UIManager::getInstance()->pen.setColor(blue);
        overlay.moveAlong(QPoint(600, 300), QPoint(1100, 300), 8);
        overlay.release(QPoint(1100, 300));
        overlay.saveGrab(QStringLiteral("overlay_colour_change"));

        int older = 0;
        for (MiniPathItem *piece : overlay.pieces()) {
            bool const made = piece->zValue() > lastZBefore;
            older += made ? 0 : 1;
            QCOMPARE(piece->pen().color(), made ? blue : PenColour);
        }
        // Makes sure that pieces from before the change are still there, or the loop would have
        // compared blue ones only.
        QVERIFY(older > 0);
        QImage const shown = overlay.grab();
        QCOMPARE(shown.pixelColor(200, 300), PenColour);
        QCOMPARE(shown.pixelColor(900, 300), blue);
    }

    // A pen that rests on one pixel (sub-pixel positions that round alike)
    // must not draw a line from the screen's corner, nor anywhere off its path.
    void restingPenStaysOnItsLine_data() { SubPixelMouse::addRestingRows(); }

    void restingPenStaysOnItsLine()
    {
        QFETCH(int, restAt);
        QFETCH(int, restLength);
        OverlayViewFixture overlay;
        QList<QPointF> const positions = SubPixelMouse::strokeWithRest(QPointF(500.3, 300.2), 16, restAt, restLength);
        // Watched while the pen moves: a stray line may live only until its
        // piece settles.
        QRectF reached;
        // The events go to the window, so the positions are moved by the view's place in it. The
        // scene bounds are later compared with the unmoved positions.
        SubPixelMouse::stroke(overlay.handle(),
                              SubPixelMouse::shifted(positions, overlay.view->mapTo(overlay.window, QPoint(0, 0))),
                              [&] {
                                  // The first piece replaces the null rectangle, so the corner (0,
                                  // 0) counts as reached only if a piece goes there.
                                  for (MiniPathItem *piece : overlay.pieces())
                                      reached |= piece->sceneBoundingRect();
                              });

        QVERIFY(overlay.pieces().size() > 1);
        QRectF const allowed = SubPixelMouse::reach(positions, UIManager::getInstance()->pen.width());
        QString where;
        // The temporary QDebug has written its text into the string by the end of this statement,
        // when it is destroyed.
        QDebug(&where) << reached << "outside" << allowed;
        QVERIFY2(allowed.contains(reached), qPrintable(where));
    }
};

TAVLO_TEST_CLASS(PenTest);

#include "tst_pen.moc"
