/*
 * Drives the bars with mouse clicks and direct calls, then reads the result from signal spies,
 * button states and the pixels of rendered buttons. Every test that builds a bar calls updateUI()
 * on it before using it. Where a state is replaced, a test often sets a different one first, so
 * that leftovers of the old state would show. The pixel checks use fixed areas of a button at the
 * design size, so they do not hold for a scaled bar.
 */
#include "PanelTestKit.h"
#include "WidgetTestKit.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace PanelTestKit;
using namespace WidgetTestKit;

namespace {

// Picture and text areas of a 64-pixel-high bar button at the design size.
QRect pictureArea(CheckStatusButton *button)
{
    // Centred across the button: at a width of 76 the area is x 26 to 49, y 12 to 35.
    return QRect(button->width() / 2 - 12, 12, 24, 24);
}

QRect textArea(CheckStatusButton *button)
{
    // Runs from y 42 to the bottom edge, which is 22 rows on a button 64 high. It starts below the
    // picture area, so the picture's ink cannot be taken for text.
    return QRect(0, 42, button->width(), button->height() - 42);
}

QImage look(CheckStatusButton *button)
{
    return render(*button);
}

} // namespace

// The central tool bar, the left tool bar and the page bar.
class ToolBarsTest : public QObject
{
    Q_OBJECT

private slots:
    void centralBarToolsAreOneRadioGroup();
    void centralBarHistoryFollowsTheCounts_data();
    void centralBarHistoryFollowsTheCounts();
    void centralBarHistoryClicksNeedAnEnabledSender();
    void moreButtonOnlyReportsClicks();
    void barsScaleWithTheScreen_data();
    void barsScaleWithTheScreen();
    void userButtonShowsNameOrPlaceholder_data();
    void userButtonShowsNameOrPlaceholder();
    void pageBarShowsWhereThePageIs_data();
    void pageBarShowsWhereThePageIs();
    void pageNumberFitsBetweenTheArrows_data();
    void pageNumberFitsBetweenTheArrows();
    void addShowsItsCheckedPictureWhilePressed();
    void pageNumberOpensThePagePanel();
    void arrowsReportTheirClicks();
};

// Select, pen and erase exclude each other and start with none checked. toggleCheck carries the
// new state whenever a tool gains or loses its check, while CheckClicked reports a click on a tool
// that is already checked.
void ToolBarsTest::centralBarToolsAreOneRadioGroup()
{
    MainMenuPanel bar;
    bar.updateUI();
    CheckStatusButton *tools[] = {bar.btnSelect, bar.btnPen, bar.btnErase};
    for (CheckStatusButton *tool : tools)
        QVERIFY(!tool->IsCheck());
    QVERIFY(!bar.btnUndo->isEnabled());
    QVERIFY(!bar.btnRedo->isEnabled());
    // Undo and redo start disabled; without counts above zero the clicks on them further down
    // would do nothing and prove nothing.
    bar.onUpdateRecordCountChanged(2, 2);

    QSignalSpy penOn(bar.btnPen, &CheckStatusButton::toggleCheck);
    QSignalSpy penAgain(bar.btnPen, &CheckStatusButton::CheckClicked);
    QSignalSpy selectOn(bar.btnSelect, &CheckStatusButton::toggleCheck);

    QTest::mouseClick(bar.btnPen, Qt::LeftButton);
    QVERIFY(bar.btnPen->IsCheck());
    QVERIFY(!bar.btnSelect->IsCheck());
    QVERIFY(!bar.btnErase->IsCheck());
    QCOMPARE(penOn.count(), 1);
    QCOMPARE(penOn.last().at(0).toBool(), true);
    // The click that checks the tool is not also reported as a repeated click.
    QCOMPARE(penAgain.count(), 0);

    // A click on the checked tool only reports itself.
    QTest::mouseClick(bar.btnPen, Qt::LeftButton);
    QCOMPARE(penAgain.count(), 1);
    QCOMPARE(penOn.count(), 1);
    QVERIFY(bar.btnPen->IsCheck());

    // Undo and redo stand outside the group.
    QTest::mouseClick(bar.btnUndo, Qt::LeftButton);
    QTest::mouseClick(bar.btnRedo, Qt::LeftButton);
    QVERIFY(bar.btnPen->IsCheck());
    QVERIFY(!bar.btnUndo->IsCheck());

    QTest::mouseClick(bar.btnSelect, Qt::LeftButton);
    QVERIFY(bar.btnSelect->IsCheck());
    QVERIFY(!bar.btnPen->IsCheck());
    // The pen was never clicked off: it learns through its own toggleCheck(false) that select took
    // over.
    QCOMPARE(penOn.last().at(0).toBool(), false);
    QCOMPARE(selectOn.last().at(0).toBool(), true);

    // The checked tool shows its picture on the blue plate.
    const QImage image = look(bar.btnSelect);
    // The probed corner ends at x 9, y 9, clear of the picture that starts at x 26, y 12, so a
    // match comes from the plate and not from the icon.
    QVERIFY(areaHasColor(image, QRect(2, 2, 8, 8), QColor(0x14, 0x86, 0xFA), 4));
    QVERIFY(!areaHasColor(look(bar.btnPen), QRect(2, 2, 8, 8), QColor(0x14, 0x86, 0xFA), 40));
}

