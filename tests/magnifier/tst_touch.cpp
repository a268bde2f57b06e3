// Fingers on the lens window: one finger drags the lens, two fingers stop it
// following, and a pinch that began with both fingers inside the lens zooms.
#include "LensFixture.h"

#include "TestRegistry.h"

#include <QLineF>
#include <QPushButton>
#include <QTouchDevice>
#include <QtTest>

namespace {

// Creates the touch device on the first call and hands the same one back afterwards, so all events
// of these tests come from a single device.
QTouchDevice *touchScreen()
{
    static QTouchDevice *device = QTest::createTouchDevice();
    return device;
}

// One touch event on the window, sent when the value goes; positions in the
// window's coordinates.
class Touch
{
public:
    // The sequence sends its event when it is destroyed, so a temporary Touch sends at the end of
    // its statement. Fingers chained in one statement share one event; a second statement makes a
    // second event.
    explicit Touch(QWidget *window)
        : m_window(window)
        , m_sequence(QTest::touchEvent(window, touchScreen()))
    {
    }
    Touch &press(int id, QPoint const &at)
    {
        m_sequence.press(id, at, m_window);
        return *this;
    }
    Touch &move(int id, QPoint const &to)
    {
        m_sequence.move(id, to, m_window);
        return *this;
    }
    Touch &release(int id, QPoint const &at)
    {
        m_sequence.release(id, at, m_window);
        return *this;
    }

private:
    QWidget *m_window;
    QTest::QTouchEventSequence m_sequence;
};

// Two fingers pressed one after the other, then moved apart or together in
// steps about their midpoint until their distance is scale times the first;
// every step is one touch update.
void pinch(QWidget *window, QPoint const &first, QPoint const &second, double scale, int steps = 6)
{
    Touch(window).press(0, first);
    // An event carries just the points named in it, so the resting finger is repeated, unmoved,
    // beside the new one.
    Touch(window).move(0, first).press(1, second);
    const QPointF middle = (QPointF(first) + QPointF(second)) / 2;
    QPoint a = first, b = second;
    for (int step = 1; step <= steps; ++step) {
        // Goes evenly from 1 to scale. With scale 1.65, fingers pressed at x 900 and 1020 have
        // their middle at 960 and end at 861 and 1059, which is 198 apart instead of 120.
        const double s = 1.0 + (scale - 1.0) * step / steps;
        a = (middle + (QPointF(first) - middle) * s).toPoint();
        b = (middle + (QPointF(second) - middle) * s).toPoint();
        Touch(window).move(0, a).move(1, b);
    }
    // Both lift in one event where the last update left them, so lifting does not change the
    // distance again.
    Touch(window).release(0, a).release(1, b);
}

} // namespace

class TouchTest : public QObject
{
    Q_OBJECT

private slots:
    void oneFingerDragsTheLens()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        Touch(lens.window()).press(0, QPoint(960, 540));
        Touch(lens.window()).move(0, QPoint(910, 500));
        Touch(lens.window()).move(0, QPoint(860, 440));
        Touch(lens.window()).release(0, QPoint(860, 440));
        // The finger went 100 left and 100 up over two updates, so the lens goes from 720, 405 to
        // 620, 305 and keeps its size.
        QCOMPARE(lens.lens(), QRect(620, 305, 480, 270));
        QCOMPARE(lens.panel()->pos(), QPoint(721, 589));

