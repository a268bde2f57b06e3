// What the teacher sees of each tool: scales, icons, the hovered icon and the
// readouts, on a grab of the board's window.
#include "ToolBoard.h"

#include "tools/CustomItem_DengYao.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/CustomItem_YuanGui.h"
#include "tools/CustomItem_ZhiChi.h"
#include "tools/CustomItem_ZhiJiao.h"
#include "tools/YuanGui_rightFoot.h"

#include "TestRegistry.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

namespace {

// Saved where TAVLO_GRAB_DIR points, for a look by eye.
void keep(QImage const &image, QString const &name)
{
    const QString folder = qEnvironmentVariable("TAVLO_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

QImage grabWindow(ToolBoard &board)
{
    board.view.viewport()->repaint();
    QCoreApplication::processEvents();
    return board.view.windowHandle()->screen()->grabWindow(board.view.winId()).toImage();
}

bool near(QColor const &a, QColor const &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels in the area that differ clearly from the colour.
int pixelsOtherThan(QImage const &image, QRect const &area, QColor const &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!near(image.pixelColor(x, y), colour, 40))
                ++count;
        }
    }
    return count;
}

} // namespace

class ToolPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void rulerScaleAndReadout();
    void setSquaresAndHoveredIcon();
    void protractorAndCompass();
};

void ToolPicturesTest::rulerScaleAndReadout()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    ruler->setPos(100, 100);
    ToolBoard::press(ruler, QPointF(100, 40));
    ToolBoard::move(ruler, QPointF(200, 40));
    ToolBoard::release(ruler, QPointF(200, 40));
    const QImage image = grabWindow(board);
    keep(image, QStringLiteral("ruler.png"));
    // The centimetre ticks reach the bottom of the scale strip, the others
    // stop half way: under the strip's lower half only every fifth shows.
    const int stripBottom = 100 + 30 + 25 - 4;
    const QColor scale(0xA0, 0xA1, 0xA4);
    int longTicks = 0;
    for (int i = 0; i < 141; ++i) {
        const int x = 100 + 2 + i * 4;
        if (!near(image.pixelColor(x, stripBottom), QColor(0xD8, 0xD8, 0xD8), 12))
            ++longTicks;
    }
    QCOMPARE(longTicks, 15);
    QVERIFY(near(image.pixelColor(100 + 2 + 40, 100 + 30 + 5), scale, 30));
    // The readout 2.6cm stands in the middle of the bar.
    QVERIFY(pixelsOtherThan(image, QRect(100 + 240, 100 + 95, 80, 30), QColor(0xF0, 0xF0, 0xF0)) > 30);
    QVERIFY(pixelsOtherThan(image, QRect(100 + 100, 100 + 95, 80, 30), QColor(0xF0, 0xF0, 0xF0)) == 0);
}

void ToolPicturesTest::setSquaresAndHoveredIcon()
{
    ToolBoard board;
    auto *square30 = board.place<CustomItem_ZhiJiao>(1);
    auto *square45 = board.place<CustomItem_DengYao>(2);
    square30->setPos(100, 100);
    square45->setPos(800, 100);
    // A line along the bottom edge of one, a turn of the other, and the
    // pointer over the close icon of the first.
    ToolBoard::press(square30, QPointF(100, 279));
    ToolBoard::move(square30, QPointF(328, 279));
    ToolBoard::release(square30, QPointF(328, 279));
    const QPointF corner = square45->mapToScene(0, 399);
    const QPointF icon = square45->mapToScene(204, 314);
    ToolBoard::pressAt(square45, icon);
    ToolBoard::moveTo(square45, ToolBoard::turned(corner, icon, -20));
    square30->getRectStyle(QPoint(85, 125));
    const QImage image = grabWindow(board);
    keep(image, QStringLiteral("setsquares.png"));
    QVERIFY(near(image.pixelColor(100 + 85 - 15, 100 + 125 - 10), QColor(0xD8, 0xE6, 0xE9), 8));
    QVERIFY(!near(image.pixelColor(100 + 146 + 10, 100 + 145 + 8), QColor(0xD8, 0xE6, 0xE9), 8));
    // The readout "5.7cm" in the lower left of the inner triangle.
    QVERIFY(pixelsOtherThan(image, QRect(100 + 56, 100 + 299 - 80, 70, 30), QColor(255, 255, 255)) > 30);
    QCOMPARE(square30->readoutText(), QStringLiteral("5.7cm"));
    QCOMPARE(square45->readoutText(), QStringLiteral("20°"));
}

void ToolPicturesTest::protractorAndCompass()
{
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    auto *compass = board.place<CustomItem_YuanGui>(4);
    protractor->setPos(100, 100);
    compass->setPos(1100, 0);
    ToolBoard::press(protractor, QPointF(551, 155));
    ToolBoard::release(protractor, QPointF(551, 155));
    const QImage image = grabWindow(board);
    keep(image, QStringLiteral("protractor-compass.png"));
    // The arm readout in blue above the centre.
    bool blue = false;
    for (int y = 100 + 255; y < 100 + 315 && !blue; ++y) {
        for (int x = 100 + 255; x < 100 + 345 && !blue; ++x)
            blue = near(image.pixelColor(x, y), QColor(0x26, 0x7A, 0xB6), 40);
    }
    QVERIFY(blue);
    // The tip of the compass.s red pen point, at its drawing point.
    const QPointF penTip = compass->penLeg()->mapToScene(0, 400);
    const QPointF inside = compass->penLeg()->mapToScene(QTransform().translate(0, 400).rotate(-60).map(QPointF(6, 0)));
    QVERIFY(image.pixelColor(inside.toPoint()).red() > 200 && image.pixelColor(inside.toPoint()).green() < 60);
    QVERIFY(penTip.x() > 1100);
}

TAVLO_TEST_CLASS(ToolPicturesTest);
#include "tst_pictures.moc"