// Each button follows its own count and is enabled when that count is above zero.
void ToolBarsTest::centralBarHistoryFollowsTheCounts_data()
{
    QTest::addColumn<int>("undoCount");
    QTest::addColumn<int>("redoCount");
    QTest::addColumn<bool>("undoOn");
    QTest::addColumn<bool>("redoOn");
    QTest::newRow("only redo") << 0 << 3 << false << true;
    QTest::newRow("only undo") << 1 << 0 << true << false;
    QTest::newRow("neither") << 0 << 0 << false << false;
    QTest::newRow("both") << 4 << 1 << true << true;
}

void ToolBarsTest::centralBarHistoryFollowsTheCounts()
{
    QFETCH(int, undoCount);
    QFETCH(int, redoCount);
    QFETCH(bool, undoOn);
    QFETCH(bool, redoOn);
    MainMenuPanel bar;
    bar.updateUI();
    // Enables both buttons first, so a disabled one below is the work of the second call and not
    // the initial state.
    bar.onUpdateRecordCountChanged(5, 5);
    bar.onUpdateRecordCountChanged(undoCount, redoCount);
    QCOMPARE(bar.btnUndo->isEnabled(), undoOn);
    QCOMPARE(bar.btnRedo->isEnabled(), redoOn);

    QSignalSpy undo(&bar, &MainMenuPanel::signal_onUndoClicked);
    QSignalSpy redo(&bar, &MainMenuPanel::signal_onRedoClicked);
    QTest::mouseClick(bar.btnUndo, Qt::LeftButton);
    QTest::mouseClick(bar.btnRedo, Qt::LeftButton);
    QCOMPARE(undo.count(), undoOn ? 1 : 0);
    QCOMPARE(redo.count(), redoOn ? 1 : 0);

    // A disabled button's text turns grey.
    const int undoText = darkestIn(look(bar.btnUndo), textArea(bar.btnUndo));
    // Enabled text must be darker than 0x60 and disabled text lighter than 0x90. A value in
    // between fails in neither case's favour, so a half-grey text is not accepted for an enabled
    // or a disabled button.
    QVERIFY2(undoOn ? undoText < 0x60 : undoText > 0x90, qPrintable(QString::number(undoText)));
}

// Emitting clicked by hand skips the check that keeps a disabled button from reacting to the
// mouse, so the slots have to test their sender themselves.
void ToolBarsTest::centralBarHistoryClicksNeedAnEnabledSender()
{
    MainMenuPanel bar;
    bar.updateUI();
    QSignalSpy undo(&bar, &MainMenuPanel::signal_onUndoClicked);
    QSignalSpy redo(&bar, &MainMenuPanel::signal_onRedoClicked);

    // A click that reaches the slots from a disabled button, or from no sender.
    QMetaObject::invokeMethod(bar.btnUndo, "clicked", Q_ARG(bool, false));
    QMetaObject::invokeMethod(bar.btnRedo, "clicked", Q_ARG(bool, false));
    // Called directly, a slot has no sender at all and must stay silent too.
    QMetaObject::invokeMethod(&bar, "slot_onUndo");
    QMetaObject::invokeMethod(&bar, "slot_onRedo");
    QCOMPARE(undo.count(), 0);
    QCOMPARE(redo.count(), 0);

    bar.onUpdateRecordCountChanged(1, 1);
    // The undo button is enabled by now, yet the direct call still reports nothing: what counts is
    // an enabled sender, not the state of the button.
    QMetaObject::invokeMethod(&bar, "slot_onUndo");
    QCOMPARE(undo.count(), 0);
    QMetaObject::invokeMethod(bar.btnUndo, "clicked", Q_ARG(bool, false));
    QMetaObject::invokeMethod(bar.btnRedo, "clicked", Q_ARG(bool, false));
    QCOMPARE(undo.count(), 1);
    QCOMPARE(redo.count(), 1);
}

