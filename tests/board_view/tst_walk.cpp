// The scene's random walk with a teacher's hands on the board view: shapes,
// mouse and multi-touch strokes, bands with frame drags, three-finger wipes
// and eraser sweeps by mouse and finger (some cut short by a page or tool
// switch, some resized or handed to another finger), all through real input
// events. Each input gesture undoes and redoes exactly, and so does the
// whole session. With the pen painted point by point and undo, redo and
// page switches among the steps, the screen after every step shows what a
// full repaint of the page shows.
#include "ScreenCheck.h"
#include "ViewInput.h"

#include "RandomWalk.h"
#include "WalkSeeds.h"

#include "input/EarseOperModel.h"
#include "input/InputConstants.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"

#include "TestRegistry.h"

#include <QtTest>

#include <algorithm>

namespace {

constexpr int Actions = 120;
constexpr int ScreenActions = 45;
const char *const SeedVariable = "TAVLO_VIEW_WALK_SEED";
// Ends the log line of an action whose gesture went wrong.
const QLatin1String WentWrong(" went wrong");

QString lastActions(QStringList const &log)
{
    return log.mid(std::max(0, int(log.size()) - 8)).join("; ");
}

QPointF onScreen(QPointF at)
{
    return QPointF(qBound(5.0, at.x(), 1915.0), qBound(5.0, at.y(), 1075.0));
}

class ViewWalk
{
public:
    // Whether the screen shows the pen's strokes while they are written, each
    // point in the frame it comes in, or only once they are written.
    enum class Pen { Written, Painted };
    explicit ViewWalk(quint32 seed, Pen pen = Pen::Written)
        : walk(seed)
        , input(walk.board().scene)
        , m_pen(pen)
    {
        addInputAction(&ViewWalk::drawShape);
        addInputAction(&ViewWalk::mouseStroke);
        addInputAction(&ViewWalk::touchStrokes);
        addInputAction(&ViewWalk::touchStrokes);
        addInputAction(&ViewWalk::bandAndFrameDrag);
        addInputAction(&ViewWalk::threeFingerWipe);
        addInputAction(&ViewWalk::threeFingerWipe);
        addInputAction(&ViewWalk::eraserSweep);
        addInputAction(&ViewWalk::eraserSweep);
        addInputAction(&ViewWalk::eraserSweep);
    }

    RandomWalk walk;
    ViewInput input;
    // The last action went through the view's input.
    bool byInput = false;
    // What the screen showed wrongly half-way through gestures.
    QStringList midGestureFaults;

private:
    Pen m_pen;

    // A step of a pen or eraser gesture: the screen catches up with it when
    // the pen is painted, and half-way through the gesture it is held
    // against a full repaint.
    void stepTaken(int step, int steps)
    {
        if (m_pen != Pen::Painted)
            return;
        QTest::qWait(InputConstants::PenFrameMs);
        if (step == steps / 2) {
            const int differing = ScreenCheck::differingFromSceneRender(input.view, input.view.pageBackgroundBrush(),
                                                                        QStringLiteral("walk-mid-gesture"),
                                                                        [this] { return input.view.livePieces(); });
            if (differing > 0)
                midGestureFaults
                    << QStringLiteral("%1 pixels differ half-way after %2 steps").arg(differing).arg(step + 1);
        }
    }

    using InputAction = QString (ViewWalk::*)();
    void addInputAction(InputAction action)
    {
        walk.addAction([this, action](RandomWalk &) {
            byInput = true;
            const QString line = (this->*action)();
            // The walk's own actions work in select mode.
            input.view.StartSelect();
            return line;
        });
    }

    MyScene &scene() { return walk.board().scene; }
    QPointF near(QPointF at, double reach)
    {
        return onScreen(at + QPointF(qRound(walk.between(-reach, reach)), qRound(walk.between(-reach, reach))));
    }
    // Mostly where the ink is, else anywhere.
    QPointF nearInk()
    {
        QList<QGraphicsItem *> ink;
        for (QGraphicsItem *item : scene().items()) {
            if (EarseOperModel::changes(item))
                ink << item;
        }
        // The scene's order is by address; the walk's must not be.
        std::sort(ink.begin(), ink.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
            return std::make_pair(a->zValue(), a->sceneBoundingRect().x()) <
                   std::make_pair(b->zValue(), b->sceneBoundingRect().x());
        });
        if (ink.isEmpty() || walk.random().bounded(4) == 0)
            return walk.somewhere();
        const QPointF centre = ink.at(walk.random().bounded(int(ink.size())))->sceneBoundingRect().center();
        return QPointF(qRound(centre.x()), qRound(centre.y()));
    }
    PPTEditSliderData *otherPage()
    {
        SceneFixture &board = walk.board();
        PPTEditSliderData *first = board.page(QStringLiteral("page-1"));
        return scene().currentPage() == first ? board.page(QStringLiteral("page-2")) : first;
    }

