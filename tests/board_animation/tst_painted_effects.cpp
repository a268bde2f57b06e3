/*
 * Checks, pixel by pixel, what the wipe, random line and blinds effects paint on each tick, and
 * when their playback ends. Each test builds a fixture around a model from the factory and then
 * steps it in one of two ways: calling Play() directly for an exact number of ticks, or starting
 * the PlayItem and advancing the fixture's clock to see intervals and the finish signal. Results
 * are read from the play item's pixmap, and for lines and blinds also from the groups or strips
 * the model holds. Calling AfterInit() on a used model begins a repeated pass, which two tests
 * compare with the earlier one.
 */
#include "AnimationFixtures.h"
#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPixmapItem.h"
#include "playback/PlayItem.h"
#include "playback/effects/AnimationBaiYeChuanPlayModel.h"
#include "playback/effects/AnimationRandomLinesPlayModel.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Points = QList<QPoint>;

// The caller owns the returned fixture and wraps it in a unique_ptr. The type is a plain int so
// data rows can carry it: 1 is the entrance, 2 the exit. The effect name goes to both the factory
// and the animation, and the two must agree.
EffectFixture *wipe(int type, const QString &direction, const QRectF &bounds, double seconds = 1.0)
{
    return new EffectFixture(AnimationPlayFactory::GetPlayModel(AnimationType(type), QStringLiteral("wipe")),
                             makeAnimation(AnimationType(type), QStringLiteral("wipe"), seconds, direction), bounds);
}

EffectFixture *lines(int type, const QString &direction, const QRectF &bounds, double seconds = 1.0)
{
    return new EffectFixture(AnimationPlayFactory::GetPlayModel(AnimationType(type), QStringLiteral("line")),
                             makeAnimation(AnimationType(type), QStringLiteral("line"), seconds, direction), bounds);
}

// The cast is unchecked, so it is valid only for fixtures built by lines().
const AnimationRandomLinesPlayModel *linesModel(const EffectFixture &f)
{
    return static_cast<const AnimationRandomLinesPlayModel *>(f.model);
}

// Each line group as "lines x thickness".
QStringList groupShapes(const EffectFixture &f, bool rows)
{
    QStringList shapes;
    for (const auto &group : linesModel(f)->groups()) {
        // Only the first line's thickness is reported, so a group of mixed thickness would look
        // uniform here. An empty group gives "0x0", because a default QRect has zero width and
        // height.
        const QRect first = group.isEmpty() ? QRect() : group.first().rect;
        shapes << QStringLiteral("%1x%2").arg(group.size()).arg(rows ? first.height() : first.width());
    }
    return shapes;
}

QStringList repeated(int times, const QString &shape)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << shape;
    return list;
}

