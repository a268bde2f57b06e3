// A long random session on two pages, undone to the start and redone to the
// end, with undo-then-redo checks along the way.
#include "RandomWalk.h"
#include "WalkSeeds.h"

#include "TestRegistry.h"

#include <QtTest>

namespace {

constexpr int Actions = 300;
const char *const SeedVariable = "TAVLO_SCENE_WALK_SEED";

// Returns at most the last eight entries: with 20 it starts at 12, and with 3 the max() keeps the
// start at 0 instead of -5.
QString lastActions(QStringList const &log)
{
    return log.mid(std::max(0, int(log.size()) - 8)).join("; ");
}

} // namespace

class SceneRandomWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void undoAllAndRedoAllRestoreTheBoard_data() { addWalkSeedRows({1u, 2u, 3u, 4u, 5u}, SeedVariable); }
    void undoAllAndRedoAllRestoreTheBoard();
};

void SceneRandomWalkTest::undoAllAndRedoAllRestoreTheBoard()
{
    QFETCH(quint32, seed);
    RandomWalk walk(seed);
    const BoardDump start = walk.dump();
    // The checks draw from a generator of their own, so they do not use up the walk's random
    // numbers, yet the whole run still follows from the one seed.
    QRandomGenerator checks(seed ^ 0x5eedu);
    for (int i = 0; i < Actions; ++i) {
        walk.act();
        const BoardDump now = walk.dump();
        QVERIFY2(now.faults().isEmpty(), qPrintable(now.faults().join(", ") + " after " + lastActions(walk.log)));
        // Goes on to the undo and redo check only for a draw of 0, about one action in ten.
        if (checks.bounded(10) != 0)
            continue;
        int undone = 0;
        const int wanted = 1 + checks.bounded(5);
        // Undo stops early when the history runs out, so undone may be below wanted. Redoing
        // exactly that many steps must lead back to the dump taken before.
        while (undone < wanted && walk.undo())
            ++undone;
        for (int k = 0; k < undone; ++k)
            QVERIFY(walk.redo());
        const QString difference = BoardDump::difference(now, walk.dump());
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("undo and redo of %1 steps after action %2: %3; %4")
                                                      .arg(undone)
                                                      .arg(i)
                                                      .arg(difference, lastActions(walk.log))));
    }
    const BoardDump end = walk.dump();
    const QString failure = walk.undoAllThenRedoAll(start, end);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(walk.dump().faults().isEmpty());
}

TAVLO_TEST_CLASS(SceneRandomWalkTest);
#include "tst_randomwalk.moc"
