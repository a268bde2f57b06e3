// The magnifier's own sizing and buttons: scaled lengths and fonts by screen
// width, and how the picture-and-text button paints its looks.
#include "AddButton.h"
#include "CheckStatusButton.h"
#include "CommonUITool.h"
#include "LensFixture.h"
#include "MagnifierStyle.h"

#include "TestRegistry.h"

#include <QtTest>

using namespace LibMagnifier;

namespace {

// Sets the static screen size shared by all of the magnifier's sizing. The size must be assigned
// first, because initSizeRadio() derives the scale from it.
void useScreenWidth(int width)
{
    CommonUITool::FullSize = QSize(width, width * 9 / 16);
    CommonUITool::initSizeRadio();
}

void sendEnter(QWidget *widget)
{
    // A hand-made event brings about the hover look without moving the pointer or showing the
    // widget.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

// A lens-panel button made like the window's.
CheckStatusButton *panelButton(QString const &icon, QString const &otherIcon, bool checkable)
{
    // Created without a parent, so the caller owns the button; the tests keep it in a
    // QScopedPointer.
    return AddButton(nullptr, 60, 60, 34, icon, otherIcon, checkable, QStringLiteral("放大"), CommonUITool::GetFont(),
                     10);
}

int opaquePixels(QImage const &image, QRect const &area, QColor const &color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // near() compares alpha too, so pixels blended into the transparent ground are left out.
        // The area must lie inside the image, as it is not clipped.
        for (int x = area.left(); x <= area.right(); ++x)
            count += LensFixture::near(image.pixelColor(x, y), color, 8);
    }
    return count;
}

// The button's full width above its text, rows 0 to 39.
const QRect PictureArea(0, 0, 60, 40);

} // namespace

class SizingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row. Without it a width set by one row
    // would scale the 60-pixel buttons of the tests that follow.
    void cleanup() { useScreenWidth(1920); }

    void lengthsAndFontsFollowTheScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("scaled");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("1920") << 1920 << 60 << 60 << 12;
        QTest::newRow("1920, odd length") << 1920 << 7 << 7 << 12;
        // 7 * 1366 / 1920 is 4.98, which becomes 4 and not 5.
        QTest::newRow("1366 truncates") << 1366 << 7 << 4 << 12;
        QTest::newRow("2560") << 2560 << 60 << 80 << 16;
        QTest::newRow("3840") << 3840 << 15 << 30 << 16;
        // One pixel below the font's step: the length is 20 (from 20.8) at both 3999 and 4000,
        // while the font goes from 16 to 18.
        QTest::newRow("3999") << 3999 << 10 << 20 << 16;
        QTest::newRow("4000") << 4000 << 10 << 20 << 18;
        QTest::newRow("5120") << 5120 << 3 << 8 << 18;
    }

    void lengthsAndFontsFollowTheScreenWidth()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, design);
        QFETCH(int, scaled);
        QFETCH(int, fontPixels);
        useScreenWidth(screenWidth);
        QCOMPARE(CommonUITool::GetNewSize(design), scaled);
        // Width and height are scaled separately, so the expected height is not simply twice the
        // width: at 1366, 7 gives 4 but 14 gives 9.
        QCOMPARE(CommonUITool::GetNewSize(design, 2 * design), QSize(scaled, CommonUITool::GetNewSize(2 * design)));
        const QFont font = CommonUITool::GetFont();
        QCOMPARE(font.pixelSize(), fontPixels);
        QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
    }

    void invalidScreenSizeScalesByOne()
    {
        // A default QSize is invalid, with -1 for both sides; lengths must then stay as designed
        // instead of shrinking or turning negative.
        CommonUITool::FullSize = QSize();
        CommonUITool::initSizeRadio();
        QCOMPARE(CommonUITool::GetNewSize(60), 60);
        QCOMPARE(CommonUITool::GetFont().pixelSize(), 12);
    }

    void emptyCheckedPictureDrawsNoPicture()
    {
        // Checked with no checked picture: the blue background and no picture,
        // not the normal one.
        QScopedPointer<CheckStatusButton> button(panelButton(Style::lightsIcon(), QString(), true));
        button->setButtonType(ButtonShow_ImageAboveTextChecked);
        button->setCheckBgColor(Style::lightsOffBackground());
        // Shows first that the normal picture does paint pixels of this colour, so the zero after
        // checking means that it is gone.
        QVERIFY(opaquePixels(LensFixture::paint(*button), PictureArea, Style::buttonText()) > 20);
        button->setChecked(true);
        const QImage checked = LensFixture::paint(*button);
        QCOMPARE(opaquePixels(checked, PictureArea, Style::buttonText()), 0);
        // The area has 60 * 40 = 2400 pixels, so the background must fill nearly all of it.
        QVERIFY(opaquePixels(checked, PictureArea, Style::lightsOffBackground()) > 2000);
    }

    void hoverBackground_data()
    {
        // The type travels as int, which QVariant stores without registering the enum, and is cast
        // back in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("background");
        QTest::newRow("highlight, enabled") << int(ButtonShow_ImageAboveTextHighlight) << true << true;
        QTest::newRow("highlight, disabled") << int(ButtonShow_ImageAboveTextHighlight) << false << false;
        QTest::newRow("checked look, enabled") << int(ButtonShow_ImageAboveTextChecked) << true << true;
        QTest::newRow("first mode paints like the checked look") << int(ButtonShow_ImageAboveText) << true << true;
    }

    void hoverBackground()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        QFETCH(bool, background);
        QScopedPointer<CheckStatusButton> button(panelButton(Style::zoomInIcon(), QString(), false));
        button->setButtonType(ButtonShowType(type));
        button->setEnabled(enabled);
        // (30, 2) lies above the picture, which starts at row 6, so only a background can colour
        // it. It must be empty before the pointer enters.
        QCOMPARE(LensFixture::paint(*button).pixelColor(30, 2).alpha(), 0);
        sendEnter(button.data());
        // Comparing the match with the expected flag covers both outcomes: a disabled highlight
        // button must not show the background.
        QCOMPARE(LensFixture::paint(*button).pixelColor(30, 2) == Style::buttonBackground(), background);
    }

    void pictureAndTextPlacement()
    {
        // The 34-pixel picture starts at x = 13 and, above 12-pixel text, at
        // y = int((60 - 34 - 10) * 0.4) = 6; without text it is centred.
        QScopedPointer<CheckStatusButton> button(panelButton(Style::closeIcon(), QString(), false));
        const QImage withText = LensFixture::paint(*button);
        // Rows 0 to 5 must be free of the picture, and the next check looks for it in rows 6 to 9,
        // which pins its top edge to row 6.
        QCOMPARE(opaquePixels(withText, QRect(0, 0, 60, 6), Style::buttonText()), 0);
        QVERIFY(opaquePixels(withText, QRect(13, 6, 34, 4), Style::buttonText()) > 0);
        // With no text the picture is centred at (60 - 34) / 2 = 13, so rows 0 to 12 must be empty
        // and the picture must appear within rows 13 to 16.
        button->setText(QString());
        const QImage centred = LensFixture::paint(*button);
        QCOMPARE(opaquePixels(centred, QRect(0, 0, 60, 13), Style::buttonText()), 0);
        QVERIFY(opaquePixels(centred, QRect(13, 13, 34, 4), Style::buttonText()) > 0);
    }
};

TAVLO_TEST_CLASS(SizingTest);

#include "tst_sizing.moc"
