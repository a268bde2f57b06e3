/*
 * Checks how SizeControl turns a screen width into a ratio, a size class and a standard font, and
 * how CommonUITool scales lengths and fonts by that ratio. The size control is a single shared
 * instance, so each InitSize call changes what the helpers return until the next call, and cleanup
 * puts back 1920 by 1080. The path and number helpers are checked with fixed inputs.
 */
#include "CommonUITool.h"
#include "SizeControl.h"

#include "TestRegistry.h"

#include <QtTest>

class SizesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SizeControl::getInstance()->InitSize(QSize(1920, 1080)); }

    void followTheScreenWidth_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<int>("s7");
        QTest::addColumn<int>("s1");
        QTest::newRow("design width") << QSize(1920, 1080) << 1.0 << 1 << 14 << 7 << 1;
        // The ratio is about 0.711, so 7 becomes 4.98 and is cut to 4, and 1 becomes 0.
        QTest::newRow("1366 truncates") << QSize(1366, 768) << 1366 / 1920.0 << 1 << 14 << 4 << 0;
        // An invalid size gives the same results as the design width, not a negative ratio.
        QTest::newRow("invalid size") << QSize(-1, -1) << 1.0 << 1 << 14 << 7 << 1;
        // The two widths that no rule names: 2000 stays with the smaller
        // screens, 4000 with the middle class.
        QTest::newRow("2000 is class 1") << QSize(2000, 1125) << 2000 / 1920.0 << 1 << 14 << 7 << 1;
        // Class 2 changes the font to 22 pixels, while lengths follow the ratio: 7 * 1.333 = 9.33,
        // cut to 9.
        QTest::newRow("2560") << QSize(2560, 1440) << 2560 / 1920.0 << 2 << 22 << 9 << 1;
        QTest::newRow("3000") << QSize(3000, 1688) << 3000 / 1920.0 << 2 << 22 << 10 << 1;
        QTest::newRow("3001") << QSize(3001, 1688) << 3001 / 1920.0 << 2 << 22 << 10 << 1;
        QTest::newRow("4000 is class 2") << QSize(4000, 2250) << 4000 / 1920.0 << 2 << 22 << 14 << 2;
        // Only the class and the font differ from the row for 4000: 7 * 2.133 = 14.93 is still cut
        // to 14.
        QTest::newRow("4096") << QSize(4096, 2160) << 4096 / 1920.0 << 3 << 26 << 14 << 2;
    }

    void followTheScreenWidth()
    {
        QFETCH(QSize, screen);
        QFETCH(double, ratio);
        QFETCH(int, sizeClass);
        QFETCH(int, fontPixels);
        QFETCH(int, s7);
        QFETCH(int, s1);
        SizeControl *sizes = SizeControl::getInstance();
        sizes->InitSize(screen);
        QCOMPARE(sizes->ratio(), ratio);
        QCOMPARE(sizes->sizeClass(), sizeClass);
        QCOMPARE(sizes->standardFont().pixelSize(), fontPixels);
        QCOMPARE(sizes->standardFont().family(), QString("Microsoft YaHei"));
        QCOMPARE(CommonUITool::GetNewSize(7), s7);
        QCOMPARE(CommonUITool::GetNewSize(1), s1);
        QCOMPARE(CommonUITool::GetNewSize(7, 1), QSize(s7, s1));
    }

    void fontsScaleTheirPixelSize()
    {
        SizeControl::getInstance()->InitSize(QSize(1366, 768));
        QFont const font = CommonUITool::getFont(20);
        // 20 * 1366 / 1920 = 14.23, cut to 14.
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(font.family(), QString("Microsoft YaHei"));
        QVERIFY(!font.italic());
        QCOMPARE(font.weight(), QFont().weight());
    }

    void pathAndNumberHelpers()
    {
        QPainterPath square;
        // After the radius come the left, top, right and bottom edges, not a width and height: 110
        // - 10 = 100 and 60 - 20 = 40.
        CommonUITool::GetRadiusRectPath(square, 0, 10, 20, 110, 60);
        QCOMPARE(square.elementCount(), 5);
        QCOMPARE(square.boundingRect(), QRectF(10, 20, 100, 40));
        QPainterPath card;
        CommonUITool::GetRadiusRectPath(card, 8, 0, -3, 0, 0, 0, 100, 40);
        // The first radius belongs to the top left corner, so the path starts 8 to the right of
        // it. The next check shows that the top right corner stays square.
        QCOMPARE(QPointF(card.elementAt(0)), QPointF(8, 0));
        QVERIFY(card.contains(QPointF(99.5, 0.5)));

        QRectF const rect(0, 0, 100, 40);
        // The path starts on the left edge, pulled in by the inset.
        QCOMPARE(QPointF(CommonUITool::getRoundRectPath0(rect, 10).elementAt(0)), QPointF(1.25, 10));
        QCOMPARE(QPointF(CommonUITool::getRoundRectPath(rect, 10, 10, 10, 4).elementAt(0)), QPointF(0, 10));
        // With radius 5 the same helper starts at x = 0, without the inset seen for radius 10.
        QCOMPARE(QPointF(CommonUITool::getRoundRectPath0(rect, 5).elementAt(0)), QPointF(0, 5));

        // An empty list gives 0 for both helpers.
        QCOMPARE(CommonUITool::getMin({}), 0.0);
        QCOMPARE(CommonUITool::getMax({}), 0.0);
        QCOMPARE(CommonUITool::getMin({3, -2, 7}), -2.0);
        QCOMPARE(CommonUITool::getMax({3, -2, 7}), 7.0);
        // Numbers that differ by 0.0000005 count as equal, those that differ by 0.00001 do not.
        QVERIFY(CommonUITool::IsEqual(1.0, 1.0000005));
        QVERIFY(!CommonUITool::IsEqual(1.0, 1.00001));
        // Points are compared more loosely than numbers: 0.009 off in both coordinates is still
        // equal, 0.01 in one is not.
        QVERIFY(CommonUITool::IsEqual(QPointF(1, 1), QPointF(1.009, 0.991)));
        QVERIFY(!CommonUITool::IsEqual(QPointF(1, 1), QPointF(1.01, 1)));
    }
};

TAVLO_TEST_CLASS(SizesTest);

#include "tst_sizes.moc"
