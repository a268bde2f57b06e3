// Animations authored on groups, played on a real board scene: each plays on
// every member of its group (nested groups included) in its step, the
// group's box flying as one, and stepping back restores what each member
// showed before.
#include "CpuTime.h"
#include "PlaybackFixtures.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/LessonBounds.h"
#include "playback/AnimationPlayer.h"
#include "playback/PageSnapshot.h"
#include "playback/SnapshotFiles.h"

#include "TestRegistry.h"
#include "TestTiming.h"

#include <QtTest>

#include <algorithm>

namespace {

PPTElement group(QString const &id, QRectF const &box, QList<PPTElement> const &members)
{
    PPTElement made = placedElement(id, QStringLiteral("shape"), box);
    made.group = members;
    return made;
}

// Page "p": the group g holds a and the group h, which holds b; c stands
// alone. Step 1 flies g in with c, step 2 takes h out, step 3 twitches a,
// step 4 flies g out.
struct GroupBoard
{
    GroupBoard()
    {
        const PPTElement h = group("h", QRectF(600, 100, 200, 100), {filledRect("b", QRectF(600, 100, 200, 100))});
        const PPTElement g = group("g", QRectF(100, 100, 700, 300), {filledRect("a", QRectF(100, 300, 200, 100)), h});
        page =
            board.addPage("p", {g, filledRect("c", QRectF(1000, 100, 200, 100))},
                          {animation("1", "g", "in", "onPageClick", "fly"), animation("2", "c", "in", "withPrevious"),
                           animation("3", "h", "out"), animation("4", "a", "action", "onPageClick", "twitch"),
                           animation("5", "g", "out", "onPageClick", "fly")});
        board.scene.toggleScene(page);
        player.setPlayScene(&board.scene);
        player.addPlayList("p", page->animationSteps);
        player.toggleSlide("p");
    }

