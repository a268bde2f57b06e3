/*
 * Checks what the push buttons share and where they differ: the hover cursor, the swap of icon and
 * text colour when checked, hover painting and colour swatches. Hover is driven by enter and leave
 * events sent straight to a button, and painting is judged by rendering the widget to an image and
 * sampling its pixels. Icon and text are found through the order in which a button makes its label
 * children, so that order is part of what these tests rely on.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/DB_CustomPushButton_12.h"
#include "widgets/kit/DB_CustomPushButton_13.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/kit/PushButton_CheckImgBtn.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_Color.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace WidgetTestKit;

using ButtonFactory = std::function<QPushButton *()>;
// Lets a test table carry the factories as a column type.
Q_DECLARE_METATYPE(ButtonFactory)

namespace {

const QColor Blue(20, 134, 250);
const QColor HoverGrey(238, 238, 238);

QLabel *iconLabel(QWidget &button)
{
    // The icon label is the first label child the button makes.
    return button.findChildren<QLabel *>().value(0);
}

// Relies on the text label being made second, right after the icon label; value() gives null when
// there is no second one.
QLabel *textLabel(QWidget &button)
{
    return button.findChildren<QLabel *>().value(1);
}

// Compares identity, not pixels: copies of a QPixmap share their cache key, while a scaled or
// repainted one gets its own. The label must hold the very pixmap it was given.
bool showsPixmap(QLabel *label, QPixmap const &pixmap)
{
    return label->pixmap(Qt::ReturnByValue).cacheKey() == pixmap.cacheKey();
}

} // namespace

class PushButtonFamilyTest : public QObject
{
    Q_OBJECT

private slots:
    void leavingRestoresTheCursor_data();
    void leavingRestoresTheCursor();
    void checkImgBtnReportsClicksOnTheCurrentChoice();
    void checkImgBtnIgnoresOtherReleases_data();
    void checkImgBtnIgnoresOtherReleases();
    void toggleSwapKeepsCheckedLookWithoutNormalIcon();
    void menuItemKeepsTextColourWhenCheckedColourIsInvalid();
    void checkImgBtnPaintsHoverOnlyWhileUnchecked();
    void disabledMenuItemShowsNoHover();
    void disabledToolItemTracksNoHover();
    void colourSwatches_data();
    void colourSwatches();
    void colourButtonWithPictureOnly();
    void circleWithoutDotSizePaintsNoDot();
};

void PushButtonFamilyTest::leavingRestoresTheCursor_data()
{
    // The rows hold factories instead of buttons, so each row builds a fresh widget when it runs.
    QTest::addColumn<ButtonFactory>("make");
    QTest::newRow("basic") << ButtonFactory([] { return new PushButton_Basic; });
    QTest::newRow("menu item") << ButtonFactory([] { return new PushButton_MenuItem; });
    QTest::newRow("check-image") << ButtonFactory([] { return new PushButton_CheckImgBtn; });
    QTest::newRow("tool item") << ButtonFactory([] { return new PushButton_ToolItem; });
    QTest::newRow("circle") << ButtonFactory([] { return new PushButton_Circle; });
    QTest::newRow("colour") << ButtonFactory([] { return new PushButton_Color; });
    QTest::newRow("border width") << ButtonFactory([] { return new DB_CustomPushButton_12; });
    QTest::newRow("swatch") << ButtonFactory([] { return new DB_CustomPushButton_13; });
}

void PushButtonFamilyTest::leavingRestoresTheCursor()
{
    QFETCH(ButtonFactory, make);
    QScopedPointer<QPushButton> button(make());
    // The cross differs from both the default arrow and the hand, so getting it back shows that
    // the earlier cursor was remembered and not just reset.
    button->setCursor(Qt::CrossCursor);

    sendEnter(button.data());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    sendLeave(button.data());
    QCOMPARE(button->cursor().shape(), Qt::CrossCursor);
}

void PushButtonFamilyTest::checkImgBtnReportsClicksOnTheCurrentChoice()
{
    PushButton_CheckImgBtn button;
    button.setCheckable(true);
    button.resize(80, 80);
    QSignalSpy spy(&button, &PushButton_CheckImgBtn::checkedClicked);

    // This click is the one that checks the button, so it is not yet a click on the current
    // choice; the next one is.
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    QCOMPARE(spy.count(), 0);

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void PushButtonFamilyTest::checkImgBtnIgnoresOtherReleases_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::newRow("right button inside") << int(Qt::RightButton) << QPoint(40, 40);
    QTest::newRow("left button outside") << int(Qt::LeftButton) << QPoint(120, 40);
    // A tile 80 pixels wide covers x from 0 to 79, so 80 is the first position outside.
    QTest::newRow("left button on the far edge") << int(Qt::LeftButton) << QPoint(80, 40);
}

void PushButtonFamilyTest::checkImgBtnIgnoresOtherReleases()
{
    QFETCH(int, buttonValue);
    const auto button = static_cast<Qt::MouseButton>(buttonValue);
    QFETCH(QPoint, releaseAt);
    PushButton_CheckImgBtn tile;
    tile.setCheckable(true);
    // Checked from the start, since a click on an unchecked tile reports nothing anyway and the
    // test would pass for the wrong reason.
    tile.setChecked(true);
    tile.resize(80, 80);
    QSignalSpy spy(&tile, &PushButton_CheckImgBtn::checkedClicked);

    QTest::mousePress(&tile, button, {}, QPoint(40, 40));
    QTest::mouseRelease(&tile, button, {}, releaseAt);

    QCOMPARE(spy.count(), 0);
}

void PushButtonFamilyTest::toggleSwapKeepsCheckedLookWithoutNormalIcon()
{
    const QPixmap checkedIcon = solidPixmap(Qt::green);
    for (bool menu : {true, false}) {
        QScopedPointer<QPushButton> button(menu ? static_cast<QPushButton *>(new PushButton_MenuItem)
                                                : new PushButton_CheckImgBtn);
        button->setCheckable(true);
        if (menu)
            static_cast<PushButton_MenuItem *>(button.data())->mSetCheckedIcon(checkedIcon);
        else
            static_cast<PushButton_CheckImgBtn *>(button.data())->mSetCheckedIcon(checkedIcon);
        button->setChecked(true);
        const QString checkedStyle = textLabel(*button)->styleSheet();
        // No normal icon was set, so there is nothing to swap back to: icon and text style both
        // keep the checked look.
        button->setChecked(false);

        QVERIFY2(showsPixmap(iconLabel(*button), checkedIcon), menu ? "menu item" : "check-image button");
        QCOMPARE(textLabel(*button)->styleSheet(), checkedStyle);
    }

    // With both icons set the swap goes both ways, and the text colour follows: blue when checked,
    // grey when not.
    PushButton_CheckImgBtn tile;
    tile.setCheckable(true);
    const QPixmap icon = solidPixmap(Qt::red);
    tile.mSetIcon(icon);
    tile.mSetCheckedIcon(checkedIcon);
    tile.setChecked(true);
    QVERIFY(showsPixmap(iconLabel(tile), checkedIcon));
    QCOMPARE(textLabel(tile)->styleSheet(), QStringLiteral("QLabel{color: rgba(20, 134, 250, 255);}"));
    tile.setChecked(false);
    QVERIFY(showsPixmap(iconLabel(tile), icon));
    QCOMPARE(textLabel(tile)->styleSheet(), QStringLiteral("QLabel{color: rgba(102, 102, 102, 255);}"));
}

void PushButtonFamilyTest::menuItemKeepsTextColourWhenCheckedColourIsInvalid()
{
    PushButton_MenuItem item;
    item.setCheckable(true);
    const QPixmap icon = solidPixmap(Qt::red);
    const QPixmap checkedIcon = solidPixmap(Qt::green);
    item.mSetIcon(icon);
    item.mSetCheckedIcon(checkedIcon);
    item.mSetCheckedTextColor(QColor());
    // Read after the invalid colour is set but before checking, so the comparison isolates what
    // checking does: the icon changes, the text style does not.
    const QString before = textLabel(item)->styleSheet();

    item.setChecked(true);

    QVERIFY(showsPixmap(iconLabel(item), checkedIcon));
    QCOMPARE(textLabel(item)->styleSheet(), before);
}

void PushButtonFamilyTest::checkImgBtnPaintsHoverOnlyWhileUnchecked()
{
    PushButton_CheckImgBtn tile;
    tile.setCheckable(true);
    tile.setAutoFillBackground(false);
    tile.resize(80, 80);
    tile.mSetCheckedBorderColor(Blue);
    const QPoint inside(40, 20);

    QVERIFY(isBlank(render(tile), QRect(inside, QSize(2, 2))));
    sendEnter(&tile);
    QCOMPARE(render(tile).pixelColor(inside), HoverGrey);

    // No leave event was sent, so the tile is still hovered; being checked is what suppresses the
    // grey. The blue border then shows at the left edge.
    tile.setChecked(true);
    QImage checked = render(tile);
    QVERIFY(isBlank(checked, QRect(inside, QSize(2, 2))));
    QVERIFY(areaHasColor(checked, QRect(0, 30, 3, 20), Blue, 0));
}

void PushButtonFamilyTest::disabledMenuItemShowsNoHover()
{
    PushButton_MenuItem item;
    item.resize(200, 50);
    item.mSetHoverColor(HoverGrey);
    item.mSetBackgroundColor(Qt::white);
    sendEnter(&item);
    QCOMPARE(render(item).pixelColor(150, 25), HoverGrey);

    // Disabled while still hovered: the hover colour has to go without a leave event and uncover
    // the white background.
    item.mSetEnabled(false);
    QCOMPARE(render(item).pixelColor(150, 25), QColor(Qt::white));
    QVERIFY(textLabel(item)->styleSheet().contains(QStringLiteral("rgb(170,170,170)")));
}

void PushButtonFamilyTest::disabledToolItemTracksNoHover()
{
    PushButton_ToolItem tool;
    tool.resize(80, 80);
    tool.setEnabled(false);
    tool.setCursor(Qt::CrossCursor);
    sendEnter(&tool);
    QVERIFY(isBlank(render(tool), tool.rect()));
    // The hand cursor appears even on a disabled tool, although no hover is painted.
    QCOMPARE(tool.cursor().shape(), Qt::PointingHandCursor);

    tool.setEnabled(true);
    sendEnter(&tool);
    QCOMPARE(render(tool).pixelColor(40, 40), HoverGrey);
}

void PushButtonFamilyTest::colourSwatches_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<bool>("slashed");
    // Both no-colour rows have alpha 0 but different RGB parts, black here and white in the next,
    // so the RGB part must not matter. Opaque white shares their fill and grey frame but gets no
    // slash.
    QTest::newRow("no colour") << QColor(Qt::transparent) << QColor(Qt::white) << QColor(224, 224, 224) << true;
    QTest::newRow("no colour by name") << QColor(QStringLiteral("#00FFFFFF")) << QColor(Qt::white)
                                       << QColor(224, 224, 224) << true;
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::white) << QColor(224, 224, 224) << false;
    QTest::newRow("red") << QColor(QStringLiteral("#F73859")) << QColor(QStringLiteral("#F73859"))
                         << QColor(QStringLiteral("#F73859")) << false;
}

void PushButtonFamilyTest::colourSwatches()
{
    QFETCH(QColor, color);
    QFETCH(QColor, fill);
    QFETCH(QColor, frame);
    QFETCH(bool, slashed);

    // The pen dialog's colour button and the panels' swatch paint the same swatch.
    PushButton_Color penColour;
    penColour.resize(48, 48);
    penColour.mSetIconColor(color);
    penColour.mSetIconSize(QSize(36, 36));
    DB_CustomPushButton_13 panelSwatch;
    panelSwatch.resize(48, 48);
    panelSwatch.m_color = color;
    panelSwatch.m_colorSize = QSize(36, 36);

    for (QWidget *swatch : {static_cast<QWidget *>(&penColour), static_cast<QWidget *>(&panelSwatch)}) {
        const QImage image = render(*swatch);
        const char *which = swatch == &penColour ? "pen colour" : "panel swatch";
        // A 36-pixel swatch centred in 48 leaves a margin of (48 - 36) / 2 = 6, so its left frame
        // falls within columns 5 and 6. The point (14, 16) is clear of the slash, along which x +
        // y stays near 48.
        QVERIFY2(colorDistance(image.pixelColor(14, 16), fill) <= 1, which);
        QVERIFY2(areaHasRgb(image, QRect(5, 20, 2, 8), frame, 2), which);
        // The slash runs from the swatch's top-right to its bottom-left corner.
        QCOMPARE(areaHasColor(image, QRect(22, 22, 4, 4), QColor(Qt::red), 30), slashed);
        // 38 + 10 = 48 puts this area on the slash near its upper end. In the area at (12, 12) the
        // sum reaches at most 30, so no red may show there.
        QCOMPARE(areaHasColor(image, QRect(36, 8, 4, 4), QColor(Qt::red), 60), slashed);
        QVERIFY2(!areaHasColor(image, QRect(12, 12, 4, 4), QColor(Qt::red), 60), which);
    }
}

void PushButtonFamilyTest::colourButtonWithPictureOnly()
{
    PushButton_Color pattern;
    pattern.resize(48, 48);
    pattern.mSetIconSize(QSize(36, 36));
    pattern.setPixmap(solidPixmap(Qt::darkGreen));
    QImage image = render(pattern);
    QCOMPARE(image.pixelColor(24, 24), QColor(Qt::darkGreen));
    QVERIFY(isBlank(image, QRect(0, 0, 6, 6)));

    // setChecked() does nothing on a button that is not checkable, so this relies on
    // PushButton_Color being checkable without a call here.
    pattern.setChecked(true);
    image = render(pattern);
    QVERIFY(areaHasColor(image, QRect(0, 20, 4, 8), Blue, 0));
    QCOMPARE(image.pixelColor(24, 24), QColor(Qt::darkGreen));
}

void PushButtonFamilyTest::circleWithoutDotSizePaintsNoDot()
{
    PushButton_Circle circle;
    circle.resize(40, 40);
    QVERIFY(isBlank(render(circle), circle.rect()));

    circle.mSetRoundSize(QSize(10, 10));
    QCOMPARE(render(circle).pixelColor(19, 19), QColor(136, 136, 136));
    circle.setCheckable(true);
    // The ring's left edge lies at 19 - 9 = 10, within the sampled columns 9 and 10.
    circle.setChecked(true);
    // Ring: dot half size + 2 ring widths = 9 around the centre (19, 19).
    QVERIFY(areaHasColor(render(circle), QRect(9, 17, 2, 4), Blue, 10));
}

TAVLO_TEST_CLASS(PushButtonFamilyTest);
#include "tst_PushButtonFamily.moc"
