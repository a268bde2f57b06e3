/*
 * Checks two painted buttons: PushButton_6, a page thumbnail with a number and a delete cross, and
 * PushButton_9, a sample of a line style. The page button ties clicks to painting: its last paint
 * decides whether and where the cross answers, so the tests render it before they click there. A
 * left release on the cross emits deleteItem in place of clicked. The line samples are judged by
 * their pixels, mostly along the middle row. SizeControl is a shared instance, so the test that
 * changes it sets 1920 x 1080 again.
 */
#include "WidgetTestKit.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/PushButton_9.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestKit;

namespace {
const QColor Blue(20, 134, 250);
const QColor HoverGrey(238, 238, 238);

// A page button of 200 x 120 at the design size: the cross lies at
// (200 - 2*3 - 20, 2), 20 x 20.
const QPoint OnCross(184, 12);
const QPoint OnThumbnail(100, 60);
} // namespace

class PageAndLineButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void uncheckedPageHasNoCross();
    void crossAppearsOnlyAfterACheckedRepaint();
    void crossReactsToLeftReleasesOnly();
    void touchOnTheCrossDeletesLikeTheMouse();
    void cursorFollowsTheCross();
    void pagePainting();
    void pageNumberCentredInItsColumn();
    void crossFollowsTheScreenSize_data();
    void crossFollowsTheScreenSize();
    void lineSampleLooks_data();
    void lineSampleLooks();
    void checkedAndHoveredSampleShowsCheckedLook();
};

void PageAndLineButtonsTest::uncheckedPageHasNoCross()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 1);
    page.setCheckable(true);
    page.resize(200, 120);
    render(page);
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);
    QSignalSpy clicks(&page, &QPushButton::clicked);

    sendMouseMove(&page, OnCross);
    QCOMPARE(page.cursor().shape(), Qt::ArrowCursor);
    // Without a cross this spot is part of the plain button, so the release counts as a click.
    QTest::mouseClick(&page, Qt::LeftButton, {}, OnCross);

    QCOMPARE(deletes.count(), 0);
    QCOMPARE(clicks.count(), 1);
}

void PageAndLineButtonsTest::crossAppearsOnlyAfterACheckedRepaint()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 1);
    page.setCheckable(true);
    page.resize(200, 120);
    // This first paint is made unchecked, so the button knows of no cross when it is checked next.
    render(page);
    page.setChecked(true);
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);
    QSignalSpy clicks(&page, &QPushButton::clicked);

    // Checked but not yet repainted: an ordinary click (which unchecks it).
    QTest::mouseClick(&page, Qt::LeftButton, {}, OnCross);
    QCOMPARE(deletes.count(), 0);
    QCOMPARE(clicks.count(), 1);

    page.setChecked(true);
    render(page);
    QTest::mouseClick(&page, Qt::LeftButton, {}, OnCross);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(clicks.count(), 1);
    // Still checked: the cross swallows the release, which would otherwise have toggled the
    // button.
    QVERIFY(page.isChecked());

    // An unchecked repaint takes the cross away again.
    page.setChecked(false);
    render(page);
    QTest::mouseClick(&page, Qt::LeftButton, {}, OnCross);
    QCOMPARE(deletes.count(), 1);
}

void PageAndLineButtonsTest::crossReactsToLeftReleasesOnly()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 3);
    page.setCheckable(true);
    page.setChecked(true);
    page.resize(200, 120);
    render(page);
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);
    QSignalSpy clicks(&page, &QPushButton::clicked);

    QTest::mouseClick(&page, Qt::RightButton, {}, OnCross);
    QCOMPARE(deletes.count(), 0);
    QCOMPARE(clicks.count(), 0);

    QTest::mouseClick(&page, Qt::LeftButton, {}, OnThumbnail);
    QCOMPARE(deletes.count(), 0);
    QCOMPARE(clicks.count(), 1);
}

void PageAndLineButtonsTest::touchOnTheCrossDeletesLikeTheMouse()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 1);
    page.setCheckable(true);
    page.setChecked(true);
    page.resize(200, 120);
    page.show();
    // The touch events below go to a native window, which exists once the page is shown. The page
    // is that window itself, so its own coordinates serve without mapping.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    render(page);
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);
    QSignalSpy clicks(&page, &QPushButton::clicked);
    QWindow *window = page.windowHandle();
    QTouchDevice *screen = QTest::createTouchDevice();

    QTest::touchEvent(window, screen).press(0, OnCross, window);
    QTest::touchEvent(window, screen).release(0, OnCross, window);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(clicks.count(), 0);

    QTest::touchEvent(window, screen).press(0, OnThumbnail, window);
    QTest::touchEvent(window, screen).release(0, OnThumbnail, window);
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(clicks.count(), 1);
}