// The more button never takes a check, so both clicks arrive as CheckClicked. A tool of the radio
// group would answer the first click with toggleCheck instead.
void ToolBarsTest::moreButtonOnlyReportsClicks()
{
    MainMenuPanel bar;
    bar.updateUI();
    QSignalSpy clicks(bar.btnMore, &CheckStatusButton::CheckClicked);
    QTest::mouseClick(bar.btnMore, Qt::LeftButton);
    QTest::mouseClick(bar.btnMore, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!bar.btnMore->IsCheck());
    QVERIFY(!bar.btnSelect->IsCheck());
}

void ToolBarsTest::barsScaleWithTheScreen_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QSize>("central");
    QTest::addColumn<QSize>("left");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("button");
    // 1920 is the design width, where the sizes apply unscaled.
    QTest::newRow("1920") << 1920 << QSize(492, 64) << QSize(225, 64) << QSize(304, 64) << QSize(76, 64);
    // 492 x 2/3 = 328, 64 x 2/3 = 42.7 -> 43, 225 x 2/3 = 150, 304 x 2/3 = 202.7 -> 203, 76 x 2/3 = 50.7 -> 51.
    QTest::newRow("1280") << 1280 << QSize(328, 43) << QSize(150, 43) << QSize(203, 43) << QSize(51, 43);
}

void ToolBarsTest::barsScaleWithTheScreen()
{
    QFETCH(int, screenWidth);
    QFETCH(QSize, central);
    QFETCH(QSize, left);
    QFETCH(QSize, page);
    QFETCH(QSize, button);
    // Set before any bar is built, because the bars take their sizes from it. As the first local
    // it is also destroyed after the bars.
    const ScreenWidth screen(screenWidth);
    MainMenuPanel centralBar;
    centralBar.updateUI();
    LeftMenuPanelToolBar leftBar;
    leftBar.updateUI();
    RightMenuPanelToolBar pageBar;
    pageBar.updateUI();
    QCOMPARE(centralBar.size(), central);
    QCOMPARE(leftBar.size(), left);
    QCOMPARE(pageBar.size(), page);
    // Walks every check button in the central bar, so a button added there later must have the
    // common size as well.
    for (CheckStatusButton *each : centralBar.findChildren<CheckStatusButton *>())
        QCOMPARE(each->size(), button);
    QCOMPARE(leftBar.btnUser->size(), button);
    QCOMPARE(pageBar.btnLast->size(), button);
}

// The name alone decides. With an empty name the placeholder text and picture appear even if an
// avatar is passed in.
void ToolBarsTest::userButtonShowsNameOrPlaceholder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("avatar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("avatarShown");
    QTest::newRow("signed in") << QStringLiteral("王老师") << QColor(Qt::red) << QStringLiteral("王老师") << true;
    QTest::newRow("no name, an avatar") << QString() << QColor(Qt::red) << QStringLiteral("未登录") << false;
    QTest::newRow("no name, no avatar") << QString() << QColor() << QStringLiteral("未登录") << false;
}

void ToolBarsTest::userButtonShowsNameOrPlaceholder()
{
    QFETCH(QString, name);
    QFETCH(QColor, avatar);
    QFETCH(QString, text);
    QFETCH(bool, avatarShown);
    LeftMenuPanelToolBar bar;
    bar.updateUI();
    QPixmap signedIn = solidPixmap(Qt::blue, QSize(30, 30));
    // Another user is set first, with a blue avatar, so that a name or picture left over from that
    // call would be noticed.
    bar.setUseInfo(QStringLiteral("李老师"), signedIn);

    // An invalid colour stands for no avatar and gives a null pixmap. The valid one is 80 x 50,
    // not square, so it has to be fitted to the button.
    QPixmap picture = avatar.isValid() ? solidPixmap(avatar, QSize(80, 50)) : QPixmap();
    bar.setUseInfo(name, picture);
    QCOMPARE(bar.btnUser->text(), text);
    const QImage image = render(*bar.btnUser);
    // The avatar is drawn 30 x 30 where the picture goes.
    QCOMPARE(areaHasColor(image, QRect(30, 8, 16, 16), Qt::red, 4), avatarShown);
    // This area is larger than the one probed for red: x 20 to 55 takes in the edges of a 30-pixel
    // picture centred at 38, so even a rim of the old avatar would fail.
    QVERIFY(!areaHasColor(image, QRect(20, 0, 36, 40), Qt::blue, 4));
    if (!avatarShown)
        QVERIFY(areaHasColor(image, QRect(20, 0, 36, 40), QColor(0xD8, 0xDE, 0xE6), 6));
}