        // The mouse still works after the touch ended.
        lens.drag(QPoint(860, 440), QPoint(960, 540));
        QCOMPARE(lens.lens(), QRect(720, 405, 480, 270));
    }

    void oneFingerOnACornerResizes()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        // The bottom right corner of the lens, one past its last pixel: 720 + 480 and 405 + 270.
        // Pulling it by 50, 30 turns 480 x 270 into 530 x 300 while the top left stays.
        Touch(lens.window()).press(0, QPoint(1200, 675));
        Touch(lens.window()).move(0, QPoint(1250, 705));
        Touch(lens.window()).release(0, QPoint(1250, 705));
        QCOMPARE(lens.lens(), QRect(720, 405, 530, 300));
    }

    void twoFingersDownTheLensFollowsNeither()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QWidget *window = lens.window();
        Touch(window).press(0, QPoint(900, 500));
        Touch(window).move(0, QPoint(900, 500)).press(1, QPoint(1000, 560));
        Touch(window).move(0, QPoint(800, 500)).move(1, QPoint(1100, 560));
        // The midpoint moves here too, from 950, 530 to 925, 500, so a lens that followed either
        // finger or their middle would fail the comparison below.
        Touch(window).move(0, QPoint(700, 400)).move(1, QPoint(1150, 600));
        // The second finger lifted first: the first one still does not drag.
        Touch(window).move(0, QPoint(650, 350)).release(1, QPoint(1150, 600));
        Touch(window).move(0, QPoint(600, 300));
        Touch(window).release(0, QPoint(600, 300));
        QCOMPARE(lens.lens(), QRect(720, 405, 480, 270));

        // The next single finger drags again.
        Touch(window).press(0, QPoint(960, 540));
        Touch(window).move(0, QPoint(1010, 540));
        Touch(window).release(0, QPoint(1010, 540));
        QCOMPARE(lens.lens(), QRect(770, 405, 480, 270));
    }

    void pinchZooms_data()
    {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("zoom");
        // The lens starts at 1.2 and a step is 0.2. The rows bracket the change that makes a step:
        // spreading by 0.5 gives none, 0.65 one and 1.3 two; pinching in by 0.15 gives none and
        // 0.25 one.
        QTest::newRow("spread by 0.65: one step in") << QPoint(900, 540) << QPoint(1020, 540) << 1.65 << 1.4;
        QTest::newRow("spread by 0.5: nothing") << QPoint(900, 540) << QPoint(1020, 540) << 1.5 << 1.2;
        QTest::newRow("spread by 1.3: two steps in") << QPoint(900, 540) << QPoint(1020, 540) << 2.3 << 1.6;
        QTest::newRow("pinched to 0.75: one step out") << QPoint(860, 540) << QPoint(1060, 540) << 0.75 << 1.0;
        QTest::newRow("pinched to 0.85: nothing") << QPoint(860, 540) << QPoint(1060, 540) << 0.85 << 1.2;
        // The lens spans x 720 to 1199, so 600 here and 1300 in the next row lie outside, while
        // the last row presses on its first and last columns, which count as inside.
        QTest::newRow("first finger outside the lens") << QPoint(600, 540) << QPoint(1000, 540) << 1.8 << 1.2;
        QTest::newRow("second finger outside the lens") << QPoint(1000, 540) << QPoint(1300, 540) << 1.8 << 1.2;
        QTest::newRow("fingers on the lens edges") << QPoint(720, 540) << QPoint(1199, 540) << 1.8 << 1.4;
    }

    void pinchZooms()
    {
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(double, scale);
        QFETCH(double, zoom);
        LensFixture lens;
        QVERIFY(lens.open());
        pinch(lens.window(), first, second, scale);
        QVERIFY2(qAbs(lens.zoom() - zoom) < 0.03, qPrintable(QString::number(lens.zoom())));
        QCOMPARE(lens.lens(), QRect(720, 405, 480, 270));
    }

    void pinchAtTheMaximumChangesNothing()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *zoomIn = lens.button(QStringLiteral("放大"));
        // Six steps of 0.2 take 1.2 to 2.4, the maximum, where the button is switched off.
        for (int step = 0; step < 6; ++step)
            QTest::mouseClick(zoomIn, Qt::LeftButton);
        QVERIFY(!zoomIn->isEnabled());
        // A spread by 0.8 would be enough for one step in below the maximum, as the last row of
        // the pinch data shows.
        pinch(lens.window(), QPoint(900, 540), QPoint(1020, 540), 1.8);
        QVERIFY(qAbs(lens.zoom() - 2.4) < 0.03);
        QVERIFY(!zoomIn->isEnabled());
    }

    void fingerOnAButtonClicksIt()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        QPushButton *zoomIn = lens.button(QStringLiteral("放大"));
        // Mapped from 30, 30 inside the button to window coordinates, since the touch is sent to
        // the window and not to the button.
        const QPoint centre = zoomIn->mapTo(lens.window(), QPoint(30, 30));
        Touch(lens.window()).press(0, centre);
        Touch(lens.window()).release(0, centre);
        QVERIFY2(qAbs(lens.zoom() - 1.4) < 0.03, qPrintable(QString::number(lens.zoom())));
        QCOMPARE(lens.lens(), QRect(720, 405, 480, 270));
    }
};

TAVLO_TEST_CLASS(TouchTest);

#include "tst_touch.moc"
