/*
 * Checks when one PlayItem starts, ticks, repeats and ends, and what is visible afterwards. Most
 * cases build a PlayFixture, start its play and step the clock by exact milliseconds; the
 * RecordingModel notes the clock time of each call it gets, and the tests compare those lists with
 * times worked out by hand. The expected times rest on a tick every 20 ms, counted from the start
 * of the pass. A tick that falls on the duration still plays and the next one ends the pass.
 * Deletion from a slot is tried on real timers instead.
 */
#include "AnimationFixtures.h"
#include "playback/BaseAnimationPixmapItem.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/PlayItem.h"

#include "TestRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Notes when the driver starts a pass and ticks.
class RecordingModel : public BaseAnimationPlayModel
{
public:
    RecordingModel(AnimationType type, const SteppedAnimationClock *clock)
        : BaseAnimationPlayModel(QStringLiteral("record"), type)
        , m_clock(clock)
    {
    }

    void AfterInit() override { afterInitsAt << now(); }
    void StartPlay() override
    {
        BaseAnimationPlayModel::StartPlay();
        startsAt << now();
    }
    void Play() override { playsAt << now(); }

    QList<qint64> afterInitsAt;
    QList<qint64> startsAt;
    QList<qint64> playsAt;

private:
    // Without a clock every call is noted at 0, which serves the test on real timers, where only
    // the end matters.
    qint64 now() const { return m_clock ? m_clock->elapsed() : 0; }
    const SteppedAnimationClock *m_clock;
};

// A play of a RecordingModel on a board item, set up as the player does.
struct PlayFixture
{
    PlayFixture(AnimationType type, double seconds, double delay = 0, int frequency = 1)
        : scene(0, 0, 1920, 1080)
        , target(new TestBoardItem(QRectF(10, 10, 100, 50)))
        , model(new RecordingModel(type, &clock))
    {
        scene.addItem(target);
        model->Init(target, opaqueSnapshot(100, 50), QRectF(10, 10, 100, 50),
                    makeAnimation(type, QStringLiteral("record"), seconds, QString(), delay, frequency));
        scene.addItem(model->GetPlayItem());
        play = new PlayItem(QStringLiteral("play-1"), model, target);
    }
    ~PlayFixture()
    {
        // The item is fetched through the model and deleted while the scene still lives; a
        // QGraphicsItem takes itself out of its scene, so the scene does not delete it again. The
        // target is left to the scene, which owns it.
        delete model->GetPlayItem();
        delete play;
    }

    // Declared first, so the clock exists before the model takes its address and outlives the
    // scene.
    SteppedAnimationClock clock;
    QGraphicsScene scene;
    TestBoardItem *target;
    RecordingModel *model;
    PlayItem *play;
};

// Both ends are included: ticks(520, 600, 20) gives 520, 540, 560, 580 and 600. The step must be
// above 0 or the loop never ends.
QList<qint64> ticks(qint64 from, qint64 to, qint64 step)
{
    QList<qint64> list;
    for (qint64 t = from; t <= to; t += step)
        list << t;
    return list;
}

} // namespace

class PlayItemTests : public QObject
{
    Q_OBJECT
private slots:
    void triggerDelayComesBeforeTheFirstTick();
    void repeatsRunAfterInitAndFinishOnce_data();
    void repeatsRunAfterInitAndFinishOnce();
    void negativeDurationLastsHundredSeconds();
    void zeroDurationEndsAtTheFirstTick();
    void finalVisibilityAtTheEnd_data();
    void finalVisibilityAtTheEnd();
    void endPlayCutsShort_data();
    void endPlayCutsShort();
    void endPlayWithSignal();
    void receiverMayDeleteThePlay();
    void nothingToPlayWithoutItem();
};

