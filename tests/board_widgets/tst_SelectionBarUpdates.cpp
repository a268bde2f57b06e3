// The selection tool bar and its panels told about a new state after they
// were built: new flags for the bar, a new border or fill for the panels,
// and the menu card of the bar's family.
#include "widgets/ItemTool.h"
#include "widgets/ItemTool_BorderPanel.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/ItemTool_MoreMenu.h"
#include "widgets/kit/BaseShadowFrame.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

// A type needs this declaration before QTest::addColumn and QFETCH can pass it through a QVariant;
// the flag columns of newFlagsReshapeTheBar_data depend on it.
Q_DECLARE_METATYPE(ItemTool::ToolFlags)
Q_DECLARE_METATYPE(Qt::PenStyle)

namespace {

// Searches the whole tree below the owner, so buttons nested in a frame are found too. Returns
// null when no button has the name; apart from theHiddenButtonsStayHidden, the callers use the
// result unchecked, so a renamed button crashes the test instead of failing it.
QAbstractButton *button(QWidget *owner, QString const &name)
{
    return owner->findChild<QAbstractButton *>(name);
}

// The checked buttons among those whose names start with the prefix.
QStringList checkedOf(QWidget *owner, QString const &prefix)
{
    QStringList checked;
    for (QAbstractButton *any : owner->findChildren<QAbstractButton *>()) {
        if (any->objectName().startsWith(prefix) && any->isChecked())
            checked << any->objectName();
    }
    // Sorting makes the result independent of the order in which the children were created.
    // Expected lists must therefore be written in alphabetical order, such as Color, DottedLine,
    // Size.
    checked.sort();
    return checked;
}

// The three arguments of one updateBorder() call, bundled so that a data row can hold two whole
// calls.
struct BorderState
{
    int width;
    QColor color;
    Qt::PenStyle style;
};

} // namespace
// The macro specialises a Qt template and has to stand at global scope, hence after the unnamed
// namespace has closed.
Q_DECLARE_METATYPE(BorderState)

class SelectionBarUpdateTest : public QObject
{
    Q_OBJECT
private slots:
    // Registers the type at run time as well, so that a QSignalSpy can record a signal argument of
    // it.
    void initTestCase() { qRegisterMetaType<Qt::PenStyle>(); }
    void newFlagsReshapeTheBar_data();
    void newFlagsReshapeTheBar();
    void theHiddenButtonsStayHidden();
    void updateBorderChecksTheRows_data();
    void updateBorderChecksTheRows();
    void solidLineAlone();
    void updateFillColorChecksItsSwatch_data();
    void updateFillColorChecksItsSwatch();
    void moreMenuEntries();
};

// A set flag hides its button. Five buttons can show, so the expected count is five less the
// governed flags in the new set: RM_Border alone gives 4, and RM_Border with RM_Delete replaced by
// no flags gives 5 again.
void SelectionBarUpdateTest::newFlagsReshapeTheBar_data()
{
    QTest::addColumn<ItemTool::ToolFlags>("built");
    QTest::addColumn<QString>("checkedFirst");
    QTest::addColumn<ItemTool::ToolFlags>("updated");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("signalsSent");
    const ItemTool::ToolFlags none;
    QTest::newRow("border hidden while its panel is open")
        << none << "pBorder" << ItemTool::ToolFlags(ItemTool::RM_Border) << 4 << QStringList{"border 0"};
    QTest::newRow("all shown again") << ItemTool::ToolFlags(ItemTool::RM_Border | ItemTool::RM_Delete) << "" << none
                                     << 5 << QStringList{};
    // The clone button itself stays shown here, since RM_Top hides another one, yet its mode must
    // end: a flag update unchecks an open button whether or not that button is hidden.
    QTest::newRow("clone mode ends") << none << "pClone" << ItemTool::ToolFlags(ItemTool::RM_Top) << 4
                                     << QStringList{"clone 0"};
    // With all five governed flags set the bar is empty, 50 wide. Just one signal is expected,
    // because only the fill button was checked beforehand.
    QTest::newRow("fill panel closes, nothing left")
        << none << "pFillColor"
        << ItemTool::ToolFlags(ItemTool::RM_Border | ItemTool::RM_FillColor | ItemTool::RM_Clone | ItemTool::RM_Top |
                               ItemTool::RM_Delete)
        << 0 << QStringList{"fill 0"};
    // These two flags are accepted but take nothing away, so the count stays at five.
    QTest::newRow("flags without a button")
        << none << "" << ItemTool::ToolFlags(ItemTool::RM_Bottom | ItemTool::RM_Adjust) << 5 << QStringList{};
}

