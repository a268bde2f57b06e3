// Teaching tools on the board and the pen strokes drawn along them.
#include "SceneBuilders.h"
#include "SceneDoubles.h"
#include "SceneFixture.h"

#include "input/UIManager.h"
#include "scene/SceneItemMakers.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordShapeAddOrDelateData.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QPointer>
#include <QtTest>

namespace {

// Collects the pen pieces that are in the scene itself. Strokes are kept on the page without being
// shown, so this list doesn't contain them. Qt lists the topmost item first, so the tests take
// index 0 just where a single piece is on show.
QList<PenPathItem *> shownPieces(MyScene const &scene)
{
    QList<PenPathItem *> pieces;
    for (QGraphicsItem *item : scene.items()) {
        if (auto *piece = dynamic_cast<PenPathItem *>(item))
            pieces << piece;
    }
    return pieces;
}

// Hands out TestTools for every index and clears the maker at the end.
struct ToolMaker
{
    // The installed lambda captures this, so the struct has to stay alive as long as a scene may
    // ask for a tool. Tests declare it before the board for that reason: the board is then
    // destroyed first.
    ToolMaker()
    {
        SceneItemMakers::instance().teachingTool = [this](int index) {
            auto *tool = new TestTool;
            indexes << index;
            // Plain pointers, not ownership. The test that gets a tool from here deletes it after
            // the scene has let go of it.
            made << tool;
            return tool;
        };
    }
    // Assigning a default-constructed object resets the whole singleton, not just teachingTool, so
    // a maker set elsewhere is reset here too.
    ~ToolMaker() { SceneItemMakers::instance() = SceneItemMakers(); }
    QList<int> indexes;
    QList<TestTool *> made;
};

} // namespace

class SceneToolStrokesTest : public QObject
{
    Q_OBJECT
private slots:
    void reportsReshapeOnePiece();
    void finishRecordsStrokeAndPiecesInOneStep();
    void arcSweepsAgainstTheTurn();
    void toolsAreCentredAboveTheCounter_data();
    void toolsAreCentredAboveTheCounter();
    void unknownToolAddsNothing();
};

// Two reports from one tool must reshape a single piece, and a second tool must get a piece of its
// own. The stroke in progress is therefore told apart by the sender of the signal.
void SceneToolStrokesTest::reportsReshapeOnePiece()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    // Set before the first report, because the new piece takes its width of 6 from this style, as
    // checked below.
    UIManager::GetInstance()->penStyle = penStyle(6);
    TestTool ruler;
    QObject::connect(&ruler, &TestTool::sendline11, &board.scene, &MyScene::drawLinePath);
    TestTool other;
    QObject::connect(&other, &TestTool::sendline11, &board.scene, &MyScene::drawLinePath);

    emit ruler.sendline11(QPointF(10, 10), QPointF(100, 10));
    emit ruler.sendline11(QPointF(10, 10), QPointF(300, 10));
    QList<PenPathItem *> pieces = shownPieces(board.scene);
    QCOMPARE(pieces.size(), 1);
    PenPathItem *piece = pieces[0];
    // One moveTo and one lineTo: the second report replaced the line to (100, 10) instead of
    // adding a segment to it.
    QCOMPARE(pathOf(piece).elementCount(), 2);
    QCOMPARE(pathOf(piece).currentPosition(), QPointF(300, 10));
    QCOMPARE(piece->style().width, 6);
    PenPathGroupItem *stroke = piece->groupItem;
    QVERIFY(stroke);
    // The stroke is registered on the page, so queryItem finds it, but it isn't in the scene. Its
    // pieces are what is drawn.
    QVERIFY(!stroke->scene());
    QCOMPARE(board.scene.queryItem(stroke->uid()), stroke);
    QCOMPARE(stroke->zValue(), 10.0);
    // Nothing can be undone while the tool is still reporting; the step is recorded at the finish.
    QCOMPARE(board.undoCount(), 0);

    // The ruler's stroke is still unfinished here, and its end at (300, 10) must survive the other
    // tool's report.
    emit other.sendline11(QPointF(0, 50), QPointF(40, 50));
    QCOMPARE(shownPieces(board.scene).size(), 2);
    QCOMPARE(pathOf(piece).currentPosition(), QPointF(300, 10));
}

