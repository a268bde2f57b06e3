/*
 * Checks how SizeControl scales lengths, margins and fonts by the ratio of the screen width to a
 * design width of 1920. SizeControl is a singleton, so each InitSize() call changes state that
 * later tests also see. The order of the slots therefore matters: the unscaled defaults are read
 * before the first InitSize(), and the last step puts the design width back.
 */
#include "canvas/SizeControl.h"

#include "TestRegistry.h"

#include <QtTest>

using IntList = QList<int>;

class SizeControlTest : public QObject
{
    Q_OBJECT

private:
    static SizeControl *sizes() { return SizeControl::getInstance(); }

    // Lists the pixel sizes in the same order as the "fonts" column, smallest font first.
    static IntList fontPixels()
    {
        const SizeControl *s = sizes();
        return {s->font10.pixelSize(), s->font12.pixelSize(), s->font14.pixelSize(),
                s->font16.pixelSize(), s->font18.pixelSize(), s->font20.pixelSize()};
    }

private slots:
    // Must stay the first slot, as Qt Test runs slots in the order of declaration and any earlier
    // InitSize() would replace the defaults checked here.
    void designSizesBeforeInit()
    {
        QCOMPARE(sizes()->getNewSize(37), 37);
        QCOMPARE(sizes()->Margin10(), 10);
        QCOMPARE(sizes()->Margin30(), 30);
    }

    // Lengths are rounded, while margins and fonts are cut off. At 1280 the ratio is 2/3: a length
    // of 100 gives 66.67 and becomes 67, but margin 10 and font 10 both give 6.67 and become 6.
    void scalesByScreenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<IntList>("lengths");
        QTest::addColumn<IntList>("scaled");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("scaledSize");
        QTest::addColumn<IntList>("margins");
        QTest::addColumn<IntList>("fonts"); // 10, 12, 14, 16, 18, 20

        QTest::newRow("1920") << 1920 << IntList{37, 100, -3} << IntList{37, 100, -3} << QSize(16, 9) << QSize(16, 9)
                              << IntList{10, 20, 30} << IntList{10, 12, 14, 16, 18, 20};
        QTest::newRow("1280") << 1280 << IntList{3, 45, 100, 15} << IntList{2, 30, 67, 10} << QSize(16, 9)
                              << QSize(11, 6) << IntList{6, 13, 20} << IntList{6, 8, 9, 10, 12, 13};
        QTest::newRow("1366") << 1366 << IntList{100, 15} << IntList{71, 11} << QSize(100, 100) << QSize(71, 71)
                              << IntList{7, 14, 21} << IntList{7, 8, 9, 11, 12, 14};
        QTest::newRow("3840, height follows the width ratio")
            << 3840 << IntList{100, -7} << IntList{200, -14} << QSize(200, 100) << QSize(400, 200)
            << IntList{20, 40, 60} << IntList{20, 24, 28, 32, 36, 40};
        // At half size -3 gives -1.5 and becomes -2, while 5 gives 2.5 and becomes 3.
        QTest::newRow("960, halves away from zero")
            << 960 << IntList{-3, 5, -5, 1} << IntList{-2, 3, -3, 1} << QSize(-3, 3) << QSize(-2, 2)
            << IntList{5, 10, 15} << IntList{5, 6, 7, 8, 9, 10};
        // A negative width gives the unscaled sizes. It follows the 960 row, so keeping the
        // previous ratio would fail.
        QTest::newRow("negative width") << -100 << IntList{37, -3} << IntList{37, -3} << QSize(16, 9) << QSize(16, 9)
                                        << IntList{10, 20, 30} << IntList{10, 12, 14, 16, 18, 20};
    }

    void scalesByScreenWidth()
    {
        QFETCH(int, width);
        QFETCH(IntList, lengths);
        QFETCH(IntList, scaled);
        QFETCH(QSize, size);
        QFETCH(QSize, scaledSize);
        QFETCH(IntList, margins);
        QFETCH(IntList, fonts);

        // Every row follows another screen: nothing may carry over.
        sizes()->InitSize(QSize(width, 1080));

        IntList actual;
        for (int length : lengths)
            actual << sizes()->getNewSize(length);
        QCOMPARE(actual, scaled);
        QCOMPARE(sizes()->getNewSize(size), scaledSize);
        QCOMPARE(sizes()->getNewSize(size.width(), size.height()), scaledSize);
        // The outer parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE((IntList{sizes()->Margin10(), sizes()->Margin20(), sizes()->Margin30()}), margins);
        QCOMPARE(fontPixels(), fonts);
        QCOMPARE(sizes()->font16.family(), QStringLiteral("Microsoft YaHei"));
    }

    // Unlike a negative width, zero is used as a ratio of 0, so every length checked here becomes
    // 0.
    void zeroWidthScalesToNothingAndKeepsDefaultFonts()
    {
        sizes()->InitSize(QSize(0, 1080));
        QCOMPARE(sizes()->getNewSize(100), 0);
        QCOMPARE(sizes()->Margin20(), 0);
        QCOMPARE(sizes()->font14.pixelSize(), -1); // rejected pixel size: the font keeps its point size
        QVERIFY(sizes()->font14.pointSizeF() > 0);
    }

    void keepsTheMediaFolder()
    {
        sizes()->setMediaFilePath(QStringLiteral("/tmp/work/resource"));
        QCOMPARE(sizes()->mediaFilePath, QStringLiteral("/tmp/work/resource"));
    }

    // Runs after all other slots and returns the shared instance to a ratio of 1 for whatever uses
    // it next in this process.
    void cleanupTestCase() { sizes()->InitSize(QSize(1920, 1080)); }
};

TAVLO_TEST_CLASS_FIRST(SizeControlTest);

#include "tst_sizecontrol.moc"