    // "abc" with a letter replaced by "-" for an item hidden, then the
    // pictures standing in for items, by their place on the board.
    QString state() const
    {
        QString shown;
        for (QString const id : {"a", "b", "c"})
            shown += page->queryItem(id)->isVisible() ? id : QStringLiteral("-");
        QStringList pictures;
        for (QGraphicsItem *standIn : board.standIns()) {
            if (!standIn->isVisible())
                continue;
            const QRect box = standIn->sceneBoundingRect().toRect();
            pictures << QStringLiteral("%1,%2+%3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        }
        std::sort(pictures.begin(), pictures.end());
        return (QStringList{shown} + pictures).join(QLatin1Char(' '));
    }

    PlaybackBoard board;
    PPTEditSliderData *page = nullptr;
    AnimationPlayer player;
};

} // namespace

class GroupAnimationTest : public QObject
{
    Q_OBJECT
private slots:
    void groupStepsPlayOnEveryMember();
    void groupEntrancesHideTheMembersInPictures();
    void aStepPlaysOnABoundedNumberOfItems_data();
    void aStepPlaysOnABoundedNumberOfItems();
};

void GroupAnimationTest::groupStepsPlayOnEveryMember()
{
    GroupBoard board;
    QCOMPARE(board.state(), QString("---"));

    // Each step: the board halfway through it, at its end, and the number
    // of snapshots it took.
    QStringList played;
    for (int step = 0; step < 4; ++step) {
        const int before = SnapshotFiles::nextNumber();
        board.player.PlayNext();
        board.board.clock.advance(500);
        played << board.state();
        board.board.clock.advance(600);
        played << board.state() + QStringLiteral(" (%1)").arg(SnapshotFiles::nextNumber() - before);
    }
    // Step 1: a and b fly in, 403 px apart from their places as the box of
    // g does, c fades in; step 2: b fades out; step 3: a twitches; step 4:
    // a and b fly out together (b, hidden, is shown for its picture).
    QCOMPARE(played, (QStringList{"--- -303,298+204x104 197,98+204x104 998,98+204x104", "abc (3)", "a-c 598,98+204x104",
                                  "a-c (1)", "--c 93,288+214x124", "a-c (1)", "--c -303,298+204x104 197,98+204x104",
                                  "--c (2)"}));
    QVERIFY(!board.player.HasNextAnimation());

    QStringList undone;
    while (board.player.HasLastAnimation()) {
        board.player.PlayLast();
        undone << board.state();
    }
    // Undoing an exit shows its targets, an entrance hides them.
    QCOMPARE(undone, (QStringList{"abc", "abc", "abc", "---"}));
}

// Thumbnails and exports draw a page not yet shown with the members of a
// group that enters hidden, as the board first shows it.
void GroupAnimationTest::groupEntrancesHideTheMembersInPictures()
{
    PlaybackBoard board;
    const PPTElement h = group("h", QRectF(600, 100, 200, 100), {filledRect("b", QRectF(600, 100, 200, 100))});
    PPTEditSliderData *page =
        board.addPage("p", {group("g", QRectF(100, 100, 700, 300), {filledRect("a", QRectF(100, 300, 200, 100))}), h},
                      {animation("1", "g", "in"), animation("2", "h", "out")});
    const PageSnapshot snapshot = PageSnapshot::take(*page, false);
    QCOMPARE(snapshot.entranceTargets, (QSet<QString>{"a"}));
}

void GroupAnimationTest::aStepPlaysOnABoundedNumberOfItems_data()
{
    QTest::addColumn<int>("animations");
    QTest::newRow("one animation on the group") << 1;
    QTest::newRow("a thousand on the group in one step") << 1000;
}

// A step on more items than a step plays on: the first ones play, the
// others take their end at once, and undoing the step hides them all
// again, however many animations of the step name the group.
void GroupAnimationTest::aStepPlaysOnABoundedNumberOfItems()
{
    QFETCH(int, animations);
    const int members = LessonBounds::TargetsPlayedPerStep + 500;
    QList<PPTElement> squares;
    for (int i = 0; i < members; ++i)
        squares << filledRect(QStringLiteral("m%1").arg(i), QRectF(i % 100 * 19, 200 + i / 100 * 19, 16, 16));
    QList<PPTAnimation> step{animation("1", "g", "in", "onPageClick", "fly")};
    for (int i = 1; i < animations; ++i)
        step << animation(QString::number(i + 1), "g", "in", "withPrevious", "fly");
    PlaybackBoard board;
    PPTEditSliderData *page = board.addPage("p", {group("g", QRectF(0, 200, 1900, 500), squares)}, step);
    board.scene.toggleScene(page);
    AnimationPlayer player;
    player.setPlayScene(&board.scene);
    player.addPlayList("p", page->animationSteps);
    player.toggleSlide("p");
    const auto shown = [&] {
        int count = 0;
        for (int i = 0; i < members; ++i)
            count += page->queryItem(QStringLiteral("m%1").arg(i))->isVisible() ? 1 : 0;
        return count;
    };
    QCOMPARE(shown(), 0);

    TestSupport::CpuTimer timer;
    timer.start();
    player.PlayNext();
    const qint64 elapsed = timer.elapsed();
    qInfo() << "the step took" << elapsed << "ms of CPU time";
    QCOMPARE(board.standIns().size(), LessonBounds::TargetsPlayedPerStep);
    QCOMPARE(shown(), members - LessonBounds::TargetsPlayedPerStep);
    QVERIFY2(elapsed < 3000 * TestSupport::Slowdown, qPrintable(QString::number(elapsed)));
    board.clock.advance(1100);
    QCOMPARE(shown(), members);
    QVERIFY(board.standIns().isEmpty());

    player.PlayLast();
    QCOMPARE(shown(), 0);
}

TAVLO_TEST_CLASS(GroupAnimationTest);

#include "tst_groupanimation.moc"
