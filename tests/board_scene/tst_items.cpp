// Items entering and leaving the board: identifiers, z values, flags,
// element data and their undo records; pen strokes; pictures and media.
#include "SceneDoubles.h"
#include "SceneFixture.h"

#include "canvas/GraphicsItemTypes.h"
#include "canvas/ImageItem.h"
#include "scene/SceneItemMakers.h"
#include "scene/SceneSettings.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeAddOrDelateData.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QPixmapCache>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Gives null for a record of another kind. The tests use it on the records of items added (type
// 20) and removed (type 21).
RecordShapeAddOrDelateData *itemRecord(BaseRecord *record)
{
    return qobject_cast<RecordShapeAddOrDelateData *>(record);
}

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// A tapering stroke of the given width begun on the page on show, as the pen
// begins one: registered, with no piece yet.
PenPathGroupItem *beginStroke(SceneFixture &board, int width)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(width));
    stroke->setZValue(board.scene.getNewZValue());
    stroke->setScene(&board.scene);
    board.scene.addNewItem(stroke, false, false);
    return stroke;
}

// Whether every piece of the stroke is shown, or every one hidden.
bool piecesShown(PenPathGroupItem const *stroke, bool shown)
{
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
    return std::all_of(pieces.begin(), pieces.end(),
                       [shown](PenPathItem *piece) { return piece->isVisible() == shown; });
}

// Whether the stroke's pieces in the scene all stand under one stroke node
// that holds nothing else, and no other node stands empty or lies apart.
bool piecesUnderOneNode(QGraphicsScene const &scene, PenPathGroupItem const *stroke, int strokesShown)
{
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
    QGraphicsItem *node = pieces.isEmpty() ? nullptr : pieces.first()->parentItem();
    if (!node || node->type() != BoardItemType::PenStrokeNode || node->zValue() != stroke->zValue() ||
        node->childItems().size() != pieces.size())
        return false;
    // The right number of children could still include a stranger, so each piece is asked for its
    // parent as well.
    for (PenPathItem *piece : pieces) {
        if (piece->parentItem() != node || piece->scene() != &scene)
            return false;
    }
    // Goes through the whole scene, not just this stroke: a nested or empty node fails at once,
    // and the total must match the strokes on show.
    int nodes = 0;
    for (QGraphicsItem *item : scene.items()) {
        if (item->type() != BoardItemType::PenStrokeNode)
            continue;
        if (item->parentItem() || item->childItems().isEmpty())
            return false;
        ++nodes;
    }
    return nodes == strokesShown;
}

// Clears the media makers when the test ends.
struct MakersReset
{
    // Runs also when a failed check returns early from the test. The makers are shared by the
    // whole process and hold references to the test's local lists, so they must not stay behind
    // for the next test.
    ~MakersReset() { SceneItemMakers::instance() = SceneItemMakers(); }
};

} // namespace

// Each test builds its own SceneFixture, so z values start at 10 and the undo stack is empty every
// time. Most put a page on show first, act through the scene and then compare three places: the
// page's items, the scene's items and the newest undo group. Functions ending in _data supply the
// rows for the test of the same name.
class SceneItemsTest : public QObject
{
    Q_OBJECT
private slots:
    void constructionSetsTheProcessLimits();
    void addNewItemRegisters_data();
    void addNewItemRegisters();
    void addNewItemKeepsIdentityAndElement();
    void removeNewItemByItemAndId();
    void penStrokeRegistersStrokeFirstInOneStep();
    void emptyPenStrokeDoesNothing();
    void eraserMeetsPiecesInTheOrderTheyStack();
    void writtenStrokeKeepsItsPiecesUnderOneNode_data();
    void writtenStrokeKeepsItsPiecesUnderOneNode();
    void piecesAboveAStrokeAreFound_data();
    void piecesAboveAStrokeAreFound();
    void addPixmapFitsHalfTheScreen_data();
    void addPixmapFitsHalfTheScreen();
    void emptyPictureAddsNothing();
    void mediaAreAddedRecordedAndStoppedOnRemoval();
};