void SelectionBarUpdateTest::newFlagsReshapeTheBar()
{
    QFETCH(ItemTool::ToolFlags, built);
    QFETCH(QString, checkedFirst);
    QFETCH(ItemTool::ToolFlags, updated);
    QFETCH(int, shown);
    QFETCH(QStringList, signalsSent);
    ItemTool bar(built, false);
    // Checked before the log is connected, so the "on" signal of this call is not recorded and the
    // log holds what updateFlag() sends.
    if (!checkedFirst.isEmpty())
        button(&bar, checkedFirst)->setChecked(true);
    QStringList log;
    connect(&bar, &ItemTool::showBorderPanel, &bar, [&log](bool on) { log << QStringLiteral("border %1").arg(on); });
    connect(&bar, &ItemTool::showFillColorPanel, &bar, [&log](bool on) { log << QStringLiteral("fill %1").arg(on); });
    connect(&bar, &ItemTool::toClone, &bar, [&log](bool on) { log << QStringLiteral("clone %1").arg(on); });

    bar.updateFlag(updated);
    QCOMPARE(log, signalsSent);
    QCOMPARE(bar.shownButtonCount(), shown);
    // Each shown button adds 60 to a fixed 50: four buttons give 4 * 60 + 50 = 290. The frame and
    // the bar must agree, so both are measured.
    QCOMPARE(bar.findChild<BaseShadowFrame *>("frame")->size(), QSize(shown * 60 + 50, 86));
    QCOMPARE(bar.size(), QSize(shown * 60 + 50, 86));
    const std::pair<ItemTool::ToolFlag, const char *> governed[] = {{ItemTool::RM_Border, "pBorder"},
                                                                    {ItemTool::RM_FillColor, "pFillColor"},
                                                                    {ItemTool::RM_Clone, "pClone"},
                                                                    {ItemTool::RM_Top, "pTop"},
                                                                    {ItemTool::RM_Delete, "pDelete"}};
    for (auto const &[flag, name] : governed) {
        // The bar is never shown in this test, so isVisible() would be false for every button.
        // isVisibleTo() tells whether the button would appear once the bar does.
        QCOMPARE(button(&bar, name)->isVisibleTo(&bar), !updated.testFlag(flag));
        QVERIFY(!button(&bar, name)->isChecked());
    }
}

// The to-bottom and the more button exist but never show, whatever the flags.
void SelectionBarUpdateTest::theHiddenButtonsStayHidden()
{
    ItemTool bar(ItemTool::ToolFlags(), false);
    for (const char *name : {"pBottom", "pMore"}) {
        // The pointer is checked first, so a missing button fails with its name rather than
        // crashing on the next line.
        QVERIFY2(button(&bar, name), name);
        QVERIFY(!button(&bar, name)->isVisibleTo(&bar));
    }
    // An empty flag set shows every governed button, and a language change rewrites the bar;
    // neither may bring these two back or widen the bar beyond five buttons.
    bar.updateFlag(ItemTool::ToolFlags());
    bar.updateLanguage();
    for (const char *name : {"pBottom", "pMore"})
        QVERIFY(!button(&bar, name)->isVisibleTo(&bar));
    QCOMPARE(bar.size(), QSize(5 * 60 + 50, 86));
}

// Each row makes two updates and lists what is checked after the second. The expected names give
// the mapping: width 8 is pBorderSize3 and 12 is pBorderSize4, while Qt::DashLine belongs to
// pBorderDottedLine and Qt::DotLine to pBorderPointLine.
void SelectionBarUpdateTest::updateBorderChecksTheRows_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<BorderState>("first");
    QTest::addColumn<BorderState>("second");
    QTest::addColumn<QStringList>("checked");
    const QColor red(247, 56, 89);
    QTest::newRow("every row offers the value")
        << true << BorderState{3, Qt::black, Qt::SolidLine} << BorderState{8, red, Qt::DashLine}
        << QStringList{"pBorderColor3", "pBorderDottedLine", "pBorderSize3"};
    // The first update checks size 4, colour 8 and the point line. The second brings width 5,
    // yellow and no pen, which match nothing, so the earlier choice stays instead of being
    // cleared.
    QTest::newRow("values no button offers keep the rows")
        << true << BorderState{12, QColor(Qt::transparent), Qt::DotLine} << BorderState{5, Qt::yellow, Qt::NoPen}
        << QStringList{"pBorderColor8", "pBorderPointLine", "pBorderSize4"};
    QTest::newRow("white and the thinnest")
        << true << BorderState{8, red, Qt::DashLine} << BorderState{1, Qt::white, Qt::SolidLine}
        << QStringList{"pBorderColor1", "pBorderFullLine", "pBorderSize1"};
    // The colours-only panel keeps its hidden rows out of the groups; still
    // one button per row is checked.
    QTest::newRow("colours only") << false << BorderState{3, Qt::black, Qt::SolidLine}
                                  << BorderState{8, QColor(0, 184, 169), Qt::DashLine}
                                  << QStringList{"pBorderColor5", "pBorderDottedLine", "pBorderSize3"};
}

