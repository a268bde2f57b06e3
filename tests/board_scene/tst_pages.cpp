// Showing pages: the first showing builds the page's items from its
// elements, later showings put back what the page kept; the fallback page;
// clearing the scene; what a switch does to the frame and tool strokes.
#include "SceneBuilders.h"
#include "SceneDoubles.h"
#include "SceneFixture.h"

#include "canvas/GraphicsItemTypes.h"
#include "input/UIManager.h"
#include "scene/ElementPlacement.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/BaseRecord.h"

#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using PPTElement = PPTEditSliderData::PPTElement;
using PPTAnimation = PPTEditSliderData::PPTAnimation;

// The box is in courseware units relative to the page, so a test works out the scene position
// itself from scale and scene origin. Fields not set here, such as flips, fill and animations,
// keep their defaults, and a caller that needs them changes the returned copy.
PPTElement element(QString const &id, QString const &type, QString const &shape, QRectF box)
{
    PPTElement made;
    made.id = id;
    made.type = type;
    made.shape.shapeType = shape;
    made.left = box.left();
    made.top = box.top();
    made.width = box.width();
    made.height = box.height();
    return made;
}

// scene.items() also lists invisible items, so an element waiting for its entrance animation
// counts as shown here. The cast drops graphics items of other kinds. A set lets two showings be
// compared by item identity, whatever order the scene lists them in.
QSet<BaseGraphicsItem *> shownBoardItems(MyScene const &scene)
{
    QSet<BaseGraphicsItem *> shown;
    for (QGraphicsItem *item : scene.items()) {
        if (auto *board = dynamic_cast<BaseGraphicsItem *>(item))
            shown.insert(board);
    }
    return shown;
}

// Counts by the type() value instead of a cast, because these nodes are looked for as plain
// graphics items and shownBoardItems() need not see them.
int strokeHolders(MyScene const &scene)
{
    // The list is held in a local because begin() and end() must come from the same list; each
    // call to items() returns a new one.
    const QList<QGraphicsItem *> shown = scene.items();
    return int(std::count_if(shown.begin(), shown.end(),
                             [](QGraphicsItem *item) { return item->type() == BoardItemType::PenStrokeNode; }));
}

} // namespace

// Qt Test runs the private slots in order of declaration, each on a SceneFixture or probe items of
// its own. The class is declared in a .cpp file, so Q_OBJECT needs the tst_pages.moc include at
// the end.
class ScenePagesTest : public QObject
{
    Q_OBJECT
private slots:
    void firstShowingBuildsTheElements();
    void builtPageShowsItsElementsInPlace();
    // A slot ending in _data is not a test itself: Qt Test calls it first and then runs the slot
    // of the same name once for each row it added.
    void lineEndsFollowTheFlips_data();
    void lineEndsFollowTheFlips();
    void pageWithoutSizePlacesInCoursewareUnits_data();
    void pageWithoutSizePlacesInCoursewareUnits();
    void placementByGeometryKind();
    void secondShowingPutsBackWhatThePageKept();
    void elementsOfOneIdShowOnceOnTheirPageOnly();
    void pageSwitchesLeaveNoEmptyStrokeHolders();
    void counterContinuesAboveThePage_data();
    void counterContinuesAboveThePage();
    void samePageChangesNothing();
    void fallbackItemsVanishAtTheFirstSwitch();
    void fallbackItemsGoWithTheScene();
    void switchAndClearWithOpenPanels();
    void clearAllLeavesNoPageListingDeletedItems();
    void toolStrokeInProgressEndsBeforeTheSwitch();
};

