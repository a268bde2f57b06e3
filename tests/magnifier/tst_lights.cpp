// "关灯" darkens everything around the lens, and what lies beneath the
// translucent window shows again when it is pressed a second time.
#include "LensFixture.h"
#include "TestCompositor.h"

#include "TestRegistry.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

const QColor Darkened(66, 66, 66);
// Unlike Darkened and the colours of the marked picture, so a match on the screen points to the
// widget beneath.
const QColor Beneath(46, 139, 87);

QImage rootGrab()
{
    // Window 0 is the whole screen, so this shows the blended result, whereas LensFixture::grab()
    // returns the lens window's own pixels with their alpha.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The first test reads the window's own pixels, where "nothing drawn" means alpha 0. The second
// reads the screen, where only a compositor can make the translucent parts show what is beneath.
class LightsTest : public QObject
{
    Q_OBJECT

private slots:
    void lightsOffFillsAroundTheLens()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *lights = lens.button(QStringLiteral("关灯"));
        QVERIFY(lights->isCheckable());

        QTest::mouseClick(lights, Qt::LeftButton);
        QVERIFY(lights->isChecked());
        const QImage dark = lens.grab();
        // Two opposite screen corners and two points near the lens; (700, 540) is 17 pixels left
        // of the border's outer edge at x = 717.
        for (const QPoint &outside : {QPoint(0, 0), QPoint(1919, 1079), QPoint(700, 540), QPoint(1300, 300)})
            QCOMPARE(dark.pixelColor(outside), Darkened);
        // The lens and its border are drawn over the dark screen.
        QCOMPARE(LensFixture::lensIn(dark), QRect(720, 405, 480, 270));
        // Inside the lens but away from all three markers, so the picture's plain background must
        // show undimmed.
        QCOMPARE(dark.pixelColor(800, 450), LensFixture::background());
        QVERIFY(qAbs(LensFixture::zoomIn(dark) - 1.2) < 0.03);

        // The checked button: white text on blue and the other picture.
        const QImage button = LensFixture::paint(*lights);
        // Left of the picture, which starts at x = 13, so only the button's background is here.
        QCOMPARE(button.pixelColor(3, 30), QColor(20, 134, 250));
        int white = 0;
        // Stops above the text, which starts at row 40: the white pixels counted belong to the
        // picture and not to the white text.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < button.width(); ++x)
                white += button.pixelColor(x, y) == QColor(Qt::white);
        }
        QVERIFY(white > 20);

        QTest::mouseClick(lights, Qt::LeftButton);
        QVERIFY(!lights->isChecked());
        const QImage light = lens.grab();
        QCOMPARE(light.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(light.pixelColor(1300, 300).alpha(), 0);
    }

    void rootGrabShowsTheWindowBeneath()
    {
        // Declared before both windows so that it is destroyed after them.
        TestSupport::TestCompositor compositor;
        QString error;
        QVERIFY2(compositor.start(&error), qPrintable(error));

        QWidget beneath;
        // Without a frame or a window manager the widget covers exactly the given geometry, so
        // every point sampled below lies over it.
        beneath.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        beneath.setGeometry(0, 0, 1920, 1080);
        QPalette palette = beneath.palette();
        palette.setColor(QPalette::Window, Beneath);
        beneath.setPalette(palette);
        beneath.setAutoFillBackground(true);
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));

        // Opened after the widget beneath, and raised by open(), so the lens ends up on top.
        LensFixture lens;
        QVERIFY(lens.open());
        // The screen follows a repaint only after a delay, so the first check after each change
        // retries; once it holds, the other points are read from a fresh grab.
        QTRY_COMPARE(rootGrab().pixelColor(100, 100), Beneath);
        QImage screen = rootGrab();
        QCOMPARE(LensFixture::lensIn(screen), QRect(720, 405, 480, 270));
        QVERIFY(LensFixture::near(screen.pixelColor(960, 540), QColor(255, 0, 0), 10));
        QCOMPARE(screen.pixelColor(1300, 300), Beneath);

        QPushButton *lights = lens.button(QStringLiteral("关灯"));
        QTest::mouseClick(lights, Qt::LeftButton);
        QTRY_COMPARE(rootGrab().pixelColor(100, 100), Darkened);
        screen = rootGrab();
        QCOMPARE(screen.pixelColor(1300, 300), Darkened);
        QVERIFY(LensFixture::near(screen.pixelColor(960, 540), QColor(255, 0, 0), 10));

        QTest::mouseClick(lights, Qt::LeftButton);
        QTRY_COMPARE(rootGrab().pixelColor(100, 100), Beneath);
        // A second point on the other side of the lens shows that the dark fill is gone there too.
        QCOMPARE(rootGrab().pixelColor(1300, 300), Beneath);
    }
};

TAVLO_TEST_CLASS(LightsTest);

#include "tst_lights.moc"