// Columns of row y (or rows of column x) that are drawn.
int drawnColumns(const EffectFixture &f, int y)
{
    int count = 0;
    // Only full alpha counts, so a partly covered column is taken as not drawn.
    for (int x = 0; x < f.playItem()->pixmap().width(); ++x)
        count += f.alphaAt(x, y) == 255 ? 1 : 0;
    return count;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot ending in _data before
// the test of the same name to fill its table. Renaming one of a pair without the other leaves the
// test without rows.
class PaintedEffectTests : public QObject
{
    Q_OBJECT
private slots:
    void wipeFrames_data();
    void wipeFrames();
    void wipeTimingAndLimits();
    void wipeTooThinStaysInactive();
    void randomLinesCutting_data();
    void randomLinesCutting();
    void randomLinesInDrawsEveryLine();
    void randomLinesOutRemovesEveryLine();
    void randomLinesOutShowsExactlyTheRemainingLines();
    void randomLinesNothingToCut();
    void blindsStrips_data();
    void blindsStrips();
    void blindsOpenFromEachStripsEdge();
    void framesPaintedInPlace_data();
    void framesPaintedInPlace();
};

// What the wipe frame shows after a number of ticks: points that must be
// drawn and points that must be empty.
void PaintedEffectTests::wipeFrames_data()
{
    // The column names and types must match the QFETCH calls in wipeFrames(), which look them up
    // by string at run time.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Points>("drawn");
    QTest::addColumn<Points>("empty");

    const QSize wide(200, 100);
    // A tick moves the edge by a twentieth of the side: 200 / 20 = 10 columns. An exit to the left
    // clears from the right, so one tick empties columns 190 to 199 and leaves 189 as the last one
    // drawn.
    QTest::newRow("out left 1") << 2 << "left" << wide << 1 << Points{{189, 50}} << Points{{190, 50}};
    QTest::newRow("out left 2") << 2 << "left" << wide << 2 << Points{{179, 50}} << Points{{180, 50}};
    QTest::newRow("out left 20") << 2 << "left" << wide << 20 << Points{} << Points{{0, 0}, {0, 99}};
    // Ticks past the twentieth must leave the frame empty rather than wrap round or start again.
    QTest::newRow("out left 25") << 2 << "left" << wide << 25 << Points{} << Points{{0, 0}, {5, 50}};
    QTest::newRow("out right 1") << 2 << "right" << wide << 1 << Points{{10, 50}} << Points{{9, 50}};
    QTest::newRow("out top 3") << 2 << "top" << wide << 3 << Points{{50, 84}} << Points{{50, 85}};
    QTest::newRow("out bottom 3") << 2 << "bottom" << wide << 3 << Points{{50, 15}} << Points{{50, 14}};

    const QSize odd(101, 50);
    // 101 / 20 is 5.05, but the visible part grows by 5 whole columns: 96 to 100 after one tick,
    // 91 to 100 after two. After twenty ticks it is 100 columns wide, so column 0 is still empty.
    QTest::newRow("in right 1") << 1 << "right" << odd << 1 << Points{{96, 0}, {100, 49}} << Points{{95, 0}};
    QTest::newRow("in right 2") << 1 << "right" << odd << 2 << Points{{91, 0}} << Points{{90, 0}};
    QTest::newRow("in right 20") << 1 << "right" << odd << 20 << Points{{1, 0}} << Points{{0, 0}};
    QTest::newRow("in left 3") << 1 << "left" << odd << 3 << Points{{14, 0}} << Points{{15, 0}};
    // Steps of 2.5 rows grow the height to 2, 4, 6, 8 rows.
    QTest::newRow("in top 4") << 1 << "top" << odd << 4 << Points{{0, 7}} << Points{{0, 8}};
    QTest::newRow("in bottom 4") << 1 << "bottom" << odd << 4 << Points{{0, 42}} << Points{{0, 41}};

    // Diagonals on a square: after ten ticks the edge has crossed half the
    // diagonal, through the centre.
    const QSize square(100, 100);
    const QPoint bottomLeft(10, 90), topRight(90, 10), topLeft(10, 10), bottomRight(90, 90);
    // Diagonal exits read the direction the other way from straight ones. "leftbottom" empties the
    // bottom left corner first, while "left" keeps the left side until last. Entrances agree with
    // each other: both "left" and "leftbottom" begin at the side or corner they name.
    QTest::newRow("out leftbottom 10") << 2 << "leftbottom" << square << 10 << Points{topRight} << Points{bottomLeft};
    QTest::newRow("out righttop 10") << 2 << "righttop" << square << 10 << Points{bottomLeft} << Points{topRight};
    QTest::newRow("out lefttop 10") << 2 << "lefttop" << square << 10 << Points{bottomRight} << Points{topLeft};
    QTest::newRow("out rightbottom 10") << 2 << "rightbottom" << square << 10 << Points{topLeft} << Points{bottomRight};
    QTest::newRow("in leftbottom 10") << 1 << "leftbottom" << square << 10 << Points{bottomLeft} << Points{topRight};
    QTest::newRow("in righttop 10") << 1 << "righttop" << square << 10 << Points{topRight} << Points{bottomLeft};
    // Two ticks cover a tenth of the diagonal, to about (10, 10), so (2, 2) is drawn and (30, 30)
    // is not.
    QTest::newRow("in lefttop 2") << 1 << "lefttop" << square << 2 << Points{{2, 2}} << Points{{30, 30}, bottomRight};
    QTest::newRow("in rightbottom 2") << 1 << "rightbottom" << square << 2 << Points{{97, 97}}
                                      << Points{{70, 70}, topLeft};
    QTest::newRow("out leftbottom 20") << 2 << "leftbottom" << square << 20 << Points{}
                                       << Points{topRight, bottomLeft, {95, 4}};
    QTest::newRow("in leftbottom 20") << 1 << "leftbottom" << square << 20 << Points{topRight, bottomLeft, {99, 0}}
                                      << Points{};

    // Direction words are case-sensitive. An unrecognised one such as "Left" shows the whole
    // element, for the exit even after five ticks and for the entrance from the first tick.
    QTest::newRow("out unknown") << 2 << "Left" << wide << 5 << Points{{0, 0}, {199, 99}} << Points{};
    QTest::newRow("in unknown") << 1 << "Left" << wide << 1 << Points{{0, 0}, {199, 99}} << Points{};
}

void PaintedEffectTests::wipeFrames()
{
    QFETCH(int, type);
    QFETCH(QString, direction);
    QFETCH(QSize, size);
    QFETCH(int, ticks);
    QFETCH(Points, drawn);
    QFETCH(Points, empty);

    std::unique_ptr<EffectFixture> f(wipe(type, direction, QRectF(QPointF(), size)));
    // Before the first tick the entrance shows nothing, the exit everything.
    QCOMPARE(f->opaqueCount(), type == 1 ? 0 : size.width() * size.height());
    for (int i = 0; i < ticks; ++i)
        f->model->Play();
    // The pixmap keeps the element's full size throughout, so points in the table are element
    // coordinates whatever part is visible.
    QCOMPARE(f->playItem()->pixmap().size(), size);
    for (const QPoint &p : drawn)
        QVERIFY2(f->alphaAt(p.x(), p.y()) == 255, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint &p : empty)
        QVERIFY2(f->alphaAt(p.x(), p.y()) == 0, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

void PaintedEffectTests::wipeTimingAndLimits()
{
    {
        std::unique_ptr<EffectFixture> f(wipe(2, "left", QRectF(0, 0, 200, 100), 2.5));
        QCOMPARE(f->model->GetInterval(), 120);
    }

    // A zero duration ticks on a 0 ms timer and ends at the first tick that
    // comes at least 1 ms after the start.
    std::unique_ptr<EffectFixture> instant(wipe(2, "left", QRectF(0, 0, 200, 100), 0.0));
    QCOMPARE(instant->model->GetInterval(), 0);
    // The spy has to be connected before StartPlay(), or a signal sent early would be missed.
    QSignalSpy finished(instant->play.get(), &PlayItem::playFinished);
    instant->play->StartPlay();
    instant->clock.advance(0);
    QCOMPARE(finished.count(), 0);
    instant->clock.advance(1);
    QCOMPARE(finished.count(), 1);
    // A finished exit leaves its target hidden; a finished entrance leaves it visible, as the
    // random line test checks.
    QVERIFY(!instant->target->isVisible());
}

void PaintedEffectTests::wipeTooThinStaysInactive()
{
    std::unique_ptr<EffectFixture> f(wipe(1, "left", QRectF(0, 0, 0.0005, 100)));
    // A pixmap's cache key changes when it is painted on or replaced, so an equal key shows that
    // Play() did not touch the frame of an element only 0.0005 wide.
    const qint64 before = f->playItem()->pixmap().cacheKey();
    f->model->Play();
    QCOMPARE(f->playItem()->pixmap().cacheKey(), before);
}

// How random lines cut an element: group sizes with their line thickness,
// and the tick interval for one second.
void PaintedEffectTests::randomLinesCutting_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("interval");

    // The five main groups take 5 x 26 x 8 = 1040 rows. The remaining 40 are cut one row thick
    // into groups of 26 and 14. The interval is 1000 / 27 cut to 37 ms, one tick more than the 26
    // lines of the largest group.
    QTest::newRow("1080 rows") << "" << QSize(4, 1080)
                               << (repeated(5, "26x8") << "26x1"
                                                       << "14x1")
                               << 37;
    QTest::newRow("100 rows") << "horizontal" << QSize(3, 100) << repeated(5, "20x1") << 50;
    // Five groups of 26 single rows cover 130, and the last 4 rows form a sixth group.
    QTest::newRow("134 rows") << "" << QSize(3, 134) << (repeated(5, "26x1") << "4x1") << 37;
    // With fewer rows than five, each row is a group of its own, so a single tick draws everything
    // and the interval is the whole second.
    QTest::newRow("4 rows") << "" << QSize(30, 4) << repeated(4, "1x1") << 1000;
    QTest::newRow("vertical columns") << "vertical" << QSize(100, 3) << repeated(5, "20x1") << 50;
    QTest::newRow("other words mean columns") << "Horizontal" << QSize(50, 300) << repeated(5, "10x1") << 100;
}

void PaintedEffectTests::randomLinesCutting()
{
    QFETCH(QString, direction);
    QFETCH(QSize, size);
    QFETCH(QStringList, groups);
    QFETCH(int, interval);

    std::unique_ptr<EffectFixture> f(lines(1, direction, QRectF(QPointF(), size)));
    // An empty direction or exactly "horizontal" cuts rows; any other word cuts columns.
    const bool rows = direction.isEmpty() || direction == "horizontal";
    QCOMPARE(groupShapes(*f, rows), groups);
    QCOMPARE(f->model->GetInterval(), interval);

    // The lines tile the element exactly, in order.
    int next = 0;
    for (const auto &group : linesModel(*f)->groups()) {
        for (const auto &line : group) {
            QCOMPARE(rows ? line.rect.top() : line.rect.left(), next);
            QCOMPARE(rows ? line.rect.width() : line.rect.height(), rows ? size.width() : size.height());
            QCOMPARE(line.pixmap.size(), line.rect.size());
            next += rows ? line.rect.height() : line.rect.width();
        }
    }
    QCOMPARE(next, rows ? size.height() : size.width());
}

void PaintedEffectTests::randomLinesInDrawsEveryLine()
{
    {
        std::unique_ptr<EffectFixture> f(lines(1, "", QRectF(0, 0, 4, 1080)));
        QCOMPARE(f->opaqueCount(), 0);
        f->model->Play();
        // One line of each group: five of 8 rows and two of 1 row.
        QCOMPARE(f->opaqueCount(), 4 * (5 * 8 + 2));
        // Each tick draws one line from each group that has some left. The group of 14 runs out
        // early, but the groups of 26 need 26 ticks, so the element must still be incomplete after
        // 25.
        for (int tick = 2; tick <= 25; ++tick)
            f->model->Play();
        QVERIFY(f->opaqueCount() < 4 * 1080);
        f->model->Play();
        QCOMPARE(f->opaqueCount(), 4 * 1080);
    }

    // Through the driver: ticks of 37 ms; the second has passed at the 28th.
    std::unique_ptr<EffectFixture> played(lines(1, "", QRectF(0, 0, 4, 1080)));
    QSignalSpy finished(played->play.get(), &PlayItem::playFinished);
    played->play->StartPlay();
    // 26 ticks take 962 ms and draw every line. The 27th falls at 999 ms, just short of the
    // second, so the play ends with the 28th at 1036 ms.
    played->clock.advance(26 * 37);
    QCOMPARE(played->opaqueCount(), 4 * 1080);
    played->clock.advance(2 * 37 - 1);
    QCOMPARE(finished.count(), 0);
    played->clock.advance(1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(played->target->isVisible());
}

void PaintedEffectTests::randomLinesOutRemovesEveryLine()
{
    std::unique_ptr<EffectFixture> f(lines(2, "vertical", QRectF(0, 0, 100, 3)));
    QCOMPARE(f->opaqueCount(), 300);
    f->model->Play();
    // The 100 columns form five groups of 20, and each tick takes one column from each: 95 remain
    // after the first, 5 after the nineteenth and none after the twentieth.
    QCOMPARE(drawnColumns(*f, 1), 95);
    for (int tick = 2; tick <= 19; ++tick)
        f->model->Play();
    QCOMPARE(drawnColumns(*f, 1), 5);
    f->model->Play();
    QCOMPARE(f->opaqueCount(), 0);
    f->model->Play();
    QCOMPARE(f->opaqueCount(), 0);
}

void PaintedEffectTests::randomLinesOutShowsExactlyTheRemainingLines()
{
    // A repeat adds fresh groups beside the ones the earlier pass left: a
    // column shows as long as any group still holds a line there.
    std::unique_ptr<EffectFixture> f(lines(2, "vertical", QRectF(0, 0, 100, 3)));
    // Returns a description of the first mismatch, or an empty string if there is none. The Qt
    // Test macros leave the enclosing function with a plain return, so they cannot be used in a
    // lambda that returns a string. Row 1 stands for the whole column, since the lines are as tall
    // as the element.
    auto check = [&](int tick) {
        QSet<int> remaining;
        for (const auto &group : linesModel(*f)->groups()) {
            for (const auto &line : group)
                remaining.insert(line.rect.left());
        }
        for (int x = 0; x < 100; ++x) {
            if ((f->alphaAt(x, 1) == 255) != remaining.contains(x))
                return QStringLiteral("tick %1 column %2").arg(tick).arg(x);
        }
        return QString();
    };
    for (int tick = 1; tick <= 10; ++tick) {
        f->model->Play();
        QCOMPARE(check(tick), QString());
    }
    // After ten ticks the five old groups hold 10 lines each; AfterInit() adds five groups of 20
    // beside them, making ten. The old ones run out at tick 20 and the new ones at tick 30, when
    // the frame must be empty.
    f->model->AfterInit();
    QCOMPARE(linesModel(*f)->groups().size(), 10);
    f->model->Play();
    QCOMPARE(check(11), QString());
    for (int tick = 12; tick <= 30; ++tick) {
        f->model->Play();
        QCOMPARE(check(tick), QString());
    }
    QCOMPARE(f->opaqueCount(), 0);
}

void PaintedEffectTests::randomLinesNothingToCut()
{
    // With no height there are no lines and no pixmap, yet the play must still run its time and
    // finish in both directions.
    for (int type : {1, 2}) {
        std::unique_ptr<EffectFixture> f(lines(type, "", QRectF(0, 0, 50, 0)));
        QVERIFY(linesModel(*f)->groups().isEmpty());
        f->model->Play();
        QVERIFY(f->playItem()->pixmap().isNull());
        QSignalSpy finished(f->play.get(), &PlayItem::playFinished);
        f->play->StartPlay();
        QCOMPARE(f->model->GetInterval(), 1000); // one tick per line, one line
        // The tick at exactly 1000 ms does not end the play; the one at 2000 ms does. A zero
        // duration behaves the same way, not ending at 0 ms but at 1 ms.
        f->clock.advance(1999);
        QCOMPARE(finished.count(), 0);
        f->clock.advance(1);
        QCOMPARE(finished.count(), 1);
    }
}

void PaintedEffectTests::blindsStrips_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRectF>>("firstFrame");

    QList<QRectF> columns;
    QList<QRectF> rows;
    // 100 units make seven strips: six of 100 / 7 = 14 whole units and a last one that takes the
    // remaining 16. The first tick opens a tenth of each, so 1.4 and 1.6.
    for (int i = 0; i < 6; ++i) {
        columns << QRectF(14 * i, 0, 1.4, 60);
        rows << QRectF(0, 14 * i, 60, 1.4);
    }
    columns << QRectF(84, 0, 1.6, 60);
    rows << QRectF(0, 84, 60, 1.6);
    // Here "horizontal" and the empty direction give strips side by side as columns, and
    // "vertical" gives rows. Random lines use the same words the opposite way.
    QTest::newRow("horizontal") << "horizontal" << QSize(100, 60) << columns;
    QTest::newRow("empty is horizontal") << "" << QSize(100, 60) << columns;
    QTest::newRow("vertical") << "vertical" << QSize(60, 100) << rows;
    QList<QRectF> narrow;
    // 6 / 7 is 0 in whole units, so six strips have no width and the last gets all 6, of which a
    // tenth is 0.6.
    for (int i = 0; i < 6; ++i)
        narrow << QRectF(0, 0, 0, 10);
    narrow << QRectF(0, 0, 0.6, 10);
    QTest::newRow("narrower than seven") << "" << QSize(6, 10) << narrow;
}

void PaintedEffectTests::blindsStrips()
{
    QFETCH(QString, direction);
    QFETCH(QSize, size);
    QFETCH(QList<QRectF>, firstFrame);

    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("blinds")),
                    makeAnimation(AnimationEntrance, QStringLiteral("blinds"), 2.0, direction),
                    QRectF(QPointF(), size));
    QCOMPARE(f.model->GetInterval(), 100);
    // The whole snapshot shows until the first tick.
    QCOMPARE(f.opaqueCount(), size.width() * size.height());
    f.model->Play();
    const auto &strips = static_cast<AnimationBaiYeChuanPlayModel *>(f.model)->strips();
    QCOMPARE(strips.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QRectF visible = strips.at(i).visible;
        // The tolerance is absolute because many expected values are 0, where a relative
        // comparison would allow no rounding error.
        QVERIFY2(qAbs(visible.x() - firstFrame.at(i).x()) < 1e-9 && qAbs(visible.y() - firstFrame.at(i).y()) < 1e-9 &&
                     qAbs(visible.width() - firstFrame.at(i).width()) < 1e-9 &&
                     qAbs(visible.height() - firstFrame.at(i).height()) < 1e-9,
                 qPrintable(QString::number(i)));
    }
}