void ScenePagesTest::firstShowingBuildsTheElements()
{
    SceneFixture board;
    // An origin other than (0, 0) makes the expected places depend on both the scale and the
    // offset, so a placement that forgets either one fails.
    board.scene.setSceneRect(100, 50, 1920, 1080);
    PPTEditSliderData *page =
        board.addPage("page-1",
                      {element("rect", "shape", "rectangle", QRectF(10, 20, 100, 50)),
                       element("video", "video", QString(), QRectF(0, 0, 10, 10)), // no live item below the media layer
                       element("gone", "shape", "rectangle", QRectF(0, 0, 10, 10)),
                       element("picture", "image", QString(), QRectF(400, 100, 200, 150))},
                      QSizeF(960, 540));
    PPTAnimation entrance;
    entrance.elId = "picture";
    entrance.type = "in";
    entrance.trigger = "onPageClick";
    page->animations = {entrance};
    // initData() comes after the animations are set and before an entry is taken out of
    // elementMap, so the page is prepared with the entrance and then loses one element.
    page->initData();
    // take() removes the entry and hands over the pointer, hence the delete. The showing then
    // meets an element that the map no longer knows and has to pass over it.
    delete page->elementMap.take("gone");
    QSignalSpy detaching(&board.scene, &MyScene::pageDetaching);

    board.scene.toggleScene(page);

    // Four elements, two items: neither the video nor the element taken from the map may leave an
    // entry behind.
    QCOMPARE(page->drawItems.size(), 2);
    BaseGraphicsItem *rect = page->queryItem("rect");
    BaseGraphicsItem *picture = page->queryItem("picture");
    QVERIFY(rect && picture);
    // The scale is 1920 / 960 = 2 and the scene starts at (100, 50), so the left edge is 100 + 10
    // * 2 = 120, the top 50 + 20 * 2 = 90 and the size 200 x 100. The picture likewise lands at
    // 100 + 400 * 2 = 900 and 50 + 100 * 2 = 250.
    QCOMPARE(rect->dataRect(), QRectF(120, 90, 200, 100));
    QCOMPARE(picture->dataRect(), QRectF(900, 250, 400, 300));
    // Values start at 10 and follow element order. The two skipped elements use up none: the
    // picture is fourth in the list and still gets 11, which leaves 12 as the next value.
    QCOMPARE(rect->zValue(), 10.0);
    QCOMPARE(picture->zValue(), 11.0);
    QCOMPARE(board.scene.getNewZValue(), qint64(12));
    QVERIFY(rect->isVisible());
    // The picture is the target of an "in" animation started by a click, so it is built and listed
    // but stays hidden.
    QVERIFY(!picture->isVisible());
    QVERIFY(rect->isDrawFinished());
    QVERIFY(rect->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(rect->scene(), &board.scene);
    QVERIFY(page->visited);
    QCOMPARE(UIManager::GetInstance()->currentPageId, QString("page-1"));
    QCOMPARE(detaching.count(), 1);
    // Building a page from its elements is not a user action and must not be undoable.
    QCOMPARE(board.undoCount(), 0);
}

// Checks the painted pixels instead of item data, so wrong stacking, fill or visibility shows up
// even when every rectangle is right.
void ScenePagesTest::builtPageShowsItsElementsInPlace()
{
    const auto filled = [](QString const &id, QRectF box, QString const &colour) {
        PPTElement shape = element(id, "shape", "rectangle", box);
        shape.shape.fill.isWorking = true;
        shape.shape.fill.type = "solid";
        // Colours are written as #AARRGGBB, so #FFFF0000 is opaque red.
        shape.shape.fill.color = colour;
        return shape;
    };
    SceneFixture board;
    PPTEditSliderData *page = board.addPage("page-1",
                                            {filled("red", QRectF(100, 50, 200, 100), "#FFFF0000"),
                                             filled("blue", QRectF(150, 100, 200, 100), "#FF0000FF"),
                                             filled("green", QRectF(600, 300, 100, 100), "#FF00FF00")},
                                            QSizeF(960, 540));
    PPTAnimation entrance;
    entrance.elId = "green";
    entrance.type = "in";
    entrance.trigger = "onPageClick";
    page->animations = {entrance};
    page->initData();
    board.scene.toggleScene(page);

    QImage shot(1920, 1080, QImage::Format_RGB32);
    // A new QImage has undefined pixels. White also serves as the answer for places where nothing
    // may be painted.
    shot.fill(Qt::white);
    QPainter painter(&shot);
    board.scene.render(&painter, QRectF(shot.rect()), board.scene.sceneRect());
    // The painter has to finish before the pixels are read.
    painter.end();
    // Twice the courseware size; later elements lie above earlier ones; the
    // entrance target waits hidden.
    QCOMPARE(shot.pixelColor(220, 120), QColor(Qt::red));
    // Red covers x 200 to 600 and y 100 to 300, blue x 300 to 700 and y 200 to 400. This point
    // lies in both and must be blue, the later element; (220, 120) lies in red only and (650, 350)
    // in blue only.
    QCOMPARE(shot.pixelColor(400, 250), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(650, 350), QColor(Qt::blue));
    // The centre of the green box, which spans x 1200 to 1400 and y 600 to 800: white proves that
    // the hidden element is not painted.
    QCOMPARE(shot.pixelColor(1300, 700), QColor(Qt::white));
    // Just outside the red box, whose corner is at (200, 100), so a box that starts too early is
    // noticed.
    QCOMPARE(shot.pixelColor(190, 90), QColor(Qt::white));
}

void ScenePagesTest::lineEndsFollowTheFlips_data()
{
    QTest::addColumn<bool>("flipH");
    QTest::addColumn<bool>("flipV");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // The box (10, 20, 100, 50) has its corners at (10, 20) and (110, 70). A horizontal flip swaps
    // the x values of the two ends, a vertical flip the y values, and both together reverse the
    // line.
    QTest::newRow("none") << false << false << QPointF(10, 20) << QPointF(110, 70);
    QTest::newRow("flipH") << true << false << QPointF(110, 20) << QPointF(10, 70);
    QTest::newRow("flipV") << false << true << QPointF(10, 70) << QPointF(110, 20);
    QTest::newRow("both") << true << true << QPointF(110, 70) << QPointF(10, 20);
}

void ScenePagesTest::lineEndsFollowTheFlips()
{
    QFETCH(bool, flipH);
    QFETCH(bool, flipV);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    // The element's own box is empty: place() has to take the geometry from the rectangle passed
    // to it, and only the flips from the element.
    PPTElement line = element("line", "shape", "line", QRectF());
    line.shape.flipH = flipH;
    line.shape.flipV = flipV;
    PointsProbe item(GS_Line);
    ElementPlacement::place(&item, line, QRectF(10, 20, 100, 50));
    QCOMPARE(item.points(), QList<QPointF>({from, to}));
}

void ScenePagesTest::pageWithoutSizePlacesInCoursewareUnits_data()
{
    QTest::addColumn<bool>("withElement");
    QTest::newRow("blank page") << false;
    QTest::newRow("page with an element") << true;
}

// A page without a size cannot scale: its elements stay in courseware units,
// which only matters (and is only reported) when it has elements.
void ScenePagesTest::pageWithoutSizePlacesInCoursewareUnits()
{
    QFETCH(bool, withElement);
    SceneFixture board;
    board.scene.setSceneRect(100, 50, 1920, 1080);
    QList<PPTElement> elements;
    if (withElement)
        elements << element("rect", "shape", "rectangle", QRectF(10, 20, 100, 50));
    PPTEditSliderData *page = board.addPage("page-1", elements, QSizeF(0, 0));
    // Capturing starts before the page is shown, because the message is expected during the switch
    // itself.
    MessageCapture log;

    board.scene.toggleScene(page);

    QCOMPARE(page->drawItems.size(), withElement ? 1 : 0);
    // Only the scene origin is added: 100 + 10 = 110 and 50 + 20 = 70, while the size stays 100 x
    // 50.
    if (withElement)
        QCOMPARE(page->queryItem("rect")->dataRect(), QRectF(110, 70, 100, 50));
    QCOMPARE(log.containing({"has no size"}).size(), withElement ? 1 : 0);
}

// One element and one box go to three items that differ only in geometry kind, so the kind of the
// item decides what it receives.
void ScenePagesTest::placementByGeometryKind()
{
    const PPTElement shape = element("shape", "shape", "triangle", QRectF());
    const QRectF box(10, 20, 100, 50);
    PointsProbe points(GS_Points);
    ElementPlacement::place(&points, shape, box);
    // The points are the top left, top right and bottom right corners of the box: x runs from 10
    // to 10 + 100 = 110, y from 20 to 20 + 50 = 70.
    QCOMPARE(points.points(), QList<QPointF>({QPointF(10, 20), QPointF(110, 20), QPointF(110, 70)}));
    PointsProbe rect(GS_Rect);
    ElementPlacement::place(&rect, shape, box);
    QCOMPARE(rect.dataRect(), box);
    PointsProbe other(GS_Icon); // not an icon shape: no geometry
    ElementPlacement::place(&other, shape, box);
    QCOMPARE(other.dataRect(), QRectF());
}

// Prepares one item for each case a page has to keep: an element moved after building, an item
// drawn by hand, a deleted item and a pen stroke. It then leaves the page, changes the other one
// and returns.
void ScenePagesTest::secondShowingPutsBackWhatThePageKept()
{
    SceneFixture board;
    PPTEditSliderData *first = board.addPage("page-1", {element("rect", "shape", "rectangle", QRectF(0, 0, 100, 50))});
    PPTEditSliderData *second = board.addPage("page-2");
    board.scene.toggleScene(first);
    BaseGraphicsItem *built = first->queryItem("rect");
    // The move tells putting back from rebuilding: an item built again from its element would be
    // at (0, 0) and not at (30, 40).
    built->move(30, 40, true);
    BaseGraphicsItem *drawn = addProbe(board.scene, QRectF(200, 200, 10, 10));
    BaseGraphicsItem *deleted = addProbe(board.scene, QRectF(300, 200, 10, 10));
    // The deleted item has left the scene before the switch, and the return must not bring it
    // back.
    board.scene.removeNewItem(deleted, true);
    auto *stroke = new PenPathGroupItem;
    // The stroke is given the scene to work with but does not become a graphics item in it: its
    // scene() is null below, although the page finds it by uid.
    stroke->setScene(&board.scene);
    PenPathItem *piece = stroke->addPathToScene(QPainterPath(QPointF(1, 1)));
    board.scene.addPenPathItems({piece}, false, false);
    const QSet<BaseGraphicsItem *> before = shownBoardItems(board.scene);
    const double drawnZ = drawn->zValue();

    board.scene.toggleScene(second);
    QVERIFY(shownBoardItems(board.scene).isEmpty());
    // Work on the other page must neither appear on the first page nor change the stacking values
    // there.
    addProbe(board.scene, QRectF(0, 0, 5, 5));
    board.scene.toggleScene(first);

    // The sets hold pointers, so equality means the very same items are back, with none missing
    // and none added.
    QCOMPARE(shownBoardItems(board.scene), before);
    QCOMPARE(first->queryItem("rect"), built);
    QCOMPARE(built->dataRect(), QRectF(30, 40, 100, 50));
    QCOMPARE(drawn->zValue(), drawnZ);
    QVERIFY(!deleted->scene());
    QVERIFY(!stroke->scene());
    QCOMPARE(first->queryItem(stroke->uid()), stroke);
    QCOMPARE(first->drawItems.size(), 4);
}

// Elements "x", "x" and "x#2": each is built once, in its place, as an item
// of its page, so none stays behind when another page is shown.
void ScenePagesTest::elementsOfOneIdShowOnceOnTheirPageOnly()
{
    SceneFixture board;
    board.scene.setSceneRect(0, 0, 1920, 1080);
    PPTEditSliderData *first = board.addPage("page-1",
                                             {element("x", "shape", "rectangle", QRectF(10, 10, 50, 50)),
                                              element("x", "shape", "rectangle", QRectF(100, 10, 50, 50)),
                                              element("x#2", "shape", "rectangle", QRectF(200, 10, 50, 50))},
                                             QSizeF(1920, 1080));
    PPTEditSliderData *second = board.addPage("page-2", {}, QSizeF(1920, 1080));

    board.scene.toggleScene(first);
    QList<qreal> places;
    for (BaseGraphicsItem *item : shownBoardItems(board.scene))
        places << item->dataRect().left();
    // The set has no fixed order, so the left edges are sorted before they are compared.
    std::sort(places.begin(), places.end());
    QCOMPARE(places, (QList<qreal>{10, 100, 200}));
    // Three entries: neither of the elements sharing the id "x" displaced the other, and "x#2"
    // kept an entry of its own.
    QCOMPARE(first->drawItems.size(), 3);

    board.scene.toggleScene(second);
    QVERIFY(shownBoardItems(board.scene).isEmpty());
    // The second showing goes by what the page kept, so an item missing from its list would be
    // lost here even if the first showing looked right.
    board.scene.toggleScene(first);
    QCOMPARE(shownBoardItems(board.scene).size(), 3);
}

void ScenePagesTest::pageSwitchesLeaveNoEmptyStrokeHolders()
{
    SceneFixture board;
    PPTEditSliderData *first = board.addPage("page-1");
    PPTEditSliderData *second = board.addPage("page-2");
    board.scene.toggleScene(first);
    auto *stroke = new PenPathGroupItem;
    stroke->setZValue(board.scene.getNewZValue());
    stroke->setScene(&board.scene);
    QList<BaseGraphicsItem *> pieces;
    for (int i = 0; i < 3; ++i)
        pieces.append(stroke->addPathToScene(QPainterPath(QPointF(10 * i, 10))));
    board.scene.addPenPathItems(pieces, false, false);
    // Three pieces of one stroke share a single holder node.
    QCOMPARE(strokeHolders(board.scene), 1);

    // Several rounds are needed because a holder left behind at each switch would add up; a single
    // return could hide it.
    for (int round = 0; round < 3; ++round) {
        board.scene.toggleScene(second);
        QCOMPARE(strokeHolders(board.scene), 0);
        board.scene.toggleScene(first);
        QCOMPARE(strokeHolders(board.scene), 1);
    }
    // The original piece objects are back in the scene, not replacements.
    for (BaseGraphicsItem *piece : qAsConst(pieces))
        QCOMPARE(piece->scene(), &board.scene);
}

void ScenePagesTest::counterContinuesAboveThePage_data()
{
    QTest::addColumn<QList<double>>("zs");
    QTest::addColumn<int>("next");
    // The next value is the first whole number above the highest value on the page, wherever that
    // item stands in the list: 3012 gives 3013 and 10.5 gives 11. A page without items gives 11 on
    // its return, not the 10 of a first showing.
    QTest::newRow("teaching tool at 3012") << QList<double>({10, 3012, 11}) << 3013;
    QTest::newRow("10.5") << QList<double>({10.5}) << 11;
    QTest::newRow("empty page") << QList<double>() << 11;
}

void ScenePagesTest::counterContinuesAboveThePage()
{
    QFETCH(QList<double>, zs);
    QFETCH(int, next);
    SceneFixture board;
    PPTEditSliderData *first = board.addPage("page-1");
    board.scene.toggleScene(first);
    for (double z : zs) {
        BaseGraphicsItem *item = addProbe(board.scene, QRectF(0, 0, 5, 5));
        // The value is set on the item directly and not drawn from the counter, so the counter can
        // learn of it only by looking at the page's items when the page returns.
        item->setZValue(z);
    }
    board.scene.toggleScene(board.addPage("page-2"));
    // A page shown for the first time starts at 10 again, even when the page before it reached
    // 3012.
    QCOMPARE(board.scene.getNewZValue(), qint64(10));
    board.scene.toggleScene(first);
    QCOMPARE(board.scene.getNewZValue(), qint64(next));
}

// Showing the current page's id again, or a null page, must be ignored completely: a selection
// frame and a tool stroke in progress are set up because a real switch would end both.
void ScenePagesTest::samePageChangesNothing()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    BaseGraphicsItem *item = addProbe(board.scene, QRectF(0, 0, 50, 50));
    board.scene.onSelectItemChanged({item});
    QPointer<MultiSelectedRectItem> frame = board.scene.selectRectItem();
    TestTool ruler;
    QObject::connect(&ruler, &TestTool::sendline11, &board.scene, &MyScene::drawLinePath);
    emit ruler.sendline11(QPointF(0, 0), QPointF(100, 0));
    // Counted with the frame and the unfinished stroke already in the scene.
    const int shown = board.scene.items().size();
    QSignalSpy detaching(&board.scene, &MyScene::pageDetaching);

    board.scene.toggleScene(board.addPage("page-1"));
    board.scene.toggleScene(nullptr);

    QVERIFY(frame);
    QCOMPARE(board.scene.selectRectItem(), frame.data());
    QCOMPARE(board.scene.currentPage(), board.page("page-1"));
    // The tool reports the same line, now longer. While the stroke is still open this updates it
    // and the item count stays; had the calls above ended it, the report would start a second
    // stroke.
    emit ruler.sendline11(QPointF(0, 0), QPointF(200, 0));
    QCOMPARE(board.scene.items().size(), shown);
    QCOMPARE(detaching.count(), 0);
}