// Both arrows are enabled as soon as there is more than one page. Whether an arrow looks active is
// separate: the last arrow needs a current page above 1, the next arrow one below the count. On
// page 1 of 5 the last arrow is thus enabled but grey.
void ToolBarsTest::pageBarShowsWhereThePageIs_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("arrowsEnabled");
    QTest::addColumn<bool>("lastActive");
    QTest::addColumn<bool>("nextActive");
    QTest::newRow("one page") << 1 << 1 << "1/1" << false << false << false;
    QTest::newRow("first of five") << 1 << 5 << "1/5" << true << false << true;
    QTest::newRow("last of five") << 5 << 5 << "5/5" << true << true << false;
    QTest::newRow("in the middle") << 3 << 12 << "3/12" << true << true << true;
}

void ToolBarsTest::pageBarShowsWhereThePageIs()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QString, number);
    QFETCH(bool, arrowsEnabled);
    QFETCH(bool, lastActive);
    QFETCH(bool, nextActive);
    RightMenuPanelToolBar bar;
    bar.updateUI();
    // The text before the first updateCurSlide() has spaces around the slash; the texts written by
    // updateCurSlide() have none.
    QCOMPARE(bar.btnPageNumber->text(), QStringLiteral("1 / 10"));
    // Page 2 of 3 turns both arrows on, so each grey or disabled arrow in the rows has to be
    // switched back by the next call.
    bar.updateCurSlide(2, 3);
    bar.updateCurSlide(current, count);

    QCOMPARE(bar.btnPageNumber->text(), number);
    QCOMPARE(bar.btnLast->isEnabled(), arrowsEnabled);
    QCOMPARE(bar.btnNext->isEnabled(), arrowsEnabled);
    const struct
    {
        CheckStatusButton *arrow;
        bool active;
    } arrows[] = {{bar.btnLast, lastActive}, {bar.btnNext, nextActive}};
    for (auto const &each : arrows) {
        // The arrows use the check state to mean active, not chosen.
        QCOMPARE(each.arrow->IsCheck(), each.active);
        // Active: dark picture and dark text; otherwise both grey.
        const QImage image = look(each.arrow);
        const int picture = darkestIn(image, pictureArea(each.arrow));
        const int text = darkestIn(image, textArea(each.arrow));
        // Same limits as for the undo text: below 0x60 is dark, above 0x90 is grey, and the range
        // between fails for both.
        QVERIFY2(each.active ? picture < 0x60 : picture > 0x90, qPrintable(QString::number(picture)));
        QVERIFY2(each.active ? text < 0x60 : text > 0x90, qPrintable(QString::number(text)));
    }

    // A greyed arrow of a bar with more pages still reports its click.
    QSignalSpy last(&bar, &RightMenuPanelToolBar::toggleLast);
    QTest::mouseClick(bar.btnLast, Qt::LeftButton);
    // With a single page the arrow is really disabled and the click is lost; on page 1 of 5 it is
    // merely grey and the click gets through.
    QCOMPARE(last.count(), arrowsEnabled ? 1 : 0);
}

// The column tells whether the button keeps the bar's normal font. Two digits fit in it; "126/126"
// and "1260/1260" need another size.
void ToolBarsTest::pageNumberFitsBetweenTheArrows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("barFont");
    QTest::newRow("two digits") << 12 << true;
    QTest::newRow("three digits") << 126 << false;
    QTest::newRow("four digits") << 1260 << false;
}