void SceneToolStrokesTest::finishRecordsStrokeAndPiecesInOneStep()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    TestTool square;
    QObject::connect(&square, &TestTool::sendline31, &board.scene, &MyScene::drawLinePath);
    QObject::connect(&square, &TestTool::sendline32, &board.scene, &MyScene::drawLineFinished);

    // A finish without a started stroke must not leave an empty undo step.
    emit square.sendline32(QPointF(), QPointF()); // nothing in progress
    QCOMPARE(board.undoCount(), 0);

    emit square.sendline31(QPointF(10, 10), QPointF(100, 100));
    // Fetched before the finish so that the records below can be compared with the very piece that
    // was drawn.
    PenPathItem *piece = shownPieces(board.scene).value(0);
    emit square.sendline32(QPointF(10, 10), QPointF(100, 100));
    QCOMPARE(board.undoCount(), 1);
    const QList<BaseRecord *> group = board.newestGroup();
    QCOMPARE(group.size(), 2);
    // The stroke comes first in the group and its piece second. Undo walks a group backwards, so
    // the piece goes before the stroke it belongs to.
    QCOMPARE(qobject_cast<RecordShapeAddOrDelateData *>(group[0])->item, piece->groupItem);
    QCOMPARE(qobject_cast<RecordShapeAddOrDelateData *>(group[1])->item, piece);

    // Finished: the next report starts a second stroke.
    emit square.sendline31(QPointF(0, 0), QPointF(5, 5));
    QCOMPARE(shownPieces(board.scene).size(), 2);
    // Empty points are enough to finish: the step is recorded although they don't match the drawn
    // line.
    emit square.sendline32(QPointF(), QPointF());
    QCOMPARE(board.undoCount(), 2);

    // One undo for each of the two strokes. Afterwards neither pieces nor the unseen strokes may
    // remain on the page.
    QVERIFY(board.undo());
    QVERIFY(board.undo());
    QVERIFY(shownPieces(board.scene).isEmpty());
    QVERIFY(board.scene.currentPage()->drawItems.isEmpty());
}

// Reports a quarter turn of radius 100 about (500, 500). It must start at (500 + 100, 500) and end
// at (500, 500 + 100), since y grows downwards in a scene.
void SceneToolStrokesTest::arcSweepsAgainstTheTurn()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    TestTool compass;
    QObject::connect(&compass, &TestTool::sendarc51, &board.scene, &MyScene::drawRoundPath);
    emit compass.sendarc51(QPointF(500, 500), 100, 0, 90);
    const QPainterPath arc = pathOf(shownPieces(board.scene).value(0));
    QCOMPARE(arc.elementAt(0).x, 600.0);
    QCOMPARE(arc.elementAt(0).y, 500.0);
    // Qt counts degrees counter-clockwise: a sweep of -90 ends below the centre.
    QVERIFY(qAbs(arc.currentPosition().x() - 500) < 1e-9);
    // The tolerance allows for rounding in the sine and cosine of the end angle.
    QVERIFY(qAbs(arc.currentPosition().y() - 600) < 1e-9);
    // The end point alone can't tell the directions apart: a counter-clockwise sweep of 270 ends
    // there too. Halfway along the quarter y is about 570.7, while on the long way round it would
    // be about 429.3.
    QVERIFY(arc.pointAtPercent(0.5).y() > 500);
}