void SceneItemsTest::constructionSetsTheProcessLimits()
{
    // Both limits are set to values other than the expected ones, so the checks pass only if
    // building the scene changes them.
    QPixmapCache::setCacheLimit(1);
    QThreadPool::globalInstance()->setMaxThreadCount(3);
    SceneFixture board;
    QCOMPARE(QPixmapCache::cacheLimit(), 2048000);
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 10);
    QCOMPARE(board.scene.itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    QCOMPARE(board.scene.bspTreeDepth(), SceneSettings::ItemIndexDepth);
    QVERIFY(!board.scene.currentPage());
    // Reading the counter also spends a value: the next call would give 11.
    QCOMPARE(board.scene.getNewZValue(), qint64(10));
}

// A z value below 1 counts as not set and is replaced from the counter, which then stands at 11;
// from 1 upward it is kept and the counter stays at 10. The rows 0.99 and 1 sit on either side of
// that limit.
void SceneItemsTest::addNewItemRegisters_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expectedZ");
    QTest::addColumn<bool>("record");
    QTest::addColumn<bool>("toScene");
    QTest::addColumn<int>("nextZ");
    QTest::newRow("z 0, both flags") << 0.0 << 10.0 << true << true << 11;
    QTest::newRow("z 0.99, record only") << 0.99 << 10.0 << true << false << 11;
    QTest::newRow("z 1 kept, scene only") << 1.0 << 1.0 << false << true << 10;
    QTest::newRow("z 3012 kept, no flag") << 3012.0 << 3012.0 << false << false << 10;
    QTest::newRow("negative z") << -5.0 << 10.0 << false << true << 11;
}

void SceneItemsTest::addNewItemRegisters()
{
    QFETCH(double, z);
    QFETCH(double, expectedZ);
    QFETCH(bool, record);
    QFETCH(bool, toScene);
    QFETCH(int, nextZ);
    SceneFixture board;
    PPTEditSliderData *page = board.addPage("page-1");
    board.scene.toggleScene(page);

    auto *item = new ProbeItem;
    item->setGeometry(QRectF(0, 0, 10, 10));
    item->setZValue(z);
    board.scene.addNewItem(item, record, toScene);
    QCOMPARE(item->scene() == &board.scene, toScene);
    if (!toScene)
        board.scene.addItem(item); // the fixture's scene frees it

    // 36 characters is the length of a UUID written with hyphens and without braces.
    QCOMPARE(item->uid().size(), 36);
    QVERIFY(item->data());
    QCOMPARE(item->data()->id, item->uid());
    QCOMPARE(item->zValue(), expectedZ);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    // Registration does not depend on the two flags: page and scene find the item by its
    // identifier even when it was not put into the scene.
    QCOMPARE(page->queryItem(item->uid()), item);
    QCOMPARE(board.scene.queryItem(item->uid()), item);
    QCOMPARE(board.undoCount(), record ? 1 : 0);
    if (record) {
        const QList<BaseRecord *> group = board.newestGroup();
        QCOMPARE(group.size(), 1);
        // Type 20 marks an item added; its removal is recorded as type 21.
        QCOMPARE(group[0]->type, 20);
        QCOMPARE(group[0]->pageId, QString("page-1"));
        QCOMPARE(group[0]->itemId, item->uid());
        QCOMPARE(itemRecord(group[0])->item, item);
    }
    // The counter moved only when it handed out the value.
    QCOMPARE(board.scene.getNewZValue(), qint64(nextZ));

    // Null is ignored even with both flags set, and the page still holds just the one item.
    board.scene.addNewItem(nullptr, true, true);
    QCOMPARE(page->drawItems.size(), 1);
}

void SceneItemsTest::addNewItemKeepsIdentityAndElement()
{
    SceneFixture board;
    auto *item = new ProbeItem;
    PPTEditSliderData::PPTElement element;
    element.id = "kept-id";
    // The item brings its own element and identifier. Adding it must keep both, where a bare item
    // would be given new ones.
    item->adoptElementData(std::make_unique<PPTEditSliderData::PPTElement>(element), false);
    // The address is taken before the item is added, so the later comparison shows that the same
    // element is still attached, not a copy with equal values.
    const auto *attached = item->data();
    board.scene.addNewItem(item, false, true);
    QCOMPARE(item->uid(), QString("kept-id"));
    QCOMPARE(item->data(), attached);
    QCOMPARE(board.scene.queryItem("kept-id"), item);
}

