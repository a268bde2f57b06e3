// The eraser's mouse sweeps with the default eraser (202 x 312 design
// pixels) across the pen benchmark's page of 2,000 strokes: two sweeps of
// 8-pixel moves across the page, each one undo step, five rounds (each
// undone before the next). Prints the median cost
// per move with the scene's stroke index and with the graphics scene's own
// collision search over every item, and the same sweeps, with the index, on
// a page holding only the strokes they touch.
#include "PenBenchPage.h"
#include "SceneRecordApplier.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "input/EarseOperModel.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/BaseRecord.h"
#include "undo/RecordManager.h"

#include "BoardTestDoubles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int Strokes = 2000;
constexpr int SweepStep = 8;
constexpr int Rounds = 5;
const int SweepRows[] = {260, 820};

// The eraser as the graphics scene alone would find its candidates: every
// item of the page asked for its shape.
class ScanningScene : public MyScene
{
public:
    QList<QGraphicsItem *> eraserCandidates(QGraphicsItem const *sweep) override
    {
        QList<QGraphicsItem *> found;
        for (QGraphicsItem *item : sweep->collidingItems(Qt::IntersectsItemShape)) {
            if (EarseOperModel::changes(item))
                found << item;
        }
        return found;
    }
};

struct Result
{
    std::vector<qint64> moves; // nanoseconds
    std::set<int> touchedStrokes;
    int pieces = 0;
};

void send(EarseOperModel &eraser, QEvent::Type type, QPointF const &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
        eraser.mousePressEvent(&event);
    else if (type == QEvent::MouseMove)
        eraser.mouseMoveEvent(&event);
    else
        eraser.mouseReleaseEvent(&event);
}

// The sweeps on a page of the given strokes (indexes into the pen benchmark's page).
Result sweep(bool scanning, std::vector<int> const &strokes)
{
    std::unique_ptr<MyScene> scene = scanning ? std::make_unique<ScanningScene>() : std::make_unique<MyScene>();
    scene->setSceneRect(0, 0, 1920, 1080);
    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    pages.push_back(std::make_unique<PPTEditSliderData>());
    PPTEditSliderData &page = *pages.back();
    page.id = "strokes";
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = scene.get();
    SceneApplier applier(*scene, pages);
    scene->toggleScene(&page);
    // Each stroke takes the z value after the one drawn here.
    QHash<qint64, int> strokeOfZ;
    for (int index : strokes) {
        strokeOfZ.insert(scene->getNewZValue() + 1, index);
        PenBenchPage::writeFinishedStroke(*scene, index);
    }
    QHash<QString, int> strokeOfPiece;
    for (BaseGraphicsItem *item : qAsConst(page.drawItems)) {
        if (auto *stroke = dynamic_cast<PenPathGroupItem *>(item)) {
            for (PenPathItem *piece : stroke->getPenPathItemList())
                strokeOfPiece.insert(piece->uid(), strokeOfZ.value(qint64(stroke->zValue()), -1));
        }
    }
    Result result;
    result.pieces = strokeOfPiece.size();
    QCoreApplication::processEvents();

    EarseOperModel eraser;
    eraser.m_scene = scene.get();
    eraser.updateEraseSize(SizeControl::getInstance()->getNewSize(202, 312));
    eraser.Start();
    RecordingApplier peek;
    peek.canApply = false;
    QElapsedTimer timer;
    // Each round sweeps the same page: the rounds before are undone.
    for (int round = 0; round < Rounds; ++round) {
        for (int row : SweepRows) {
            send(eraser, QEvent::MouseButtonPress, QPointF(0, row));
            for (int x = SweepStep; x <= 1920; x += SweepStep) {
                timer.start();
                send(eraser, QEvent::MouseMove, QPointF(x, row));
                result.moves.push_back(timer.nsecsElapsed());
            }
            send(eraser, QEvent::MouseButtonRelease, QPointF(1920, row));
            QCoreApplication::processEvents();
            if (RecordManager::GetInstance()->UndoOnceRecord(peek) || peek.undone.isEmpty())
                continue;
            for (BaseRecord *record : peek.undone.last()) {
                const int stroke = strokeOfPiece.value(record->itemId, -1);
                if (stroke >= 0)
                    result.touchedStrokes.insert(stroke);
            }
        }
        for (size_t i = 0; i < std::size(SweepRows); ++i)
            RecordManager::GetInstance()->UndoOnceRecord(applier);
        QCoreApplication::processEvents();
    }
    eraser.Finish();
    scene->ClearAll();
    RecordManager::ReleaseInstance();
    return result;
}

double medianMs(std::vector<qint64> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);

    std::vector<int> all(Strokes);
    for (int i = 0; i < Strokes; ++i)
        all[size_t(i)] = i;
    const Result indexed = sweep(false, all);
    const Result scanned = sweep(true, all);
    const std::vector<int> touched(indexed.touchedStrokes.begin(), indexed.touchedStrokes.end());
    const Result alone = sweep(false, touched);

    const double withIndex = medianMs(indexed.moves);
    const double aloneMs = medianMs(alone.moves);
    std::printf("eraser sweeps, %zu moves of %d px, eraser %d x %d (ms per move, median)\n", indexed.moves.size(),
                SweepStep, SizeControl::getInstance()->getNewSize(202), SizeControl::getInstance()->getNewSize(312));
    std::printf("  page of %d strokes (%d pieces), stroke index   %8.3f\n", Strokes, indexed.pieces, withIndex);
    std::printf("  page of %d strokes (%d pieces), scene's scan   %8.3f\n", Strokes, scanned.pieces,
                medianMs(scanned.moves));
    std::printf("  page of the %zu strokes touched (%d pieces)     %8.3f\n", touched.size(), alone.pieces, aloneMs);
    std::printf("  full page / touched strokes only: %.2f (goal at most 1.5); index goal at most 2 ms\n",
                withIndex / aloneMs);
    return 0;
}
