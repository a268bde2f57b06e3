/*
 * Checks how sizes and fonts scale with the screen width, and the font and pen the program starts
 * with. The scale belongs to a single shared Common object, so each test sets the screen it needs
 * and cleanup puts 1920 x 1080 back. The start values are checked last, at that restored scale.
 */
#include "Common.h"
#include "UIManager.h"

#include "TestRegistry.h"

#include <QtTest>

class CommonTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row too, so a row that fails cannot leave its scale behind.
    void cleanup() { Common::getInstance()->InitSize(QSize(1920, 1080)); }

    void scalesFromTheScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<int>("font12");
        QTest::newRow("1366 keeps the design size") << 1366 << 1.0 << QSize(68, 68) << 12;
        QTest::newRow("1919 keeps the design size") << 1919 << 1.0 << QSize(68, 68) << 12;
        QTest::newRow("1920") << 1920 << 1.0 << QSize(68, 68) << 12;
        QTest::newRow("3840 doubles") << 3840 << 2.0 << QSize(136, 136) << 24;
        QTest::newRow("2400 font truncates 15") << 2400 << 1.25 << QSize(85, 85) << 15;
        // The ratio is 1.0417, so 68 becomes 70.83 and is rounded to 71, while the font's 12.5 is
        // cut to 12: sizes round, fonts truncate.
        QTest::newRow("2000 font truncates 12.5") << 2000 << 2000 / 1920.0 << QSize(71, 71) << 12;
    }
    void scalesFromTheScreenWidth()
    {
        QFETCH(int, screenWidth);
        QFETCH(double, ratio);
        QFETCH(QSize, logo);
        QFETCH(int, font12);
        Common *common = Common::getInstance();
        common->InitSize(QSize(screenWidth, 1080));
        QCOMPARE(common->ratio(), ratio);
        QCOMPARE(common->getDeskSize(), QSize(screenWidth, 1080));
        QCOMPARE(common->getNewSize(68, 68), logo);
        QCOMPARE(common->getNewSize(QSize(68, 68)), logo);
        QCOMPARE(common->getFont(12).pixelSize(), font12);
    }

    void getNewSizeRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("scaled");
        QTest::newRow("1.5 x 3 = 4.5 up") << 2880 << 3 << 5;
        QTest::newRow("1.5 x 1 = 1.5 up") << 2880 << 1 << 2;
        // Rounding by adding 0.5 and truncating would give -4 here; the expected -5 mirrors the
        // positive case.
        QTest::newRow("1.5 x -3 = -4.5 away from zero") << 2880 << -3 << -5;
        QTest::newRow("1.25 x 2 = 2.5 up") << 2400 << 2 << 3;
        QTest::newRow("1.25 x 5 = 6.25 down") << 2400 << 5 << 6;
        QTest::newRow("1366: 100 stays") << 1366 << 100 << 100;
    }
    void getNewSizeRoundsHalfAwayFromZero()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, n);
        QFETCH(int, scaled);
        // The height differs from the other test's 1080, yet the expected ratios still follow from
        // the width alone, 2880 / 1920 = 1.5.
        Common::getInstance()->InitSize(QSize(screenWidth, 1200));
        QCOMPARE(Common::getInstance()->getNewSize(n), scaled);
    }

    void startsWithTheDesignFontAndPen()
    {
        // The 14 pixels hold at ratio 1, which cleanup has restored after the scaling tests.
        QFont const font = Common::getInstance()->getFont();
        QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(font.pixelSize(), 14);
        // These tests run first: no fixture has touched the pen yet.
        QPen const pen = UIManager::getInstance()->pen;
        QCOMPARE(pen.width(), 6);
        QCOMPARE(pen.color(), QColor(QStringLiteral("#F73859")));
    }
};

TAVLO_TEST_CLASS(CommonTest);

#include "tst_common.moc"