void SceneItemsTest::removeNewItemByItemAndId()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    auto *first = new ProbeItem;
    auto *second = new ProbeItem;
    board.scene.addNewItem(first, false, true);
    board.scene.addNewItem(second, false, true);
    const QString firstId = first->uid();

    // Removal by item, with an undo step: the record keeps a pointer to the item, which has left
    // both the scene and the page.
    board.scene.removeNewItem(first, true);
    QVERIFY(!first->scene());
    QVERIFY(!board.scene.queryItem(firstId));
    QList<BaseRecord *> group = board.newestGroup();
    QCOMPARE(group.size(), 1);
    QCOMPARE(group[0]->type, 21);
    QCOMPARE(group[0]->itemId, firstId);
    QCOMPARE(itemRecord(group[0])->item, first);

    // Removal by identifier, without a step: the undo count stays at 1 from the first removal. The
    // item is not deleted either, as it is added again below.
    board.scene.removeNewItem(second->uid(), false);
    QVERIFY(!second->scene());
    QVERIFY(board.scene.currentPage()->drawItems.isEmpty());
    QCOMPARE(board.undoCount(), 1);

    // The second item goes back so that the unknown identifier has something it could wrongly
    // remove.
    board.scene.addNewItem(second, false, true);
    board.scene.removeNewItem(QString("no-such-id"), true);
    QCOMPARE(second->scene(), &board.scene);
    QCOMPARE(board.undoCount(), 1);
    QCOMPARE(board.scene.currentPage()->drawItems.size(), 1);
}

void SceneItemsTest::penStrokeRegistersStrokeFirstInOneStep()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(4));
    stroke->setScene(&board.scene);
    QList<BaseGraphicsItem *> pieces;
    for (int i = 0; i < 3; ++i)
        pieces << stroke->addPathToScene(line(QPointF(10 * i, 0), QPointF(10 * i + 10, 0)));
    auto *unregistered = pieces[2];
    // The list becomes piece 0, piece 1, null, piece 2. Registration ends at the null, so piece 2
    // gets no identifier and no record.
    pieces.insert(2, nullptr);

    board.scene.addPenPathItems(pieces, true, false);

    // The stroke comes before its pieces in the one undo group: stroke, piece 0, piece 1 make
    // three records.
    const QList<BaseRecord *> group = board.newestGroup();
    QCOMPARE(group.size(), 3);
    QCOMPARE(itemRecord(group[0])->item, stroke);
    QCOMPARE(itemRecord(group[1])->item, pieces[0]);
    QCOMPARE(itemRecord(group[2])->item, pieces[1]);
    QCOMPARE(board.scene.queryItem(stroke->uid()), stroke);
    // The stroke is known to the page but is not in the scene itself; its pieces are what the
    // scene shows.
    QVERIFY(!stroke->scene());
    QCOMPARE(board.scene.queryItem(pieces[1]->uid()), pieces[1]);
    QVERIFY(unregistered->uid().isEmpty());
    // The stroke was never given a z value here, so it got one from the counter, which starts at
    // 10.
    QVERIFY(stroke->zValue() >= 10);
}

void SceneItemsTest::emptyPenStrokeDoesNothing()
{
    SceneFixture board;
    // With no pieces there is no stroke to register, so neither a page nor an undo step may come
    // into being.
    board.scene.addPenPathItems({}, true, true);
    QVERIFY(!board.scene.currentPage());
    QCOMPARE(board.undoCount(), 0);
}

