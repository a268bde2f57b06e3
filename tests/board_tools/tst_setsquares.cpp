// Both set squares: size and scale, lines along the edges with their
// readout, the undecided corner press, stretching and turning.
#include "ToolBoard.h"

#include "input/UIManager.h"
#include "tools/CustomItem_DengYao.h"
#include "tools/CustomItem_ZhiJiao.h"
#include "tools/TeachingToolRules.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

class SetSquareTest : public QObject
{
    Q_OBJECT
private slots:
    void newSquares_data();
    void newSquares();
    void tickLengths();
    void lengthReadout_data();
    void lengthReadout();
    void rotationReadout_data();
    void rotationReadout();
    void bottomEdgeLine();
    void hypotenuseLineStaysOnTheEdge();
    void cornerPressWaitsFiveMoves_data();
    void cornerPressWaitsFiveMoves();
    void stretching_data();
    void stretching();
    void quarterTurnAboutTheCorner();
    void nothingIsHitBeforeThePaint();
};

void SetSquareTest::newSquares_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("hypotenuse");
    // The longer leg is the height times the square root of 3, cut to whole pixels: 300 gives
    // 519.6 and so 519. The other square has equal legs.
    QTest::newRow("30-60-90") << 1 << QSize(519, 300) << 50 << 86 << 99;
    QTest::newRow("45-45-90") << 2 << QSize(400, 400) << 58 << 58 << 82;
}

void SetSquareTest::newSquares()
{
    QFETCH(int, index);
    QFETCH(QSize, size);
    QFETCH(int, vertical);
    QFETCH(int, bottom);
    QFETCH(int, hypotenuse);
    ToolBoard board;
    auto *square = board.place<SetSquareItem>(index);
    QCOMPARE(square->rect().size(), size);
    QCOMPARE(square->verticalTicks(), vertical);
    QCOMPARE(square->bottomTicks(), bottom);
    QCOMPARE(square->hypotenuseTicks(), hypotenuse);
    // QRect's bottom is top + height - 1, hence the extra 1. The pivot lies 30 px in from the left
    // and 30 px up from the bottom, at (30, 269) for a height of 300.
    QCOMPARE(square->transformOriginPoint(), QPointF(30, size.height() - 1 - 30));
    QCOMPARE(square->readoutText(), QString());
    QCOMPARE(square->getIconrect(QStringLiteral("Close_rect")).elementCount(), 0);
}

void SetSquareTest::tickLengths()
{
    CustomItem_ZhiJiao square;
    // Multiples of ten, 0 among them, get the long tick, the other multiples of five the middle
    // one and the rest the short one. Ten is also a multiple of five, so it has to be tested for
    // first.
    const QList<QPair<int, int>> ticks = {{0, 14}, {10, 14}, {40, 14}, {5, 10}, {15, 10}, {1, 6}, {9, 6}, {33, 6}};
    for (auto const &tick : ticks)
        QCOMPARE(square.tickLength(tick.first), tick.second);
}

void SetSquareTest::lengthReadout_data()
{
    QTest::addColumn<double>("travel");
    QTest::addColumn<QString>("text");
    QTest::newRow("5 mm") << 20.0 << "0.5cm";
    // 228 px at 4 px to the millimetre are 57 mm. Unlike the ruler, the set squares add no
    // millimetre.
    QTest::newRow("57 mm") << 228.0 << "5.7cm";
    // The pointer ends at x = 580, beyond the 519 px of the square, and the readout goes on
    // counting.
    QTest::newRow("120 mm, past the corner") << 480.0 << "12.0cm";
    QTest::newRow("half a millimetre rounds up") << 2.0 << "0.1cm";
}

void SetSquareTest::lengthReadout()
{
    QFETCH(double, travel);
    QFETCH(QString, text);
    ToolBoard board;
    auto *square = board.place<CustomItem_ZhiJiao>(1);
    const int bottom = square->rect().bottom();
    ToolBoard::press(square, QPointF(100, bottom - 20));
    ToolBoard::move(square, QPointF(100 + travel, bottom - 25));
    QCOMPARE(square->readoutText(), text);
}

void SetSquareTest::rotationReadout_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("text");
    QTest::newRow("30") << 30 << "-30°";
    QTest::newRow("-45") << -45 << "45°";
    QTest::newRow("0") << 0 << "0°";
    // Past half a turn, one full turn is taken off before the sign flips: 200 - 360 = -160 reads
    // 160, and 600 - 360 = 240 reads -240.
    QTest::newRow("200") << 200 << "160°";
    QTest::newRow("-200") << -200 << "-160°";
    QTest::newRow("600") << 600 << "-240°";
}

