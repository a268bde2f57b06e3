// The lens window as the teacher uses it: where the lens and its panel appear,
// zooming by buttons, wheel and double clicks, moving and resizing the lens.
#include "LensFixture.h"

#include "TestRegistry.h"

#include <QPushButton>
#include <QtTest>

namespace {

const QString ZoomIn = QStringLiteral("放大");
const QString ZoomOut = QStringLiteral("缩小");

// Rows of a 60-pixel panel button: the 34-pixel picture from row 6, the text
// below it from row 40.
constexpr int PictureRowsEnd = 40;

// The average colour of the clearly covered pixels of the text.
QColor textColor(QPushButton *button)
{
    // Without the hover background the text's pixels carry its colour.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    const QImage image = LensFixture::paint(*button);
    int red = 0, green = 0, blue = 0, count = 0;
    for (int y = PictureRowsEnd + 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 160)
                continue;
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
            ++count;
        }
    }
    if (count == 0)
        return QColor();
    return QColor(red / count, green / count, blue / count);
}

bool hasTextColor(QPushButton *button, QColor const &color)
{
    const QColor actual = textColor(button);
    if (LensFixture::near(actual, color, 3))
        return true;
    qWarning() << "text colour" << actual << "expected" << color;
    return false;
}

// The number of opaque picture pixels of a colour.
int iconPixels(QPushButton *button, QColor const &color)
{
    const QImage image = LensFixture::paint(*button);
    int count = 0;
    for (int y = 0; y < PictureRowsEnd; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (LensFixture::near(image.pixelColor(x, y), color, 8))
                ++count;
        }
    }
    return count;
}

} // namespace

class LensTest : public QObject
{
    Q_OBJECT

private slots:
    void firstLensIsCentredWithPanelBelow()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QCOMPARE(lens.window()->geometry(), QRect(0, 0, 1920, 1080));

        const QImage image = lens.grab();
        QCOMPARE(LensFixture::lensIn(image), QRect(720, 405, 480, 270));
        // Outside the lens the window is fully transparent.
        QCOMPARE(image.pixelColor(100, 100).alpha(), 0);

        // The picture's pixel at the lens centre stays there; a marker 100
        // pixels right of it shows 120 pixels right at the first factor 1.2.
        QVERIFY(LensFixture::near(image.pixelColor(960, 540), QColor(255, 0, 0), 10));
        const QPointF green = LensFixture::markerCentre(image, QColor(0, 160, 0), QRect(720, 405, 480, 270));
        QVERIFY(qAbs(green.x() - 1080) <= 1.0);
        QVERIFY(qAbs(green.y() - 540) <= 1.0);
        QVERIFY(qAbs(LensFixture::zoomIn(image) - 1.2) < 0.03);

