/*
 * Tests the custom buttons largely by what they draw: a widget is rendered into an image and
 * single pixels are compared, while text colours are read from the label's style sheet and clicks
 * from signal spies. The probe points follow from each widget's size, insets and line widths, so a
 * change to that geometry moves them. Tests that send mouse events first show the button and wait
 * until it is exposed.
 */
#include "DDB_CustomPushButton_13.h"
#include "MainSelectButton.h"
#include "NestedKit.h"
#include "PPushButton_1.h"
#include "PPushButton_2.h"
#include "PPushButton_3.h"
#include "PushButton_6.h"
#include "WidgetPixels.h"

#include "widgets/kit/KitStyle.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using WidgetPixels::near;
using WidgetPixels::render;

namespace {
QPixmap filled(QColor const &color)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(color);
    return pixmap;
}

QString textStyle(QWidget &button)
{
    QLabel *label = WidgetPixels::textLabel(button);
    // A button without a text label gives an empty string instead of a null dereference.
    return label ? label->styleSheet() : QString();
}

// White pixels in a rectangle: how much of a white number is drawn there.
int whiteInk(QImage const &image, QRect const &area)
{
    int ink = 0;
    // QRect's bottom and right are the last row and column inside it, so the loops include them:
    // 35 rows from 112 end at 146.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
    return ink;
}
} // namespace

class ButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void checkedTextColourAppliesOnlyWhenValid()
    {
        PPushButton_2 button;
        button.setCheckable(true);
        button.mSetText(QStringLiteral("边框"));
        button.mSetIcon(filled(Qt::gray));
        const QString normal = KitStyle::labelColorStyle(NestedLook::TextGrey);
        // An invalid colour means no special colour, so the checked button keeps its normal text
        // style.
        button.mSetCheckedTextColor(QColor());
        button.setChecked(true);
        QCOMPARE(textStyle(button), normal);

        // Unchecks first, because setChecked does nothing on a button that is already in that
        // state and the new colour would not be applied.
        button.setChecked(false);
        button.mSetCheckedTextColor(Qt::white);
        button.setChecked(true);
        QCOMPARE(textStyle(button), KitStyle::labelColorStyle(Qt::white));
        button.setChecked(false);
        QCOMPARE(textStyle(button), normal);
    }

    void buttonWithoutIconIgnoresUnchecking()
    {
        PPushButton_2 button;
        button.setCheckable(true);
        button.mSetText(QStringLiteral("克隆"));
        button.mSetCheckedTextColor(Qt::white);
        button.setChecked(true);
        // No icon was set, and then the text keeps its checked colour after unchecking, unlike in
        // the test above.
        button.setChecked(false);
        QCOMPARE(textStyle(button), KitStyle::labelColorStyle(Qt::white));
    }

    void mainSelectButtonShowsCheckedLookWithoutChecking()
    {
        MainSelectButton button;
        button.mSetText(QStringLiteral("笔"));
        button.mSetIcon(filled(Qt::gray));
        const QPixmap checkedIcon = filled(Qt::green);
        button.mSetCheckedIcon(checkedIcon);
        button.setCheckState(true);
        // setCheckState changes only the look: the text turns blue and the icon is swapped, while
        // Qt's own checked state stays false.
        QVERIFY(!button.isChecked());
        QCOMPARE(textStyle(button), KitStyle::labelColorStyle(NestedLook::AccentBlue));
        QLabel *icon = nullptr;
        for (QLabel *label : button.findChildren<QLabel *>())
            if (label->text().isEmpty())
                icon = label;
        QVERIFY(icon);
        // QPixmap has no comparison by content, so both are turned into images.
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), checkedIcon.toImage());
    }

    void secondClickOnCheckedButtonReportsIt()
    {
        PPushButton_2 button;
        button.setCheckable(true);
        button.resize(60, 70);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy again(&button, &IconTextToggleButton::checkedClicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.isChecked());
        // The click that checks the button is not reported as a click on a checked one.
        QCOMPARE(again.count(), 0);
        QTest::mouseClick(&button, Qt::RightButton);
        // The right button neither reports nor unchecks, so the next left click still finds the
        // button checked.
        QCOMPARE(again.count(), 0);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(again.count(), 1);
        // The reported click also unchecks the button as usual.
        QVERIFY(!button.isChecked());
    }

    void checkedBackgroundFillsTheButton()
    {
        PPushButton_2 button;
        button.setCheckable(true);
        button.resize(60, 70);
        button.mSetCheckedBGColor(NestedLook::AccentBlue);
        button.setChecked(true);
        QVERIFY(near(render(button).pixel(30, 10), NestedLook::AccentBlue));
    }

    // Swatch looks: the centre of the swatch, a point on its left edge and the
    // centre of the highlight's left edge. The transparent swatch keeps the
    // painter's pen: a thin black edge, half on white.
    void swatchLooks_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QColor>("center");
        QTest::addColumn<QColor>("swatchEdge");
        QTest::addColumn<QColor>("highlightEdge");
        // Fully transparent black is what render leaves where nothing was painted.
        const QColor none(0, 0, 0, 0);
        QTest::newRow("transparent: white with a red slash")
            << QColor(255, 255, 255, 0) << false << QColor(Qt::red) << QColor(128, 128, 128) << none;
        QTest::newRow("white: light border")
            << QColor(Qt::white) << false << QColor(Qt::white) << NestedLook::WhiteSwatchBorder << none;
        QTest::newRow("black") << QColor(Qt::black) << false << QColor(Qt::black) << QColor(Qt::black) << none;
        // Without a valid colour no swatch is painted, so its centre and edge stay transparent and
        // only the highlight of the checked state shows.
        QTest::newRow("invalid, checked: outline only") << QColor() << true << none << none << NestedLook::AccentBlue;
    }
    void swatchLooks()
    {
        QFETCH(QColor, color);
        QFETCH(bool, checked);
        QFETCH(QColor, center);
        QFETCH(QColor, swatchEdge);
        QFETCH(QColor, highlightEdge);
        DDB_CustomPushButton_13 swatch;
        swatch.setCheckable(true);
        swatch.setChecked(checked);
        swatch.resize(48, 48);
        swatch.m_color = color;
        // Centred in 48 pixels, a swatch of 36 leaves (48 - 36) / 2 = 6 on each side.
        swatch.m_colorSize = QSize(36, 36);
        const QImage image = render(swatch);
        const QRgb middle = image.pixel(24, 24);
        if (center == Qt::red) // the antialiased slash
            QVERIFY2(qRed(middle) > 200 && qGreen(middle) < 100 && qBlue(middle) < 100,
                     qPrintable(QColor(middle).name(QColor::HexArgb)));
        else
            QVERIFY2(near(middle, center), qPrintable(QColor(middle).name(QColor::HexArgb)));
        // The swatch spans 6..42; its edge line lies on x = 6, the slash runs
        // from the top right to the bottom left and misses (12, 18).
        QVERIFY2(near(image.pixel(6, 24), swatchEdge), qPrintable(QColor(image.pixel(6, 24)).name(QColor::HexArgb)));
        // An invalid colour paints nothing here, so it is left out. A transparent one must show
        // the white ground beside the slash.
        if (color.isValid())
            QVERIFY(near(image.pixel(12, 18), color.alpha() == 0 ? QColor(Qt::white) : color));
        // Column 1 lies outside the swatch, so it is painted only when the checked highlight is
        // drawn.
        QVERIFY(near(image.pixel(1, 24), highlightEdge));
    }

    void penSwatchDrawsItsPictureOverTheButton()
    {
        PPushButton_1 swatch;
        swatch.resize(40, 40);
        swatch.mSetIconColor(Qt::black);
        swatch.mSetIconSize(QSize(30, 30));
        QVERIFY(near(render(swatch).pixel(20, 20), Qt::black));
        swatch.setPixmap(filled(Qt::green));
        // The same pixel was black before, so the green shows that the picture covers the colour.
        QVERIFY(near(render(swatch).pixel(20, 20), Qt::green));
    }

    void dotButtonShowsDotOnlyWithASize()
    {
        PPushButton_3 dot;
        dot.resize(40, 40);
        QImage image = render(dot);
        // Checks the whole image, as a dot without a size must not leave a mark anywhere.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        dot.mSetRoundSize(QSize(10, 10));
        image = render(dot);
        QVERIFY(near(image.pixel(19, 19), NestedLook::DotGrey));
        dot.setCheckable(true);
        // Qt ignores setChecked on a button that is not checkable, so the order of these two calls
        // matters.
        dot.setChecked(true);
        image = render(dot);
        // Ring of k = 3 on a 40 pixel button: its left edge on x = 2.
        QVERIFY(near(image.pixel(2, 19), NestedLook::AccentBlue));
        // The ring starts inside the button, so the outermost column stays transparent.
        QCOMPARE(qAlpha(image.pixel(0, 19)), 0);
    }

    void thumbnailNumbersPagesFromOne()
    {
        Nestra::PushButton_6 first(filled(Qt::darkGreen), 0);
        Nestra::PushButton_6 second(filled(Qt::darkGreen), 1);
        first.resize(200, 150);
        second.resize(200, 150);
        // Unchecked: inset 3, band from 112 to 147, the number from x = 13.
        const QRect numberArea(13, 112, 50, 35);
        // Dark green has a grey value of 64, well below the limit of 160, so the picture itself
        // adds no ink.
        const int one = whiteInk(render(first), numberArea);
        const int two = whiteInk(render(second), numberArea);
        QVERIFY(one > 0);
        // A 2 has more ink than a 1. This shows that index 0 is drawn as 1 and index 1 as 2
        // without reading the text.
        QVERIFY2(one < two, qPrintable(QStringLiteral("ink of 1: %1, of 2: %2").arg(one).arg(two)));
        // The band darkens the picture's bottom.
        const QImage image = render(first);
        // Both points are at x = 150, right of the number area. The first lies inside the band,
        // the second on the plain picture above it.
        QVERIFY(qGreen(image.pixel(150, 140)) < qGreen(image.pixel(150, 60)));
    }

    void thumbnailCrossDeletesOnlyTheCheckedPage()
    {
        Nestra::PushButton_6 thumbnail(filled(Qt::darkGreen), 0);
        thumbnail.setCheckable(true);
        thumbnail.resize(200, 150);
        thumbnail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&thumbnail));
        QSignalSpy deleted(&thumbnail, &::PushButton_6::deleteItem);
        QSignalSpy clicked(&thumbnail, &QAbstractButton::clicked);
        thumbnail.setChecked(true);
        // Paints the checked state at once, so the cross has been drawn before the click arrives.
        thumbnail.grab();
        // Checked: inset 6, picture 185 wide, band top 109: the cross spans
        // 164..180 by 118..134.
        const QPoint cross(172, 126);
        QTest::mouseClick(&thumbnail, Qt::LeftButton, Qt::NoModifier, cross);
        QCOMPARE(deleted.count(), 1);
        // The cross takes the click for itself: no clicked signal is sent and the page stays
        // checked.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(thumbnail.isChecked());

        thumbnail.setChecked(false);
        thumbnail.grab();
        // A release alone at the same point must not delete an unchecked page, so the count stays
        // at 1.
        QTest::mouseRelease(&thumbnail, Qt::LeftButton, Qt::NoModifier, cross);
        QCOMPARE(deleted.count(), 1);
    }
};

TAVLO_TEST_CLASS(ButtonsTest);

#include "tst_buttons.moc"
