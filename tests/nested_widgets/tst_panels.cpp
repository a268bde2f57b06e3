/*
 * Drives the border, fill, flip and mirror panels by mouse and by touch and checks what their
 * signals report. A panel is built, shown through showPanel() where input is needed, and watched
 * by a QSignalSpy; child() finds its buttons by name, while centreOf() and between() give tap
 * points on a button or in the gap beside it. The colour panels are also checked for which swatch
 * starts out selected. The language flag outlives a test, so cleanup() sets it back.
 */
#include "CommonUITool.h"
#include "DDB_CustomPushButton_10.h"
#include "DDB_CustomPushButton_13.h"
#include "FFrame_1.h"
#include "ItemTool_BorderPanel.h"
#include "ItemTool_FillColorPanel.h"
#include "ItemTool_FlipPanel.h"
#include "ItemTool_MirrorPanel.h"
#include "WidgetPixels.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {
template <typename Button> Button *child(QWidget &panel, QString const &name)
{
    // Null if the name or type does not match; callers use the result unchecked. Asking for
    // QWidget is enough where the checked state is not read.
    return panel.findChild<Button *>(name);
}

QPoint centreOf(QWidget &panel, QWidget *widget)
{
    return widget->mapTo(&panel, widget->rect().center());
}

// Between two neighbouring widgets of a row.
QPoint between(QWidget &panel, QWidget *left, QWidget *right)
{
    // Averages the middle of the left widget's right edge and the middle of the right widget's
    // left edge: edges at x 50 and 58 give 54. The widgets must be passed in row order and have a
    // gap.
    const QPoint a = left->mapTo(&panel, QPoint(left->width(), left->height() / 2));
    const QPoint b = right->mapTo(&panel, QPoint(0, right->height() / 2));
    return (a + b) / 2;
}

// Has to return void, because QVERIFY leaves the function with a plain return.
void showPanel(QWidget &panel)
{
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
}

QList<QColor> colorsOf(QSignalSpy const &spy)
{
    QList<QColor> colors;
    // The spy holds one argument list per emission, with the colour as its first entry.
    for (auto const &args : spy)
        colors << args.at(0).value<QColor>();
    return colors;
}

// Colour expected from the third swatch of both colour panels.
const QColor Red(0xF7, 0x38, 0x59);
} // namespace

class PanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CommonUITool::IsChinese = true; }

    void borderPanelPreselectsThePenColour_data()
    {
        QTest::addColumn<QColor>("pen");
        QTest::addColumn<QString>("checked");
        QTest::newRow("white pen") << QColor(Qt::white) << "pBorderColor1";
        QTest::newRow("teal pen") << QColor(0x00, 0xB8, 0xA9) << "pBorderColor5";
        // An empty name means that no swatch may be checked.
        QTest::newRow("colour of no swatch") << QColor(Qt::gray) << "";
        QTest::newRow("mixed selection") << QColor() << "";
    }
    void borderPanelPreselectsThePenColour()
    {
        QFETCH(QColor, pen);
        QFETCH(QString, checked);
        ItemTool_BorderPanel panel(4, pen, Qt::SolidLine);
        QCOMPARE(child<FFrame_1>(panel, "frame_border")->size(), QSize(226, 134));
        QCOMPARE(panel.size(), QSize(226, 134));
        // Collects every checked swatch, so a second one checked by mistake fails as well.
        QStringList checkedNames;
        for (auto *swatch : panel.findChildren<DDB_CustomPushButton_13 *>())
            if (swatch->isChecked())
                checkedNames << swatch->objectName();
        // An empty name has to become an empty list, since a list holding one empty string has
        // size 1 and would not match.
        QCOMPARE(checkedNames, checked.isEmpty() ? QStringList() : QStringList{checked});
    }

    void borderPanelClicksAndTouches()
    {
        ItemTool_BorderPanel panel(4, Qt::gray, Qt::SolidLine);
        showPanel(panel);
        QSignalSpy chosen(&panel, &ItemTool_BorderPanel::borderColorChanged);
        auto *third = child<DDB_CustomPushButton_13>(panel, "pBorderColor3");
        QTest::mouseClick(third, Qt::LeftButton);
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(colorsOf(chosen), (QList<QColor>{Red, Red}));
        // Unlike the second mouse click above, which reported red again, a tap on the swatch
        // already checked adds nothing.
        WidgetPixels::tap(panel, centreOf(panel, third));
        QCOMPARE(chosen.count(), 2);

        WidgetPixels::tap(
            panel, between(panel, child<QWidget>(panel, "pBorderColor1"), child<QWidget>(panel, "pBorderColor2")));
        WidgetPixels::tap(panel, QPoint(2, 2));
        QCOMPARE(chosen.count(), 2);

        WidgetPixels::tap(panel, centreOf(panel, child<QWidget>(panel, "pBorderColor8")));
        QCOMPARE(chosen.count(), 3);
        // The eighth swatch reports white with alpha 0. QColor compares alpha too, so this is not
        // equal to Qt::white.
        QCOMPARE(colorsOf(chosen).last(), QColor(255, 255, 255, 0));
        QVERIFY(child<DDB_CustomPushButton_13>(panel, "pBorderColor8")->isChecked());
        QVERIFY(!third->isChecked());
    }

    void fillPanelReportsEachChangeOnce()
    {
        ItemTool_FillColorPanel panel(Qt::gray);
        QCOMPARE(child<FFrame_1>(panel, "frame_fillcolor")->size(), QSize(226, 126));
        showPanel(panel);
        for (auto *swatch : panel.findChildren<DDB_CustomPushButton_13 *>())
            QVERIFY(!swatch->isChecked());
        QSignalSpy chosen(&panel, &ItemTool_FillColorPanel::fillColorChanged);
        auto *third = child<QWidget>(panel, "pFillColor3");
        WidgetPixels::tap(panel, centreOf(panel, third));
        QCOMPARE(colorsOf(chosen), QList<QColor>{Red});
        // Neither a second tap on the checked swatch nor a tap in the gap adds a report.
        WidgetPixels::tap(panel, centreOf(panel, third));
        WidgetPixels::tap(panel,
                          between(panel, child<QWidget>(panel, "pFillColor1"), child<QWidget>(panel, "pFillColor2")));
        QCOMPARE(chosen.count(), 1);
    }

    void fillPanelReportsThePreselectedColourFirst()
    {
        ItemTool_FillColorPanel panel(Qt::white);
        showPanel(panel);
        QVERIFY(child<DDB_CustomPushButton_13>(panel, "pFillColor1")->isChecked());
        QSignalSpy chosen(&panel, &ItemTool_FillColorPanel::fillColorChanged);
        QTest::mouseClick(child<QWidget>(panel, "pFillColor2"), Qt::LeftButton);
        // The first click after a preselection reports the preselected white and then the new
        // black; the clicks after it report one colour each.
        QCOMPARE(colorsOf(chosen), (QList<QColor>{Qt::white, Qt::black}));
        chosen.clear();
        QTest::mouseClick(child<QWidget>(panel, "pFillColor3"), Qt::LeftButton);
        QCOMPARE(colorsOf(chosen), QList<QColor>{Red});
        chosen.clear();
        QTest::mouseClick(child<QWidget>(panel, "pFillColor8"), Qt::LeftButton);
        QCOMPARE(colorsOf(chosen), QList<QColor>{QColor(255, 255, 255, 0)});
    }

    void flipPanelTouches()
    {
        ItemTool_FlipPanel panel;
        QCOMPARE(panel.size(), QSize(129, 72));
        showPanel(panel);
        QSignalSpy flips(&panel, &ItemTool_FlipPanel::flip);
        auto *hor = child<QWidget>(panel, "pFlipHor");
        auto *ver = child<QWidget>(panel, "pFlipVer");
        WidgetPixels::tap(panel, between(panel, hor, ver));
        QCOMPARE(flips.count(), 0);
        // With vertical tapped first the values must come as 1, 0, which tells the button's own
        // value apart from a running count.
        WidgetPixels::tap(panel, centreOf(panel, ver));
        WidgetPixels::tap(panel, centreOf(panel, hor));
        QCOMPARE(flips.count(), 2);
        QCOMPARE(flips.at(0).at(0).toInt(), 1);
        QCOMPARE(flips.at(1).at(0).toInt(), 0);
    }

    void mirrorPanelTouchesAndClicks()
    {
        ItemTool_MirrorPanel panel;
        QCOMPARE(child<FFrame_1>(panel, "frame_mirror")->size(), QSize(247, 72));
        showPanel(panel);
        QSignalSpy mirrors(&panel, &ItemTool_MirrorPanel::mirror);
        // One button by touch and one by mouse: both ways must emit once, with 2 for left and 3
        // for right.
        WidgetPixels::tap(panel, centreOf(panel, child<QWidget>(panel, "pMirrorLeft")));
        QTest::mouseClick(child<QWidget>(panel, "pMirrorRight"), Qt::LeftButton);
        QCOMPARE(mirrors.count(), 2);
        QCOMPARE(mirrors.at(0).at(0).toInt(), 2);
        QCOMPARE(mirrors.at(1).at(0).toInt(), 3);
    }

    void englishTexts()
    {
        CommonUITool::IsChinese = false;
        ItemTool_FlipPanel flip;
        ItemTool_MirrorPanel mirror;
        // The text sits in a label that belongs to the button, so the button is found first and
        // its label after.
        auto text = [](QWidget &panel, char const *name) {
            return WidgetPixels::textLabel(*child<QWidget>(panel, QLatin1String(name)))->text();
        };
        QCOMPARE(text(flip, "pFlipHor"), QStringLiteral("horizontal"));
        QCOMPARE(text(flip, "pFlipVer"), QStringLiteral("Vertical"));
        QCOMPARE(text(mirror, "pMirrorTop"), QStringLiteral("To Top"));
        QCOMPARE(text(mirror, "pMirrorBottom"), QStringLiteral("To Bottom"));
        QCOMPARE(text(mirror, "pMirrorLeft"), QStringLiteral("To Left"));
        QCOMPARE(text(mirror, "pMirrorRight"), QStringLiteral("To Right"));
    }
};

TAVLO_TEST_CLASS(PanelsTest);

#include "tst_panels.moc"