void PageAndLineButtonsTest::cursorFollowsTheCross()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 1);
    page.setCheckable(true);
    page.setChecked(true);
    page.resize(200, 120);
    // Without mouse tracking, moves with no button pressed would not arrive and the cursor could
    // not follow.
    QVERIFY(page.hasMouseTracking());
    render(page);

    sendMouseMove(&page, OnCross);
    QCOMPARE(page.cursor().shape(), Qt::PointingHandCursor);
    sendMouseMove(&page, OnThumbnail);
    QCOMPARE(page.cursor().shape(), Qt::ArrowCursor);
}

void PageAndLineButtonsTest::pagePainting()
{
    PushButton_6 page(solidPixmap(Qt::darkCyan), 7);
    page.setCheckable(true);
    page.resize(200, 120);
    const QImage unchecked = render(page);
    QCOMPARE(unchecked.pixelColor(OnThumbnail), QColor(Qt::darkCyan));
    QCOMPARE(unchecked.pixelColor(OnCross), QColor(Qt::darkCyan));
    QVERIFY(areaHasColor(unchecked, QRect(31, 50, 3, 20), QColor(210, 210, 210), 2));
    QVERIFY(areaHasColor(unchecked, QRect(5, 0, 30, 25), QColor(Qt::black), 60));
    QVERIFY(isBlank(unchecked, QRect(0, 40, 28, 80)));

    page.setChecked(true);
    const QImage checked = render(page);
    QVERIFY(areaHasColor(checked, QRect(30, 50, 3, 20), Blue, 0));
    // (176, 4) is 2 pixels inside the cross's corner at (174, 2), on its white ground; the grey
    // strokes are looked for 4 pixels in from its edges.
    QCOMPARE(checked.pixelColor(176, 4), QColor(Qt::white));
    QVERIFY(areaHasColor(checked, QRect(178, 6, 12, 12), QColor(102, 102, 102), 30));

    page.mSetPixmap(solidPixmap(Qt::darkMagenta));
    QCOMPARE(render(page).pixelColor(OnThumbnail), QColor(Qt::darkMagenta));

    // A larger button fills its larger frame: the picture reaches (220, 125).
    page.resize(240, 140);
    QCOMPARE(render(page).pixelColor(220, 125), QColor(Qt::darkMagenta));
}

void PageAndLineButtonsTest::pageNumberCentredInItsColumn()
{
    for (int number : {8, 128}) {
        PushButton_6 page(QPixmap(), 1);
        page.resize(200, 120);
        page.mSetIndex(number);
        QCOMPARE(page.pageNumber(), number);
        const QImage image = render(page);
        int left = -1;
        int right = -1;
        // x grows in the outer loop, so the first dark pixel gives the left edge and the last one
        // the right edge. With no dark pixel both stay -1 and the check on left fails.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 30; ++y)
                if (image.pixelColor(x, y).alpha() > 128 && image.pixelColor(x, y).red() < 100) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
        // The digits must stay inside columns 5 to 34, whose middle is 19.5. Digits from 16 to 23,
        // for example, give (16 + 23) / 2 = 19.5.
        QVERIFY2(left >= 5 && right < 35, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        // Centre of the column (5 + 30 / 2), give or take the glyphs' side bearings.
        QVERIFY2(qAbs((left + right) / 2.0 - 19.5) <= 2.0, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }
}

void PageAndLineButtonsTest::crossFollowsTheScreenSize_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QRect>("cross");
    QTest::newRow("1920") << 1920 << QRect(174, 2, 20, 20);
    // The design measures follow the screen width. At 3840 they double: the gap of 6 becomes 12
    // and the size of 20 becomes 40, so x = 400 - 12 - 40 = 348. At 1280 they shrink to 2/3: 6
    // becomes 4, 13.3 becomes 13 and 1.3 becomes 1, so x = 383.
    QTest::newRow("3840") << 3840 << QRect(400 - 12 - 40, 4, 40, 40);
    QTest::newRow("1280") << 1280 << QRect(400 - 4 - 13, 1, 13, 13);
}

void PageAndLineButtonsTest::crossFollowsTheScreenSize()
{
    QFETCH(int, screenWidth);
    QFETCH(QRect, cross);
    SizeControl::getInstance()->InitSize(QSize(screenWidth, screenWidth * 9 / 16));
    const int width = screenWidth == 1920 ? 200 : 400;
    PushButton_6 page(solidPixmap(Qt::darkCyan), 1);
    page.setCheckable(true);
    page.setChecked(true);
    page.resize(width, 240);
    render(page);
    // The design size comes back before the clicks and before a failed check could leave the
    // function. The clicks must therefore find the cross where it was painted, not where the
    // restored size would put it.
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);

    QTest::mouseClick(&page, Qt::LeftButton, {}, cross.topLeft());
    // QRect::bottomRight() is the last pixel inside, (193, 21) for the first row, so both corners
    // must delete. One pixel left of the one and one below the other, (173, 2) and (193, 22), must
    // not.
    QTest::mouseClick(&page, Qt::LeftButton, {}, cross.bottomRight());
    QCOMPARE(deletes.count(), 2);
    QTest::mouseClick(&page, Qt::LeftButton, {}, cross.topLeft() - QPoint(1, 0));
    QTest::mouseClick(&page, Qt::LeftButton, {}, cross.bottomRight() + QPoint(0, 1));
    QCOMPARE(deletes.count(), 2);
}