void PlayItemTests::triggerDelayComesBeforeTheFirstTick()
{
    // The delay of 1.5 s puts the start at 1500 ms and the first ticks at 1520 and 1540. During
    // the wait the play item already stands in for the hidden target.
    PlayFixture f(AnimationEntrance, 1.0, 1.5);
    f.play->StartPlay();
    QVERIFY(f.play->isPlaying());
    f.clock.advance(1499);
    QVERIFY(f.model->startsAt.isEmpty());
    QVERIFY(f.model->playsAt.isEmpty());
    QVERIFY(f.model->GetPlayItem()->isVisible());
    QVERIFY(!f.target->isVisible());
    f.clock.advance(1);
    QCOMPARE(f.model->startsAt, QList<qint64>{1500});
    f.clock.advance(40);
    QCOMPARE(f.model->playsAt, (QList<qint64>{1520, 1540}));
}

void PlayItemTests::repeatsRunAfterInitAndFinishOnce_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("passes");
    QTest::newRow("0 plays once") << 0 << 1;
    QTest::newRow("1 plays once") << 1 << 1;
    QTest::newRow("3 plays three times") << 3 << 3;
}

void PlayItemTests::repeatsRunAfterInitAndFinishOnce()
{
    QFETCH(int, frequency);
    QFETCH(int, passes);
    // 100 ms passes ticked every 20 ms: a pass ends on its sixth tick (120 ms),
    // which starts the next pass at once: repeats do not wait for the delay.
    PlayFixture f(AnimationEntrance, 0.1, 0.5, frequency);
    QSignalSpy finished(f.play, &PlayItem::playFinished);
    f.play->StartPlay();
    // With 3 passes this stops at 859 ms, one short of the end at 500 + 3 x 120 = 860.
    f.clock.advance(500 + 120 * passes - 1);
    QCOMPARE(finished.count(), 0);
    f.clock.advance(1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("play-1"));
    QVERIFY(!f.play->isPlaying());

    QList<qint64> starts;
    QList<qint64> plays;
    for (int pass = 0; pass < passes; ++pass) {
        starts << 500 + 120 * pass;
        plays << ticks(starts.last() + 20, starts.last() + 100, 20);
    }
    QCOMPARE(f.model->startsAt, starts);
    // AfterInit() belongs to the repeats alone: three passes start at 500, 620 and 740, and it
    // runs at 620 and 740.
    QCOMPARE(f.model->afterInitsAt, starts.mid(1));
    QCOMPARE(f.model->playsAt, plays);

    f.clock.advance(1000);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(f.model->playsAt.size(), plays.size());
}

void PlayItemTests::negativeDurationLastsHundredSeconds()
{
    PlayFixture f(AnimationEntrance, -1.0);
    QSignalSpy finished(f.play, &PlayItem::playFinished);
    f.play->StartPlay();
    // A negative duration counts as 100 s: the tick at 100000 ms still belongs to the pass and the
    // one at 100020 ends it.
    f.clock.advance(100000);
    QCOMPARE(finished.count(), 0);
    f.clock.advance(20);
    QCOMPARE(finished.count(), 1);
}

void PlayItemTests::zeroDurationEndsAtTheFirstTick()
{
    PlayFixture f(AnimationEntrance, 0.0);
    QSignalSpy finished(f.play, &PlayItem::playFinished);
    f.play->StartPlay();
    // The first tick, at 20 ms, already lies past a duration of 0, so it ends the pass without
    // calling Play().
    f.clock.advance(19);
    QCOMPARE(finished.count(), 0);
    f.clock.advance(1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(f.model->playsAt.isEmpty());
}

void PlayItemTests::finalVisibilityAtTheEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("targetVisible");
    // The numbers are cast to AnimationType in the test. Only an exit leaves the target hidden.
    QTest::newRow("entrance") << 1 << true;
    QTest::newRow("exit") << 2 << false;
    QTest::newRow("emphasis") << 3 << true;
}

void PlayItemTests::finalVisibilityAtTheEnd()
{
    QFETCH(int, type);
    QFETCH(bool, targetVisible);
    PlayFixture f(AnimationType(type), 0.1);
    f.play->StartPlay();
    f.clock.advance(120);
    QVERIFY(!f.play->isPlaying());
    QVERIFY(!f.model->GetPlayItem()->isVisible());
    QCOMPARE(f.target->isVisible(), targetVisible);
}