void SceneToolStrokesTest::toolsAreCentredAboveTheCounter_data()
{
    // The two flags choose which signals a row exercises. The protractor has neither, so that row
    // checks just placing and closing.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("draws");
    QTest::addColumn<bool>("arcs");
    QTest::newRow("ruler") << 0 << true << false;
    QTest::newRow("30-60-90 set square") << 1 << true << false;
    QTest::newRow("45-45-90 set square") << 2 << true << false;
    QTest::newRow("protractor") << 3 << false << false;
    QTest::newRow("compass") << 4 << false << true;
}

void SceneToolStrokesTest::toolsAreCentredAboveTheCounter()
{
    QFETCH(int, index);
    QFETCH(bool, draws);
    QFETCH(bool, arcs);
    ToolMaker maker;
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    // Uses up the value 10. The tool then draws 11 and stands at 3000 + 11 = 3011, and the next
    // value is 12, so the offset isn't fed back into the counter.
    board.scene.getNewZValue();

    board.scene.addChiGuiItem(index);
    QCOMPARE(maker.indexes, QList<int>({index}));
    TestTool *tool = maker.made[0];
    QCOMPARE(tool->zValue(), 3011.0);
    QCOMPARE(board.scene.getNewZValue(), qint64(12));
    QCOMPARE(tool->pos(), QPointF(10 + 760, 20 + 490));
    QCOMPARE(tool->scene(), &board.scene);
    QCOMPARE(board.scene.queryItem(tool->uid()), tool);
    QCOMPARE(board.undoCount(), 0);

    // Indexed by the tool's index, with names for 0 to 2 only, which are the rows that draw. The
    // order isn't numeric: index 1 uses the 31 and 32 signals, index 2 the 21 and 22 ones.
    static const char *const lineSignals[] = {"sendline11", "sendline31", "sendline21"};
    static const char *const endSignals[] = {"sendline12", "sendline32", "sendline22"};
    if (draws) {
        QMetaObject::invokeMethod(tool, lineSignals[index], Q_ARG(QPointF, QPointF(0, 0)),
                                  Q_ARG(QPointF, QPointF(9, 9)));
        QCOMPARE(shownPieces(board.scene).size(), 1);
        QMetaObject::invokeMethod(tool, endSignals[index], Q_ARG(QPointF, QPointF()), Q_ARG(QPointF, QPointF()));
        QCOMPARE(board.undoCount(), 1);
    }
    if (arcs) {
        emit tool->sendarc51(QPointF(100, 100), 50, 0, 45);
        QCOMPARE(shownPieces(board.scene).size(), 1);
        emit tool->sendarc52(QPointF(), 0, 0, 0);
        QCOMPARE(board.undoCount(), 1);
    }
    // Either 0 or 1 depending on the row, so it is noted here to show that closing a tool adds no
    // step.
    const int recorded = board.undoCount();
    static const char *const closeSignals[] = {"deleteitem", "deleteitem3", "deleteitem2", "deleteitem4",
                                               "deleteitem5"};
    // Here too index 1 goes with the name ending in 3 and index 2 with the one ending in 2.
    QMetaObject::invokeMethod(tool, closeSignals[index], Q_ARG(BaseGraphicsItem *, tool));
    QVERIFY(!tool->scene());
    QVERIFY(!board.scene.queryItem(tool->uid()));
    QCOMPARE(board.undoCount(), recorded);
    // Closing takes the tool out of the scene and off the page but doesn't free it, so the test
    // does.
    delete tool;
}

void SceneToolStrokesTest::unknownToolAddsNothing()
{
    ToolMaker maker;
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    // 5 is one past the compass and -1 lies below the ruler. The maker must not even be asked for
    // such an index.
    board.scene.addChiGuiItem(5);
    board.scene.addChiGuiItem(-1);
    QVERIFY(maker.indexes.isEmpty());
    QVERIFY(board.scene.currentPage()->drawItems.isEmpty());
}

TAVLO_TEST_CLASS(SceneToolStrokesTest);
#include "tst_toolstrokes.moc"
