// The ruler: its scale, the line along its edge with the length readout,
// stretching and turning with the angle readout.
#include "ToolBoard.h"

#include "input/UIManager.h"
#include "tools/CustomItem_ZhiChi.h"

#include "BoardTestHelpers.h"
#include "DesignSize.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The centre of the stretch and rotate icons, and a point on the body.
const QPointF StretchIcon(565 - 60 + 25, 105);
// Both points are counted from the right end of a ruler 565 px long: the stretch icon's centre
// lies 35 px in from it, this one 95 px. Once the length has changed they no longer match the
// icons.
const QPointF RotateIcon(565 - 120 + 25, 105);

// Turns the ruler by degrees about the left end of its edge in one gesture;
// released unless asked otherwise.
void turn(CustomItem_ZhiChi *ruler, double degrees, bool release = true)
{
    // The pivot and the icon are mapped at the start of the gesture, from the ruler as it lies
    // now, so successive turns add up. Leaving out the release keeps the gesture open for checks
    // of the live angle.
    const QPointF centre = ruler->mapToScene(0, 30);
    const QPointF from = ruler->mapToScene(RotateIcon);
    const QPointF to = ToolBoard::turned(centre, from, degrees);
    ToolBoard::pressAt(ruler, from);
    ToolBoard::moveTo(ruler, to);
    if (release)
        ToolBoard::releaseAt(ruler, to);
}
} // namespace

class RulerTest : public QObject
{
    Q_OBJECT
private slots:
    void newRuler();
    void lengthReadout_data();
    void lengthReadout();
    void lineRunsHalfAPenAboveTheEdge();
    void stretching_data();
    void stretching();
    void angleReadout();
    void rotatePressWithoutMoveChangesNothing();
    void lengthsScaleWithTheScreen();
};

void RulerTest::newRuler()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    QCOMPARE(ruler->body().size(), QSize(565, 150));
    // A millimetre is 4 px wide at this size, and 565 / 4 = 141.25 leaves 141 whole ones.
    QCOMPARE(ruler->tickCount(), 141);
    QCOMPARE(ruler->readoutText(), QString());
    QCOMPARE(ruler->transformOriginPoint(), QPointF(0, 30));
    // The margin above the edge belongs to the ruler and draws along it.
    QVERIFY(ruler->shape().contains(QPointF(200, 3)));
    ToolBoard::press(ruler, QPointF(200, 3));
    QCOMPARE(ruler->hitArea(), int(CustomItem_ZhiChi::HitEdge));
    // A name the ruler has no icon for gives an empty path.
    QCOMPARE(ruler->getIconrect(QStringLiteral("other")).elementCount(), 0);
}

void RulerTest::lengthReadout_data()
{
    QTest::addColumn<double>("travel");
    QTest::addColumn<QString>("text");
    // The expected texts are the signed travel in millimetres plus one, without its sign: 40 px is
    // 10 mm and reads 11 mm, -40 px is -10 mm and reads 9 mm, and a press that has not travelled
    // reads 1 mm.
    QTest::newRow("10 mm right") << 40.0 << "1.1cm";
    QTest::newRow("10 mm left") << -40.0 << "0.9cm";
    QTest::newRow("at the press") << 0.0 << "0.1cm";
    QTest::newRow("100 mm right") << 400.0 << "10.1cm";
}

void RulerTest::lengthReadout()
{
    QFETCH(double, travel);
    QFETCH(QString, text);
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    ToolBoard::press(ruler, QPointF(200, 40));
    ToolBoard::move(ruler, QPointF(200 + travel, 40));
    QCOMPARE(ruler->readoutText(), text);
    ToolBoard::release(ruler, QPointF(200 + travel, 40));
    // The release leaves the last length on show.
    QCOMPARE(ruler->readoutText(), text);
}

void RulerTest::lineRunsHalfAPenAboveTheEdge()
{
    ToolBoard board;
    // The pen is shared state in UIManager, so a test that checks how far a line lies from the
    // edge sets the pen itself.
    UIManager::GetInstance()->penStyle = penStyle(9);
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    QSignalSpy preview(ruler, &CustomItem_ZhiChi::sendline11);
    QSignalSpy finished(ruler, &CustomItem_ZhiChi::sendline12);
    ToolBoard::press(ruler, QPointF(100, 50));
    ToolBoard::move(ruler, QPointF(250, 400));
    ToolBoard::move(ruler, QPointF(900, -300));
    ToolBoard::release(ruler, QPointF(900, -300));
    const QPointF origin = ruler->pos();
    QCOMPARE(preview.size(), 2);
    // The edge is at y = 30 and half of the pen's 9 is 4 in whole pixels, so the line runs at 26.
    // The pointer gives the line its x alone: its heights of 50, 400 and -300 leave no trace, and
    // 900 is kept although the ruler ends at 565.
    QCOMPARE(preview[0][0].toPointF(), origin + QPointF(100, 30 - 4));
    QCOMPARE(preview[0][1].toPointF(), origin + QPointF(250, 30 - 4));
    QCOMPARE(preview[1][1].toPointF(), origin + QPointF(900, 30 - 4));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toPointF(), origin + QPointF(100, 26));
    QCOMPARE(finished[0][1].toPointF(), origin + QPointF(900, 26));

    // Turned by 90°, the line runs down the screen.
    turn(ruler, 90);
    QCOMPARE(ruler->rotation(), 90.0);
    // Drops the two earlier previews, so that index 0 is the first one of the turned ruler.
    preview.clear();
    ToolBoard::press(ruler, QPointF(100, 50));
    ToolBoard::move(ruler, QPointF(300, 50));
    const QPointF start = preview[0][0].toPointF();
    const QPointF end = preview[0][1].toPointF();
    QVERIFY(qAbs(start.x() - end.x()) < 1e-6);
    // The 200 px travelled along the edge keep their length but now count in y. The tolerance
    // covers the rounding of the rotation.
    QVERIFY(qAbs(end.y() - start.y() - 200) < 1e-6);
}