void PlayItemTests::endPlayCutsShort_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("targetVisible");
    // At 100 ms the play is still inside its 500 ms delay; at 700 ms it is 200 ms into a pass of 1
    // s. Either way the target ends up as it would after a full play.
    QTest::newRow("entrance waiting") << 1 << 100 << true;
    QTest::newRow("exit waiting") << 2 << 100 << false;
    QTest::newRow("emphasis waiting") << 3 << 100 << true;
    QTest::newRow("entrance ticking") << 1 << 700 << true;
    QTest::newRow("exit ticking") << 2 << 700 << false;
}

void PlayItemTests::endPlayCutsShort()
{
    QFETCH(int, type);
    QFETCH(int, elapsed);
    QFETCH(bool, targetVisible);
    PlayFixture f(AnimationType(type), 1.0, 0.5);
    QSignalSpy finished(f.play, &PlayItem::playFinished);
    f.play->StartPlay();
    f.clock.advance(elapsed);
    const int playsBefore = f.model->playsAt.size();

    f.play->EndPlay(false);
    QVERIFY(!f.play->isPlaying());
    QVERIFY(!f.model->GetPlayItem()->isVisible());
    QCOMPARE(f.target->isVisible(), targetVisible);

    // The whole play would have been over by about 1.5 s, so 5 s more shows that neither the delay
    // nor the ticks go on.
    f.clock.advance(5000);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(f.model->playsAt.size(), playsBefore);
    QCOMPARE(f.model->startsAt.size(), elapsed > 500 ? 1 : 0);
}

void PlayItemTests::endPlayWithSignal()
{
    PlayFixture f(AnimationExit, 1.0);
    QSignalSpy finished(f.play, &PlayItem::playFinished);
    f.play->StartPlay();
    f.clock.advance(100);
    f.play->EndPlay(true);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!f.target->isVisible());
    f.clock.advance(2000);
    QCOMPARE(finished.count(), 1);
}

void PlayItemTests::receiverMayDeleteThePlay()
{
    // The player frees a play from inside its playFinished, which a tick of
    // the play's own timer emits: on the system clock's real timers too.
    QGraphicsScene scene;
    auto *target = new TestBoardItem;
    scene.addItem(target);
    auto *model = new RecordingModel(AnimationEntrance, nullptr);
    model->Init(target, opaqueSnapshot(100, 50), QRectF(0, 0, 100, 50),
                makeAnimation(AnimationEntrance, QStringLiteral("record"), 0.0));
    std::unique_ptr<QGraphicsItem> playItem(model->GetPlayItem());
    QPointer<PlayItem> play = new PlayItem(QStringLiteral("p"), model, target);
    QString finishedId;
    connect(play, &PlayItem::playFinished, this, [&](const QString &id) {
        // Copied before the delete, since id is only a reference and may not outlive the play.
        finishedId = id;
        delete play.data();
    });
    play->StartPlay();
    QTRY_VERIFY(play.isNull());
    QCOMPARE(finishedId, QStringLiteral("p"));
    QVERIFY(target->isVisible());
    // Keeps the event loop running a little longer, so that a late timer call on the deleted play
    // would show inside this test.
    QTest::qWait(50);
}

void PlayItemTests::nothingToPlayWithoutItem()
{
    SteppedAnimationClock clock;
    auto *model = new RecordingModel(AnimationEntrance, &clock);
    // The model was never given Init() and the target is null, so StartPlay() has nothing to run
    // and even EndPlay(true) stays silent.
    PlayItem play(QStringLiteral("p"), model, nullptr);
    QSignalSpy finished(&play, &PlayItem::playFinished);
    play.StartPlay();
    clock.advance(1000);
    QVERIFY(!play.isPlaying());
    QVERIFY(model->startsAt.isEmpty());
    play.EndPlay(true);
    QCOMPARE(finished.count(), 0);
}

TAVLO_TEST_CLASS(PlayItemTests);

#include "tst_playitem.moc"
