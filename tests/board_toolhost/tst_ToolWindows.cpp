// The tool windows the manager opens on the board: the centred calculator and
// timer, the magnifier's lens and the sliding nested board.
#include "ToolHostFixture.h"

#include "OverlayHost.h"
#include "TestRegistry.h"
#include "window/PluginManager.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace ToolHost;

// Needed for the Tool column of the data-driven test below, which passes its values through
// QVariant.
Q_DECLARE_METATYPE(ToolHost::Tool)

namespace {

// The nested window's y every few milliseconds until `done` holds, with the
// time it took.
template <class Done> QList<int> followSlide(QWidget *window, Done done, qint64 *elapsedMs)
{
    // Only changes of y are stored after the starting value, so the list's size tells how many
    // positions were seen and a window that jumps gives a very short list.
    QElapsedTimer clock;
    clock.start();
    QList<int> ys{window->y()};
    // The limit of 5000 ms keeps a stuck slide from hanging the test. A timeout is not reported,
    // so callers must check the end position or state themselves.
    while (!done() && clock.elapsed() < 5000) {
        // qWait runs the event loop, without which the slide could not advance. The position is
        // read after the wait and before `done` is asked again, so the final y is in the list.
        QTest::qWait(10);
        if (window->y() != ys.last())
            ys << window->y();
    }
    *elapsedMs = clock.elapsed();
    return ys;
}

bool isSorted(QList<int> const &ys, bool ascending)
{
    // Equal neighbours are accepted, and a list with fewer than two values counts as sorted, hence
    // the separate size checks in the slide test. Ascending, -1060, -500, -510 fails at i = 2
    // because -510 is below -500.
    for (int i = 1; i < ys.size(); ++i) {
        if (ascending ? ys[i] < ys[i - 1] : ys[i] > ys[i - 1])
            return false;
    }
    return true;
}

} // namespace