void SelectionBarUpdateTest::updateBorderChecksTheRows()
{
    QFETCH(bool, full);
    QFETCH(BorderState, first);
    QFETCH(BorderState, second);
    QFETCH(QStringList, checked);
    // Yellow and Qt::NoPen match no button, so the checked colour and line have to come from the
    // updates below.
    ItemTool_BorderPanel panel(full, 2, Qt::yellow, Qt::NoPen);
    QSignalSpy widths(&panel, &ItemTool_BorderPanel::borderSizeChanged);
    QSignalSpy lines(&panel, &ItemTool_BorderPanel::borderLineChanged);
    QSignalSpy colours(&panel, &ItemTool_BorderPanel::borderColorChanged);
    panel.updateBorder(first.width, first.color, first.style);
    // The first call has already checked a button per row. Any that the second call failed to
    // uncheck would show up as an extra name in the list.
    panel.updateBorder(second.width, second.color, second.style);
    QStringList all = checkedOf(&panel, QStringLiteral("pBorder"));
    QCOMPARE(all, checked);
    // updateBorder() only mirrors a state that already exists. If it emitted, the panel would send
    // the selection's own values back as though the user had picked them.
    QCOMPARE(widths.count() + lines.count() + colours.count(), 0);
}

// The panel is built with the dotted style, so the point line button is hidden even though it
// stands for the current style. The size and colour rows must not be touched.
void SelectionBarUpdateTest::solidLineAlone()
{
    ItemTool_BorderPanel panel(true, 2, Qt::yellow, Qt::DotLine);
    panel.hideOtherPenStyle();
    QVERIFY(button(&panel, "pBorderFullLine")->isVisibleTo(&panel));
    QVERIFY(!button(&panel, "pBorderPointLine")->isVisibleTo(&panel));
    QVERIFY(!button(&panel, "pBorderDottedLine")->isVisibleTo(&panel));
    for (const char *name : {"pBorderSize1", "pBorderColor8"})
        QVERIFY(button(&panel, name)->isVisibleTo(&panel));
}

// Unlike updateBorder(), this update does report, but only when another swatch becomes checked.
// The reported text is the swatch's own string: 247, 56, 89 is #F73859, while transparent arrives
// as #00FFFFFF although Qt::transparent is black with zero alpha.
void SelectionBarUpdateTest::updateFillColorChecksItsSwatch_data()
{
    QTest::addColumn<QColor>("built");
    QTest::addColumn<QColor>("updated");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("from nothing checked")
        << QColor(Qt::yellow) << QColor(247, 56, 89) << "pFillColor3" << QStringList{"#F73859"};
    QTest::newRow("to another swatch") << QColor(Qt::white) << QColor(Qt::transparent) << "pFillColor8"
                                       << QStringList{"#00FFFFFF"};
    QTest::newRow("the checked swatch") << QColor(Qt::white) << QColor(Qt::white) << "pFillColor1" << QStringList{};
    // Grey matches no swatch, so black stays checked and nothing is reported.
    QTest::newRow("a colour no swatch offers")
        << QColor(Qt::black) << QColor(Qt::gray) << "pFillColor2" << QStringList{};
}

void SelectionBarUpdateTest::updateFillColorChecksItsSwatch()
{
    QFETCH(QColor, built);
    QFETCH(QColor, updated);
    QFETCH(QString, checked);
    QFETCH(QStringList, reported);
    ItemTool_FillColorPanel panel(built);
    QStringList names;
    // Connected after construction, so a swatch checked by the constructor does not appear in the
    // list.
    connect(&panel, &ItemTool_FillColorPanel::fillColorChanged, &panel,
            [&names](QColor, QString const &name) { names << name; });
    panel.updateFillColor(updated);
    // Comparing with a list of one also proves that the former swatch was unchecked.
    QCOMPARE(checkedOf(&panel, QStringLiteral("pFillColor")), QStringList{checked});
    QCOMPARE(names, reported);
}

void SelectionBarUpdateTest::moreMenuEntries()
{
    ItemTool_MoreMenu card;
    QCOMPARE(card.size(), QSize(200, 200));
    QStringList entries;
    for (QAction *action : card.menu()->actions()) {
        QStringList sub;
        if (QMenu *submenu = action->menu()) {
            for (QAction *inner : submenu->actions())
                sub << inner->text();
        }
        // An entry with a submenu is flattened to its title, a colon and the inner texts, so one
        // list comparison covers both the order and the nesting. A submenu without entries would
        // look like a plain entry.
        entries << (sub.isEmpty() ? action->text() : action->text() + ": " + sub.join(QLatin1Char(' ')));
    }
    QCOMPARE(entries, QStringList({"翻转: 水平 垂直", "镜像: 向上 向下 向左 向右", "锁定", "隐藏"}));
    QCOMPARE(card.menu()->parentWidget()->parentWidget(), &card); // in the card's frame
}

TAVLO_TEST_CLASS(SelectionBarUpdateTest);
#include "tst_SelectionBarUpdates.moc"