void SceneItemsTest::eraserMeetsPiecesInTheOrderTheyStack()
{
    // A piece given another z value leaves its stroke's node; given its own
    // back (the change undone), it stacks above the pieces still in the node.
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(6));
    stroke->setZValue(board.scene.getNewZValue());
    stroke->setScene(&board.scene);
    QList<BaseGraphicsItem *> pieces;
    // The pieces start at x 100, 110 and 120 and all run to 300, so each crosses the sweep at x
    // 200 to 220. With all three met, only the order is left to test.
    for (int i = 0; i < 3; ++i) {
        QPainterPath path(QPointF(100 + 10 * i, 100));
        path.lineTo(QPointF(300, 100));
        pieces << stroke->addPathToScene(path);
    }
    board.scene.addPenPathItems(pieces, false, false);
    QVERIFY(pieces.first()->parentItem());
    const qreal z = pieces.at(1)->zValue();
    pieces.at(1)->setZValue(z + 100);
    pieces.at(1)->setZValue(z);

    // The sweep lives on the stack and is declared after the board, so it is destroyed first and
    // leaves the scene before the scene goes.
    QGraphicsRectItem sweep(QRectF(200, 90, 20, 20));
    board.scene.addItem(&sweep);
    QList<QGraphicsItem *> stacked;
    // items() lists the topmost item first. The sweep is in the scene too and would find itself,
    // so it is left out.
    for (QGraphicsItem *item : board.scene.items(sweep.sceneBoundingRect(), Qt::IntersectsItemShape)) {
        if (item != &sweep)
            stacked << item;
    }
    // Piece 1 stands on its own above the node; inside the node the later piece 2 lies above piece
    // 0.
    QCOMPARE(stacked, QList<QGraphicsItem *>({pieces.at(1), pieces.at(2), pieces.at(0)}));
    QCOMPARE(board.scene.eraserCandidates(&sweep), stacked);
    board.scene.removeItem(&sweep);
}

void SceneItemsTest::writtenStrokeKeepsItsPiecesUnderOneNode_data()
{
    QTest::addColumn<bool>("hiddenWhileWritten");
    QTest::newRow("shown while written") << false;
    QTest::newRow("hidden while written") << true;
}

void SceneItemsTest::writtenStrokeKeepsItsPiecesUnderOneNode()
{
    // From the dot it starts with to the tail pieces it drops, a stroke
    // being written keeps its pieces under one node of its own, and
    // finishing it changes nothing there. Pieces hidden while written are
    // all shown once the pen lifts.
    QFETCH(bool, hiddenWhileWritten);
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    // The first stroke stays on the board while the second is written, so the number of nodes
    // expected is the number of the round.
    for (int strokes = 1; strokes <= 2; ++strokes) {
        PenPathGroupItem *stroke = beginStroke(board, 8);
        stroke->setHiddenWhileWritten(hiddenWhileWritten);
        // The strokes lie at y 60 and 120 and swing by 20 at most, so they do not touch.
        const QPointF start(100, 60 * strokes);
        stroke->setDataList({start});
        QVERIFY(piecesUnderOneNode(board.scene, stroke, strokes));
        // Steps of 8 along a sine wave keep the stroke bending. The check runs after every point,
        // because a piece may be added or replaced at any of them and must not stand outside the
        // node even for a moment.
        for (int i = 1; i < 40; ++i) {
            stroke->addPnt(start + QPointF(8 * i, 20 * std::sin(i / 3.0)));
            QVERIFY2(piecesUnderOneNode(board.scene, stroke, strokes), qPrintable(QString::number(i)));
            QVERIFY(piecesShown(stroke, !hiddenWhileWritten));
        }
        // Growing ends before the pieces are shown, the order in which a lifted pen leaves them.
        stroke->finishGrowing();
        stroke->setHiddenWhileWritten(false);
        QVERIFY(piecesShown(stroke, true));
        QList<BaseGraphicsItem *> pieces;
        for (PenPathItem *piece : stroke->getPenPathItemList())
            pieces << piece;
        // Guards against an empty pass: with a piece or two the checks on the node would say
        // little.
        QVERIFY(pieces.size() > 2);
        board.scene.addPenPathItems(pieces, true, false);
        QVERIFY(piecesUnderOneNode(board.scene, stroke, strokes));
        // Lying under its stroke's node does not count as being tied to another item: each piece
        // still stands alone for this check.
        for (BaseGraphicsItem *piece : qAsConst(pieces))
            QVERIFY(PenStrokeNode::standsAlone(piece));
    }
}

