#include "AnimationFixtures.h"
#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPixmapItem.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/PlayItem.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

bool near(const QRectF &a, const QRectF &b)
{
    const double e = 1e-6;
    return qAbs(a.x() - b.x()) < e && qAbs(a.y() - b.y()) < e && qAbs(a.width() - b.width()) < e &&
           qAbs(a.height() - b.height()) < e;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

#define COMPARE_RECT(actual, expected)                                                                                 \
    QVERIFY2(near(actual, expected), qPrintable(describe(actual) + QStringLiteral(" != ") + describe(expected)))

QPointF pixmapPos(const EffectFixture &f)
{
    return f.playItem()->pos();
}

} // namespace

class MovingEffectTests : public QObject
{
    Q_OBJECT
private slots:
    void propertyEffects_data();
    void propertyEffects();
    void zeroDurationJumpsToTheEnd_data();
    void zeroDurationJumpsToTheEnd();
    void floatOutRepeatRisesFurther();
    void fadeRepeatRestartsItsOpacity();
    void fallBouncesThreeTimes();
    void stressGrowsFromTheCentre_data();
    void stressGrowsFromTheCentre();
    void twitchSwingsBetweenTwelveDegrees();
    void rotateTurnsOnceOverTheDuration();
    void noPixmapItemOnlyWaits();
};

// Where the snapshot stands and how large it is shown, and its opacity:
// before the start (the trigger delay), at the start, half-way through a one
// second effect and at its end.
void MovingEffectTests::propertyEffects_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QPointF>("targetPos");
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<double>>("opacities");
    QTest::addColumn<int>("interval");

    const QPointF origin;
    const QPointF placed(200, 300); // a 100 x 50 element at (200, 300)
    const QRectF home(200, 300, 100, 50);
    auto at = [](double x, double y) { return QRectF(x, y, 100, 50); };
    const QList<double> opaque{1, 1, 1, 1};

    QTest::newRow("fade in") << 1 << "fade"
                             << "" << placed << QList<QRectF>{home, home, home, home} << QList<double>{0, 0, 0.5, 1}
                             << 100;
    QTest::newRow("fade out") << 2 << "fade"
                              << "" << placed << QList<QRectF>{home, home, home, home} << QList<double>{1, 1, 0.5, 0}
                              << 100;
    QTest::newRow("float in") << 1 << "peek"
                              << "" << placed << QList<QRectF>{home, at(200, 350), at(200, 325), home}
                              << QList<double>{0, 0, 0.5, 1} << 100;
    QTest::newRow("float out") << 2 << "fuchu"
                               << "" << placed << QList<QRectF>{home, home, at(200, 275), at(200, 250)}
                               << QList<double>{1, 1, 0.5, 0} << 100;

    struct Fly
    {
        const char *direction;
        QPointF P;
    };
    const Fly flights[] = {
        {"left", {-100, 300}},         {"", {-100, 300}},      {"right", {1930, 300}},  {"top", {200, 0}},
        {"bottom", {200, 1090}},       {"lefttop", {-100, 0}}, {"righttop", {1930, 0}}, {"leftbottom", {-100, 1090}},
        {"rightbottom", {1930, 1090}}, {"up", {200, 300}},     {"Left", {200, 300}},
    };
    for (const Fly &fly : flights) {
        const QPointF mid = (fly.P + placed) / 2;
        QTest::addRow("fly in %s", fly.direction)
            << 1 << "fly" << fly.direction << placed
            << QList<QRectF>{at(fly.P.x(), fly.P.y()), at(fly.P.x(), fly.P.y()), at(mid.x(), mid.y()), home} << opaque
            << 100;
        QTest::addRow("fly out %s", fly.direction)
            << 2 << "fly" << fly.direction << placed
            << QList<QRectF>{home, home, at(mid.x(), mid.y()), at(fly.P.x(), fly.P.y())} << opaque << 100;
    }

    // OutQuad is three quarters of the way at half time.
    QTest::newRow("zoom in") << 1 << "zoom"
                             << "" << origin
                             << QList<QRectF>{{48, 23, 4, 4}, {48, 23, 4, 4}, {12, 5.75, 76, 38}, {0, 0, 100, 50}}
                             << opaque << 20;
    QTest::newRow("zoom in placed") << 1 << "zoom"
                                    << "" << placed
                                    << QList<QRectF>{{248, 323, 4, 4}, {248, 323, 4, 4}, {212, 305.75, 76, 38}, home}
                                    << opaque << 20;
    QTest::newRow("zoom out") << 2 << "zoom"
                              << "" << origin
                              << QList<QRectF>{{0, 0, 100, 50}, {0, 0, 100, 50}, {25, 12.5, 51, 26}, {50, 25, 2, 2}}
                              << opaque << 20;
    QTest::newRow("zoom out placed") << 2 << "zoom"
                                     << "" << placed
                                     << QList<QRectF>{home, home, {225, 312.5, 51, 26}, {250, 325, 2, 2}} << opaque
                                     << 20;
}

