/*
 * Checks the item toolbar from outside: which buttons a flag mask shows and how wide that makes
 * it, how checking one panel button closes another, and what a tap does. Buttons are found by
 * object name, and centreOf() turns a button into a tap point in the tool's coordinates. The touch
 * tests wait until the window is exposed before they tap. The language flag is a static that
 * outlives a test, so cleanup() resets it.
 */
#include "CommonUITool.h"
#include "FFrame_1.h"
#include "ItemTool.h"
#include "PPushButton_2.h"
#include "WidgetPixels.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {
PPushButton_2 *button(ItemTool &tool, char const *name)
{
    // Null if no such child exists; callers use the result unchecked, so the name must be one the
    // tool sets.
    return tool.findChild<PPushButton_2 *>(QLatin1String(name));
}

// Texts of the shown buttons, in row order.
QStringList shownTexts(ItemTool &tool)
{
    QStringList texts;
    QLayout *row = tool.findChild<FFrame_1 *>(QStringLiteral("frame"))->layout();
    for (int i = 0; i < row->count(); ++i) {
        // widget() is null for spacers and nested layouts. isHidden() is asked rather than
        // isVisible(), which would be false for every button while the tool itself is not shown.
        QWidget *widget = row->itemAt(i)->widget();
        if (widget && !widget->isHidden())
            texts << WidgetPixels::textLabel(*widget)->text();
    }
    return texts;
}

QPoint centreOf(ItemTool &tool, char const *name)
{
    QWidget *widget = button(tool, name);
    return widget->mapTo(&tool, widget->rect().center());
}
} // namespace

class ItemToolTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, also after a failed one, so English does not leak into the next.
    void cleanup() { CommonUITool::IsChinese = true; }

    void flagsChooseButtonsAndWidth_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("width");
        // The widths fit 50 plus 60 for each button: 0xB1 has four bits set, 50 + 4 * 60 = 290,
        // and 0xFF has eight, 50 + 8 * 60 = 530. 0x100 lies outside the low eight bits and leaves
        // 50.
        QTest::newRow("pen pieces") << 0xB1 << QStringList{"边框", "克隆", "置顶", "删除"} << 290;
        QTest::newRow("no button") << 0x100 << QStringList{} << 50;
        QTest::newRow("all eight") << 0xFF
                                   << QStringList{"边框", "填充", "翻转", "镜像", "克隆", "置底", "置顶", "删除"}
                                   << 530;
    }
    void flagsChooseButtonsAndWidth()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, texts);
        QFETCH(int, width);
        ItemTool tool(ShapePropertyFlags(flags), false);
        QCOMPARE(shownTexts(tool), texts);
        QCOMPARE(tool.findChild<FFrame_1 *>(QStringLiteral("frame"))->size(), QSize(width, 82));
        QCOMPARE(tool.size(), QSize(width, 82));
    }

    void checkingOnePanelButtonClosesTheOther()
    {
        ItemTool tool(ShapePropertyFlags(0xFF), false);
        QStringList panels;
        // Both signals write into one list, so their order is tested too: border must report
        // closing before flip reports opening. arg() turns the bool into 1 or 0.
        connect(&tool, &ItemTool::showBorderPanel, this,
                [&](bool show, QPointF) { panels << QStringLiteral("border %1").arg(show); });
        connect(&tool, &ItemTool::showFlipPanel, this,
                [&](bool show, QPointF) { panels << QStringLiteral("flip %1").arg(show); });
        button(tool, "pBorder")->setChecked(true);
        button(tool, "pFlip")->setChecked(true);
        QCOMPARE(panels, (QStringList{"border 1", "border 0", "flip 1"}));
        QVERIFY(!button(tool, "pBorder")->isChecked());
    }

    void touchEndsActOnTheButtonUnderThem()
    {
        ItemTool tool(ShapePropertyFlags(0xFF), false);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        QSignalSpy top(&tool, &ItemTool::toTop);
        QSignalSpy bottom(&tool, &ItemTool::toBottom);

        WidgetPixels::tap(tool, centreOf(tool, "pBorder"));
        QVERIFY(button(tool, "pBorder")->isChecked());
        // A second tap keeps border checked, whereas the second tap on flip further down unchecks
        // it.
        WidgetPixels::tap(tool, centreOf(tool, "pBorder"));
        QVERIFY(button(tool, "pBorder")->isChecked());

        WidgetPixels::tap(tool, centreOf(tool, "pFlip"));
        QVERIFY(button(tool, "pFlip")->isChecked());
        QVERIFY(!button(tool, "pBorder")->isChecked());
        WidgetPixels::tap(tool, centreOf(tool, "pFlip"));
        QVERIFY(!button(tool, "pFlip")->isChecked());

        WidgetPixels::tap(tool, centreOf(tool, "pClone"));
        QVERIFY(tool.isClone());
        WidgetPixels::tap(tool, centreOf(tool, "pClone"));
        QVERIFY(!tool.isClone());

        WidgetPixels::tap(tool, centreOf(tool, "pTop"));
        WidgetPixels::tap(tool, centreOf(tool, "pBottom"));
        // One tap must give one signal; a touch handled again as a mouse click would count 2.
        QCOMPARE(top.count(), 1);
        QCOMPARE(bottom.count(), 1);
    }

    void touchOnAHiddenButtonsPlaceDoesNothing()
    {
        // Everything but flip: the hidden flip button keeps the place a new
        // child widget has, over the frame's top edge above the shown row.
        ItemTool tool(ShapePropertyFlags(0xFB), false);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        PPushButton_2 *flip = button(tool, "pFlip");
        const QPoint place(40, 2);
        // Makes sure the point really lies in the hidden button's rectangle, or the test would
        // prove nothing. childAt() skips hidden widgets, but a search by geometry alone would hit
        // flip here.
        QVERIFY(QRect(flip->mapTo(&tool, QPoint(0, 0)), flip->size()).contains(place));
        QVERIFY(!tool.childAt(place) || tool.childAt(place)->objectName() == QLatin1String("frame"));
        QSignalSpy flipPanel(&tool, &ItemTool::showFlipPanel);
        WidgetPixels::tap(tool, place);
        QCOMPARE(flipPanel.count(), 0);
        QVERIFY(!flip->isChecked());
    }

    void clearCheckLeavesCloneAlone()
    {
        ItemTool tool(ShapePropertyFlags(0xFF), false);
        button(tool, "pClone")->setChecked(true);
        button(tool, "pMirror")->setChecked(true);
        // The spy starts after both buttons are checked, so it sees the closing signal and not the
        // opening one.
        QSignalSpy mirror(&tool, &ItemTool::showMirrorPanel);
        tool.clearCheck(nullptr);
        QCOMPARE(mirror.count(), 1);
        QCOMPARE(mirror.at(0).at(0).toBool(), false);
        QVERIFY(tool.isClone());
    }

    void englishTexts()
    {
        // The switch comes before the tool is built, and the texts are read without any later
        // refresh.
        CommonUITool::IsChinese = false;
        ItemTool tool(ShapePropertyFlags(0xFF), true);
        QCOMPARE(WidgetPixels::textLabel(*button(tool, "pDelete"))->text(), QStringLiteral("Delate"));
        QCOMPARE(WidgetPixels::textLabel(*button(tool, "pAdjust"))->text(), QStringLiteral("Resize"));
        QVERIFY(tool.isAdjust());
    }
};

TAVLO_TEST_CLASS(ItemToolTest);

#include "tst_itemtool.moc"