// Each row names the changes made, in order, to one piece of the older stroke. Rows with two steps
// matter because the first change already takes the piece out of its node and the second has to be
// noticed outside it.
void SceneItemsTest::piecesAboveAStrokeAreFound_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("found");
    QTest::newRow("the older stroke below") << "" << false;
    QTest::newRow("a piece raised above") << "raise" << true;
    QTest::newRow("raised, then lowered again") << "raise lower" << false;
    // Out of its stroke's node at the first change, on its own at the second.
    QTest::newRow("lowered, then raised above") << "sink raise" << true;
    QTest::newRow("raised, then taken off the page") << "raise remove" << false;
    QTest::newRow("raised, elsewhere") << "raise move" << false;
    // An equal z value counts as above, since z alone does not settle which piece is on top.
    QTest::newRow("given the stroke's own z value") << "level" << true;
}

void SceneItemsTest::piecesAboveAStrokeAreFound()
{
    // Whether a piece of another stroke lies above the given pieces where
    // they lie: the view's picture of the page must not cover it.
    QFETCH(QString, change);
    QFETCH(bool, found);
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    QList<PenPathGroupItem *> strokes;
    // The strokes run side by side at y 100 and 110, both inside the area asked about below, which
    // covers x 90 to 410 and y 90 to 130.
    for (int i = 0; i < 2; ++i) {
        PenPathGroupItem *stroke = beginStroke(board, 6);
        stroke->addPathToScene(line(QPointF(100, 100 + 10 * i), QPointF(300, 100 + 10 * i)));
        stroke->addPathToScene(line(QPointF(300, 100 + 10 * i), QPointF(400, 100 + 10 * i)));
        strokes << stroke;
    }
    // One piece is changed and the rest of the older stroke stays at its own z value, below the
    // newer stroke.
    PenPathItem *older = strokes.first()->getPenPathItemList().first();
    // The strokes have z values 10 and 11, so "raise" gives the piece 16, "lower" 10, "sink" 5 and
    // "level" 11.
    const qreal top = strokes.last()->zValue();
    // Skipping empty parts turns the empty change of the first row into no steps at all.
    const QStringList steps = change.split(' ', Qt::SkipEmptyParts);
    // "move" shifts the piece from y 100 to 600, out of the area asked about, though its z value
    // is still the higher one. "remove" takes it off the page without an undo step, so no record
    // keeps it.
    for (QString const &step : steps) {
        if (step == "raise")
            older->setZValue(top + 5);
        else if (step == "lower")
            older->setZValue(strokes.first()->zValue());
        else if (step == "sink")
            older->setZValue(strokes.first()->zValue() - 5);
        else if (step == "level")
            older->setZValue(top);
        else if (step == "remove")
            board.scene.removeNewItem(older, false);
        else if (step == "move")
            older->moveBy(0, 500);
    }
    // The newer stroke's own pieces have exactly the z value asked about and lie in the area.
    // Without this set they would be found themselves.
    QSet<QGraphicsItem *> given;
    for (PenPathItem *piece : strokes.last()->getPenPathItemList())
        given.insert(piece);
    QCOMPARE(board.scene.otherPenPieceMeets(QRectF(90, 90, 320, 40), top, given), found);
    // The piece is in no scene and in no undo record by now, so the test has to free it.
    if (steps.contains("remove"))
        delete older;
}

// Half of the 1920 x 1080 screen is 960 x 540. A picture taller than wide is fitted by height: 400
// x 800 shrinks by 0.675 to 270 x 540, with its left at (1920 - 270) / 2 = 825. Others go by
// width: the square becomes 960 x 960, higher than half the screen, and 1920 x 100 becomes 960 x
// 50. All are centred.
void SceneItemsTest::addPixmapFitsHalfTheScreen_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("tall 400 x 800") << QSize(400, 800) << QRectF(825, 270, 270, 540);
    QTest::newRow("square 1000 x 1000") << QSize(1000, 1000) << QRectF(480, 60, 960, 960);
    QTest::newRow("wide 1920 x 100") << QSize(1920, 100) << QRectF(480, 515, 960, 50);
}