void PaintedEffectTests::blindsOpenFromEachStripsEdge()
{
    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("blinds")),
                    makeAnimation(AnimationEntrance, QStringLiteral("blinds"), 1.0), QRectF(0, 0, 100, 60));
    // The first tick opens 10 % and each later one 5 % more: 10 + 9 x 5 = 55 % after ten ticks,
    // and 100 % after nineteen.
    for (int tick = 0; tick < 10; ++tick)
        f.model->Play();
    // Strips of 14 (the last 16) units, 55 % open: their left parts show.
    for (int strip = 0; strip < 6; ++strip) {
        QCOMPARE(f.alphaAt(14 * strip, 30), 255);
        // 55 % of 14 is 7.7, so column 6 of a strip is fully drawn and column 9 is empty. The
        // partly covered column between them is not tested. For the last strip the edge lies at
        // 8.8, hence 7 and 10.
        QCOMPARE(f.alphaAt(14 * strip + 6, 30), 255);
        QCOMPARE(f.alphaAt(14 * strip + 9, 30), 0);
        QCOMPARE(f.alphaAt(14 * strip + 13, 59), 0);
    }
    QCOMPARE(f.alphaAt(84 + 7, 0), 255);
    QCOMPARE(f.alphaAt(84 + 10, 0), 0);
    for (int tick = 10; tick < 19; ++tick)
        f.model->Play();
    QCOMPARE(f.opaqueCount(), 100 * 60);
}

