/*
 * Pins down how CheckStatusButton behaves as one of a radio group, as a click-only button and as a
 * painted plate. Two helpers build the starting states; the tests then send mouse, touch and hover
 * events or call setters, and read back signals, IsCheck() and rendered pixels. Buttons under one
 * parent widget influence each other, so each group test builds its own owner. Some tests set or
 * read m_hovered and m_manualCheck directly, which ties them to those fields.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/CheckStatusButton.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// Returns an unchecked button that takes part in the group; the parent owns it. Checking has to be
// enabled before setChecked(), which does nothing on a button without it.
CheckStatusButton *makeCheckable(QWidget *parent)
{
    auto *button = new CheckStatusButton(parent);
    button->setFixedSize(60, 60);
    button->setEnableCheck(true);
    button->setChecked(false);
    return button;
}

// A mode-2 button with a red normal picture, as the board's tool bars build it.
CheckStatusButton *makeModeTwo(QString const &text = QString())
{
    // Has no parent, so the caller owns it; the tests hold it in a QScopedPointer.
    auto *button = new CheckStatusButton;
    button->setFixedSize(80, 80);
    button->setButtonType(ButtonShow_ImageAboveTextHover);
    QPixmap red = solidPixmap(Qt::red);
    button->setNormalImage(red, 30, 30);
    button->setNormalColor(Qt::transparent, 0);
    // Must follow setNormalColor(), whose second argument sets the radius too. In the other order
    // the corners would end up square, as laterRadiusSetterWins() shows.
    button->setBorderRadius(8);
    button->setHoverBgColor(QColor(238, 238, 238));
    button->setCheckBgColor(QColor(20, 134, 250));
    button->setText(text);
    return button;
}

} // namespace

class CheckStatusButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void radioGroupChecksOneAndUnchecksTheOthers_data();
    void radioGroupChecksOneAndUnchecksTheOthers();
    void clickOnCheckedButtonOnlyReportsTheClick();
    void stateSettersFollowTheMode();
    void manualCheckKeepsTheButtonOutOfTheGroup();
    void secondEnableCheckAddsASecondClickHandler();
    void clickOnlyModeNeverChecks();
    void doubleClickIsOneClick();
    void layoutModeZeroPaintsNothing();
    void modeTwoPaintsEachState();
    void modeTwoTextColours();
    void laterRadiusSetterWins();
};

void CheckStatusButtonTest::radioGroupChecksOneAndUnchecksTheOthers_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse") << false;
    QTest::newRow("touch") << true;
}

void CheckStatusButtonTest::radioGroupChecksOneAndUnchecksTheOthers()
{
    QFETCH(bool, touch);
    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    CheckStatusButton *first = makeCheckable(&owner);
    CheckStatusButton *second = makeCheckable(&owner);
    auto *inner = new QWidget(&owner);
    // Sits one level deeper than the others, to show that the group reaches through nested widgets
    // and not just direct children.
    CheckStatusButton *nested = makeCheckable(inner);
    auto *plain = new CheckStatusButton(&owner);
    plain->setFixedSize(60, 60);
    // Checked without checking being enabled, so it is no member of the group and has to keep its
    // state when the others are unchecked.
    plain->setCheckedStatus(true);
    for (QWidget *w :
         {static_cast<QWidget *>(first), static_cast<QWidget *>(second), inner, static_cast<QWidget *>(plain)})
        layout->addWidget(w);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Gives the group a checked button to uncheck. The spies are made afterwards, so this signal
    // is not counted.
    nested->setChecked(true);

    QSignalSpy firstSpy(first, &CheckStatusButton::toggleCheck);
    QSignalSpy secondSpy(second, &CheckStatusButton::toggleCheck);
    QSignalSpy nestedSpy(nested, &CheckStatusButton::toggleCheck);
    QSignalSpy plainSpy(plain, &CheckStatusButton::toggleCheck);
    QSignalSpy clickedSpy(second, &CheckStatusButton::CheckClicked);

    if (touch) {
        QWindow *window = owner.windowHandle();
        // The touch is sent to the window rather than to the button, so the point has to be in the
        // owner's coordinates.
        const QPoint centre = second->mapTo(&owner, second->rect().center());
        QTouchDevice *screen = QTest::createTouchDevice();
        // Each temporary sequence sends its events when it is destroyed at the end of the
        // statement, so press and release arrive as two separate events.
        QTest::touchEvent(window, screen).press(0, centre, window);
        QTest::touchEvent(window, screen).release(0, centre, window);
    } else {
        QTest::mouseClick(second, Qt::LeftButton);
    }

    // One signal for each group member, including the first button, which was unchecked already:
    // toggleCheck reports the state that was set, not a change of state.
    QCOMPARE(firstSpy.count() + secondSpy.count() + nestedSpy.count(), 3);
    // value() gives an empty default where at() would assert if the spy had recorded nothing.
    QCOMPARE(firstSpy.value(0).value(0).toBool(), false);
    QCOMPARE(secondSpy.value(0).value(0).toBool(), true);
    QCOMPARE(nestedSpy.value(0).value(0).toBool(), false);
    QVERIFY(second->IsCheck());
    QVERIFY(!first->IsCheck());
    QVERIFY(!nested->IsCheck());
    QCOMPARE(plainSpy.count(), 0);
    QVERIFY(plain->IsCheck());
    // A click that checks the button is announced by toggleCheck alone. CheckClicked is kept for a
    // click on a button that is already checked, as the next test shows.
    QCOMPARE(clickedSpy.count(), 0);
}

void CheckStatusButtonTest::clickOnCheckedButtonOnlyReportsTheClick()
{
    QWidget owner;
    CheckStatusButton *first = makeCheckable(&owner);
    CheckStatusButton *second = makeCheckable(&owner);
    // The owner has no layout, so both buttons would otherwise lie on top of each other at (0, 0).
    second->move(0, 70);
    // Done before the spies exist, so that only the effects of the click are counted.
    first->setChecked(true);
    QSignalSpy firstToggles(first, &CheckStatusButton::toggleCheck);
    QSignalSpy secondToggles(second, &CheckStatusButton::toggleCheck);
    QSignalSpy firstClicks(first, &CheckStatusButton::CheckClicked);

    QTest::mouseClick(first, Qt::LeftButton);

    QCOMPARE(firstClicks.count(), 1);
    QCOMPARE(firstToggles.count(), 0);
    QCOMPARE(secondToggles.count(), 0);
    QVERIFY(first->IsCheck());
}

void CheckStatusButtonTest::stateSettersFollowTheMode()
{
    CheckStatusButton fresh;
    QSignalSpy toggles(&fresh, &CheckStatusButton::toggleCheck);
    // Without setEnableCheck() the call changes no state and sends no signal.
    fresh.setChecked(true);
    QVERIFY(!fresh.IsCheck());
    QCOMPARE(toggles.count(), 0);

    fresh.setHovered(true);
    // Unlike setChecked(), this setter works whether or not checking is enabled, and it sends no
    // toggleCheck.
    fresh.setCheckedStatus(true);
    QVERIFY(fresh.IsCheck());
    QVERIFY(fresh.m_hovered);
    // Clearing the status also clears the hover flag set above, although no leave event was sent.
    fresh.setCheckedStatus(false);
    QVERIFY(!fresh.m_hovered);
    QCOMPARE(toggles.count(), 0);

    fresh.setEnableCheck(true);
    fresh.setChecked(true);
    // Setting the same state again is not filtered out: two calls give two signals, and the second
    // carries true as well.
    fresh.setChecked(true);
    QCOMPARE(toggles.count(), 2);
    QVERIFY(toggles.at(1).at(0).toBool());
}

void CheckStatusButtonTest::manualCheckKeepsTheButtonOutOfTheGroup()
{
    QWidget owner;
    CheckStatusButton *current = makeCheckable(&owner);
    CheckStatusButton *adder = makeCheckable(&owner);
    adder->move(0, 70);
    current->setChecked(true);
    // With this flag a click still sends clicked(), but it neither checks the button nor unchecks
    // its neighbours. Whoever handles the click decides about the check.
    adder->m_manualCheck = true;
    QSignalSpy currentToggles(current, &CheckStatusButton::toggleCheck);
    QSignalSpy adderToggles(adder, &CheckStatusButton::toggleCheck);
    QSignalSpy adderClicks(adder, &QPushButton::clicked);

    QTest::mouseClick(adder, Qt::LeftButton);

    QCOMPARE(adderClicks.count(), 1);
    QVERIFY(!adder->IsCheck());
    QVERIFY(current->IsCheck());
    QCOMPARE(currentToggles.count() + adderToggles.count(), 0);
}

void CheckStatusButtonTest::secondEnableCheckAddsASecondClickHandler()
{
    QWidget owner;
    CheckStatusButton *button = makeCheckable(&owner);
    // makeCheckable() has enabled checking once already, so from here on one click runs the
    // handler twice.
    button->setEnableCheck(true);
    QSignalSpy clicks(button, &CheckStatusButton::CheckClicked);

    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(button->IsCheck());
    // The first handler checks the button; the second finds it checked and reports CheckClicked.
    // With a single handler the count would be 0, as in the radio group test, so a repeated
    // setEnableCheck() is visible to callers.
    QCOMPARE(clicks.count(), 1);
}

void CheckStatusButtonTest::clickOnlyModeNeverChecks()
{
    QWidget owner;
    auto *button = new CheckStatusButton(&owner);
    button->setFixedSize(60, 60);
    button->setEnableCheckTransparent();
    QSignalSpy clicks(button, &CheckStatusButton::CheckClicked);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    // Both clicks are reported, the first one too, because the button never enters the checked
    // state that would set them apart.
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!button->IsCheck());
}

void CheckStatusButtonTest::doubleClickIsOneClick()
{
    CheckStatusButton button;
    button.setFixedSize(60, 60);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &QPushButton::clicked);

    // Sent through the window, so the window has to be exposed first. QWidget's default
    // double-click handler passes the event on as another press, which would make a plain
    // QPushButton count two clicks; this button has to count one.
    QTest::mouseDClick(button.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));

    QCOMPARE(clicks.count(), 1);
}

void CheckStatusButtonTest::layoutModeZeroPaintsNothing()
{
    // Picture, text, check background, border and hover are all set, so a blank result can come
    // only from the show type.
    QScopedPointer<CheckStatusButton> button(makeModeTwo(QStringLiteral("画笔")));
    button->setEnableCheck(true);
    button->setChecked(true);
    button->setCheckBorderColor(Qt::black);
    button->m_hovered = true;

    button->setButtonType(ButtonShow_None);
    QVERIFY(isBlank(render(*button), button->rect()));
    // A value the painter has no branch for has to behave like ButtonShow_None and paint nothing.
    button->setButtonType(static_cast<ButtonShowType>(8));
    QVERIFY(isBlank(render(*button), button->rect()));
    // The counter-check: the same button paints again, so the blank images were not caused by lost
    // settings.
    button->setButtonType(ButtonShow_ImageAboveTextHover);
    QVERIFY(!isBlank(render(*button), button->rect()));
}

void CheckStatusButtonTest::modeTwoPaintsEachState()
{
    QScopedPointer<CheckStatusButton> button(makeModeTwo());
    // In an 80 x 80 button with no text, the 30 x 30 picture covers (40, 40) and leaves (10, 10)
    // to the plate.
    const QPoint imageCentre(40, 40);
    const QPoint plateCorner(10, 10); // inside the rounded frame, outside the picture

    QImage idle = render(*button);
    QCOMPARE(idle.pixelColor(imageCentre), QColor(Qt::red));
    // The normal colour is transparent, so an idle button shows its picture and no plate.
    QVERIFY(isBlank(idle, QRect(plateCorner, QSize(4, 4))));

    sendEnter(button.data());
    QVERIFY(button->m_hovered);
    QCOMPARE(render(*button).pixelColor(plateCorner), QColor(238, 238, 238));

    // A disabled button shows no hover plate, even though no leave event has been sent.
    button->setEnabled(false);
    QVERIFY(isBlank(render(*button), QRect(plateCorner, QSize(4, 4))));
    button->setEnabled(true);

    // Checked without a checked picture: the normal picture on the check background.
    button->setCheckedStatus(true);
    QImage checked = render(*button);
    QCOMPARE(checked.pixelColor(imageCentre), QColor(Qt::red));
    // No leave event has come since the enter, yet the check background is painted and not the
    // hover grey.
    QCOMPARE(checked.pixelColor(plateCorner), QColor(20, 134, 250));

    button->setCheckedImage(QStringLiteral(":/mainwindow/close2@2x.png"), 30, 30);
    // Asks only that the red is gone, so the test does not depend on how the icon is drawn.
    QVERIFY(render(*button).pixelColor(imageCentre) != QColor(Qt::red));

    sendLeave(button.data());
    QVERIFY(!button->m_hovered);
}

void CheckStatusButtonTest::modeTwoTextColours()
{
    // The three colours lie far apart, so the tolerance of 8 used below cannot take one for
    // another.
    const QColor normal(10, 200, 10);
    const QColor checkedText(200, 10, 200);
    const QColor disabled(10, 10, 200);
    QScopedPointer<CheckStatusButton> button(makeModeTwo(QStringLiteral("橡皮擦")));
    button->setNormalTextColor(normal);
    button->setCheckTextColor(checkedText);
    button->setDisableTextColor(disabled);
    // The lower 50 rows, wide enough that the exact place of the label does not matter.
    const QRect textArea(0, 30, 80, 50);

    QVERIFY(areaHasColor(render(*button), textArea, normal, 8));
    button->setEnabled(false);
    QImage disabledImage = render(*button);
    QVERIFY(areaHasColor(disabledImage, textArea, disabled, 8));
    // Makes sure the disabled colour replaces the normal one and is not merely painted along with
    // it.
    QVERIFY(!areaHasColor(disabledImage, textArea, normal, 8));
    // A checked button with a check text colour keeps it even when disabled.
    button->setCheckedStatus(true);
    // The button is still disabled from the step above, so both rules compete here and the check
    // colour wins.
    QImage checkedImage = render(*button);
    QVERIFY(areaHasColor(checkedImage, textArea, checkedText, 8));
    QVERIFY(!areaHasColor(checkedImage, textArea, disabled, 8));
}

void CheckStatusButtonTest::laterRadiusSetterWins()
{
    QScopedPointer<CheckStatusButton> button(makeModeTwo());
    button->setCheckedStatus(true);
    button->setBorderRadius(20);
    // With a radius of 20 the outermost 2 x 2 pixels lie outside the arc.
    QVERIFY(isBlank(render(*button), QRect(0, 0, 2, 2)));
    button->setNormalColor(Qt::transparent, 0);
    // The 0 passed to setNormalColor() has replaced the radius of 20, so the check background now
    // reaches into the corner.
    QCOMPARE(render(*button).pixelColor(1, 1), QColor(20, 134, 250));
}

TAVLO_TEST_CLASS(CheckStatusButtonTest);
#include "tst_CheckStatusButton.moc"
