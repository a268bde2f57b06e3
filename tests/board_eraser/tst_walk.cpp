// The eraser in the scene's random walk: mouse and touch sweeps of random
// sizes over both pens' strokes among everything else a teacher does. Undo
// all and redo all give the board back exactly, undo then redo after a
// gesture changes nothing, and the stroke index finds exactly the items
// whose shape Qt's own shape test finds meeting the sweep.
#include "RandomWalk.h"
#include "WalkSeeds.h"

#include "geometry/EraserGeometry.h"
#include "input/EarseOperModel.h"
#include "input/EraserSettings.h"
#include "scene/MyScene.h"

#include "TestRegistry.h"

#include <QGraphicsPathItem>
#include <QTouchEvent>
#include <QtTest>
#include <private/qgraphicsitem_p.h>

#include <memory>

namespace {

constexpr int Actions = 250;
const char *const SeedVariable = "TAVLO_ERASER_WALK_SEED";

QString lastActions(QStringList const &log)
{
    return log.mid(std::max(0, int(log.size()) - 8)).join("; ");
}

QTouchEvent touchEvent(QEvent::Type type, int id, Qt::TouchPointState state, QPointF const &pos)
{
    QTouchEvent::TouchPoint point(id);
    point.setState(state);
    point.setPos(pos);
    return QTouchEvent(type, nullptr, Qt::NoModifier, state, {point});
}

// A random walk whose teacher also erases, by mouse or finger, now and then
// switching tools in the middle of a sweep.
class ErasingWalk
{
public:
    explicit ErasingWalk(quint32 seed)
        : walk(seed)
    {
        eraser.m_scene = &walk.board().scene;
        eraser.Start();
        // As the view does: the gesture ends, and the page's graphics take the
        // eraser's items with them.
        QObject::connect(&walk.board().scene, &MyScene::pageDetaching, &eraser, [this] {
            eraser.endGesture();
            eraser.Clear();
        });
        walk.addAction([this](RandomWalk &) { return sweep(); });
        walk.addAction([this](RandomWalk &) { return sweep(); });
    }
    ~ErasingWalk() { eraser.Finish(); }

    RandomWalk walk;
    EarseOperModel eraser;

private:
    QString sweep()
    {
        QRandomGenerator &random = walk.random();
        const QSize size(int(walk.between(20, 260)), int(walk.between(20, 320)));
        eraser.updateEraseSize(size);
        const bool byTouch = random.bounded(2) == 0;
        // Fingers land anywhere; the mouse on whole pixels.
        const QPointF offset = byTouch ? QPointF(random.bounded(4) * 0.25, random.bounded(4) * 0.25) : QPointF();
        QPointF at = walk.somewhere() + offset;
        // Mostly where the ink is.
        QList<QGraphicsItem *> ink;
        for (QGraphicsItem *item : walk.board().scene.items()) {
            if (EarseOperModel::changes(item))
                ink << item;
        }
        std::sort(ink.begin(), ink.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
            return std::make_pair(a->zValue(), a->sceneBoundingRect().x()) <
                   std::make_pair(b->zValue(), b->sceneBoundingRect().x());
        });
        if (!ink.isEmpty() && random.bounded(4) != 0) {
            const QPointF centre = ink.at(random.bounded(int(ink.size())))->sceneBoundingRect().center();
            at = QPointF(qRound(centre.x()), qRound(centre.y())) + offset;
        }
        const int steps = random.bounded(7);
        if (byTouch) {
            auto begin = touchEvent(QEvent::TouchBegin, 7, Qt::TouchPointPressed, at);
            eraser.touchBegine(&begin);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            eraser.mousePressEvent(&press);
        }
        for (int i = 0; i < steps; ++i) {
            at += QPointF(qRound(walk.between(-90, 90)), qRound(walk.between(-70, 70)));
            if (byTouch) {
                auto update = touchEvent(QEvent::TouchUpdate, 7, Qt::TouchPointMoved, at);
                eraser.touchUpdate(&update);
            } else {
                QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                eraser.mouseMoveEvent(&move);
            }
        }
        const bool cutShort = random.bounded(8) == 0;
        if (cutShort) {
            eraser.Finish();
            eraser.Start();
        } else if (byTouch) {
            auto end = touchEvent(QEvent::TouchEnd, 7, Qt::TouchPointReleased, at);
            eraser.touchEnd(&end);
        } else {
            QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            eraser.mouseReleaseEvent(&release);
        }
        return QStringLiteral("%1 eraser %2 x %3, %4 steps%5")
            .arg(byTouch ? "touch" : "mouse")
            .arg(size.width())
            .arg(size.height())
            .arg(steps)
            .arg(cutShort ? ", cut short" : "");
    }
};