void ScenePagesTest::fallbackItemsVanishAtTheFirstSwitch()
{
    SceneFixture board;
    // The probe is added before any page is shown, which makes the scene create its fallback page.
    QPointer<BaseGraphicsItem> early = addProbe(board.scene, QRectF(0, 0, 50, 50));
    QVERIFY(board.scene.currentPage());
    QCOMPARE(early->scene(), &board.scene);
    PPTEditSliderData *page = board.addPage("page-1");
    board.scene.toggleScene(page);
    QVERIFY(early); // kept alive for the records that may refer to it
    QVERIFY(!early->scene());
    // The new page must not take over items from the fallback page.
    QVERIFY(page->drawItems.isEmpty());
    QCOMPARE(board.scene.currentPage(), page);
}

void ScenePagesTest::fallbackItemsGoWithTheScene()
{
    // The fixture is on the heap so that the test can destroy it midway and look at the QPointer
    // afterwards.
    auto board = std::make_unique<SceneFixture>();
    TestTool ruler;
    QObject::connect(&ruler, &TestTool::sendline11, &board->scene, &MyScene::drawLinePath);
    emit ruler.sendline11(QPointF(0, 0), QPointF(100, 0));
    QPointer<PenPathGroupItem> stroke = dynamic_cast<PenPathItem *>(board->scene.items().value(0))->groupItem;
    QVERIFY(stroke);
    // A QGraphicsScene deletes the items in it when it is destroyed, but this stroke is not one of
    // them. It is listed by the fallback page, so its end has to come with that page.
    QVERIFY(!stroke->scene());
    QCOMPARE(board->scene.currentPage()->queryItem(stroke->uid()), stroke.data());

    board.reset();
    QVERIFY(!stroke);
}