void MovingEffectTests::propertyEffects()
{
    QFETCH(int, type);
    QFETCH(QString, effect);
    QFETCH(QString, direction);
    QFETCH(QPointF, targetPos);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<double>, opacities);
    QFETCH(int, interval);

    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationType(type), effect),
                    makeAnimation(AnimationType(type), effect, 1.0, direction), QRectF(0, 0, 100, 50), targetPos);
    QCOMPARE(f.model->GetInterval(), interval);
    COMPARE_RECT(shownRect(f.playItem()), rects.at(0));
    QCOMPARE(f.opacity(), opacities.at(0));

    f.model->StartPlay();
    f.clock.advance(0);
    COMPARE_RECT(shownRect(f.playItem()), rects.at(1));
    QCOMPARE(f.opacity(), opacities.at(1));

    f.clock.advance(500);
    COMPARE_RECT(shownRect(f.playItem()), rects.at(2));
    QCOMPARE(f.opacity(), opacities.at(2));
    QVERIFY(!f.model->IsFinish());

    f.clock.advance(500);
    COMPARE_RECT(shownRect(f.playItem()), rects.at(3));
    QCOMPARE(f.opacity(), opacities.at(3));
    QVERIFY(!f.model->IsFinish());
    f.clock.advance(1);
    QVERIFY(f.model->IsFinish());
}

void MovingEffectTests::zeroDurationJumpsToTheEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QRectF>("end");
    QTest::addColumn<double>("opacity");
    QTest::newRow("fade in") << 1 << "fade" << QRectF(0, 0, 100, 50) << 1.0;
    QTest::newRow("fly in") << 1 << "fly" << QRectF(0, 0, 100, 50) << 1.0;
    QTest::newRow("float out") << 2 << "fuchu" << QRectF(0, -50, 100, 50) << 0.0;
    QTest::newRow("zoom out") << 2 << "zoom" << QRectF(50, 25, 2, 2) << 1.0;
}

void MovingEffectTests::zeroDurationJumpsToTheEnd()
{
    QFETCH(int, type);
    QFETCH(QString, effect);
    QFETCH(QRectF, end);
    QFETCH(double, opacity);
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationType(type), effect),
                    makeAnimation(AnimationType(type), effect, 0.0));
    QSignalSpy finished(f.play.get(), &PlayItem::playFinished);
    f.play->StartPlay();
    COMPARE_RECT(shownRect(f.playItem()), end);
    QCOMPARE(f.opacity(), opacity);
    f.clock.advance(f.model->GetInterval());
    QCOMPARE(finished.count(), 1);
}

void MovingEffectTests::floatOutRepeatRisesFurther()
{
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationExit, QStringLiteral("fuchu")),
                    makeAnimation(AnimationExit, QStringLiteral("fuchu"), 1.0, QString(), 0, 2), QRectF(0, 0, 100, 50),
                    QPointF(200, 300));
    QSignalSpy finished(f.play.get(), &PlayItem::playFinished);
    f.play->StartPlay();
    f.clock.advance(1100); // the first pass ends at its eleventh tick
    QCOMPARE(pixmapPos(f), QPointF(200, 250));
    QCOMPARE(f.opacity(), 1.0);
    f.clock.advance(500);
    QCOMPARE(pixmapPos(f), QPointF(200, 225));
    f.clock.advance(500);
    QCOMPARE(pixmapPos(f), QPointF(200, 200));
    f.clock.advance(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!f.target->isVisible());
    QVERIFY(!f.playItem()->isVisible());
}

void MovingEffectTests::fadeRepeatRestartsItsOpacity()
{
    // Every pass builds a fresh animation; the finished one of the earlier
    // pass is gone and only the new one runs.
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("fade")),
                    makeAnimation(AnimationEntrance, QStringLiteral("fade"), 1.0, QString(), 0, 3));
    f.play->StartPlay();
    f.clock.advance(1100);
    QCOMPARE(f.opacity(), 0.0);
    f.clock.advance(250);
    QCOMPARE(f.opacity(), 0.25);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.playItem()->findChildren<QAbstractAnimation *>().size(), 1);
}

void MovingEffectTests::fallBouncesThreeTimes()
{
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("fall")),
                    makeAnimation(AnimationEntrance, QStringLiteral("fall"), 1.0), QRectF(0, 0, 100, 50),
                    QPointF(200, 300));
    QCOMPARE(f.model->GetInterval(), 100);
    QCOMPARE(pixmapPos(f), QPointF(200, 300)); // rests in place during the delay
    f.model->StartPlay();
    QCOMPARE(pixmapPos(f), QPointF(200, -240));

    // Half a scene (540) above; bounces to 28 %, 15 % and 8 % of that.
    const struct
    {
        qint64 at;
        double y;
    } path[] = {
        {175, -240 + 0.25 * 540}, {350, 300}, {530, 300 - 151.2}, {690, 300}, {790, 300 - 81}, {850, 300},
        {900, 300 - 43.2},        {930, 300}, {1000, 300},
    };
    for (const auto &point : path) {
        f.clock.advance(point.at - f.clock.elapsed());
        QVERIFY2(qAbs(pixmapPos(f).y() - point.y) < 1e-6,
                 qPrintable(QStringLiteral("at %1 ms: %2").arg(point.at).arg(pixmapPos(f).y())));
        QCOMPARE(pixmapPos(f).x(), 200.0);
    }
}

