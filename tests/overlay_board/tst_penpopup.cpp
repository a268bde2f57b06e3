// The pen settings pop-up: its colour cells and width circles set the
// overlay's pen, which starts as the pop-up shows it.
#include "LumboTool.h"
#include "MainWindow.h"
#include "OverlayFixture.h"
#include "PushButton_7.h"
#include "UIManager.h"

#include "TestRegistry.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

namespace {

// One click on the pen button of a fresh overlay is expected to open the pop-up. Returns null if
// it stays hidden or its window is not exposed in time, so callers verify the result before using
// it.
QQuickWidget *openPopup(OverlayFixture &overlay)
{
    OverlayFixture::click(overlay.tool()->penButton());
    QQuickWidget *popup = overlay.tool()->penPopup();
    if (popup->isVisible() && QTest::qWaitForWindowExposed(popup->window()))
        return popup;
    return nullptr;
}

} // namespace

// Clicks go to fixed pixel positions in the pop-up, and the outcome is read from the pen shared
// through UIManager. Each test makes its own fixture, which puts that pen back to its defaults
// first.
class PenPopupTest : public QObject
{
    Q_OBJECT

private slots:
    void showsThePensDefaults()
    {
        OverlayFixture overlay;
        QQuickWidget *popup = openPopup(overlay);
        QVERIFY(popup);
        QQuickItem *root = popup->rootObject();
        QVERIFY(root);
        const QStringList colours = root->property("corlors").toStringList();
        // value() yields an empty string for an index outside the list, so a wrong index fails the
        // comparison instead of stopping the run.
        QCOMPARE(colours.value(root->property("curColorIndex").toInt()), QStringLiteral("#F73859"));
        QCOMPARE(root->property("penSize").toList().value(root->property("curPenSize").toInt()).toInt(), 6);
        // The current cell has the blue frame.
        const QImage picture = popup->grabFramebuffer();
        // Cells repeat every 50 pixels from x 16, so this samples (117, 38), just inside the left
        // edge of cell 2 at half its height. The same spot in cell 1, (67, 38), must not be blue,
        // which shows that the frame marks the current cell alone.
        QVERIFY(near(picture.pixelColor(16 + 2 * 50 + 1, 14 + 24), QColor(0x14, 0x86, 0xFA), 30));
        QVERIFY(!near(picture.pixelColor(16 + 1 * 50 + 1, 14 + 24), QColor(0x14, 0x86, 0xFA), 30));
    }

    void aColourCellSetsThePenColour_data()
    {
        // Cell 2 has no row: it holds the starting colour, so the test would pass there even if
        // the click did nothing.
        QTest::addColumn<int>("cell");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("white") << 0 << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("black") << 1 << QColor(0, 0, 0);
        QTest::newRow("orange") << 3 << QColor(0xFF, 0xA8, 0x00);
        QTest::newRow("green") << 7 << QColor(0x44, 0xD5, 0x5C);
    }

    void aColourCellSetsThePenColour()
    {
        QFETCH(int, cell);
        QFETCH(QColor, colour);
        OverlayFixture overlay;
        QQuickWidget *popup = openPopup(overlay);
        QVERIFY(popup);
        // Four cells to a row: cell 7 is column 3 of row 1, so its centre is (16 + 150 + 24, 14 +
        // 50 + 24) = (190, 88).
        const QPoint centre(16 + (cell % 4) * 50 + 24, 14 + (cell / 4) * 50 + 24);
        QTest::mouseClick(popup, Qt::LeftButton, {}, centre);
        QTRY_COMPARE(UIManager::getInstance()->pen.color(), colour);
        QCOMPARE(UIManager::getInstance()->pen.width(), 6);
        QCOMPARE(popup->rootObject()->property("curColorIndex").toInt(), cell);
    }

    void aWidthCircleSetsThePenWidth_data()
    {
        // Each centre is the circle's left edge plus half its size: the second starts at 16 + 24 +
        // 16 = 56 and is 32 wide, giving 72; the third starts at 104, giving 124.
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("width");
        // Circles of 24, 32, 40 and 48 from x 16, 16 apart.
        QTest::newRow("first") << 28 << 3;
        QTest::newRow("second") << 72 << 6;
        QTest::newRow("third") << 124 << 8;
        QTest::newRow("fourth") << 184 << 12;
    }

    void aWidthCircleSetsThePenWidth()
    {
        QFETCH(int, centreX);
        QFETCH(int, width);
        OverlayFixture overlay;
        // None of the rows expects 1, so the row for 6 cannot pass on the default width alone. It
        // has to follow the fixture, whose constructor sets the width.
        UIManager::getInstance()->pen.setWidth(1);
        QQuickWidget *popup = openPopup(overlay);
        QVERIFY(popup);
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(centreX, 14 + 98 + 12 + 1 + 36));
        QTRY_COMPARE(UIManager::getInstance()->pen.width(), width);
        QCOMPARE(UIManager::getInstance()->pen.color(), QColor(0xF7, 0x38, 0x59));
    }

    void fractionalWidthsRound_data()
    {
        // These are the widths 3, 6, 8 and 12 scaled by 1366 / 1920. The last two tell rounding
        // from truncation, which would give 5 and 8.
        QTest::addColumn<double>("sent");
        QTest::addColumn<int>("width");
        // What the pop-up sends on a 1366-wide screen.
        QTest::newRow("2.13") << 2.13 << 2;
        QTest::newRow("4.27") << 4.27 << 4;
        QTest::newRow("5.69") << 5.69 << 6;
        QTest::newRow("8.54") << 8.54 << 9;
    }

    void fractionalWidthsRound()
    {
        QFETCH(double, sent);
        QFETCH(int, width);
        OverlayFixture overlay;
        // Calls the tool bar's slot directly with a double, so the result does not depend on the
        // pop-up's layout or the size of the test screen.
        overlay.tool()->onPenSize(QVariant(sent));
        QCOMPARE(UIManager::getInstance()->pen.width(), width);
    }
};

TAVLO_TEST_CLASS(PenPopupTest);

#include "tst_penpopup.moc"