// The angle the readout shows for a live rotation; the first two rows are
// also turned on a square.
void SetSquareTest::rotationReadout()
{
    QFETCH(int, rotation);
    QFETCH(QString, text);
    QCOMPARE(TeachingToolRules::degreesText(TeachingToolRules::shownAngle(rotation)), text);
    // Larger rotations are checked through the rule functions above and not by a gesture.
    if (std::abs(rotation) > 90)
        return;
    ToolBoard board;
    auto *square = board.place<CustomItem_DengYao>(2);
    // The pointer's angle is taken about the bottom left corner of the rectangle, not about the
    // item's transform origin 30 px further in. Turning the pointer about another point would give
    // another live rotation.
    const QPointF corner = square->mapToScene(0, square->rect().bottom());
    const QPointF icon = square->mapToScene(179 + 25, 289 + 25);
    ToolBoard::pressAt(square, icon);
    ToolBoard::moveTo(square, ToolBoard::turned(corner, icon, rotation));
    QCOMPARE(square->liveRotation(), rotation);
    QCOMPARE(square->readoutText(), text);
}

void SetSquareTest::bottomEdgeLine()
{
    ToolBoard board;
    UIManager::GetInstance()->penStyle = penStyle(6);
    auto *square = board.place<CustomItem_ZhiJiao>(1);
    QSignalSpy preview(square, &CustomItem_ZhiJiao::sendline31);
    QSignalSpy finished(square, &CustomItem_ZhiJiao::sendline32);
    const int bottom = square->rect().bottom();
    ToolBoard::press(square, QPointF(100, bottom - 20));
    QCOMPARE(square->hitFlags(), int(SetSquareItem::HitBottom));
    ToolBoard::move(square, QPointF(200, bottom - 40));
    ToolBoard::release(square, QPointF(300, bottom - 10));
    // The edge lies 30 px above the bottom and the line runs half the pen's 6 below it, outside
    // the square: 299 - 30 + 3 = 272. The pointer's own height does not count.
    const double y = bottom - 30 + 3;
    QCOMPARE(preview.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toPointF(), square->mapToScene(100, y));
    QCOMPARE(finished[0][1].toPointF(), square->mapToScene(300, y));
    // The finished line reaches the release at x = 300, but the readout stays with the last move
    // at 200: 100 px, or 25 mm. In the second gesture the last move is at 300 itself, which gives
    // 5.0cm.
    QCOMPARE(square->readoutText(), QStringLiteral("2.5cm"));
    ToolBoard::press(square, QPointF(100, bottom - 20));
    ToolBoard::move(square, QPointF(300, bottom - 20));
    ToolBoard::release(square, QPointF(300, bottom - 20));
    QCOMPARE(square->readoutText(), QStringLiteral("5.0cm"));
    QCOMPARE(square->hitFlags(), 0);
}

void SetSquareTest::hypotenuseLineStaysOnTheEdge()
{
    ToolBoard board;
    // With a pen of 0 the line has no offset and lies on the edge itself, which the check of its
    // end relies on.
    UIManager::GetInstance()->penStyle = penStyle(0);
    auto *square = board.place<CustomItem_DengYao>(2);
    QSignalSpy preview(square, &CustomItem_DengYao::sendline21);
    ToolBoard::press(square, QPointF(200, 220));
    QCOMPARE(square->hitFlags(), int(SetSquareItem::HitHypotenuse));
    // Straight away from the edge: the end stays, the readout grows.
    ToolBoard::move(square, QPointF(200 + 40, 220 - 40));
    const QPointF end = square->mapFromScene(preview.last()[1].toPointF());
    // On the edge line, y = x + 42 through (30, 72).
    QVERIFY(std::abs(end.y() - end.x() - 42) < 1e-6);
    // The move is at right angles to the edge, 40 px each way, about 56.6 px or 14.1 mm. The
    // readout therefore follows the pointer's distance from the press and not the length of the
    // line.
    QCOMPARE(square->readoutText(), QStringLiteral("1.4cm"));
}

void SetSquareTest::cornerPressWaitsFiveMoves_data()
{
    QTest::addColumn<QPointF>("step");
    QTest::addColumn<int>("edge");
    QTest::newRow("mostly across") << QPointF(10, 3) << int(SetSquareItem::HitBottom);
    QTest::newRow("mostly up") << QPointF(2, -10) << int(SetSquareItem::HitVertical);
    // With equal travel both ways the bottom edge wins.
    QTest::newRow("diagonal counts as across") << QPointF(5, -5) << int(SetSquareItem::HitBottom);
}