void SceneItemsTest::addPixmapFitsHalfTheScreen()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, expected);
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    QPixmap pixmap(picture);
    pixmap.fill(Qt::green);
    board.scene.addPixmap(pixmap);

    QCOMPARE(board.scene.currentPage()->drawItems.size(), 1);
    // The page holds a single item, as just checked, so the first entry is the picture, whatever
    // its identifier.
    auto *item = dynamic_cast<ImageItem *>(board.scene.currentPage()->drawItems.cbegin().value());
    QVERIFY(item);
    QCOMPARE(item->dataRect(), expected);
    QCOMPARE(item->scene(), &board.scene);
    QVERIFY(item->isDrawFinished());
    QCOMPARE(board.undoCount(), 1);
    // Undo takes the picture out of the scene but keeps the item alive, and redo puts the same
    // item back.
    QVERIFY(board.undo());
    QVERIFY(!item->scene());
    QVERIFY(board.redo());
    QCOMPARE(item->scene(), &board.scene);
}

// Both pictures are null to Qt: one was never given a size, the other has width 0. Neither may
// leave an item or an undo step.
void SceneItemsTest::emptyPictureAddsNothing()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    board.scene.addPixmap(QPixmap());
    board.scene.addPixmap(QPixmap(0, 10));
    QVERIFY(board.scene.currentPage()->drawItems.isEmpty());
    QVERIFY(board.scene.items().isEmpty());
    QCOMPARE(board.undoCount(), 0);
}

void SceneItemsTest::mediaAreAddedRecordedAndStoppedOnRemoval()
{
    MakersReset reset;
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    board.scene.addVideo("none.mp4"); // no maker: nothing
    QCOMPARE(board.undoCount(), 0);

    QList<TestMediaItem *> made;
    QList<qreal> zs;
    // Gives a maker for one media type. The type is copied into it, while the lists are held by
    // reference, so they must live as long as the maker may be called.
    auto maker = [&made, &zs](int type) {
        return [&made, &zs, type](QString const &path, qreal z) {
            auto *item = new TestMediaItem(type, path);
            item->setZValue(z);
            zs << z;
            made << item;
            return item;
        };
    };
    // The reference matters: a copy would be filled here and the scene would still find no makers.
    SceneItemMakers &makers = SceneItemMakers::instance();
    makers.video = maker(BoardItemType::Video);
    makers.audio = maker(BoardItemType::Audio);
    makers.gif = maker(BoardItemType::Gif);
    QPointF gifCorner;
    // Only notes the corner the scene asks for; the item itself is not moved.
    makers.placeGif = [&gifCorner](BaseGraphicsItem *, QPointF const &topLeft) { gifCorner = topLeft; };

    board.scene.addVideo("clip.mp4");
    board.scene.addAudio("tone.wav");
    board.scene.addGif("wave.gif");
    QCOMPARE(made.size(), 3);
    QCOMPARE(made[0]->path, QString("clip.mp4"));
    // The scene takes a fresh z value for each medium and hands it to the maker: 10, 11 and 12.
    // The video without a maker spent none.
    QCOMPARE(zs, QList<qreal>({10, 11, 12}));
    QCOMPARE(gifCorner, QPointF(800, 450));
    QVERIFY(made[2]->isDrawFinished());
    QCOMPARE(board.undoCount(), 3);
    for (TestMediaItem *item : made)
        QCOMPARE(item->scene(), &board.scene);

    // Removal goes by item for the video and by identifier for the audio, so both ways have to
    // stop playback.
    board.scene.removeNewItem(made[0], false);
    board.scene.removeNewItem(made[1]->uid(), false);
    board.scene.removeNewItem(made[2], false);
    // Video and audio are each told once to stop, with false. The GIF gets no such call.
    QCOMPARE(made[0]->plays, QList<bool>({false}));
    QCOMPARE(made[1]->plays, QList<bool>({false}));
    QVERIFY(made[2]->plays.isEmpty());
    qDeleteAll(made); // removed without a record that keeps them
}

TAVLO_TEST_CLASS(SceneItemsTest);
#include "tst_items.moc"
