/*
 * Drives the eraser panel's clear slider with simulated mouse, touch and hover input and checks
 * the handle's position, the count of clearSignal and the painted pixels. init() builds a new
 * slider on a shown panel before a test or data row runs, and cleanup() deletes the panel with its
 * child, so no handle position carries over. Presses, moves and releases go to the panel's window,
 * so Qt has to route them to the widget under the point. The drag tests read the handle's place
 * before the release, which puts it back at (5, 5).
 */
#include "WidgetTestKit.h"

#include "widgets/kit/EraseSlider.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// The eraser panel's slider at the design size: track 240 x 48, handle 88 x 38,
// margins 5 and 5, so the handle rests at (5, 5) and travels to x = 147.
constexpr int TravelEnd = 240 - 88 - 5;
// The centre of the resting handle in slider coordinates: 5 + 88 / 2 = 49 and 5 + 38 / 2 = 24.
const QPoint HandleGrip(49, 24);
const QColor Trail(201, 201, 201);
const QColor Track(238, 238, 238);

} // namespace

class EraseSliderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void releaseAtTheEndClears_data();
    void releaseAtTheEndClears();
    void touchDragClearsLikeTheMouse_data();
    void touchDragClearsLikeTheMouse();
    void pressBesideTheHandleMovesNothing();
    void rightButtonDoesNothing();
    void handleShowsThePointingHand();
    void trailCoversTheHint();
    void emptyHintDrawsNoText();

private:
    QLabel *handle() const { return m_slider->findChild<QLabel *>(); }
    // Converts slider to window coordinates. With the slider at (20, 30) in the panel, HandleGrip
    // (49, 24) becomes (69, 54).
    QPoint inWindow(QPoint const &p) const { return m_slider->mapTo(m_slider->window(), p); }

    EraseSlider *m_slider = nullptr;
    QWidget *m_panel = nullptr;
};

void EraseSliderTest::init()
{
    m_panel = new QWidget;
    m_panel->resize(600, 100);
    m_slider = new EraseSlider(m_panel);
    m_slider->setGeometry(20, 30, 240, 48);
    m_slider->mSetHandleSize(QSize(88, 38));
    m_slider->mSetMargin(5, 5);
    m_slider->mSetRadius(8);
    m_slider->mSetFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
    m_slider->mSetHandleIcon(QPixmap(QStringLiteral(":/mainwindow/huakuai@2x.png")));
    m_panel->show();
    // The tests send events to the native window, so it has to be up; a failure here also keeps
    // the test function from running.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    QCOMPARE(handle()->pos(), QPoint(5, 5));
}

void EraseSliderTest::cleanup()
{
    delete m_panel;
}

void EraseSliderTest::releaseAtTheEndClears_data()
{
    QTest::addColumn<int>("dragBy");
    QTest::addColumn<int>("handleX");
    QTest::addColumn<int>("clears");
    // The handle starts at 5, so a drag of 147 - 5 = 142 lands it on 147. One pixel less leaves it
    // on 146, which must not clear; 400 and -60 are held at the two ends of the travel.
    QTest::newRow("exactly to the end") << TravelEnd - 5 << TravelEnd << 1;
    QTest::newRow("one pixel short") << TravelEnd - 6 << TravelEnd - 1 << 0;
    QTest::newRow("far past the end") << 400 << TravelEnd << 1;
    QTest::newRow("left of the start") << -60 << 5 << 0;
}

void EraseSliderTest::releaseAtTheEndClears()
{
    QFETCH(int, dragBy);
    QFETCH(int, handleX);
    QFETCH(int, clears);
    QSignalSpy spy(m_slider, &EraseSlider::clearSignal);
    QWindow *window = m_panel->windowHandle();

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(HandleGrip));
    QTest::mouseMove(window, inWindow(HandleGrip + QPoint(dragBy / 2, 0)));
    // The 3 pixels downwards must not show in the handle, whose y stays at 5.
    QTest::mouseMove(window, inWindow(HandleGrip + QPoint(dragBy, 3)));
    QCOMPARE(handle()->pos(), QPoint(handleX, 5));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(HandleGrip + QPoint(dragBy, 3)));

    QCOMPARE(spy.count(), clears);
    QCOMPARE(handle()->pos(), QPoint(5, 5));
}

void EraseSliderTest::touchDragClearsLikeTheMouse_data()
{
    QTest::addColumn<int>("dragBy");
    QTest::addColumn<int>("clears");
    QTest::newRow("to the end") << TravelEnd - 5 << 1;
    QTest::newRow("one pixel short") << TravelEnd - 6 << 0;
}