    QString drawShape()
    {
        static const char *const names[] = {"rectangle", "ellipse", "triangle", "line"};
        const QString name = names[walk.random().bounded(4)];
        if (name == QLatin1String("line"))
            input.view.DrawGraphics(GIT_Line, name, GS_Line);
        else
            input.view.DrawGraphics(GIT_Shape, name, GS_Rect);
        const QPointF from = walk.somewhere();
        input.drag(from, near(from, 300), 3);
        // The shape is finished a moment after the release.
        if (!QTest::qWaitFor([this] { return input.view.currentOperationType() == UOT_Select; }, 1000))
            return name + WentWrong;
        return "drawn " + name;
    }

    QString mouseStroke()
    {
        input.view.DrawPenPath();
        QPointF at = walk.somewhere();
        input.press(at);
        for (int i = 0, steps = 3 + walk.random().bounded(10); i < steps; ++i) {
            input.move(at = near(at, 60));
            stepTaken(i, steps);
        }
        input.release(at);
        return QStringLiteral("mouse stroke");
    }

    QString touchStrokes()
    {
        input.view.DrawPenPath();
        const int count = 1 + walk.random().bounded(2);
        QList<QPair<int, QPointF>> points;
        for (int i = 0; i < count; ++i)
            points << qMakePair(10 + i, QPointF(200 + 700 * i + walk.between(0, 500), walk.between(200, 800)));
        input.touchPress(points);
        for (int step = 0, steps = 3 + walk.random().bounded(8); step < steps; ++step) {
            for (auto &point : points)
                point.second = near(point.second, 40);
            input.touchMove(points);
            stepTaken(step, steps);
        }
        input.touchRelease(points);
        return QStringLiteral("%1 fingers write").arg(count);
    }

    QString bandAndFrameDrag()
    {
        input.view.StartSelect();
        QPointF from = walk.somewhere();
        for (int tries = 0; tries < 20 && input.view.IsPressInItem(int(from.x()), int(from.y())); ++tries)
            from = walk.somewhere();
        if (input.view.IsPressInItem(int(from.x()), int(from.y())))
            return QStringLiteral("no room for a band");
        input.drag(from, near(from, 500), 3);
        MultiSelectedRectItem *frame = scene().selectRectItem();
        const int selected = frame ? int(frame->selectedItems().size()) : 0;
        if (selected == 0)
            return QStringLiteral("empty band");
        const QPointF grip = onScreen(frame->mapToScene(frame->frameRect().center()));
        input.drag(grip, near(grip, 150), 3);
        return QStringLiteral("band of %1, frame dragged").arg(selected);
    }

    QString threeFingerWipe()
    {
        input.view.DrawPenPath();
        const QPointF origin = nearInk();
        QList<QPair<int, QPointF>> points;
        for (int i = 0; i < 3; ++i)
            points << qMakePair(20 + i, near(origin, 100));
        // One finger first, now and then writing a little, the others soon after.
        const bool staggered = walk.random().bounded(2) == 0;
        if (staggered) {
            input.touchPress({points.first()});
            input.clock.now += walk.random().bounded(50);
            points.first().second = near(points.first().second, 20);
            input.touchMove({points.first()});
            input.clock.now += walk.random().bounded(40);
            input.touchPress(points.mid(1));
        } else {
            input.touchPress(points);
        }
        bool erasing = false;
        for (int step = 0, steps = 1 + walk.random().bounded(6); step < steps; ++step) {
            const QPointF shift(qRound(walk.between(-70, 70)), qRound(walk.between(-70, 70)));
            for (auto &point : points)
                point.second = onScreen(point.second + shift);
            input.touchMove(points);
            erasing = erasing || input.view.currentOperationType() == UOT_Earse;
        }
        input.touchRelease(points);
        input.clock.now += 1000;
        const bool penAgain = input.view.currentOperationType() == UOT_Path;
        return QStringLiteral("three-finger wipe%1").arg(staggered ? ", staggered" : "") +
               (erasing && penAgain ? QString() : WentWrong);
    }

    QString eraserSweep()
    {
        QRandomGenerator &random = walk.random();
        if (random.bounded(3) == 0) {
            EarseStyle style;
            style.kind = 1 + random.bounded(3);
            style.size = QSize(int(walk.between(30, 300)), int(walk.between(30, 400)));
            input.view.updateEarseSize(style);
        }
        input.view.StartErase();
        const bool byTouch = random.bounded(2) == 0;
        const int steps = random.bounded(7);
        // What interrupts the sweep half-way: nothing, a page switch, a tool
        // switch, a size change from the panel, or (by touch) the erasing
        // finger lifting while a second one goes on.
        const int interruption = random.bounded(8);
        QString how;
        QPointF at = nearInk();
        QPointF second = near(at, 200);
        if (byTouch)
            input.touchPress({{30, at}});
        else
            input.press(at);
        for (int i = 0; i < steps; ++i) {
            if (i == steps / 2 && how.isEmpty()) {
                if (interruption == 0) {
                    scene().toggleScene(otherPage());
                    how = ", page switched";
                } else if (interruption == 1) {
                    input.view.DrawPenPath();
                    how = ", pen taken";
                } else if (interruption == 2) {
                    EarseStyle style;
                    style.size = QSize(int(walk.between(30, 300)), int(walk.between(30, 400)));
                    input.view.updateEarseSize(style);
                    how = ", resized";
                } else if (interruption == 3 && byTouch) {
                    input.touchPress({{31, second}});
                    input.touchRelease({{30, at}});
                    at = second;
                    how = ", handed over";
                }
            }
            at = near(at, 90);
            if (byTouch)
                input.touchMove({{how.endsWith("handed over") ? 31 : 30, at}});
            else
                input.move(at);
            stepTaken(i, steps);
        }
        if (byTouch)
            input.touchRelease({{how.endsWith("handed over") ? 31 : 30, at}});
        else
            input.release(at);
        return QStringLiteral("%1 eraser, %2 steps%3").arg(byTouch ? "touch" : "mouse").arg(steps).arg(how);
    }
};

} // namespace

class ViewWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void everyGestureAndTheSessionUndoExactly_data() { addWalkSeedRows({21u, 22u, 23u}, SeedVariable); }
    void everyGestureAndTheSessionUndoExactly();
    void theScreenShowsWhatAFullRepaintShows_data() { addWalkSeedRows({21u, 22u, 23u}, SeedVariable); }
    void theScreenShowsWhatAFullRepaintShows();
};

void ViewWalkTest::everyGestureAndTheSessionUndoExactly()
{
    QFETCH(quint32, seed);
    ViewWalk session(seed);
    RandomWalk &walk = session.walk;
    MyScene &scene = walk.board().scene;
    const BoardDump start = walk.dump();
    BoardDump before = start;
    int erasures = 0;
    for (int i = 0; i < Actions; ++i) {
        PPTEditSliderData *pageBefore = scene.currentPage();
        const int groups = walk.board().undoCount();
        session.byInput = false;
        walk.act();
        const BoardDump now = walk.dump();
        QVERIFY2(now.faults().isEmpty(), qPrintable(now.faults().join(", ") + " after " + lastActions(walk.log)));
        QVERIFY2(!walk.log.last().endsWith(WentWrong), qPrintable(lastActions(walk.log)));
        const int added = walk.board().undoCount() - groups;
        if (!session.byInput || added <= 0) {
            before = now;
            continue;
        }
        erasures += walk.log.last().contains("eras") || walk.log.last().contains("wipe") ? 1 : 0;
        // Undo shows the page it changes; the board is compared on the page
        // that was on show.
        PPTEditSliderData *pageNow = scene.currentPage();
        for (int k = 0; k < added; ++k)
            QVERIFY(walk.undo());
        scene.toggleScene(pageBefore);
        QString difference = BoardDump::difference(before, walk.dump());
        QVERIFY2(
            difference.isEmpty(),
            qPrintable(QStringLiteral("undo after action %1: %2; %3").arg(i).arg(difference, lastActions(walk.log))));
        for (int k = 0; k < added; ++k)
            QVERIFY(walk.redo());
        scene.toggleScene(pageNow);
        difference = BoardDump::difference(now, walk.dump());
        QVERIFY2(
            difference.isEmpty(),
            qPrintable(QStringLiteral("redo after action %1: %2; %3").arg(i).arg(difference, lastActions(walk.log))));
        before = now;
    }
    QFETCH(bool, fixedSeed);
    if (fixedSeed)
        QVERIFY2(erasures > 5, qPrintable(QStringLiteral("only %1 erasing gestures changed the board").arg(erasures)));
    const QString failure = walk.undoAllThenRedoAll(start, walk.dump());
    QVERIFY2(failure.isEmpty(), qPrintable(failure + "; " + lastActions(walk.log)));
}

void ViewWalkTest::theScreenShowsWhatAFullRepaintShows()
{
    QFETCH(quint32, seed);
    ViewWalk session(seed, ViewWalk::Pen::Painted);
    RandomWalk &walk = session.walk;
    walk.addAction([](RandomWalk &w) { return w.undo() ? QStringLiteral("undone") : QStringLiteral("no undo"); });
    walk.addAction([](RandomWalk &w) { return w.redo() ? QStringLiteral("redone") : QStringLiteral("no redo"); });
    const QString name = QStringLiteral("walk-%1").arg(seed);
    for (int i = 0; i < ScreenActions; ++i) {
        walk.act();
        QVERIFY2(session.midGestureFaults.isEmpty(), qPrintable(session.midGestureFaults.join(", ") + " in action " +
                                                                QString::number(i) + ": " + lastActions(walk.log)));
        const int differing =
            ScreenCheck::differingFromSceneRender(session.input.view, session.input.view.pageBackgroundBrush(), name);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ after action %2: %3")
                                                .arg(differing)
                                                .arg(i)
                                                .arg(lastActions(walk.log))));
    }
}

TAVLO_TEST_CLASS(ViewWalkTest);
#include "tst_walk.moc"