// The graphics scene's own answer: the items the eraser changes whose shape
// meets the sweep item's, by Qt's own shape test, topmost first. Every item of
// the scene is asked in turn: collidingItems would first ask the scene's
// bounds index, which passes over the corners of a turned stamp, whose shape
// (the turned square) reaches past its bounding rectangle (the square as laid
// down). The stacking order is the framework's own comparison.
QList<QGraphicsItem *> collidingErasable(QGraphicsItem const &sweep)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : sweep.scene()->items()) {
        if (item != &sweep && EarseOperModel::changes(item) && sweep.collidesWithItem(item, Qt::IntersectsItemShape))
            found << item;
    }
    std::sort(found.begin(), found.end(), qt_closestItemFirst);
    return found;
}

} // namespace

class EraserWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void undoAllAndRedoAllRestoreTheBoard_data() { addWalkSeedRows({11u, 12u, 13u, 14u}, SeedVariable); }
    void undoAllAndRedoAllRestoreTheBoard();
    void indexFindsWhatTheSceneFinds_data() { addWalkSeedRows({11u, 12u, 13u, 14u}, SeedVariable); }
    void indexFindsWhatTheSceneFinds();
};

void EraserWalkTest::undoAllAndRedoAllRestoreTheBoard()
{
    QFETCH(quint32, seed);
    ErasingWalk erasing(seed);
    RandomWalk &walk = erasing.walk;
    const BoardDump start = walk.dump();
    int erasures = 0;
    BoardDump before = start;
    for (int i = 0; i < Actions; ++i) {
        const int groups = walk.board().undoCount();
        walk.act();
        const BoardDump now = walk.dump();
        QVERIFY2(now.faults().isEmpty(), qPrintable(now.faults().join(", ") + " after " + lastActions(walk.log)));
        if (walk.log.last().contains("eraser") && walk.board().undoCount() > groups) {
            ++erasures;
            // Each gesture that erased is one undo step that undoes exactly.
            QVERIFY(walk.undo());
            QString difference = BoardDump::difference(before, walk.dump());
            QVERIFY2(difference.isEmpty(),
                     qPrintable(
                         QStringLiteral("undo after action %1: %2; %3").arg(i).arg(difference, lastActions(walk.log))));
            QVERIFY(walk.redo());
            difference = BoardDump::difference(now, walk.dump());
            QVERIFY2(difference.isEmpty(),
                     qPrintable(
                         QStringLiteral("redo after action %1: %2; %3").arg(i).arg(difference, lastActions(walk.log))));
        }
        before = now;
    }
    QFETCH(bool, fixedSeed);
    if (fixedSeed)
        QVERIFY2(erasures > 5, qPrintable(QStringLiteral("only %1 gestures erased").arg(erasures)));
    const QString failure = walk.undoAllThenRedoAll(start, walk.dump());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void EraserWalkTest::indexFindsWhatTheSceneFinds()
{
    QFETCH(quint32, seed);
    ErasingWalk erasing(seed);
    RandomWalk &walk = erasing.walk;
    MyScene &scene = walk.board().scene;
    QRandomGenerator checks(seed ^ 0x1d3au);
    int nonEmpty = 0;
    for (int i = 0; i < Actions; ++i) {
        walk.act();
        // Now and then the history moves too.
        if (checks.bounded(6) == 0) {
            for (int k = checks.bounded(4); k > 0 && walk.undo(); --k) {
            }
            if (checks.bounded(2) == 0)
                walk.redo();
        }
        for (int k = 0; k < 4; ++k) {
            const QSizeF size(walk.between(20, 420), walk.between(20, 420));
            const QPointF current = walk.somewhere() + QPointF(checks.bounded(2) * 0.5, checks.bounded(2) * 0.5);
            const QPointF previous =
                current + QPointF(qRound(walk.between(-150, 150)), qRound(walk.between(-150, 150)));
            QPainterPath swept;
            BoardGeometry::getEarsePath(swept, QRectF(current - QPointF(size.width() / 2, size.height() / 2), size),
                                        previous, current);
            QGraphicsPathItem sweep(swept);
            sweep.setPen(
                QPen(QBrush(Qt::white), EraserSettings::SweepPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            scene.addItem(&sweep);
            const QList<QGraphicsItem *> expected = collidingErasable(sweep);
            const QList<QGraphicsItem *> found = scene.eraserCandidates(&sweep);
            scene.removeItem(&sweep);
            nonEmpty += expected.isEmpty() ? 0 : 1;
            QVERIFY2(found == expected, qPrintable(QStringLiteral("action %1: %2 found, %3 expected; %4")
                                                       .arg(i)
                                                       .arg(found.size())
                                                       .arg(expected.size())
                                                       .arg(lastActions(walk.log))));
        }
    }
    QFETCH(bool, fixedSeed);
    if (fixedSeed)
        QVERIFY2(nonEmpty > 50, qPrintable(QStringLiteral("only %1 sweeps met anything").arg(nonEmpty)));
}

TAVLO_TEST_CLASS(EraserWalkTest);
#include "tst_walk.moc"