void ToolBarsTest::pageNumberFitsBetweenTheArrows()
{
    QFETCH(int, count);
    QFETCH(bool, barFont);
    RightMenuPanelToolBar bar;
    bar.updateUI();
    // The number comes before the bar's layout has sized its button.
    bar.updateCurSlide(count, count);
    bar.show();
    // Once the window is exposed the layout has given the button its real width, so the text must
    // have been fitted again since the call above.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const QImage image = render(*bar.btnPageNumber);
    // Without this check a button that drew no number at all would pass the two edge checks below.
    QVERIFY(!isBlank(image, image.rect()));
    // A number cut by the button's edges has ink in its outer columns.
    QVERIFY(isBlank(image, QRect(0, 0, 1, image.height())));
    QVERIFY(isBlank(image, QRect(image.width() - 1, 0, 1, image.height())));
    // Compares pixel sizes with the shared font18, so the long numbers must differ from it and the
    // short one must match.
    QCOMPARE(bar.btnPageNumber->font().pixelSize() == SizeControl::getInstance()->font18.pixelSize(), barFont);
}

void ToolBarsTest::addShowsItsCheckedPictureWhilePressed()
{
    RightMenuPanelToolBar bar;
    bar.updateUI();
    // Page 2 of 3 makes both arrows active, which the end of this test relies on.
    bar.updateCurSlide(2, 3);
    QSignalSpy adds(&bar, &RightMenuPanelToolBar::toggleAdd);
    const QColor checkedBlue(0x14, 0x86, 0xFA);

    QVERIFY(!areaHasRgb(look(bar.btnAdd), pictureArea(bar.btnAdd), checkedBlue, 8));
    // The hover state is set by hand, since a simulated press does not first move the pointer onto
    // the button. The release is expected to clear it.
    bar.btnAdd->m_hovered = true;
    QTest::mousePress(bar.btnAdd, Qt::LeftButton);
    QVERIFY(bar.btnAdd->IsCheck());
    QVERIFY(areaHasRgb(look(bar.btnAdd), pictureArea(bar.btnAdd), checkedBlue, 8));
    // The press changes the look and nothing more; toggleAdd is sent at the release.
    QCOMPARE(adds.count(), 0);

    QTest::mouseRelease(bar.btnAdd, Qt::LeftButton);
    QCOMPARE(adds.count(), 1);
    // The check lasts as long as the press, so the add button never stays checked like a tool of
    // the central bar.
    QVERIFY(!bar.btnAdd->IsCheck());
    QVERIFY(!bar.btnAdd->m_hovered);
    QVERIFY(!areaHasRgb(look(bar.btnAdd), pictureArea(bar.btnAdd), checkedBlue, 8));
    // The arrows keep their looks.
    QVERIFY(bar.btnLast->IsCheck());
    // Pressing add must not run through a shared group that would uncheck the arrows.
    QVERIFY(bar.btnNext->IsCheck());
}

void ToolBarsTest::pageNumberOpensThePagePanel()
{
    RightMenuPanelToolBar bar;
    bar.updateUI();
    QSignalSpy opens(&bar, &RightMenuPanelToolBar::showPagePanel);
    QTest::mouseClick(bar.btnPageNumber, Qt::LeftButton);
    QTest::mouseClick(bar.btnPageLabel, Qt::LeftButton);
    // One click on the number and one on the label below: both buttons lead to the same signal.
    QCOMPARE(opens.count(), 2);
    QCOMPARE(bar.btnPageLabel->text(), QStringLiteral("页码"));
}

void ToolBarsTest::arrowsReportTheirClicks()
{
    RightMenuPanelToolBar bar;
    bar.updateUI();
    // The arrows are disabled while there is a single page, so a count above one is set before
    // clicking.
    bar.updateCurSlide(2, 3);
    QSignalSpy last(&bar, &RightMenuPanelToolBar::toggleLast);
    QSignalSpy next(&bar, &RightMenuPanelToolBar::toggleNext);
    QSignalSpy adds(&bar, &RightMenuPanelToolBar::toggleAdd);
    QTest::mouseClick(bar.btnNext, Qt::LeftButton);
    // The second click counts although no updateCurSlide() came in between: the bar reports clicks
    // and leaves the page number to whoever calls it.
    QTest::mouseClick(bar.btnNext, Qt::LeftButton);
    QTest::mouseClick(bar.btnLast, Qt::LeftButton);
    QCOMPARE(next.count(), 2);
    QCOMPARE(last.count(), 1);
    // Clicks on the arrows must not reach the add button's signal.
    QCOMPARE(adds.count(), 0);
}

TAVLO_TEST_CLASS(ToolBarsTest);
#include "tst_ToolBars.moc"