// Windows are opened through the manager and then checked for parent, position and visibility,
// while the journal shows whether a press made a new window or reused the one at hand.
class ToolWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void centredToolOpensOnceAndAgainAfterItsEnd_data()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QPoint>("centred");
        // Stand-in windows of 480 x 300 and 320 x 440 on 1920 x 1080.
        QTest::newRow("timer") << Tool::Timer << QPoint(720, 390);
        // For the calculator x = (1920 - 320) / 2 = 800 and y = (1080 - 440) / 2 = 320; the
        // timer's point follows in the same way from its own size.
        QTest::newRow("calculator") << Tool::Calculator << QPoint(800, 320);
    }

    void centredToolOpensOnceAndAgainAfterItsEnd()
    {
        QFETCH(Tool, tool);
        QFETCH(QPoint, centred);
        ToolFolder folder;
        Board board(folder);
        const QString made = journalName(tool) + QStringLiteral(".createWidget");

        press(board.manager(), tool);
        QPointer<QWidget> first = board.toolWindow(tool);
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &board.window());
        QVERIFY(first->isVisible());
        QCOMPARE(first->pos(), centred);

        // A second press only closes the pop-ups: the window stays where the
        // teacher moved it.
        first->move(30, 40);
        press(board.manager(), tool);
        QCOMPARE(journal(made).size(), 1);
        QCOMPARE(first->pos(), QPoint(30, 40));
        QCOMPARE(board.popupCloses(), 2);

        // The manager must notice the deletion, or the next press would take the tool for still
        // open and make no window.
        delete first;
        press(board.manager(), tool);
        QCOMPARE(journal(made).size(), 2);
        QWidget *second = board.toolWindow(tool);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        // Centred afresh, not at the (30, 40) where the first window was left.
        QCOMPARE(second->pos(), centred);
    }

    void lensShowsThePictureAtTheCornerAndIgnoresFurtherRequests()
    {
        ToolFolder folder;
        Board board(folder);
        const QImage picture = OverlayHost::makeBoard(QSize(1920, 1080));
        const QImage later = OverlayHost::makeBoard(QSize(1920, 1080), 30);

        board.manager().showZoom(QPixmap::fromImage(picture));
        QPointer<QWidget> lens = board.toolWindow(Tool::Magnifier);
        QVERIFY(lens);
        QVERIFY(lens->isVisible());
        QCOMPARE(lens->parentWidget(), &board.window());
        QCOMPARE(lens->pos(), QPoint(0, 0));
        // Unlike the other tools here, the lens leaves the pop-ups alone.
        QCOMPARE(board.popupCloses(), 0);

        board.manager().showZoom(QPixmap::fromImage(later));
        // A single createWidget and a single setPixmap after two requests: the later picture was
        // not even handed to the open lens.
        QCOMPARE(journal(QStringLiteral("Magnifier.")),
                 (QStringList{"Magnifier.created", "Magnifier.createWidget", "Magnifier.setPixmap(1920x1080)"}));
        // pixel() returns the alpha value as well, and RGB32 makes it opaque. The lens sits at (0,
        // 0), so each of its points must equal the picture's point at the same coordinates,
        // without offset or scaling.
        const QImage shown = lens->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QPoint const &at : {QPoint(0, 0), QPoint(37, 11), QPoint(250, 120), QPoint(399, 299)})
            QCOMPARE(shown.pixel(at), picture.pixel(at));

        delete lens;
        board.manager().showZoom(QPixmap::fromImage(later));
        QWidget *next = board.toolWindow(Tool::Magnifier);
        QVERIFY(next);
        QCOMPARE(next->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(37, 11), later.pixel(37, 11));
    }

    void nestedBoardSlidesInAndOut()
    {
        ToolFolder folder;
        Board board(folder);

        board.manager().showInBoard();
        QWidget *nested = board.toolWindow(Tool::Nestra);
        QVERIFY(nested);
        QCOMPARE(nested->parentWidget(), &board.window());
        QVERIFY(nested->isVisible());
        // The slide starts at y = 20 - 1080 = -1060. This has to be checked before the event loop
        // runs again, since the slide moves the window from then on.
        QCOMPARE(nested->pos(), QPoint(0, 20 - 1080));
        qint64 took = 0;
        QList<int> ys = followSlide(
            nested, [&] { return nested->y() == 0; }, &took);
        QCOMPARE(ys.last(), 0);
        QVERIFY2(isSorted(ys, true), qPrintable(QString::number(ys.size())));
        QVERIFY2(ys.size() >= 4, "the window jumped instead of sliding");
        // Only a lower bound, so a slow machine may stretch the slide without failing the test, up
        // to the 5000 ms limit of followSlide.
        QVERIFY2(took >= 450, qPrintable(QString::number(took)));
        QCOMPARE(nested->x(), 0);

        // The nested board asks to be hidden: out to the screen's height above,
        // then hidden.
        QVERIFY(QMetaObject::invokeMethod(board.root(Tool::Nestra), "showWindow", Q_ARG(bool, false)));
        // Waits for the hiding rather than for a position, because the window is hidden only after
        // it has reached the top.
        ys = followSlide(
            nested, [&] { return nested->isHidden(); }, &took);
        QVERIFY(nested->isHidden());
        QCOMPARE(nested->pos(), QPoint(0, -1080));
        QVERIFY(isSorted(ys, false));
        QVERIFY(ys.size() >= 4);
        QVERIFY2(took >= 450, qPrintable(QString::number(took)));

        // The same window comes back.
        board.manager().showInBoard();
        QVERIFY(nested->isVisible());
        // The window is visible at once but needs time to slide, so the position is polled.
        QTRY_COMPARE(nested->pos(), QPoint(0, 0));
        QCOMPARE(journal(QStringLiteral("Nestra.createWidget")).size(), 1);
        // One for each showInBoard; the slide out, asked for by the nested board itself, adds
        // none.
        QCOMPARE(board.popupCloses(), 2);
    }
};

TAVLO_TEST_CLASS(ToolWindowsTest);
#include "tst_ToolWindows.moc"
