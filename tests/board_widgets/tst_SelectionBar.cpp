// The selection tool bar and its border and fill panels: sizes, which
// buttons show, the order of their signals, and touch.
#include "WidgetTestKit.h"

#include "canvas/SizeControl.h"
#include "widgets/ItemTool.h"
#include "widgets/ItemTool_BorderPanel.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/kit/BaseShadowFrame.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestKit;

// Needed so that the flags can be a column of the size table.
Q_DECLARE_METATYPE(ItemTool::ToolFlags)

namespace {

// Finds a button by object name at any depth below the owner, so the names used in the tests must
// match those the widgets set.
QAbstractButton *button(QWidget *owner, const char *name)
{
    return owner->findChild<QAbstractButton *>(QLatin1String(name));
}

void click(QWidget *owner, const char *name)
{
    QAbstractButton *target = button(owner, name);
    // Sent to the button itself, so it also works on a bar that has not been shown, unlike the
    // touches, which go to the shown owner.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

QPoint centreOf(QWidget *owner, const char *name)
{
    QWidget *target = button(owner, name);
    return target->mapTo(owner, target->rect().center());
}

// A button's rectangle in its owner's coordinates, shown or not.
QRect rectIn(QWidget *owner, const char *name)
{
    QWidget *target = button(owner, name);
    return QRect(target->mapTo(owner, QPoint()), target->size());
}

// The bar's signals in the order they arrive.
struct SignalLog : QObject
{
    QStringList entries;
    void watch(ItemTool &bar)
    {
        // The lambda takes just the flag and drops the position that the signal carries after it.
        // A bool is written as 1 or 0, which gives entries such as "border 1".
        connect(&bar, &ItemTool::showBorderPanel, this,
                [this](bool on) { entries << QStringLiteral("border %1").arg(on); });
        connect(&bar, &ItemTool::showFillColorPanel, this,
                [this](bool on) { entries << QStringLiteral("fill %1").arg(on); });
        connect(&bar, &ItemTool::toClone, this, [this](bool on) { entries << QStringLiteral("clone %1").arg(on); });
        connect(&bar, &ItemTool::toTop, this, [this] { entries << QStringLiteral("top"); });
        connect(&bar, &ItemTool::toDelete, this, [this] { entries << QStringLiteral("delete"); });
    }
};

// A shown top-level widget, so that touches reach it through the window system.
void showForTouch(QWidget &widget)
{
    widget.move(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

// The mouse tests click on widgets that stay unshown, while the touch tests show theirs first.
// Both inputs are covered because they follow different rules: a touch may act at its end or its
// beginning, and repeating a choice is not reported alike in both.
class SelectionBarTest : public QObject
{
    Q_OBJECT
private slots:
    // Lets the spies record the pen style that borderLineChanged carries.
    void initTestCase() { qRegisterMetaType<Qt::PenStyle>(); }
    void barSizeFollowsFlags_data();
    void barSizeFollowsFlags();
    void panelButtonsExcludeEachOther();
    void signalOrderAroundCloneAndTop();
    void touchActsAtItsEnd();
    void touchSkipsHiddenButtons();
    void borderPanelForms();
    void widthPreselection_data();
    void widthPreselection();
    void borderChoices();
    void borderTouches();
    void fillChoices();
    void fillTouches();
};

void SelectionBarTest::barSizeFollowsFlags_data()
{
    QTest::addColumn<ItemTool::ToolFlags>("flags");
    QTest::addColumn<int>("shown");
    // The flags take buttons away, so an empty set leaves all five.
    QTest::newRow("none") << ItemTool::ToolFlags() << 5;
    QTest::newRow("all five") << ItemTool::ToolFlags(ItemTool::RM_Border | ItemTool::RM_FillColor | ItemTool::RM_Clone |
                                                     ItemTool::RM_Top | ItemTool::RM_Delete)
                              << 0;
    QTest::newRow("fill") << ItemTool::ToolFlags(ItemTool::RM_FillColor) << 4;
    // None of these flags has a button to take away, so the count stays at five.
    QTest::newRow("no button of its own")
        << ItemTool::ToolFlags(ItemTool::RM_Flip | ItemTool::RM_Mirror | ItemTool::RM_Bottom | ItemTool::RM_Adjust)
        << 5;
}

void SelectionBarTest::barSizeFollowsFlags()
{
    QFETCH(ItemTool::ToolFlags, flags);
    QFETCH(int, shown);
    ItemTool bar(flags, false);
    QCOMPARE(bar.shownButtonCount(), shown);
    // Each button takes 60 pixels and the frame another 50: five give 350, four give 290, and an
    // empty bar is still 50 wide.
    QCOMPARE(bar.findChild<BaseShadowFrame *>("frame")->size(), QSize(shown * 60 + 50, 86));
    QCOMPARE(bar.size(), QSize(shown * 60 + 50, 86));
    int visible = 0;
    // isVisibleTo() tells what would show if the bar were shown; isVisible() would be false
    // throughout, as this bar stays unshown.
    for (const char *name : {"pBorder", "pFillColor", "pClone", "pTop", "pDelete"})
        visible += button(&bar, name)->isVisibleTo(&bar) ? 1 : 0;
    QCOMPARE(visible, shown);
    QCOMPARE(button(&bar, "pFillColor")->isVisibleTo(&bar), !flags.testFlag(ItemTool::RM_FillColor));
    // Every shown button paints its icon.
    const QImage painted = render(bar);
    for (QAbstractButton *shownButton : bar.findChildren<QAbstractButton *>()) {
        if (shownButton->isVisibleTo(&bar))
            QVERIFY(!isBlank(painted, QRect(shownButton->mapTo(&bar, QPoint()), shownButton->size())));
    }
}

void SelectionBarTest::panelButtonsExcludeEachOther()
{
    ItemTool bar(ItemTool::ToolFlags(), false);
    SignalLog log;
    log.watch(bar);
    click(&bar, "pFillColor");
    click(&bar, "pBorder");
    QVERIFY(button(&bar, "pBorder")->isChecked());
    QVERIFY(!button(&bar, "pFillColor")->isChecked());
    // The first click yields just "fill 1". The second yields the other four: both panels are told
    // to close, then border is told to open, twice. A receiver has to cope with an off signal for
    // a panel that was not open and with a repeated on signal.
    QCOMPARE(log.entries, QStringList({"fill 1", "border 0", "fill 0", "border 1", "border 1"}));
    // The position tells the receiver where the button sits in the bar.
    QSignalSpy fill(&bar, &ItemTool::showFillColorPanel);
    click(&bar, "pFillColor");
    QCOMPARE(fill.last().at(1).toPointF(), QPointF(button(&bar, "pFillColor")->pos()));
}

void SelectionBarTest::signalOrderAroundCloneAndTop()
{
    ItemTool bar(ItemTool::ToolFlags(), false);
    SignalLog log;
    log.watch(bar);
    click(&bar, "pBorder");
    click(&bar, "pClone");
    // The open panel is closed before the clone is reported.
    QCOMPARE(log.entries, QStringList({"border 1", "border 0", "clone 1"}));
    QVERIFY(bar.isClone());

    log.entries.clear();
    // Calling setClone() from code emits nothing, and the fill click that follows reports no
    // change of clone either.
    bar.setClone();
    QVERIFY(log.entries.isEmpty());

    click(&bar, "pFillColor");
    click(&bar, "pTop");
    QCOMPARE(log.entries, QStringList({"fill 1", "fill 0", "top"}));

    log.entries.clear();
    click(&bar, "pBorder");
    click(&bar, "pDelete");
    // Delete, unlike clone and top, leaves the open panel alone: there is no "border 0" and the
    // button stays checked.
    QCOMPARE(log.entries, QStringList({"border 1", "delete"}));
    QVERIFY(button(&bar, "pBorder")->isChecked());

    log.entries.clear();
    // Turns off the border button left checked above and reports it once; the unchecked fill
    // button adds no entry.
    bar.clearCheck(nullptr);
    QCOMPARE(log.entries, QStringList({"border 0"}));
}

void SelectionBarTest::touchActsAtItsEnd()
{
    ItemTool bar(ItemTool::ToolFlags(), false);
    showForTouch(bar);
    SignalLog log;
    log.watch(bar);
    QTouchDevice *device = QTest::createTouchDevice();

    // Begin on the border button, end on delete: the end decides.
    QTest::touchEvent(&bar, device).press(0, centreOf(&bar, "pBorder"), &bar);
    // The temporary touch sequence sends its event when it is destroyed at the end of its
    // statement, so the press has been delivered by now and has done nothing.
    QVERIFY(log.entries.isEmpty());
    QTest::touchEvent(&bar, device).release(0, centreOf(&bar, "pDelete"), &bar);
    QCOMPARE(log.entries, QStringList({"delete"}));

    // Two taps on the same button: the first switches the panel on, the second off.
    for (int i = 0; i < 2; ++i) {
        QTest::touchEvent(&bar, device).press(0, centreOf(&bar, "pBorder"), &bar);
        QTest::touchEvent(&bar, device).release(0, centreOf(&bar, "pBorder"), &bar);
    }
    QCOMPARE(log.entries, QStringList({"delete", "border 1", "border 0"}));

    // Outside every button: nothing.
    QTest::touchEvent(&bar, device).press(0, QPoint(2, 2), &bar);
    QTest::touchEvent(&bar, device).release(0, QPoint(2, 2), &bar);
    QCOMPARE(log.entries.size(), 3);

    QTest::touchEvent(&bar, device).press(0, centreOf(&bar, "pTop"), &bar);
    QTest::touchEvent(&bar, device).release(0, centreOf(&bar, "pTop"), &bar);
    QCOMPARE(log.entries.last(), QString("top"));
}

// Buttons hidden before the first layout keep a rectangle at the bar's
// corner; a touch there reaches the shown button under it.
void SelectionBarTest::touchSkipsHiddenButtons()
{
    ItemTool bar(ItemTool::ToolFlags(ItemTool::RM_Border), false);
    showForTouch(bar);
    const QRect overlap = rectIn(&bar, "pBorder") & rectIn(&bar, "pFillColor");
    // Guards the test itself: without an overlap the touch would hit the fill button alone and
    // prove nothing about hidden ones.
    QVERIFY(!overlap.isEmpty());
    SignalLog log;
    log.watch(bar);
    QTouchDevice *device = QTest::createTouchDevice();
    QTest::touchEvent(&bar, device).press(0, overlap.center(), &bar);
    QTest::touchEvent(&bar, device).release(0, overlap.center(), &bar);
    QCOMPARE(log.entries, QStringList({"fill 1"}));

    // On the colours-only panel the hidden width buttons lie over the first colour.
    ItemTool_BorderPanel panel(false, 2, Qt::yellow, Qt::NoPen);
    showForTouch(panel);
    const QRect under = rectIn(&panel, "pBorderSize1") & rectIn(&panel, "pBorderColor1");
    QVERIFY(!under.isEmpty());
    QSignalSpy widths(&panel, &ItemTool_BorderPanel::borderSizeChanged);
    QSignalSpy colours(&panel, &ItemTool_BorderPanel::borderColorChanged);
    QTest::touchEvent(&panel, device).press(0, under.center(), &panel);
    QTest::touchEvent(&panel, device).release(0, under.center(), &panel);
    // The hidden width button under the finger must not answer; the first colour does.
    QCOMPARE(widths.count(), 0);
    QCOMPARE(colours.count(), 1);
    QCOMPARE(colours.first().at(1).toString(), QString("#FFFFFF"));
}

void SelectionBarTest::borderPanelForms()
{
    ItemTool_BorderPanel full(true, 2, Qt::yellow, Qt::NoPen);
    // The form without widths and lines is 274 - 134 = 140 pixels lower and just as wide.
    QCOMPARE(full.findChild<QWidget *>("frame_border")->size(), QSize(226, 274));
    ItemTool_BorderPanel coloursOnly(false, 2, Qt::yellow, Qt::NoPen);
    QCOMPARE(coloursOnly.findChild<QWidget *>("frame_border")->size(), QSize(226, 134));
    for (const char *name : {"pBorderSize1", "pBorderSize4", "pBorderFullLine", "pBorderDottedLine"})
        QVERIFY(!coloursOnly.findChild<QWidget *>(name)->isVisibleTo(&coloursOnly));
    for (const char *name : {"label_line", "label_line_2"})
        QVERIFY(!coloursOnly.findChild<QWidget *>(name)->isVisibleTo(&coloursOnly));
    QVERIFY(coloursOnly.findChild<QWidget *>("pBorderColor8")->isVisibleTo(&coloursOnly));
    // The frame's arguments check nothing at the design width.
    for (QAbstractButton *any : full.findChildren<QAbstractButton *>())
        QVERIFY2(!any->isChecked(), qPrintable(any->objectName()));
}

void SelectionBarTest::widthPreselection_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("checked");
    // Each row asks for the same width, 2; which button that checks depends on the screen width.
    QTest::newRow("1280") << 1280 << "pBorderSize2";
    // No button has an empty name, so this row expects all four to be unchecked.
    QTest::newRow("1920") << 1920 << "";
    QTest::newRow("2880") << 2880 << "pBorderSize1";
}

void SelectionBarTest::widthPreselection()
{
    QFETCH(int, screenWidth);
    QFETCH(QString, checked);
    // Set before the panel is built, since the preselection is made during construction.
    SizeControl::getInstance()->InitSize(QSize(screenWidth, screenWidth * 9 / 16));
    ItemTool_BorderPanel panel(true, 2, Qt::yellow, Qt::NoPen);
    // Put back ahead of the checks: QCOMPARE returns from the test on failure, so a reset placed
    // after them could be skipped and leave the shared SizeControl at this row's width for the
    // tests that follow.
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("pBorderSize%1").arg(i);
        QCOMPARE(panel.findChild<QAbstractButton *>(name)->isChecked(), name == checked);
    }
}

void SelectionBarTest::borderChoices()
{
    ItemTool_BorderPanel panel(true, 2, Qt::yellow, Qt::SolidLine);
    // A solid line has a button of its own to check at construction, unlike the NoPen that the
    // other tests pass.
    QVERIFY(button(&panel, "pBorderFullLine")->isChecked());
    QSignalSpy widths(&panel, &ItemTool_BorderPanel::borderSizeChanged);
    QSignalSpy lines(&panel, &ItemTool_BorderPanel::borderLineChanged);
    QSignalSpy colours(&panel, &ItemTool_BorderPanel::borderColorChanged);

    click(&panel, "pBorderPointLine");
    click(&panel, "pBorderDottedLine");
    QCOMPARE(lines.count(), 2);
    QCOMPARE(lines[0].at(0).value<Qt::PenStyle>(), Qt::DotLine);
    QCOMPARE(lines[0].at(1).toString(), QString("dot"));
    QCOMPARE(lines[1].at(0).value<Qt::PenStyle>(), Qt::DashLine);
    QCOMPARE(lines[1].at(1).toString(), QString("dash"));

    // A repeated mouse click on the same width is reported again. The touch test expects one
    // signal for two touches, so the two inputs must not be merged into one path without settling
    // this difference.
    click(&panel, "pBorderSize3");
    click(&panel, "pBorderSize3");
    QCOMPARE(widths.count(), 2);
    QCOMPARE(widths.last().at(0).toInt(), 8);

    click(&panel, "pBorderColor8");
    QCOMPARE(colours.count(), 1);
    // The eighth entry stands for no colour: its QColor has alpha 0, which is the leading 00 of
    // the text form.
    QCOMPARE(colours.first().at(0).value<QColor>().alpha(), 0);
    QCOMPARE(colours.first().at(1).toString(), QString("#00FFFFFF"));
}

void SelectionBarTest::borderTouches()
{
    ItemTool_BorderPanel panel(true, 2, Qt::yellow, Qt::NoPen);
    showForTouch(panel);
    QSignalSpy widths(&panel, &ItemTool_BorderPanel::borderSizeChanged);
    QSignalSpy lines(&panel, &ItemTool_BorderPanel::borderLineChanged);
    QTouchDevice *device = QTest::createTouchDevice();

    for (int i = 0; i < 2; ++i) {
        QTest::touchEvent(&panel, device).press(0, centreOf(&panel, "pBorderSize4"), &panel);
        QTest::touchEvent(&panel, device).release(0, centreOf(&panel, "pBorderSize4"), &panel);
    }
    // A touch on the checked width emits nothing.
    QCOMPARE(widths.count(), 1);
    QCOMPARE(widths.first().at(0).toInt(), 12);
    QVERIFY(button(&panel, "pBorderSize4")->isChecked());

    // A touch on a line style is clicked as a mouse would.
    QTest::touchEvent(&panel, device).press(0, centreOf(&panel, "pBorderDottedLine"), &panel);
    QTest::touchEvent(&panel, device).release(0, centreOf(&panel, "pBorderDottedLine"), &panel);
    // Waits through the event loop instead of comparing at once, so the click made from a touch
    // may arrive after the release has been handled.
    QTRY_COMPARE(lines.count(), 1);
    QCOMPARE(lines.first().at(1).toString(), QString("dash"));
    QCOMPARE(widths.count(), 1);
}

void SelectionBarTest::fillChoices()
{
    ItemTool_FillColorPanel panel(Qt::yellow);
    QCOMPARE(panel.findChild<QWidget *>("frame_fillcolor")->size(), QSize(226, 126));
    // Yellow matches none of the panel's buttons, so nothing is preselected; white, further down,
    // checks the first one.
    for (QAbstractButton *any : panel.findChildren<QAbstractButton *>())
        QVERIFY(!any->isChecked());
    QSignalSpy fills(&panel, &ItemTool_FillColorPanel::fillColorChanged);
    // Three clicks but two signals: the second click on the same colour is not reported, unlike a
    // repeated click on a border width.
    click(&panel, "pFillColor3");
    click(&panel, "pFillColor3");
    click(&panel, "pFillColor8");
    QCOMPARE(fills.count(), 2);
    QCOMPARE(fills[0].at(1).toString(), QString("#F73859"));
    QCOMPARE(fills[1].at(0).value<QColor>().alpha(), 0);
    QCOMPARE(fills[1].at(1).toString(), QString("#00FFFFFF"));

    ItemTool_FillColorPanel white(Qt::white);
    QVERIFY(button(&white, "pFillColor1")->isChecked());
    QSignalSpy whiteFills(&white, &ItemTool_FillColorPanel::fillColorChanged);
    click(&white, "pFillColor2");
    QCOMPARE(whiteFills.count(), 1);
    QCOMPARE(whiteFills.first().at(1).toString(), QString("#000000"));
}

void SelectionBarTest::fillTouches()
{
    ItemTool_FillColorPanel panel(Qt::yellow);
    showForTouch(panel);
    QSignalSpy fills(&panel, &ItemTool_FillColorPanel::fillColorChanged);
    QTouchDevice *device = QTest::createTouchDevice();
    // Chosen where the touch begins, whatever its end.
    QTest::touchEvent(&panel, device).press(0, centreOf(&panel, "pFillColor5"), &panel);
    // The signal has arrived although the finger is still down, so moving the choice to the
    // release would break this count.
    QCOMPARE(fills.count(), 1);
    QTest::touchEvent(&panel, device).release(0, centreOf(&panel, "pFillColor2"), &panel);
    QCOMPARE(fills.count(), 1);
    QCOMPARE(fills.first().at(1).toString(), QString("#00B8A9"));
    // The colour is still the chosen one after the release elsewhere, so touching it again emits
    // nothing.
    QTest::touchEvent(&panel, device).press(0, centreOf(&panel, "pFillColor5"), &panel);
    QTest::touchEvent(&panel, device).release(0, centreOf(&panel, "pFillColor5"), &panel);
    QCOMPARE(fills.count(), 1);
}

TAVLO_TEST_CLASS(SelectionBarTest);
#include "tst_SelectionBar.moc"
