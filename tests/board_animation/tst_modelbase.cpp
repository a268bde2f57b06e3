#include "AnimationFixtures.h"
#include "playback/BaseAnimationPixmapItem.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/PlayItem.h"
#include "playback/effects/AnimationChaRuPlayModel.h"
#include "playback/effects/AnimationColoeModel.h"

#include "TestRegistry.h"

#include <QGraphicsColorizeEffect>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QtTest>

class ModelBaseTests : public QObject
{
    Q_OBJECT
private slots:
    void initPutsTheSnapshotOverTheItem();
    void initReplacesNegativeTimes_data();
    void initReplacesNegativeTimes();
    void geometryStretchesTheSnapshot();
    void opacityStartsClamped_data();
    void opacityStartsClamped();
    void preparedAnimationsRunOnce();
    void droppedAnimationsAreFreed();
    void modelsNoEffectNameSelects();
};

void ModelBaseTests::initPutsTheSnapshotOverTheItem()
{
    // A snapshot rectangle that starts inside the item's own coordinates, on
    // an item moved away from the origin.
    EffectFixture f(new AnimationChaRuPlayModel,
                    makeAnimation(AnimationEntrance, QStringLiteral("charu"), 1.0, QString(), 1.5),
                    QRectF(10.7, 20.2, 100, 50), QPointF(200, 300));
    f.target->setZValue(7);
    f.model->Init(f.target, opaqueSnapshot(100, 50), QRectF(10.7, 20.2, 100, 50),
                  makeAnimation(AnimationEntrance, QStringLiteral("charu"), 1.0, QString(), 1.5));
    QCOMPARE(f.playItem()->pos(), QPointF(210, 320));
    QCOMPARE(f.playItem()->zValue(), 7.0);
    QCOMPARE(f.playItem()->pixmap().size(), QSize(100, 50));
    QCOMPARE(f.playItem()->sourcePixmap().size(), QSize(100, 50));
    QCOMPARE(f.playItem()->transformationMode(), Qt::SmoothTransformation);
    QVERIFY(!f.target->isVisible());
    QCOMPARE(f.model->GetWaitingTimeMs(), qint64(1500));
}

void ModelBaseTests::initReplacesNegativeTimes_data()
{
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("waitingMs");
    QTest::addColumn<int>("finishedAfterMs");
    QTest::newRow("negative delay") << -2.0 << 1.0 << qint64(0) << 1001;
    QTest::newRow("negative duration") << 0.25 << -0.5 << qint64(250) << 100001;
    QTest::newRow("zero stays zero") << 0.0 << 0.0 << qint64(0) << 1;
    QTest::newRow("truncated to whole ms") << 0.0015 << 0.0019 << qint64(1) << 2;
}

void ModelBaseTests::initReplacesNegativeTimes()
{
    QFETCH(double, delay);
    QFETCH(double, seconds);
    QFETCH(qint64, waitingMs);
    QFETCH(int, finishedAfterMs);
    EffectFixture f(new AnimationChaRuPlayModel,
                    makeAnimation(AnimationEntrance, QStringLiteral("charu"), seconds, QString(), delay));
    QCOMPARE(f.model->GetWaitingTimeMs(), waitingMs);
    f.model->StartPlay();
    f.clock.advance(finishedAfterMs - 1);
    QVERIFY(!f.model->IsFinish());
    f.clock.advance(1);
    QVERIFY(f.model->IsFinish());
}

void ModelBaseTests::geometryStretchesTheSnapshot()
{
    BaseAnimationPixmapItem item;
    item.SetSourcePixmap(opaqueSnapshot(100, 50));
    item.setPixmap(item.sourcePixmap());
    item.setGeometry(QRectF(30.5, 40, 50.9, 100.2));
    QCOMPARE(item.pos(), QPointF(30.5, 40));
    QCOMPARE(item.sceneBoundingRect(), QRectF(30.5, 40, 50, 100));
    QCOMPARE(item.geometry(), QRectF(0, 0, 50, 100));
    item.setGeometry(QRectF(0, 0, 0.5, 10));
    QCOMPARE(item.sceneBoundingRect().size(), QSizeF(0, 0));
}