void EraseSliderTest::touchDragClearsLikeTheMouse()
{
    QFETCH(int, dragBy);
    QFETCH(int, clears);
    QSignalSpy spy(m_slider, &EraseSlider::clearSignal);
    QTouchDevice *screen = QTest::createTouchDevice();
    QWindow *window = m_panel->windowHandle();

    // A touch sequence is sent when its temporary object dies at the end of the statement, so
    // these are separate events of one finger, id 0.
    QTest::touchEvent(window, screen).press(0, inWindow(HandleGrip), window);
    QTest::touchEvent(window, screen).move(0, inWindow(HandleGrip + QPoint(dragBy / 2, 0)), window);
    QTest::touchEvent(window, screen).move(0, inWindow(HandleGrip + QPoint(dragBy, 0)), window);
    QCOMPARE(handle()->x(), 5 + dragBy);
    QTest::touchEvent(window, screen).release(0, inWindow(HandleGrip + QPoint(dragBy, 0)), window);

    QCOMPARE(spy.count(), clears);
    QCOMPARE(handle()->pos(), QPoint(5, 5));
}

void EraseSliderTest::pressBesideTheHandleMovesNothing()
{
    QSignalSpy spy(m_slider, &EraseSlider::clearSignal);
    QWindow *window = m_panel->windowHandle();
    const QPoint beside(120, 24);

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(beside));
    // The press at x = 120 hit the bare track, since the handle covers 5 to 92. The pointer now
    // runs past the end of the travel, where a handle that had jumped to it would clear on
    // release.
    QTest::mouseMove(window, inWindow(QPoint(230, 24)));
    QCOMPARE(handle()->pos(), QPoint(5, 5));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(QPoint(230, 24)));
    QCOMPARE(spy.count(), 0);
}

void EraseSliderTest::rightButtonDoesNothing()
{
    QSignalSpy spy(m_slider, &EraseSlider::clearSignal);
    QWindow *window = m_panel->windowHandle();

    QTest::mousePress(window, Qt::RightButton, {}, inWindow(HandleGrip));
    QTest::mouseMove(window, inWindow(HandleGrip + QPoint(300, 0)));
    QCOMPARE(handle()->pos(), QPoint(5, 5));
    QTest::mouseRelease(window, Qt::RightButton, {}, inWindow(HandleGrip + QPoint(300, 0)));
    QCOMPARE(spy.count(), 0);
}

void EraseSliderTest::handleShowsThePointingHand()
{
    sendEnter(handle());
    QCOMPARE(m_slider->cursor().shape(), Qt::PointingHandCursor);
    sendLeave(handle());
    QCOMPARE(m_slider->cursor().shape(), Qt::ArrowCursor);
}

void EraseSliderTest::trailCoversTheHint()
{
    // Without icon and label content the handle leaves the trail beneath it visible, so (30, 24)
    // can be sampled inside the handle's area.
    m_slider->mSetHandleIcon(QPixmap());
    handle()->clear();
    m_slider->mSetText(QStringLiteral(">>> 右滑清屏"));
    const QRect hint(100, 10, 115, 28); // right-aligned hint, left of the 16-pixel gap
    const QColor HintGrey(136, 136, 136);

    QImage atRest = render(*m_slider);
    QVERIFY(areaHasColor(atRest, hint, HintGrey, 40));
    QCOMPARE(atRest.pixelColor(30, 24), Trail);
    QCOMPARE(atRest.pixelColor(150, 3), Track);

    QWindow *window = m_panel->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(HandleGrip));
    // Held at the end of its travel, the handle starts at x = 147; the sample at 120 lies left of
    // it, where the trail now replaces the hint.
    QTest::mouseMove(window, inWindow(HandleGrip + QPoint(300, 0)));
    QImage atEnd = render(*m_slider);
    QVERIFY(!areaHasColor(atEnd, hint, HintGrey, 40));
    QCOMPARE(atEnd.pixelColor(120, 24), Trail);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(HandleGrip + QPoint(300, 0)));

    QVERIFY(areaHasColor(render(*m_slider), hint, HintGrey, 40));
}

void EraseSliderTest::emptyHintDrawsNoText()
{
    m_slider->mSetHandleIcon(QPixmap());
    handle()->clear();
    const QImage image = render(*m_slider);
    // No mSetText() has been called. The samples run along the middle row from x = 100, right of
    // the handle's edge at 93, to 229.
    for (int x = 100; x < 230; x += 3)
        QCOMPARE(image.pixelColor(x, 24), Track);
}

TAVLO_TEST_CLASS(EraseSliderTest);
#include "tst_EraseSlider.moc"
