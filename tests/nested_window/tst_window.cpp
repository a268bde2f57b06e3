/*
 * Drives the whole nested window with clicks, drags and touches, and checks that its cards,
 * canvas, pages and undo lists stay in step. Each test builds its own window, finds the buttons by
 * object name, and reads the outcome from the widgets, the view and the scene. The modes appear as
 * numbers: 1 goes with the pen button and 3 with the eraser. Positions are written out for a
 * window of 1920 by 1080, so a change of card size or margin shows up here.
 */
#include "BoardWindow.h"
#include "CommonUITool.h"
#include "EarsePanel.h"
#include "MainCenterBar.h"
#include "MoveToolPanel.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "PagePanel.h"
#include "PenSettingPanel.h"
#include "PenStyle.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "WindowFixture.h"
#include "pageControlPanel.h"

#include "TestRegistry.h"
#include "widgets/kit/BaseShadowWidget.h"
#include "widgets/kit/EraseSlider.h"

#include <QAbstractButton>
#include <QGraphicsItem>
#include <QLabel>
#include <QtTest>

namespace {
// The button in a holder brings the tool panel to that holder's side and sends the page card to
// the other.
QWidget *holderOf(WindowFixture &board, bool left)
{
    return left ? board.window->leftSwitchHolder() : board.window->rightSwitchHolder();
}

// The eraser's settings card, opened by two clicks on the eraser button.
void openEarsePanel(WindowFixture &board)
{
    // The first click switches to the eraser and the second asks for the card. Call this from
    // another mode: with the eraser already checked, the first click would open the card and the
    // second close it.
    board.click(board.button("pEarse"));
    board.click(board.button("pEarse"));
}

// Counts the scene's items of one type. A single drag leaves several of them, so the tests compare
// this number with an earlier one and never with the number of strokes.
int strokesShown(WindowFixture &board)
{
    int pieces = 0;
    for (QGraphicsItem *item : board.window->view()->scene()->items())
        pieces += item->type() == QGraphicsItem::UserType + 4;
    return pieces;
}
} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The mode is a static that outlives the window, so a test that ends in another mode would
    // pass it on to the next. Qt Test calls this after every test and every data row.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    // The cards keep 20 pixels from the edges. The centre bar is 440 by 82, so it stands at (1920
    // - 440) / 2 = 740 and 1080 - 82 - 20 = 978. The page card is 268 wide: 1920 - 268 - 20 =
    // 1632. Each holder stands 5 pixels inside its card: 20 + 100 + 5 = 125 on the left, 1632 - 5
    // - 34 = 1593 on the right.
    void aNewWindowStartsInPenModeWithItsCardsInTheCorners()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        QCOMPARE(window->size(), QSize(1920, 1080));
        QCOMPARE(window->view()->operationType(), 1);
        QCOMPARE(window->view()->penStyle().width, 4);
        QCOMPARE(window->view()->penStyle().color, QColor(Qt::white));
        QVERIFY(board.button("pDraw")->isChecked());
        QVERIFY(!board.button("pSelect")->isChecked());
        QVERIFY(!window->penPanel()->isVisible());
        QVERIFY(!window->earsePanel()->isVisible());
        QVERIFY(!window->pagePanel()->isVisible());
        QCOMPARE(window->pages()->pages().size(), 1);
        QCOMPARE(window->centerBar()->pos(), QPoint(740, 978));
        QCOMPARE(window->moveToolPanel()->geometry(), QRect(20, 1010, 100, 50));
        QCOMPARE(window->pageControl()->pos(), QPoint(1632, 1010));
        QCOMPARE(holderOf(board, true)->pos(), QPoint(125, 1010));
        QCOMPARE(holderOf(board, false)->pos(), QPoint(1593, 1010));
    }

    void aSwitchSwapsTheCornersAndAResizeKeepsThem()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        // The pen is checked already: a click asks for its card.
        board.click(board.button("pDraw"));
        QVERIFY(window->penPanel()->isVisible());
        // The right holder brings the tools over: 1920 - 100 - 20 = 1800. The swap also closes the
        // open pen card, whose button has not moved.
        board.click(holderOf(board, false)->findChild<QAbstractButton *>());
        QCOMPARE(window->moveToolPanel()->pos(), QPoint(1800, 1010));
        QCOMPARE(window->pageControl()->pos(), QPoint(20, 1010));
        // The holders face the centre.
        QCOMPARE(holderOf(board, true)->pos(), QPoint(20 + 268 + 5, 1010));
        QCOMPARE(holderOf(board, false)->pos(), QPoint(1800 - 34 - 5, 1010));
        QVERIFY(!window->penPanel()->isVisible());
        // The new size must keep the swapped sides and only work out the positions again: 1600 -
        // 100 - 20 = 1480 across, 900 - 50 - 20 = 830 down, and (1600 - 440) / 2 = 580 for the
        // centre bar.
        window->setFixedSize(1600, 900);
        QCOMPARE(window->moveToolPanel()->pos(), QPoint(1480, 830));
        QCOMPARE(window->pageControl()->pos(), QPoint(20, 830));
        QCOMPARE(window->centerBar()->pos(), QPoint(580, 798));
        board.click(holderOf(board, true)->findChild<QAbstractButton *>());
        QCOMPARE(window->moveToolPanel()->pos(), QPoint(20, 830));
    }

    // The cards share one rule: a request opens a card, the same request again closes it, and
    // opening one closes the other.
    void settingsCardsOpenOverTheirButtonOneAtATime()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        QAbstractButton *pen = board.button("pDraw");
        // The pen is checked already: a click asks for its card.
        board.click(pen);
        QWidget *card = window->penPanel();
        QVERIFY(card->isVisible());
        // The button sits inside the bar, so its corner is mapped to the window, where the card is
        // placed.
        QPoint const top = pen->mapTo(window, QPoint(0, 0));
        // The middle is rounded down as in QRect: a button 60 wide has its middle at 29, and a
        // card 260 wide then starts 101 pixels left of the button.
        QCOMPARE(card->x(), top.x() + (pen->width() - 1) / 2 - card->width() / 2);
        // QRect::bottom() is the last row inside the card, so one is added before measuring the
        // gap of 20.
        QCOMPARE(card->geometry().bottom() + 1, top.y() - 20);
        // A second request closes it.
        board.click(pen);
        QVERIFY(!card->isVisible());
        board.click(pen);
        QVERIFY(card->isVisible());
        // The eraser's card closes the pen's.
        openEarsePanel(board);
        QVERIFY(!card->isVisible());
        QVERIFY(window->earsePanel()->isVisible());
        QCOMPARE(window->view()->operationType(), 3);
        // And the pen's request closes the eraser's.
        board.click(pen);
        board.click(pen);
        QVERIFY(!window->earsePanel()->isVisible());
        QVERIFY(card->isVisible());
    }

    void theCanvasClosesEveryCard_data()
    {
        QTest::addColumn<bool>("byTouch");
        QTest::newRow("mouse") << false;
        QTest::newRow("touch") << true;
    }

    // The page panel is opened first and gives way to the pen card, so both kinds of card have
    // been open before the canvas is touched. The check on pShowPage must go as well, or its next
    // click would start from the wrong state.
    void theCanvasClosesEveryCard()
    {
        QFETCH(bool, byTouch);
        WindowFixture board;
        BoardWindow *window = board.window;
        board.click(board.button("pShowPage"));
        QVERIFY(window->pagePanel()->isVisible());
        QVERIFY(board.button("pShowPage")->isChecked());
        board.click(board.button("pDraw"));
        QVERIFY(window->penPanel()->isVisible());
        QVERIFY(!window->pagePanel()->isVisible());
        if (byTouch) {
            // A touch sequence sends its events when it is destroyed, by default at the end of the
            // statement, so press and release arrive as two separate events.
            board.touch().press(0, QPoint(900, 400), window->windowHandle());
            board.touch().release(0, QPoint(900, 400), window->windowHandle());
        } else {
            board.click(QPoint(900, 400));
        }
        QVERIFY(!window->penPanel()->isVisible());
        QVERIFY(!window->pagePanel()->isVisible());
        QVERIFY(!board.button("pShowPage")->isChecked());
    }

    // The slider clears only when its handle is dragged to the end. A pull of 100 pixels is too
    // short, one of 200 is enough.
    void slideToClear()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        board.drag(QPoint(300, 300), QPoint(700, 300));
        board.drag(QPoint(300, 500), QPoint(700, 600));
        int const shown = strokesShown(board);
        QVERIFY(shown > 2);
        openEarsePanel(board);
        EraseSlider *slider = window->earsePanel()->slider();
        auto *handle = slider->findChild<QLabel *>();
        // Measured while the handle rests at the left. It returns there after the short pull, so
        // the same start serves for both drags.
        QPoint const start = board.centreOf(handle);
        QSignalSpy cleared(window->earsePanel(), &EarsePanel::clearSignal);
        // Short of the end: nothing, and the handle goes back.
        board.drag(start, start + QPoint(100, 0), 10);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(handle->x(), 0);
        QCOMPARE(strokesShown(board), shown);
        board.drag(start, start + QPoint(200, 0), 10);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(strokesShown(board), 0);
        QVERIFY(!window->earsePanel()->isVisible());
        // Clearing leaves the eraser: the card closes and the pen is the mode again, in the view
        // as well as on the bar.
        QCOMPARE(window->view()->operationType(), 1);
        QVERIFY(board.button("pDraw")->isChecked());
        // The clearing is a single undo step, so one click brings back both strokes with all their
        // pieces.
        board.click(board.button("pUndo"));
        QCOMPARE(strokesShown(board), shown);
    }

    // One drag is one step however many pieces it leaves: undo takes them all away and puts one
    // entry on the redo list, and redo brings back the same number.
    void undoAndRedoFollowTheirCounts()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        SceneData *page = window->view()->scene()->sceneData();
        QSignalSpy undos(window->centerBar(), &MainCenterBar::ToggleUndo);
        // Nothing to take: the click still asks, the canvas stays.
        board.click(board.button("pUndo"));
        QCOMPARE(undos.count(), 1);
        QCOMPARE(page->mUndoList.size(), 0);
        QCOMPARE(strokesShown(board), 0);
        board.drag(QPoint(300, 300), QPoint(700, 300));
        int const shown = strokesShown(board);
        board.click(board.button("pUndo"));
        QCOMPARE(strokesShown(board), 0);
        QCOMPARE(page->mRedoList.size(), 1);
        board.click(board.button("pRedo"));
        QCOMPARE(strokesShown(board), shown);
    }

    // The stroke runs at y 540, half the window's height, so it crosses the middle row of the
    // thumbnail. It covers 1500 of 1920 pixels, about 78 per cent, well above the third asked for.
    // The wide white pen keeps it visible when the page is scaled down.
    void theCurrentThumbnailShowsAStroke()
    {
        WindowFixture board;
        BoardWindow *window = board.window;
        window->view()->setPenStyle(PenStyle{40, Qt::white});
        board.drag(QPoint(200, 540), QPoint(1700, 540), 20);
        board.click(board.button("pShowPage"));
        QAbstractButton *thumbnail = window->pagePanel()->findChild<QAbstractButton *>();
        QVERIFY(thumbnail);
        // Counts the bright pixels along the middle row of the thumbnail as painted.
        auto strokeInThumbnail = [thumbnail] {
            QImage const picture = thumbnail->grab().toImage();
            int white = 0;
            for (int x = 0; x < picture.width(); ++x)
                white += picture.pixelColor(x, picture.height() / 2).lightness() > 150;
            return white;
        };
        // Tried again until it holds, as the picture may follow the stroke with a delay. On
        // failure the count is printed.
        QTRY_VERIFY2(strokeInThumbnail() > thumbnail->width() / 3, qPrintable(QString::number(strokeInThumbnail())));
    }
};

TAVLO_TEST_CLASS(WindowTest);

#include "tst_window.moc"