void ScenePagesTest::switchAndClearWithOpenPanels()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    const auto selectWithOpenPanels = [&board] {
        BaseGraphicsItem *item = addProbe(board.scene, QRectF(100, 100, 50, 50));
        board.scene.onSelectItemChanged({item});
        MultiSelectedRectItem *frame = board.scene.selectRectItem();
        // The slots are called by name through the meta-object, so the argument types given here
        // have to match their signatures.
        QMetaObject::invokeMethod(frame, "onShowBorderPanel", Q_ARG(bool, true), Q_ARG(QPointF, QPointF(0, 0)));
        QMetaObject::invokeMethod(frame, "onShowFillColorPanel", Q_ARG(bool, true), Q_ARG(QPointF, QPointF(0, 0)));
        return QPointer<MultiSelectedRectItem>(frame);
    };
    QPointer<MultiSelectedRectItem> frame = selectWithOpenPanels();
    // One visible panel is enough, as the two need not be open together.
    QVERIFY(frame->borderPanelProxy()->isVisible() || frame->fillPanelProxy()->isVisible());
    board.scene.toggleScene(board.addPage("page-2"));
    QVERIFY(!frame);
    QVERIFY(!board.scene.selectRectItem());

    // A second frame is built on the new page, so that clearing meets open panels just as the
    // switch did.
    frame = selectWithOpenPanels();
    board.scene.ClearAll();
    QVERIFY(!frame);
    QVERIFY(!board.scene.selectRectItem());
    QVERIFY(board.scene.items().isEmpty());
}