void SetSquareTest::cornerPressWaitsFiveMoves()
{
    QFETCH(QPointF, step);
    QFETCH(int, edge);
    ToolBoard board;
    auto *square = board.place<CustomItem_ZhiJiao>(1);
    QSignalSpy preview(square, &CustomItem_ZhiJiao::sendline31);
    const QPointF press(25, square->rect().bottom() - 25);
    ToolBoard::press(square, press);
    // The point is 25 px from the left and from the bottom, inside both 30 px margins, so both
    // flags are set until the direction of the drag decides.
    QCOMPARE(square->hitFlags(), int(SetSquareItem::HitVertical | SetSquareItem::HitBottom));
    // The offsets grow from the press, so the fifth move is five steps away: (50, 15), (10, -50)
    // or (25, -25). That move settles the edge but sends no line yet; the sixth sends the first
    // preview.
    for (int i = 1; i <= 5; ++i)
        ToolBoard::move(square, press + step * i);
    QCOMPARE(preview.size(), 0);
    QCOMPARE(square->hitFlags(), edge);
    ToolBoard::move(square, press + step * 6);
    QCOMPARE(preview.size(), 1);
    // Waiting must not shift the start: along the chosen edge the line begins at the press, not
    // where the pointer was when the edge was settled. The coordinate across the edge depends on
    // the pen, so it is not compared.
    const QPointF start = square->mapFromScene(preview[0][0].toPointF());
    if (edge == SetSquareItem::HitBottom)
        QCOMPARE(start.x(), press.x());
    else
        QCOMPARE(start.y(), press.y());
}

void SetSquareTest::stretching_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("icon");
    QTest::addColumn<double>("up");
    QTest::addColumn<QSize>("size");
    // The height follows the pointer, 300 + 100 = 400, and the width follows the height: 400 times
    // the square root of 3 is 692.8, cut to 692.
    QTest::newRow("30-60-90 up 100") << 1 << QPointF(146 + 25, 145 + 25) << 100.0 << QSize(692, 400);
    QTest::newRow("45-45-90 up 100") << 2 << QPointF(120 + 25, 230 + 25) << 100.0 << QSize(500, 500);
    // Anything below the first size is refused, so the square stays as it was and sends no
    // refresh.
    QTest::newRow("30-60-90 down") << 1 << QPointF(146 + 25, 145 + 25) << -60.0 << QSize(519, 300);
    QTest::newRow("45-45-90 down") << 2 << QPointF(120 + 25, 230 + 25) << -1.0 << QSize(400, 400);
}

void SetSquareTest::stretching()
{
    QFETCH(int, index);
    QFETCH(QPointF, icon);
    QFETCH(double, up);
    QFETCH(QSize, size);
    ToolBoard board;
    auto *square = board.place<SetSquareItem>(index);
    QSignalSpy refresh(square, &SetSquareItem::refresh);
    const QPointF corner = square->mapToScene(0, square->rect().bottom());
    ToolBoard::press(square, icon);
    QCOMPARE(square->hitFlags(), int(SetSquareItem::HitStretch));
    ToolBoard::move(square, icon - QPointF(0, up));
    ToolBoard::release(square, icon - QPointF(0, up));
    QCOMPARE(square->rect().size(), size);
    // The rectangle's bottom has moved down in item coordinates, so the item has to move up by as
    // much for the corner to stay put in the scene.
    QCOMPARE(square->mapToScene(0, square->rect().bottom()), corner);
    QCOMPARE(refresh.size(), up > 0 ? 1 : 0);
    QCOMPARE(square->transformOriginPoint(), QPointF(30, square->rect().bottom() - 30));
}

void SetSquareTest::quarterTurnAboutTheCorner()
{
    ToolBoard board;
    auto *square = board.place<CustomItem_ZhiJiao>(1);
    const QPointF corner = square->mapToScene(0, 299);
    const QPointF icon = square->mapToScene(232 + 25, 189 + 25);
    ToolBoard::pressAt(square, icon);
    ToolBoard::moveTo(square, ToolBoard::turned(corner, icon, 90));
    QCOMPARE(square->liveRotation(), 90);
    QCOMPARE(square->readoutText(), QStringLiteral("-90°"));
    ToolBoard::releaseAt(square, ToolBoard::turned(corner, icon, 90));
    // The item turns about its transform origin, (30, 269), so by the release the corner no longer
    // lies where the gesture's pivot was taken. The committed angle is therefore held to within
    // 10° of the 90, while the rotation must match it exactly.
    QVERIFY(std::abs(square->committedRotation() - 90) <= 10);
    QCOMPARE(square->rotation(), double(square->committedRotation()));
}

void SetSquareTest::nothingIsHitBeforeThePaint()
{
    CustomItem_DengYao square;
    // No board holds this square, so no paint comes before the press. The hit areas exist only
    // after a paint, which a test that presses a square must see to first.
    square.pressEvent(QPointF(85, 195), QPointF(85, 195));
    QCOMPARE(square.hitFlags(), 0);
}

TAVLO_TEST_CLASS(SetSquareTest);
#include "tst_setsquares.moc"