        // The panel: four 60-pixel buttons in 10-pixel margins with 5-pixel
        // spacing, centred under the lens 15 pixels below it.
        QWidget *panel = lens.panel();
        QVERIFY(panel);
        QCOMPARE(panel->size(), QSize(275, 80));
        QCOMPARE(panel->pos(), QPoint(int(959 - 275 * 0.5), 674 + 15));
        const QStringList texts{QStringLiteral("关灯"), ZoomIn, ZoomOut, QStringLiteral("取消")};
        int left = -1;
        for (const QString &text : texts) {
            QPushButton *button = lens.button(text);
            QVERIFY2(button, qPrintable(text));
            QCOMPARE(button->size(), QSize(60, 60));
            QVERIFY(button->x() > left);
            left = button->x();
        }
    }

    void zoomInStopsAtTheMaximum()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *zoomIn = lens.button(ZoomIn);
        const int enabledIcon = iconPixels(zoomIn, QColor(102, 102, 102));
        QVERIFY(enabledIcon > 20);
        QVERIFY(hasTextColor(zoomIn, QColor(102, 102, 102)));

        for (int step = 1; step <= 6; ++step) {
            QVERIFY2(zoomIn->isEnabled(), qPrintable(QString::number(step)));
            QTest::mouseClick(zoomIn, Qt::LeftButton);
            QVERIFY2(qAbs(lens.zoom() - (1.2 + 0.2 * step)) < 0.03, qPrintable(QString::number(lens.zoom())));
        }
        // The sixth step disabled the button: grey text and the grey picture.
        QVERIFY(!zoomIn->isEnabled());
        QVERIFY(hasTextColor(zoomIn, QColor(170, 170, 170)));
        QCOMPARE(iconPixels(zoomIn, QColor(102, 102, 102)), 0);
        QVERIFY(iconPixels(zoomIn, QColor(204, 204, 204)) > 20);

        // Neither clicks nor wheel notches go further.
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        lens.wheel(QPoint(960, 540), -120);
        QVERIFY(qAbs(lens.zoom() - 2.4) < 0.03);

        // One step out enables zooming in again with the normal look.
        QTest::mouseClick(lens.button(ZoomOut), Qt::LeftButton);
        QVERIFY(qAbs(lens.zoom() - 2.2) < 0.03);
        QVERIFY(zoomIn->isEnabled());
        QVERIFY(hasTextColor(zoomIn, QColor(102, 102, 102)));
        QCOMPARE(iconPixels(zoomIn, QColor(102, 102, 102)), enabledIcon);
    }

    void zoomOutStopsAtTheMinimum()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *zoomOut = lens.button(ZoomOut);

        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QVERIFY(qAbs(lens.zoom() - 1.0) < 0.03);
        QVERIFY(zoomOut->isEnabled());

        // At 1.0 the next step only disables the button.
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QVERIFY(qAbs(lens.zoom() - 1.0) < 0.03);
        QVERIFY(!zoomOut->isEnabled());
        QVERIFY(hasTextColor(zoomOut, QColor(170, 170, 170)));
        QCOMPARE(iconPixels(zoomOut, QColor(102, 102, 102)), 0);

        QTest::mouseClick(lens.button(ZoomIn), Qt::LeftButton);
        QVERIFY(qAbs(lens.zoom() - 1.2) < 0.03);
        QVERIFY(zoomOut->isEnabled());
        QVERIFY(iconPixels(zoomOut, QColor(102, 102, 102)) > 20);
    }

    void wheelZoomsOnlyOverTheLens_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("angleDelta");
        QTest::addColumn<double>("zoom");
        QTest::newRow("toward the user over the lens") << QPoint(960, 540) << -120 << 1.4;
        QTest::newRow("away over the lens") << QPoint(960, 540) << 120 << 1.0;
        QTest::newRow("on the lens's top-left edge") << QPoint(720, 405) << -120 << 1.4;
        QTest::newRow("on the lens's bottom-right edge") << QPoint(1199, 674) << -120 << 1.4;
        QTest::newRow("just right of the lens") << QPoint(1200, 540) << -120 << 1.2;
        QTest::newRow("far outside") << QPoint(100, 100) << -120 << 1.2;
        QTest::newRow("horizontal only") << QPoint(960, 540) << 0 << 1.2;
    }

    void wheelZoomsOnlyOverTheLens()
    {
        QFETCH(QPoint, at);
        QFETCH(int, angleDelta);
        QFETCH(double, zoom);
        LensFixture lens;
        QVERIFY(lens.open());
        lens.wheel(at, angleDelta);
        QVERIFY2(qAbs(lens.zoom() - zoom) < 0.03, qPrintable(QString::number(lens.zoom())));
    }

    void doubleClickCountsOnce()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *zoomIn = lens.button(ZoomIn);
        QTest::mouseDClick(zoomIn->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           zoomIn->mapTo(zoomIn->window(), QPoint(30, 30)));
        QVERIFY2(qAbs(lens.zoom() - 1.4) < 0.03, qPrintable(QString::number(lens.zoom())));
    }

    void dragMovesTheLensAndItsPanel_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("lens");
        QTest::addColumn<QPoint>("panel");
        // Panel 275 x 80, gap 15, screen 1920 x 1080. A lens reaching past the
        // screen edge is seen up to 3 pixels inside that edge (its border's
        // outer half lies off screen).
        QTest::newRow("inside the lens") << QPoint(960, 540) << QPoint(860, 440) << QRect(620, 305, 480, 270)
                                         << QPoint(int(859 - 137.5), 574 + 15);
        QTest::newRow("from outside the lens")
            << QPoint(300, 300) << QPoint(400, 300) << QRect(820, 405, 480, 270) << QPoint(int(1059 - 137.5), 689);
        QTest::newRow("to the right edge: panel kept inside")
            << QPoint(960, 540) << QPoint(1860, 540) << QRect(QPoint(1620, 405), QPoint(1916, 674))
            << QPoint(1920 - 275 - 15, 689);
        QTest::newRow("to the left edge: panel kept inside")
            << QPoint(960, 540) << QPoint(60, 540) << QRect(QPoint(3, 405), QPoint(299, 674)) << QPoint(15, 689);
        QTest::newRow("near the bottom: panel above")
            << QPoint(960, 540) << QPoint(960, 940) << QRect(720, 805, 480, 270) << QPoint(821, 805 - 15 - 80);
        QTest::newRow("centre below the screen: refused")
            << QPoint(960, 540) << QPoint(960, 1141) << QRect(720, 405, 480, 270) << QPoint(821, 689);
        QTest::newRow("centre left of the screen: refused")
            << QPoint(960, 540) << QPoint(-1, 540) << QRect(720, 405, 480, 270) << QPoint(821, 689);
        QTest::newRow("centre on the screen's top edge: refused")
            << QPoint(960, 540) << QPoint(960, 1) << QRect(720, 405, 480, 270) << QPoint(821, 689);
    }

    void dragMovesTheLensAndItsPanel()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, lens);
        QFETCH(QPoint, panel);
        LensFixture fixture;
        QVERIFY(fixture.open());
        fixture.drag(from, to);
        QCOMPARE(fixture.lens(), lens);
        QCOMPARE(fixture.panel()->pos(), panel);
    }

    void cornersResizeTheLens_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("lens");
        QTest::newRow("bottom-right outward") << QPoint(1200, 675) << QPoint(1250, 705) << QRect(720, 405, 530, 300);
        QTest::newRow("top-left outward") << QPoint(720, 405) << QPoint(700, 385) << QRect(700, 385, 500, 290);
        QTest::newRow("grabbed a little off the handle")
            << QPoint(1240, 675) << QPoint(1290, 675) << QRect(720, 405, 530, 270);
        QTest::newRow("just beyond the handle's reach: the lens moves")
            << QPoint(1249, 675) << QPoint(1299, 675) << QRect(770, 405, 480, 270);
        QTest::newRow("bottom-right inward to 50 wide: 100 wide")
            << QPoint(1200, 675) << QPoint(770, 675) << QRect(720, 405, 100, 270);
        QTest::newRow("top-left inward to 50 wide: the right edge moves")
            << QPoint(720, 405) << QPoint(1150, 405) << QRect(1150, 405, 100, 270);
        QTest::newRow("top-right inward to 30 high: 100 high")
            << QPoint(1200, 405) << QPoint(1200, 645) << QRect(720, 645, 480, 100);
        QTest::newRow("bottom-left outward") << QPoint(720, 675) << QPoint(620, 775) << QRect(620, 405, 580, 370);
    }

    void cornersResizeTheLens()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, lens);
        LensFixture fixture;
        QVERIFY(fixture.open());
        fixture.drag(from, to);
        QCOMPARE(fixture.lens(), lens);
    }

    // The picture point at the lens centre's screen position stays under the
    // lens centre after the lens moved or changed size; the red marker shows
    // 1.2 times as far from the lens centre as it lies from it on the screen.
    void pictureFollowsTheLens_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPointF>("red");
        // Lens 480 x 270 at (620, 405): the shown part starts at
        // (int(860 * 1.2 - 240), int(540 * 1.2 - 135)) = (792, 513), so the
        // marker (1152, 648 in the zoomed picture) shows at (980, 540).
        QTest::newRow("moved 100 left") << QPoint(960, 540) << QPoint(860, 540) << QPointF(980, 540);
        // Lens 530 x 300 at (720, 405): from (int(985 * 1.2 - 265),
        // int(555 * 1.2 - 150)) = (917, 516), the marker shows at (955, 537).
        QTest::newRow("resized by a corner") << QPoint(1200, 675) << QPoint(1250, 705) << QPointF(955, 537);
    }

    void pictureFollowsTheLens()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPointF, red);
        LensFixture fixture;
        QVERIFY(fixture.open());
        fixture.drag(from, to);
        const QImage image = fixture.grab();
        const QPointF shown = LensFixture::markerCentre(image, QColor(255, 0, 0), LensFixture::lensIn(image));
        QVERIFY2(qAbs(shown.x() - red.x()) <= 1.5 && qAbs(shown.y() - red.y()) <= 1.5,
                 qPrintable(QStringLiteral("%1, %2").arg(shown.x()).arg(shown.y())));
    }
};

TAVLO_TEST_CLASS(LensTest);

#include "tst_lens.moc"