void ScenePagesTest::clearAllLeavesNoPageListingDeletedItems()
{
    SceneFixture board;
    PPTEditSliderData *page = board.addPage("page-1");
    board.scene.toggleScene(page);
    QPointer<BaseGraphicsItem> shown = addProbe(board.scene, QRectF(0, 0, 5, 5));
    auto *stroke = new PenPathGroupItem;
    stroke->setScene(&board.scene);
    QPointer<PenPathItem> piece = stroke->addPathToScene(QPainterPath(QPointF(1, 1)));
    board.scene.addPenPathItems({piece.data()}, false, false);
    QSignalSpy detaching(&board.scene, &MyScene::pageDetaching);
    QSignalSpy thumbnails(&board.scene, &MyScene::updateSmallImg);
    // Called with a page shown, this emits one thumbnail update: the baseline for the same call
    // after the clear.
    board.scene.updateTimeout();
    QCOMPARE(thumbnails.count(), 1);

    board.scene.ClearAll();

    QCOMPARE(detaching.count(), 1);
    board.scene.updateTimeout(); // no page: no thumbnail
    QCOMPARE(thumbnails.count(), 1);
    QVERIFY(!shown);
    QVERIFY(!piece);
    QVERIFY(!board.scene.currentPage());
    // The stroke was never in the graphics scene: it lives on, listed.
    QCOMPARE(page->drawItems.size(), 1);
    // The entries of the deleted probe and piece are gone, so the page holds no pointer to freed
    // items.
    QCOMPARE(page->drawItems.cbegin().value(), stroke);
    QCOMPARE(board.scene.getNewZValue(), qint64(10));

    // Items added now land on a new fallback page, which the next clear frees with them.
    QPointer<BaseGraphicsItem> early = addProbe(board.scene, QRectF(0, 0, 5, 5));
    QVERIFY(board.scene.currentPage());
    board.scene.ClearAll();
    QVERIFY(!early);
    QVERIFY(!board.scene.currentPage());
}

