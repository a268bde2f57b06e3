// The lens window's zoom range: limits, starting factor and step given
// after construction bound every zoom that follows.
#include "LensFixture.h"
#include "MainWindow.h"

#include "TestRegistry.h"

#include <QPushButton>
#include <QtTest>

namespace {

QPushButton *buttonWithText(QWidget &window, QString const &text)
{
    // Searches the whole widget tree below the window; the first match wins, and the caller checks
    // for null.
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The factor the lens shows, read from its pixels.
double shownZoom(QWidget &window)
{
    return LensFixture::zoomIn(LensFixture::paint(window));
}

} // namespace

class ZoomRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void rangeBoundsTheZoom_data();
    void rangeBoundsTheZoom();
};

void ZoomRangeTest::rangeBoundsTheZoom_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("startsAt");
    QTest::addColumn<int>("stepsIn");  // zoom-in steps that reach the maximum
    QTest::addColumn<int>("stepsOut"); // zoom-out steps from there to the minimum
    // From 1.2 up to 3.0 is 1.8, nine steps of 0.2; from there down to 1.0 is 2.0, ten steps.
    QTest::newRow("the developer start") << 1.0 << 3.0 << 1.2 << 0.2 << 1.2 << 9 << 10;
    // The start is clamped to the range: 2.5 becomes 2.0, already the maximum, so no step in is
    // left.
    QTest::newRow("factor above the maximum") << 1.0 << 2.0 << 2.5 << 0.5 << 2.0 << 0 << 2;
    QTest::newRow("factor below the minimum") << 1.5 << 3.0 << 1.0 << 0.5 << 1.5 << 3 << 3;
    // Steps of 0.4 go 1.2, 1.6, 2.0 and then out over 1.6 and 1.2 to 1.0, the last one cut short
    // by the minimum.
    QTest::newRow("a negative step counts by its size") << 1.0 << 2.0 << 1.2 << -0.4 << 1.2 << 2 << 3;
}

void ZoomRangeTest::rangeBoundsTheZoom()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, factor);
    QFETCH(double, step);
    QFETCH(double, startsAt);
    QFETCH(int, stepsIn);
    QFETCH(int, stepsOut);
    LibMagnifier::MainWindow window;
    window.setPixmap(LensFixture::markedPicture());
    QPushButton *zoomIn = buttonWithText(window, QStringLiteral("放大"));
    QPushButton *zoomOut = buttonWithText(window, QStringLiteral("缩小"));
    QVERIFY(zoomIn && zoomOut);

    window.setZoomRange(min, max, factor, step);
    QVERIFY(qAbs(window.zoomFactor() - startsAt) < 1e-6);
    // The stored factor and the painted picture are checked separately; the reading from pixels
    // gets the wider tolerance.
    QVERIFY2(qAbs(shownZoom(window) - startsAt) < 0.03, qPrintable(QString::number(shownZoom(window))));
    // The unclamped factor serves here too: when it is at or beyond a limit, the start lies on
    // that limit and its button is off.
    QCOMPARE(zoomIn->isEnabled(), factor < max);
    QCOMPARE(zoomOut->isEnabled(), factor > min);

    int steps = 0;
    // The button's state ends the loop. The cap of 50 keeps a button that stays enabled from
    // hanging the test; the step count then fails instead.
    while (zoomIn->isEnabled() && steps < 50) {
        window.zoomInSlot();
        ++steps;
        QVERIFY(window.zoomFactor() <= max + 1e-6);
    }
    QCOMPARE(steps, stepsIn);
    QVERIFY(qAbs(window.zoomFactor() - max) < 1e-5);

    steps = 0;
    while (zoomOut->isEnabled() && steps < 50) {
        window.zoomOutSlot();
        ++steps;
        QVERIFY(window.zoomFactor() >= min - 1e-6);
    }
    QCOMPARE(steps, stepsOut);
    QVERIFY(qAbs(window.zoomFactor() - min) < 1e-5);
    QVERIFY2(qAbs(shownZoom(window) - min) < 0.03, qPrintable(QString::number(shownZoom(window))));
    QVERIFY(zoomIn->isEnabled());
}

TAVLO_TEST_CLASS(ZoomRangeTest);
#include "tst_zoomrange.moc"
