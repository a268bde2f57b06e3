// The view's right-button menu, its plain-white view type and its miniature.
#include "ViewBoard.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using PPTBrush = MyGraphicsView::PPTBrush;

// The same colour as the #4E85D6 used for the brushes: 4E is 78, 85 is 133 and D6 is 214. Change
// them together, or the pixel comparisons fail.
const QColor PageBlue(78, 133, 214);

PPTBrush solidBlue()
{
    PPTBrush brush;
    brush.type = QStringLiteral("solid");
    brush.color = QStringLiteral("#4E85D6");
    return brush;
}

} // namespace

class ViewMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void menuEntries_data();
    void menuEntries();
    void menuEntriesChangeNothingAndNeverShow();
    void plainWhiteViewType_data();
    void plainWhiteViewType();
    void miniatureKeepsTheAspectRatio();
};

void ViewMenuTest::menuEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text"); // empty: a separator
    // The order is the menu's order, since each row's index is looked up directly in the menu's
    // actions.
    const QStringList entries{QStringLiteral("复制"),
                              QStringLiteral("剪切"),
                              QStringLiteral("粘贴"),
                              QStringLiteral("删除"),
                              QString(),
                              QStringLiteral("置顶"),
                              QStringLiteral("置底"),
                              QString(),
                              QStringLiteral("锁定"),
                              QStringLiteral("更多操作")};
    // The index in the row name keeps the two separators apart, as "4 separator" and "7
    // separator".
    for (int i = 0; i < entries.size(); ++i)
        QTest::addRow("%d %s", i, entries[i].isEmpty() ? "separator" : qPrintable(entries[i])) << i << entries[i];
}

void ViewMenuTest::menuEntries()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    ViewBoard board;
    QMenu *menu = board.view.customMenu();
    QVERIFY(menu);
    // As a child of the view, the menu is deleted along with it.
    QCOMPARE(menu->parent(), &board.view);
    const QList<QAction *> actions = menu->actions();
    // Checked before the lookup below, because at() needs an index inside the list; a failed
    // comparison leaves the test here.
    QCOMPARE(actions.size(), 10);
    QAction *action = actions.at(index);
    QCOMPARE(action->isSeparator(), text.isEmpty());
    QCOMPARE(action->text(), text);
}

// Copy, cut, paste, delete, stacking and lock are offered by the selection
// tool bar; the menu's entries do nothing, and a right click shows no menu.
void ViewMenuTest::menuEntriesChangeNothingAndNeverShow()
{
    ViewBoard board;
    ProbeItem *item = placeFinishedProbe(board.scene, QRectF(300, 300, 200, 120));
    // With an item selected, an entry that did copy, delete or restack would have something to act
    // on and would show up in the dump or the selection.
    board.scene.onSelectItemChanged({item});
    const BoardDump before = board.dump();
    for (QAction *action : board.view.customMenu()->actions())
        action->trigger();
    // Lets work that a trigger may have queued run before the board is compared.
    QApplication::processEvents();
    const QString difference = BoardDump::difference(before, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{item});

    // The click lands on (400, 360), the centre of the item's rectangle, which runs from 300 to
    // 500 and from 300 to 420.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(400, 360), board.view.mapToGlobal(QPoint(400, 360)));
    QApplication::sendEvent(board.view.viewport(), &rightClick);
    QApplication::processEvents();
    QVERIFY(!board.view.customMenu()->isVisible());
    // Also catches a popup other than this menu.
    QVERIFY(!QApplication::activePopupWidget());
}

void ViewMenuTest::plainWhiteViewType_data()
{
    QTest::addColumn<QString>("background");
    QTest::newRow("solid") << "solid";
    QTest::newRow("gradient") << "gradient";
    QTest::newRow("picture") << "image";
}

// View type 2 paints plain white whatever the page background; type 1 brings
// the page background back.
void ViewMenuTest::plainWhiteViewType()
{
    QFETCH(QString, background);
    // Declared before the board and so destroyed after it, which keeps the picture file on disk
    // for as long as the board may read it.
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(PageBlue);
    const QString file = dir.filePath(QStringLiteral("page.png"));
    QVERIFY(picture.save(file));

    ViewBoard board;
    PPTBrush brush = solidBlue();
    brush.type = background;
    // Both stops have the same colour, so the gradient is flat and one expected blue serves all
    // three background kinds. Every field is filled in and only the type differs between rows.
    brush.gradientColor = {{QStringLiteral("#4E85D6"), 0}, {QStringLiteral("#4E85D6"), 1}};
    brush.imgPath = file;
    board.view.setBackgroundData(brush);
    QCOMPARE(board.view.viewType(), MyGraphicsView::VT_PageBackground);
    // The blue is confirmed first; otherwise white further down could simply mean that the
    // background was never painted.
    QCOMPARE(paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage().pixelColor(960, 540),
             PageBlue);

    board.view.setViewType(MyGraphicsView::VT_PlainWhite);
    QImage shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    // Two opposite corners and the centre of the 1920 x 1080 picture.
    for (QPoint at : {QPoint(0, 0), QPoint(960, 540), QPoint(1919, 1079)})
        QCOMPARE(shown.pixelColor(at), QColor(Qt::white));

    // The background is not set again, so the view must have kept it while painting white.
    board.view.setViewType(MyGraphicsView::VT_PageBackground);
    shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    QCOMPARE(shown.pixelColor(960, 540), PageBlue);
}

// The 16:9 board fills the 200 x 112 miniature (kept ratio, 200 x 112.5) and
// paints nothing beyond it.
void ViewMenuTest::miniatureKeepsTheAspectRatio()
{
    ViewBoard board;
    PPTBrush brush = solidBlue();
    board.view.setBackgroundData(brush);
    placeFinishedProbe(board.scene, QRectF(960, 0, 960, 1080)); // the right half
    // Larger than the board's share and transparent, so any paint outside 200 x 112 leaves a
    // visible alpha.
    QImage miniature(300, 200, QImage::Format_ARGB32);
    miniature.fill(Qt::transparent);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&miniature);
        board.view.getRender(&painter);
    }
    // At a scale of 200 / 1920 this is about (384, 538) on the page, left of the item that starts
    // at 960, or 100 in the miniature. The next point, at y 110, lies just inside the bottom edge.
    QCOMPARE(miniature.pixelColor(40, 56), PageBlue);
    QCOMPARE(miniature.pixelColor(1, 110), PageBlue);
    QVERIFY(miniature.pixelColor(150, 56) != PageBlue); // the item, scaled by 200 / 1920
    // One point right of the 200 edge and one below the 112 edge, both still untouched.
    QCOMPARE(miniature.pixelColor(250, 56).alpha(), 0);
    QCOMPARE(miniature.pixelColor(100, 150).alpha(), 0);
}

TAVLO_TEST_CLASS(ViewMenuTest);
#include "tst_viewmenu.moc"
