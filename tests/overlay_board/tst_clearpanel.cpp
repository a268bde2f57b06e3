// Slide-to-clear: only a slide of the handle to the far end clears the
// overlay; the handle always springs back, and its trail covers the hint.
#include "EarsePanel.h"
#include "LumboTool.h"
#include "MainWindow.h"
#include "OverlayFixture.h"
#include "PushButton_7.h"

#include "widgets/kit/EraseSlider.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QtTest>

namespace {

// The overlay with two strokes and the slide-to-clear panel open.
struct ClearPanel
{
    ClearPanel()
    {
        overlay.drawStroke(QPoint(600, 300), QPoint(1000, 340));
        overlay.drawStroke(QPoint(600, 500), QPoint(900, 420));
        OverlayFixture::click(overlay.tool()->eraserButton());
        OverlayFixture::click(overlay.tool()->eraserButton());
        slider = overlay.tool()->clearPanel()->slider();
    }

    QLabel *handle() const { return slider->findChild<QLabel *>(); }
    // Positions in the slider's coordinates, sent through the overlay window.
    QPoint inWindow(QPoint const &p) const { return slider->mapTo(overlay.window(), p); }
    void press(QPoint const &p) const
    {
        QTest::mousePress(overlay.window()->windowHandle(), Qt::LeftButton, {}, inWindow(p));
    }
    void moveTo(QPoint const &p) const { QTest::mouseMove(overlay.window()->windowHandle(), inWindow(p)); }
    void release(QPoint const &p) const
    {
        QTest::mouseRelease(overlay.window()->windowHandle(), Qt::LeftButton, {}, inWindow(p));
    }
    // Counts pixels of the hint's grey in the slider's picture, left of x.
    int hintPixels(int right) const
    {
        const QImage picture = slider->grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = handle()->geometry().right() + 1; x < right; ++x)
                count += near(picture.pixelColor(x, y), QColor(0x88, 0x88, 0x88), 40);
        }
        return count;
    }

    OverlayFixture overlay;
    EraseSlider *slider = nullptr;
};

} // namespace

class ClearPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void aSlidePastTheEndClears()
    {
        ClearPanel panel;
        QVERIFY(panel.slider->isVisible());
        QCOMPARE(panel.slider->size(), QSize(226, 48));
        QCOMPARE(panel.handle()->geometry(), QRect(0, 5, 88, 38));
        QVERIFY(panel.overlay.pieces().size() > 0);

        panel.press(QPoint(40, 24));
        panel.moveTo(QPoint(120, 24));
        QCOMPARE(panel.handle()->x(), 80);
        panel.moveTo(QPoint(400, 24));
        QCOMPARE(panel.handle()->x(), 138);
        panel.release(QPoint(400, 24));
        QCOMPARE(panel.overlay.pieces().size(), 0);
        QCOMPARE(panel.handle()->x(), 0);
    }

    void onePixelShortDoesNotClear()
    {
        ClearPanel panel;
        const int pieces = panel.overlay.pieces().size();
        panel.press(QPoint(40, 24));
        panel.moveTo(QPoint(40 + 137, 24));
        QCOMPARE(panel.handle()->x(), 137);
        panel.release(QPoint(40 + 137, 24));
        QCOMPARE(panel.overlay.pieces().size(), pieces);
        QCOMPARE(panel.handle()->x(), 0);
        // Back at rest, a drag to the end still works.
        panel.press(QPoint(10, 24));
        panel.moveTo(QPoint(10 + 138, 24));
        panel.release(QPoint(10 + 138, 24));
        QCOMPARE(panel.overlay.pieces().size(), 0);
    }

    void aPressRightOfTheHandleDoesNothing()
    {
        ClearPanel panel;
        const int pieces = panel.overlay.pieces().size();
        panel.press(QPoint(150, 24));
        panel.moveTo(QPoint(225, 24));
        QCOMPARE(panel.handle()->x(), 0);
        panel.release(QPoint(225, 24));
        QCOMPARE(panel.overlay.pieces().size(), pieces);
    }

    void theTrailCoversTheHint()
    {
        ClearPanel panel;
        // The hint ends 16 before the track's right end.
        QVERIFY(panel.hintPixels(226) > 50);
        panel.press(QPoint(40, 24));
        panel.moveTo(QPoint(40 + 60, 24));
        // Under the trail (left of the handle) no hint shows, right of it the rest does.
        const QImage picture = panel.slider->grab().toImage();
        for (int x = 0; x < 60; x += 3)
            QCOMPARE(picture.pixelColor(x, 8), QColor(0xEE, 0xEE, 0xEE));
        panel.moveTo(QPoint(40 + 138, 24));
        QCOMPARE(panel.hintPixels(226), 0);
        OverlayFixture::save(panel.overlay.window()->grab().toImage(), QStringLiteral("overlay_clear_sliding"));
        panel.release(QPoint(40 + 100, 24));
        QVERIFY(panel.hintPixels(226) > 50);
    }
};

TAVLO_TEST_CLASS(ClearPanelTest);

#include "tst_clearpanel.moc"
