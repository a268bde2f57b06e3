/*
 * Checks how three custom buttons combine hover and check when they paint, and how the mode button
 * reacts to clicks. Enter and leave events are sent by hand, then single pixels of the rendered
 * button are compared with the expected colours. The sample points are chosen to fall on the
 * plate, the ring, the dot or the icon, so changing a button's size means choosing them again.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/DB_CustomPushButton_12.h"
#include "widgets/kit/DB_CustomPushButton_13.h"
#include "widgets/kit/DB_CustomPushButton_16.h"

#include "TestRegistry.h"

#include <QButtonGroup>
#include <QtTest>

using namespace WidgetTestKit;

namespace {
const QColor Blue(20, 134, 250);
const QColor HoverGrey(238, 238, 238);
const QColor DotGrey(136, 136, 136);
} // namespace

class CustomButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void swatchWithoutColourPaintsOnlyItsHighlight();
    void checkedWidthButtonShowsRingAndDotOnly();
    void modeButtonFillFollowsPointerAndCheck();
    void modeButtonIsCheckedByALeftPress();
};

void CustomButtonsTest::swatchWithoutColourPaintsOnlyItsHighlight()
{
    DB_CustomPushButton_13 swatch;
    swatch.setCheckable(true);
    swatch.resize(48, 48);
    swatch.m_colorSize = QSize(36, 36);
    QVERIFY(isBlank(render(swatch), swatch.rect()));

    sendEnter(&swatch);
    QImage hovered = render(swatch);
    // With no colour set there is nothing on top of the hover fill, so it shows even in the
    // centre.
    QCOMPARE(hovered.pixelColor(24, 24), HoverGrey);

    swatch.setChecked(true);
    QImage checked = render(swatch);
    // No leave event was sent, but checking replaces the hover fill by a ring: the centre is clear
    // and blue appears only at the edge.
    QVERIFY(isBlank(checked, QRect(20, 20, 8, 8)));
    // Tolerance 0 needs a pixel of the exact blue within the three leftmost columns; blended edge
    // pixels do not count.
    QVERIFY(areaHasColor(checked, QRect(0, 20, 3, 8), Blue, 0));
}

void CustomButtonsTest::checkedWidthButtonShowsRingAndDotOnly()
{
    DB_CustomPushButton_12 width;
    width.setCheckable(true);
    width.resize(50, 50);
    // In a 50-pixel button this leaves (6, 24) outside the dot and (24, 24) inside it.
    width.m_dotSize = QSize(30, 30);
    width.m_borderWidth = 12;

    sendEnter(&width);
    QVERIFY(width.m_hover);
    QImage hovered = render(width);
    QCOMPARE(hovered.pixelColor(6, 24), HoverGrey);
    QCOMPARE(hovered.pixelColor(24, 24), DotGrey);

    width.setChecked(true);
    QImage checked = render(width);
    // The hover fill between ring and dot has to vanish once the button is checked, although the
    // pointer has not left.
    QVERIFY(isBlank(checked, QRect(6, 24, 2, 2)));
    QVERIFY(areaHasColor(checked, QRect(0, 22, 2, 4), Blue, 0));
    QCOMPARE(checked.pixelColor(24, 24), DotGrey);
}

void CustomButtonsTest::modeButtonFillFollowsPointerAndCheck()
{
    DB_CustomPushButton_16 mode(solidPixmap(Qt::red), QStringLiteral("矩形"));
    // The button sizes itself in its constructor; the sample points below rely on this size.
    QCOMPARE(mode.size(), QSize(60, 70));
    const QPoint plate(5, 48); // beside the icon, above the label
    QVERIFY(isBlank(render(mode), QRect(plate, QSize(2, 2))));
    QCOMPARE(render(mode).pixelColor(30, 23), QColor(Qt::red));

    sendEnter(&mode);
    QCOMPARE(mode.m_state, 2);
    QCOMPARE(render(mode).pixelColor(plate), HoverGrey);

    mode.setChecked(true);
    // Being checked outranks the hover, whose grey was there a moment ago.
    QCOMPARE(render(mode).pixelColor(plate), Blue);
    sendLeave(&mode);
    // Leaving changes the state number even while checked, but the plate stays blue because the
    // check decides the fill.
    QCOMPARE(mode.m_state, 3);
    QCOMPARE(render(mode).pixelColor(plate), Blue);

    mode.setChecked(false);
    // The pointer is gone by now, so unchecking has to lead back to the empty plate and not to the
    // hover grey.
    QVERIFY(isBlank(render(mode), QRect(plate, QSize(2, 2))));
}

void CustomButtonsTest::modeButtonIsCheckedByALeftPress()
{
    QWidget bar;
    QButtonGroup group;
    group.setExclusive(true);
    auto *rect = new DB_CustomPushButton_16(QPixmap(), QStringLiteral("矩形"), &bar);
    auto *round = new DB_CustomPushButton_16(QPixmap(), QStringLiteral("圆形"), &bar);
    // The buttons are 60 wide and the bar has no layout; this keeps them from overlapping.
    round->move(70, 0);
    group.addButton(rect);
    group.addButton(round);

    QTest::mousePress(round, Qt::RightButton);
    QVERIFY(!round->isChecked());
    QTest::mouseRelease(round, Qt::RightButton);

    QTest::mouseClick(rect, Qt::LeftButton);
    // A full click has to leave the button checked, so if the press checks it, the release must
    // not toggle it back.
    QVERIFY(rect->isChecked());
    QTest::mouseClick(round, Qt::LeftButton);
    QVERIFY(round->isChecked());
    QVERIFY(!rect->isChecked());
    // Clicking the checked button again must not leave the exclusive group with none checked.
    QTest::mouseClick(round, Qt::LeftButton);
    QVERIFY(round->isChecked());
}

TAVLO_TEST_CLASS(CustomButtonsTest);
#include "tst_CustomButtons.moc"
