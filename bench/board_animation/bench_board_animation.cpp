// A busy slide: 200 elements start their animations at once, with the effect
// mix of a real page, and play for two seconds of simulated time. Prints the
// CPU time the animation engine spends per 20 ms of animation, on the GUI
// thread, without the painting of a view (the display's own work).

#include "AnimationFixtures.h"
#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/PlayItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// kMix holds 20 effects, so 200 elements run through the mix exactly ten times and every effect
// gets the same share. A count that is no multiple of 20 would favour the entries at the top of
// the table.
constexpr int kElements = 200;
constexpr int kWindowMs = 20;
// Serves both as the length of each animation and as the span of the measuring loop, which gives
// 2000 / 20 = 100 windows.
constexpr int kSimulatedMs = 2000;
constexpr int kDisplayFrameMs = 16;

struct Effect
{
    AnimationType type;
    const char *name;
    const char *direction;
};

// Roughly what a busy courseware page mixes: mostly entrances, some exits,
// a few emphases.
const Effect kMix[] = {
    {AnimationEntrance, "fade", ""},
    {AnimationEntrance, "fly", "left"},
    {AnimationEntrance, "wipe", "left"},
    {AnimationEntrance, "zoom", ""},
    {AnimationEntrance, "peek", ""},
    {AnimationEntrance, "fly", "bottom"},
    {AnimationEntrance, "blinds", ""},
    {AnimationEntrance, "line", ""},
    {AnimationEntrance, "fall", ""},
    {AnimationEntrance, "stress", ""},
    {AnimationEntrance, "wipe", "leftbottom"},
    {AnimationExit, "fade", ""},
    {AnimationExit, "fuchu", ""},
    {AnimationExit, "fly", "right"},
    {AnimationExit, "zoom", ""},
    {AnimationExit, "line", "vertical"},
    {AnimationExit, "wipe", "righttop"},
    {AnimationEmphasis, "twitch", ""},
    {AnimationEmphasis, "rotate", ""},
    {AnimationEntrance, "wipe", "top"},
};

// Reads the CPU clock of the calling thread, so sleeping and the work of other threads do not
// count. Only the difference between two readings is meaningful.
double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

QPixmap snapshot(const QSize &size, int seed)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    // The seed turns the hue, wrapped to stay below 360: seed 10 gives 370 % 360 = 10. The same
    // seed paints the same picture on every run.
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 180, 160));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(QPointF(), size), 12, 12);
    return pixmap;
}

// Sorts its own copy, so the caller's windows stay in time order, and picks the nearest rank
// without interpolating. With 100 values a share of 0.95 gives 0.95 * 99 + 0.5 = 94.55, hence
// index 94. The vector must not be empty.
double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(share * (values.size() - 1) + 0.5)));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    SteppedAnimationClock clock;
    clock.setFrameInterval(kDisplayFrameMs);
    QGraphicsScene scene(0, 0, 1920, 1080);

    struct Running
    {
        std::unique_ptr<PlayItem> play;
        std::unique_ptr<QGraphicsItem> pixmapItem;
    };
    std::vector<Running> plays;
    plays.reserve(kElements);

    // What the player does per element at the start of a step, the snapshot
    // render aside.
    const double setupStart = cpuMs();
    for (int i = 0; i < kElements; ++i) {
        const Effect &effect = kMix[i % (sizeof(kMix) / sizeof(kMix[0]))];
        // Sizes vary without randomness, from 120 to 399 wide and 60 to 219 high, so runs stay
        // comparable.
        const QSize size(120 + (i * 37) % 280, 60 + (i * 53) % 160);
        const QRectF bounds(QPointF(), size);
        auto *target = new TestBoardItem(bounds);
        // Twenty columns and ten rows. The column comes from the same remainder that picks the
        // effect, so a column shows one effect throughout.
        target->setPos((i % 20) * 92, (i / 20) * 100);
        scene.addItem(target);

        BaseAnimationPlayModel *model = AnimationPlayFactory::GetPlayModel(effect.type, effect.name);
        model->SetSceneSize(QSize(1920, 1080));
        model->setMainBount(bounds);
        model->Init(target, snapshot(size, i), bounds,
                    makeAnimation(effect.type, effect.name, kSimulatedMs / 1000.0, effect.direction));
        model->AfterInit();
        scene.addItem(model->GetPlayItem());
        Running running;
        // The scene also owns the item after addItem. Deleting it through this pointer while the
        // scene is alive takes it out of the scene, so it is not deleted twice.
        running.pixmapItem.reset(model->GetPlayItem());
        running.play.reset(new PlayItem(QString::number(i), model, target));
        plays.push_back(std::move(running));
    }
    // Starting is a separate pass, so no play begins before all models exist; its cost still
    // counts as setup.
    for (Running &running : plays)
        running.play->StartPlay();
    const double setupMs = cpuMs() - setupStart;

    std::vector<double> windows;
    for (int t = 0; t < kSimulatedMs; t += kWindowMs) {
        const double start = cpuMs();
        clock.advance(kWindowMs);
        windows.push_back(cpuMs() - start);
    }
    int stillPlaying = 0;
    for (const Running &running : plays)
        stillPlaying += running.play->isPlaying() ? 1 : 0;

    double total = 0;
    for (double ms : windows)
        total += ms;
    std::printf("%d elements, %d ms simulated, effects ticking on their own timers\n", kElements, kSimulatedMs);
    std::printf("setup (models, pixmap items, plays):  %.2f ms\n", setupMs);
    std::printf("CPU per %d ms tick: mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms\n", kWindowMs,
                total / windows.size(), percentile(windows, 0.5), percentile(windows, 0.95), percentile(windows, 1.0));
    std::printf("plays still running at the end: %d of %d\n", stillPlaying, kElements);

    // Runs before the locals go out of scope, because the pixmap items must be gone before the
    // scene deletes what it still holds. The targets are left to the scene.
    for (Running &running : plays) {
        running.pixmapItem.reset();
        running.play.reset();
    }
    return 0;
}