void MovingEffectTests::stressGrowsFromTheCentre_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("growMs");
    QTest::newRow("1 s") << 1.0 << 50 << 900;
    QTest::newRow("2 s") << 2.0 << 75 << 1850;
    QTest::newRow("5 ms") << 0.005 << 0 << 5;
}

void MovingEffectTests::stressGrowsFromTheCentre()
{
    QFETCH(double, seconds);
    QFETCH(int, interval);
    QFETCH(int, growMs);
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("stress")),
                    makeAnimation(AnimationEntrance, QStringLiteral("stress"), seconds), QRectF(0, 0, 100, 50),
                    QPointF(200, 300));
    QCOMPARE(f.model->GetInterval(), interval);
    const QRectF start(248, 323, 4, 4);
    const QRectF end(215, 307.5, 70, 35);
    COMPARE_RECT(f.playItem()->geometry().translated(pixmapPos(f)), start);
    f.model->StartPlay();
    f.clock.advance(growMs / 2);
    if (growMs % 2 == 0) {
        // OutCubic is seven eighths of the way at half time.
        const QRectF half(248 - 0.875 * 33, 323 - 0.875 * 15.5, 4 + 0.875 * 66, 4 + 0.875 * 31);
        COMPARE_RECT(QRectF(pixmapPos(f), f.playItem()->geometry().size()),
                     QRectF(half.topLeft(), QSizeF(int(half.width()), int(half.height()))));
    }
    f.clock.advance(growMs - growMs / 2);
    COMPARE_RECT(shownRect(f.playItem()), end);
}

void MovingEffectTests::twitchSwingsBetweenTwelveDegrees()
{
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEmphasis, QStringLiteral("twitch")),
                    makeAnimation(AnimationEmphasis, QStringLiteral("twitch"), 1.0), QRectF(0, 0, 100, 50), QPointF(),
                    QRectF(0, 0, 300, 300));
    QCOMPARE(f.model->GetInterval(), 20);
    const QMap<int, double> angles{{1, -3},  {4, -12}, {5, -12},  {6, -9},   {9, 0},  {13, 12},
                                   {14, 12}, {15, 9},  {22, -12}, {23, -12}, {24, -9}};
    for (int tick = 1; tick <= 24; ++tick) {
        f.model->Play();
        if (angles.contains(tick))
            QVERIFY2(qAbs(f.rotation() - angles.value(tick)) < 1e-9, qPrintable(QString::number(tick)));
    }
    // It turns about the centre of the snapshot, not of the element's bounds.
    QVERIFY(qAbs(f.playItem()->transform().map(QPointF(50, 25)).x() - 50) < 1e-9);
    QVERIFY(qAbs(f.playItem()->transform().map(QPointF(50, 25)).y() - 25) < 1e-9);
}

void MovingEffectTests::rotateTurnsOnceOverTheDuration()
{
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEmphasis, QStringLiteral("rotate")),
                    makeAnimation(AnimationEmphasis, QStringLiteral("rotate"), 1.0), QRectF(0, 0, 100, 50), QPointF(),
                    QRectF(0, 0, 200, 120));
    QCOMPARE(f.model->GetInterval(), 13);
    QSignalSpy finished(f.play.get(), &PlayItem::playFinished);
    f.play->StartPlay();
    f.clock.advance(923); // 71 ticks
    QVERIFY(qAbs(f.rotation() - (-5)) < 1e-9);
    f.clock.advance(13); // 72 ticks: one full turn
    QVERIFY(qAbs(f.rotation()) < 1e-9);
    f.clock.advance(1000 - 936);
    QVERIFY(qAbs(f.rotation() - 20) < 1e-9); // 380 degrees
    QCOMPARE(finished.count(), 0);
    f.clock.advance(1);
    QCOMPARE(finished.count(), 1);
    // About half the element's own bounds.
    const QPointF pivot = f.playItem()->transform().map(QPointF(100, 60));
    QVERIFY(qAbs(pivot.x() - 100) < 1e-9 && qAbs(pivot.y() - 60) < 1e-9);
}

void MovingEffectTests::noPixmapItemOnlyWaits()
{
    SteppedAnimationClock clock;
    for (const char *name : {"fade", "fly", "zoom", "fall", "stress"}) {
        std::unique_ptr<BaseAnimationPlayModel> model(AnimationPlayFactory::GetPlayModel(AnimationEntrance, name));
        model->Init(nullptr, QPixmap(), QRectF(0, 0, 100, 50), makeAnimation(AnimationEntrance, name, 1.0));
        model->AfterInit();
        model->StartPlay();
        model->Play();
        QVERIFY(!model->GetPlayItem());
        QCOMPARE(model->GetInterval(), 20);
    }
}

TAVLO_TEST_CLASS(MovingEffectTests);

#include "tst_moving_effects.moc"