void RulerTest::stretching_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("length");
    QTest::newRow("at 300") << 300.0 << 565;
    QTest::newRow("left of 300") << 120.0 << 565;
    // The icon's centre follows the pointer and stays 35 px from the right end, so the length is x
    // + 35. A pointer at 300 or further left is ignored, which leaves the first 565; 301 is the
    // smallest whole x that counts and makes the ruler shorter, 336.
    QTest::newRow("just right of 300") << 301.0 << 301 + 35;
    QTest::newRow("longer") << 1500.0 << 1500 + 35;
}

void RulerTest::stretching()
{
    QFETCH(double, x);
    QFETCH(int, length);
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    ToolBoard::press(ruler, StretchIcon);
    ToolBoard::move(ruler, QPointF(x, 105));
    ToolBoard::release(ruler, QPointF(x, 105));
    QCOMPARE(ruler->body().width(), length);
    QCOMPARE(ruler->boundingRect().width(), double(length + 1));
    // The icons follow at the next paint.
    board.grab();
    ToolBoard::press(ruler, QPointF(length - 60 + 25, 105));
    QCOMPARE(ruler->hitArea(), int(CustomItem_ZhiChi::HitStretch));
}

void RulerTest::angleReadout()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    turn(ruler, 30);
    QCOMPARE(ruler->committedRotation(), 30);
    QCOMPARE(ruler->rotation(), 30.0);
    QCOMPARE(ruler->readoutText(), QStringLiteral("-30°"));
    turn(ruler, 70);
    turn(ruler, 100);
    turn(ruler, 100);
    turn(ruler, 100, false);
    // The turns add up without being reduced: 30 + 70 + 100 + 100 + 100 = 400. The readout takes
    // one full turn off and flips the sign, giving -40.
    QCOMPARE(ruler->liveRotation(), 400);
    QCOMPARE(ruler->readoutText(), QStringLiteral("-40°"));
    // Lets go at the icon's present place, so the release adds no turn and the next gesture starts
    // from 400.
    ToolBoard::releaseAt(ruler, ToolBoard::turned(ruler->mapToScene(0, 30), ruler->mapToScene(RotateIcon), 0));
    turn(ruler, 100);
    turn(ruler, 100, false);
    QCOMPARE(ruler->liveRotation(), 600);
    // One full turn is taken off, not as many as would fit: 600 - 360 = 240, shown as -240.
    QCOMPARE(ruler->readoutText(), QStringLiteral("-240°"));
    // A move press hides the angle; a length wins over it.
    ToolBoard::press(ruler, QPointF(300, 120));
    QCOMPARE(ruler->readoutText(), QString());
}

void RulerTest::rotatePressWithoutMoveChangesNothing()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    turn(ruler, 45);
    const QPointF icon = ruler->mapToScene(RotateIcon);
    ToolBoard::pressAt(ruler, icon);
    ToolBoard::releaseAt(ruler, icon);
    // The release must keep the angle committed before, although no move has given this gesture an
    // angle of its own.
    QCOMPARE(ruler->committedRotation(), 45);
    QCOMPARE(ruler->rotation(), 45.0);
    QCOMPARE(ruler->readoutText(), QStringLiteral("-45°"));
}

void RulerTest::lengthsScaleWithTheScreen()
{
    // Declared before the ruler, so that the ruler is built while the narrower width holds and is
    // destroyed before it ends. The lengths shrink by 1280 / 1920: 565 becomes 376.7, rounded to
    // 377, and 150 becomes 100.
    ScreenWidth narrower(1280);
    CustomItem_ZhiChi ruler;
    QCOMPARE(ruler.body().size(), QSize(377, 100));
    // A millimetre is 4 design px, 3 px here.
    QCOMPARE(ruler.tickCount(), 125);
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // This ruler is in no scene, so it gets its paint by hand before the press. The picture itself
    // is not looked at.
    ruler.paint(&painter, nullptr, nullptr);
    painter.end();
    ruler.pressEvent(QPointF(100, 20), QPointF(100, 20));
    ruler.moveEvent(QPointF(100 + 27, 20), QPointF(100 + 27, 20));
    // 27 px at 3 px to the millimetre are 9 mm, and the added one makes 10. With the unrounded
    // 2.67 px it would read 1.1cm, so this also pins the rounding of the millimetre.
    QCOMPARE(ruler.readoutText(), QStringLiteral("1.0cm"));
}

TAVLO_TEST_CLASS(RulerTest);
#include "tst_ruler.moc"