// Effects paint each tick over the frame they showed: a frame handed out
// earlier keeps its pixels, and a repeated pass starts afresh.
void PaintedEffectTests::framesPaintedInPlace_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("direction");

    QTest::newRow("wipe in left") << 1 << "wipe"
                                  << "left";
    QTest::newRow("wipe in bottom") << 1 << "wipe"
                                    << "bottom";
    QTest::newRow("wipe in leftbottom") << 1 << "wipe"
                                        << "leftbottom";
    QTest::newRow("wipe out right") << 2 << "wipe"
                                    << "right";
    QTest::newRow("blinds") << 1 << "blinds"
                            << "";
}

void PaintedEffectTests::framesPaintedInPlace()
{
    QFETCH(int, type);
    QFETCH(QString, effect);
    QFETCH(QString, direction);

    EffectFixture f(AnimationPlayFactory::GetPlayModel(AnimationType(type), effect),
                    makeAnimation(AnimationType(type), effect, 1.0, direction), QRectF(0, 0, 120, 80));
    for (int tick = 0; tick < 3; ++tick)
        f.model->Play();
    // This copy shares its pixel data with the item's pixmap, so later ticks must detach before
    // painting or the copy would change as well.
    const QPixmap handedOut = f.playItem()->pixmap();
    const QImage third = handedOut.toImage();
    for (int tick = 3; tick < 8; ++tick)
        f.model->Play();
    QVERIFY(f.playItem()->pixmap().toImage() != third);
    QCOMPARE(handedOut.toImage(), third);

    // Eight ticks are less than a full pass, so the restart happens midway. If AfterInit() kept
    // the old frame or progress, three more ticks would not reproduce the third frame.
    f.model->AfterInit();
    for (int tick = 0; tick < 3; ++tick)
        f.model->Play();
    QCOMPARE(f.playItem()->pixmap().toImage(), third);
}

// The .moc include below is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code generated into that file.
TAVLO_TEST_CLASS(PaintedEffectTests);

#include "tst_painted_effects.moc"