void ModelBaseTests::opacityStartsClamped_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("shown");
    QTest::newRow("below 0") << -0.5 << 0.0;
    QTest::newRow("above 1") << 1.5 << 1.0;
    QTest::newRow("inside") << 0.3 << 0.3;
}

void ModelBaseTests::opacityStartsClamped()
{
    QFETCH(double, start);
    QFETCH(double, shown);
    BaseAnimationPixmapItem item;
    item.SetOpacityAnimation(start, 0.7, 400.9, QEasingCurve::InQuad);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(item.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->opacity(), shown);
    auto *animation = item.findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    QCOMPARE(animation->startValue().toDouble(), start);
    QCOMPARE(animation->endValue().toDouble(), 0.7);
    QCOMPARE(animation->duration(), 400);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InQuad);
    QCOMPARE(animation->targetObject(), effect);
}

void ModelBaseTests::preparedAnimationsRunOnce()
{
    SteppedAnimationClock clock;
    BaseAnimationPixmapItem item;
    QPointer<QPropertyAnimation> first =
        item.SetPosAnimation(QPointF(0, 0), QPointF(100, 0), 100, QEasingCurve::Linear);
    item.AddAnimationGroup(nullptr);
    item.PlayAnimation();
    clock.advance(50);
    QCOMPARE(item.pos(), QPointF(50, 0));

    // A second pass adds without emptying the list: only the new one starts,
    // the first goes on undisturbed.
    item.SetOpacityAnimation(0, 1, 100, QEasingCurve::Linear);
    item.PlayAnimation();
    clock.advance(20);
    QCOMPARE(item.pos(), QPointF(70, 0));
    QCOMPARE(qobject_cast<QGraphicsOpacityEffect *>(item.graphicsEffect())->opacity(), 0.2);
    clock.advance(30);
    QCOMPARE(item.pos(), QPointF(100, 0));
    QCOMPARE(first->state(), QAbstractAnimation::Stopped);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull()); // deleted itself once stopped
}

void ModelBaseTests::droppedAnimationsAreFreed()
{
    QPointer<QPropertyAnimation> pos;
    QPointer<QSequentialAnimationGroup> group;
    {
        BaseAnimationPixmapItem item;
        pos = item.SetPosAnimation(QPointF(), QPointF(1, 1), 10, QEasingCurve::Linear);
        item.cleaarAnimation();
        QVERIFY(pos.isNull());
        group = new QSequentialAnimationGroup;
        item.AddAnimationGroup(group);
    }
    QVERIFY(group.isNull());
}

void ModelBaseTests::modelsNoEffectNameSelects()
{
    {
        EffectFixture f(new AnimationColoeModel, makeAnimation(AnimationEntrance, QStringLiteral("color"), 1.0));
        auto *tint = qobject_cast<QGraphicsColorizeEffect *>(f.playItem()->graphicsEffect());
        QVERIFY(tint);
        QCOMPARE(tint->color(), QColor(0, 192, 192, 255));
        QCOMPARE(tint->strength(), 0.5);
        QVERIFY(tint->isEnabled());
        QCOMPARE(f.model->GetName(), QStringLiteral("color"));
    }
    EffectFixture f(new AnimationChaRuPlayModel, makeAnimation(AnimationEntrance, QStringLiteral("charu"), 1.0),
                    QRectF(0, 0, 100, 50), QPointF(5, 6));
    f.play->StartPlay();
    f.clock.advance(1000);
    QCOMPARE(shownRect(f.playItem()), QRectF(5, 6, 100, 50));
    QVERIFY(!f.target->isVisible());
    f.clock.advance(20);
    QVERIFY(f.target->isVisible());
}

TAVLO_TEST_CLASS(ModelBaseTests);

#include "tst_modelbase.moc"