void PageAndLineButtonsTest::lineSampleLooks_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("line"); // invalid: no line
    QTest::addColumn<int>("gaps");    // background pixels along the line
    const QColor grey(136, 136, 136);
    const QColor foreground(Qt::darkGreen);
    QTest::newRow("solid") << 0 << false << false << grey << 0;
    // A gaps value above 0 is a lower bound, not an exact count.
    QTest::newRow("dotted") << 1 << false << false << grey << 4;
    QTest::newRow("dashed") << 2 << false << false << grey << 2;
    QTest::newRow("style 3 checked") << 3 << true << false << Blue << 0;
    QTest::newRow("style 3 hovered") << 3 << false << true << QColor() << 0;
    QTest::newRow("style 3 idle") << 3 << false << false << foreground << 0;
}

void PageAndLineButtonsTest::lineSampleLooks()
{
    QFETCH(int, shape);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(QColor, line);
    QFETCH(int, gaps);
    PushButton_9 sample;
    QPalette palette = sample.palette();
    // Both text roles get the colour, so the idle style 3 sample matches whichever of them its
    // painting uses.
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    palette.setColor(QPalette::ButtonText, Qt::darkGreen);
    sample.setPalette(palette);
    sample.mSetRoundSize(QSize(54, 36));
    sample.msetShape(shape);
    sample.setChecked(checked);
    if (hovered)
        sendEnter(&sample);
    const QImage image = render(sample);

    int linePixels = 0;
    int gapPixels = 0;
    for (int x = 12; x < 43; ++x) {
        QColor pixel = image.pixelColor(x, 18);
        // Taken before alpha is forced to 255, so a fully transparent pixel counts as a gap.
        // Partly transparent ones are compared by their colour alone.
        const bool covered = pixel.alpha() > 0;
        pixel.setAlpha(255);
        if (line.isValid() && covered && colorDistance(pixel, line) <= 40)
            ++linePixels;
        else
            ++gapPixels;
    }
    // Hovered style 3 has no line, so the centre pixel has to show the hover background.
    if (!line.isValid()) {
        QCOMPARE(image.pixelColor(27, 18), HoverGrey);
        return;
    }
    // An unbroken line may have no gap at all. For the others the bound applies to the line pixels
    // too, so a blank sample fails: dotted needs 4 or more of both.
    if (gaps == 0)
        QCOMPARE(gapPixels, 0);
    else
        QVERIFY2(gapPixels >= gaps && linePixels >= gaps, qPrintable(QString::number(gapPixels)));
}

void PageAndLineButtonsTest::checkedAndHoveredSampleShowsCheckedLook()
{
    PushButton_9 sample;
    sample.mSetRoundSize(QSize(54, 36));
    sample.setChecked(true);
    // Hover comes after checking and must not win: white inside and blue at the left edge show the
    // checked look.
    sendEnter(&sample);
    const QImage image = render(sample);
    QCOMPARE(image.pixelColor(27, 8), QColor(Qt::white));
    QVERIFY(areaHasColor(image, QRect(1, 12, 3, 12), Blue, 0));
}

TAVLO_TEST_CLASS(PageAndLineButtonsTest);
#include "tst_PageAndLineButtons.moc"