// The tool never reports that its stroke is finished, so the page switch itself has to complete
// and record it.
void ScenePagesTest::toolStrokeInProgressEndsBeforeTheSwitch()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    TestTool ruler;
    QObject::connect(&ruler, &TestTool::sendline11, &board.scene, &MyScene::drawLinePath);
    emit ruler.sendline11(QPointF(0, 0), QPointF(100, 0));
    QPointer<BaseGraphicsItem> piece = dynamic_cast<BaseGraphicsItem *>(board.scene.items().value(0));
    QVERIFY(piece);

    board.scene.toggleScene(board.addPage("page-2"));

    QVERIFY(piece);
    // The piece is off the scene but alive, since page-1 still lists it and can show it again.
    QVERIFY(!piece->scene());
    QCOMPARE(board.undoCount(), 1);
    const QList<BaseRecord *> group = board.newestGroup();
    QCOMPARE(group.size(), 2);
    // The record names page-1, so the stroke was recorded before the current page changed;
    // otherwise an undo would be tied to the wrong page.
    QCOMPARE(group[0]->pageId, QString("page-1"));
    QCOMPARE(board.page("page-1")->queryItem(piece->uid()), piece.data());

    // The tool's next report starts a new stroke on the page now shown.
    emit ruler.sendline11(QPointF(0, 0), QPointF(50, 0));
    const QSet<BaseGraphicsItem *> shown = shownBoardItems(board.scene);
    QCOMPARE(shown.size(), 1);
    QVERIFY(!shown.contains(piece.data()));
    board.scene.ClearAll();
    // Clearing also completes the stroke in progress, which adds the second undo step, and the
    // earlier step stays on the stack.
    QCOMPARE(board.undoCount(), 2);
}

TAVLO_TEST_CLASS(ScenePagesTest);
#include "tst_pages.moc"
