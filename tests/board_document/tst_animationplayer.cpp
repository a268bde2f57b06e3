// The animation player on a real board scene: steps forward and back, plays
// cut short, snapshots and their copies on disk.
#include "PlaybackFixtures.h"

#include "canvas/BaseGraphicsItem.h"
#include "playback/AnimationPlayer.h"
#include "playback/ItemSnapshot.h"
#include "playback/SnapshotFiles.h"

#include "ProbeItem.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QtTest>

namespace {

// A board whose page "p" shows a, b and c; step 1 brings a in and takes b
// out, step 2 brings c in.
struct TwoStepBoard
{
    // Follows the order the tests keep: the page is shown in the scene first, then the player gets
    // the scene, the steps under the page's id, and last the page to play.
    TwoStepBoard()
    {
        // "withPrevious" joins animation 2 to the step of animation 1; animation 3 keeps the
        // default trigger onPageClick and opens the second step.
        page = board.addPage(
            "p",
            {filledRect("a", QRectF(100, 100, 200, 100)), filledRect("b", QRectF(400, 100, 200, 100)),
             filledRect("c", QRectF(700, 100, 200, 100))},
            {animation("1", "a", "in"), animation("2", "b", "out", "withPrevious"), animation("3", "c", "in")});
        board.scene.toggleScene(page);
        player.setPlayScene(&board.scene);
        player.addPlayList("p", page->animationSteps);
        player.toggleSlide("p");
    }
    // The id must be one of the page's elements, as shown() uses the result without a check.
    BaseGraphicsItem *item(QString const &id) const { return page->queryItem(id); }
    // Visibility of a, b and c as three letters: "a" shown, "-" hidden.
    QString shown() const
    {
        QString state;
        for (QString const id : {"a", "b", "c"})
            state += item(id)->isVisible() ? id : QStringLiteral("-");
        return state;
    }

    // Declared before the player, so it is destroyed after it: the player never outlives the scene
    // and pages it points to.
    PlaybackBoard board;
    PPTEditSliderData *page = nullptr;
    AnimationPlayer player;
};

// A page "q" whose one entrance step animates the given item (registered on
// the page on show).
PPTEditSliderData *pageAnimating(PlaybackBoard &board, BaseGraphicsItem *item, AnimationPlayer &player)
{
    // The page starts empty because the animation needs the item's uid, and the item joins
    // whichever page the scene shows.
    PPTEditSliderData *page = board.addPage("q", {}, {});
    board.scene.toggleScene(page);
    board.scene.addNewItem(item, false, true);
    page->animations = {animation("1", item->uid(), "in")};
    // A second initData() makes the steps from the animation just set; the first ran in addPage
    // while the list was empty.
    page->initData();
    player.setPlayScene(&board.scene);
    player.addPlayList("q", page->animationSteps);
    player.toggleSlide("q");
    return page;
}

QGraphicsPixmapItem *onlyStandIn(PlaybackBoard const &board)
{
    const QList<QGraphicsItem *> standIns = board.standIns();
    return standIns.size() == 1 ? dynamic_cast<QGraphicsPixmapItem *>(standIns.first()) : nullptr;
}

} // namespace

// Drives the player with a clock that the tests advance by hand. Animations last one second by
// default, so 300 ms stops in the middle of a step and 1100 ms goes past its end. What is checked
// without an advance has to hold as soon as the player's call returns.
class AnimationPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingToPlay_data();
    void nothingToPlay();
    void stepsPlayInOrderAndEndInTheirFinalState();
    void nextDuringAStepEndsItAndStartsTheNext();
    void lastDuringAStepEndsAndUndoesIt();
    void indexIsKeptAcrossPages();
    void stepWithoutTargetsStillCounts();
    void itemOffTheOriginIsCapturedInPlace();
    void childrenWidenTheCaptureByOnePixel();
    void turnedElementIsCapturedWhole();
    void snapshotCopiesAreNumberedInAPrivateFolder();
};

void AnimationPlayerTest::nothingToPlay_data()
{
    QTest::addColumn<bool>("showPage");
    QTest::addColumn<bool>("withSteps");
    // The steps are handed over but toggleSlide is not called, so the player has no current page.
    QTest::newRow("before any page is shown") << false << true;
    // The page is chosen but no play list was added for its id.
    QTest::newRow("page without steps") << true << false;
}

void AnimationPlayerTest::nothingToPlay()
{
    QFETCH(bool, showPage);
    QFETCH(bool, withSteps);
    PlaybackBoard board;
    PPTEditSliderData *page =
        board.addPage("p", {filledRect("a", QRectF(0, 0, 100, 100))}, {animation("1", "a", "out")});
    board.scene.toggleScene(page);
    AnimationPlayer player;
    player.setPlayScene(&board.scene);
    if (withSteps)
        player.addPlayList("p", page->animationSteps);
    if (showPage)
        player.toggleSlide("p");
    // Reading the number does not use it up; it grows by one for each snapshot, so an equal value
    // at the end shows that none was taken.
    const int snapshots = SnapshotFiles::nextNumber();

    player.PlayNext();
    // Twice the length of the animation: had the exit started, it would be over by now and a would
    // be hidden.
    board.clock.advance(2000);

    QVERIFY(!player.HasNextAnimation());
    QVERIFY(!player.HasLastAnimation());
    QVERIFY(page->queryItem("a")->isVisible());
    QVERIFY(board.standIns().isEmpty());
    QCOMPARE(SnapshotFiles::nextNumber(), snapshots);
}

void AnimationPlayerTest::stepsPlayInOrderAndEndInTheirFinalState()
{
    TwoStepBoard two;
    // Before the first step a and c are hidden, since an entrance is still to bring them in, while
    // b waits for its exit in plain view.
    QCOMPARE(two.shown(), QString("-b-"));
    QVERIFY(two.player.HasNextAnimation());
    QVERIFY(!two.player.HasLastAnimation());

    two.player.PlayNext();
    // While the step plays its targets are hidden under their pictures.
    QCOMPARE(two.shown(), QString("---"));
    // One picture each for a, which comes in, and b, which goes out.
    QCOMPARE(two.board.standIns().size(), 2);
    two.board.clock.advance(1100);
    QCOMPARE(two.shown(), QString("a--"));
    QVERIFY(two.board.standIns().isEmpty());
    QVERIFY(two.player.HasNextAnimation());
    QVERIFY(two.player.HasLastAnimation());

    two.player.PlayNext();
    two.board.clock.advance(1100);
    QCOMPARE(two.shown(), QString("a-c"));
    QVERIFY(!two.player.HasNextAnimation());

    // Going back plays nothing: the earlier state is there at once, without moving the clock.
    two.player.PlayLast();
    QCOMPARE(two.shown(), QString("a--"));
    two.player.PlayLast();
    QCOMPARE(two.shown(), QString("-b-"));
    QVERIFY(!two.player.HasLastAnimation());
    QVERIFY(two.player.HasNextAnimation());
}

void AnimationPlayerTest::nextDuringAStepEndsItAndStartsTheNext()
{
    TwoStepBoard two;
    two.player.PlayNext();
    two.board.clock.advance(300);
    QCOMPARE(two.board.standIns().size(), 2);

    // One call does both: it completes the running step and starts the following one.
    two.player.PlayNext();

    // Step 1 ended at once: a shown, b hidden, their pictures gone; c's
    // picture stands in for it.
    QCOMPARE(two.shown(), QString("a--"));
    QCOMPARE(two.board.standIns().size(), 1);
    two.board.clock.advance(1100);
    QCOMPARE(two.shown(), QString("a-c"));
    QVERIFY(two.board.standIns().isEmpty());
}

void AnimationPlayerTest::lastDuringAStepEndsAndUndoesIt()
{
    TwoStepBoard two;
    two.player.PlayNext();
    two.board.clock.advance(300);

    // The running step is not merely finished but taken back too, which returns the board to its
    // state before the first step.
    two.player.PlayLast();

    QCOMPARE(two.shown(), QString("-b-"));
    QVERIFY(two.board.standIns().isEmpty());
    QVERIFY(!two.player.HasLastAnimation());
    // Goes well past the end of the cut step, to show that nothing left of its animation changes
    // the board later.
    two.board.clock.advance(2000);
    QCOMPARE(two.shown(), QString("-b-"));
}

void AnimationPlayerTest::indexIsKeptAcrossPages()
{
    TwoStepBoard two;
    PPTEditSliderData *other = two.board.addPage("other", {}, {});
    two.player.PlayNext();
    two.board.clock.advance(1100);

    two.board.scene.toggleScene(other);
    two.player.toggleSlide("other");
    // No play list was added for this page, so there is no step in either direction, although page
    // p has played one.
    QVERIFY(!two.player.HasNextAnimation());
    QVERIFY(!two.player.HasLastAnimation());
    two.board.scene.toggleScene(two.page);
    two.player.toggleSlide("p");

    QVERIFY(two.player.HasLastAnimation());
    QVERIFY(two.player.HasNextAnimation());
    // Coming back neither replays step 1 nor resets it: a is still in and b still out.
    QCOMPARE(two.shown(), QString("a--"));
}

void AnimationPlayerTest::stepWithoutTargetsStillCounts()
{
    PlaybackBoard board;
    // Neither id belongs to an element, and both animations wait for a click, which makes two
    // steps with nothing to move.
    PPTEditSliderData *page = board.addPage("p", {filledRect("a", QRectF(0, 0, 100, 100))},
                                            {animation("1", "missing", "in"), animation("2", "gone", "out")});
    board.scene.toggleScene(page);
    AnimationPlayer player;
    player.setPlayScene(&board.scene);
    player.addPlayList("p", page->animationSteps);
    player.toggleSlide("p");
    const int snapshots = SnapshotFiles::nextNumber();

    player.PlayNext();
    QVERIFY(player.HasNextAnimation());
    QVERIFY(player.HasLastAnimation());
    // The clock is not advanced in this test; an empty step counts as played as soon as it is
    // called.
    player.PlayNext();

    QVERIFY(!player.HasNextAnimation());
    QVERIFY(board.standIns().isEmpty());
    QVERIFY(page->queryItem("a")->isVisible());
    QCOMPARE(SnapshotFiles::nextNumber(), snapshots);
}

void AnimationPlayerTest::itemOffTheOriginIsCapturedInPlace()
{
    PlaybackBoard board;
    auto *probe = new ProbeItem;
    probe->setGeometry(QRectF(0, 0, 120, 60));
    probe->fill = Qt::red;
    // A place between pixels: a capture that rounded outwards would come out larger than 120 x 60
    // or shifted against the probe.
    probe->setPos(300.4, 200.6);
    AnimationPlayer player;
    pageAnimating(board, probe, player);

    player.PlayNext();

    QGraphicsPixmapItem *standIn = onlyStandIn(board);
    QVERIFY(standIn);
    QVERIFY(!probe->isVisible());
    QCOMPARE(standIn->pixmap().size(), QSize(120, 60));
    QCOMPARE(standIn->sceneBoundingRect(), probe->sceneBoundingRect());
    const QImage picture = standIn->pixmap().toImage();
    // The first and last pixels must be fully red; a picture shifted by part of a pixel would
    // blend or clear one of the corners.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(119, 59), QColor(Qt::red));
}

void AnimationPlayerTest::childrenWidenTheCaptureByOnePixel()
{
    PlaybackBoard board;
    auto *probe = new ProbeItem;
    probe->setGeometry(QRectF(0, 0, 100, 50));
    probe->fill = Qt::red;
    auto *child = new QGraphicsRectItem(0, 0, 30, 30, probe);
    // Moved to (90, 40), the child covers 90 to 120 by 40 to 70 and so reaches 20 pixels past the
    // probe both ways.
    child->setPos(90, 40);
    child->setBrush(Qt::blue);
    // A pen would add its width to the child's bounding rectangle and upset the sizes below.
    child->setPen(Qt::NoPen);
    AnimationPlayer player;
    pageAnimating(board, probe, player);

    player.PlayNext();

    QGraphicsPixmapItem *standIn = onlyStandIn(board);
    QVERIFY(standIn);
    // Item and child cover 120 x 70 pixels.
    QCOMPARE(standIn->pixmap().size(), QSize(121, 71));
    QCOMPARE(standIn->pos(), QPointF(0, 0));
    const QImage picture = standIn->pixmap().toImage();
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::red));
    // This point belongs to the child alone, as the probe ends at 100 x 50.
    QCOMPARE(picture.pixelColor(110, 60), QColor(Qt::blue));
    // Below the probe and left of the child nothing is drawn, so the picture stays transparent
    // there; the last pixel, at (120, 70), is the added margin.
    QCOMPARE(picture.pixelColor(10, 60).alpha(), 0);
    QCOMPARE(picture.pixelColor(120, 70).alpha(), 0);
}

// A courseware rectangle turned a quarter about its centre stands 200 wide
// and 400 high; its stand-in shows all of it, where it stands.
void AnimationPlayerTest::turnedElementIsCapturedWhole()
{
    PlaybackBoard board;
    // The centre is (960, 540), so after the quarter turn the shape stands from 860 to 1060 across
    // and from 340 to 740 down.
    PPTElement turned = filledRect("t", QRectF(760, 440, 400, 200), Qt::red);
    turned.rotate = 90;
    PPTEditSliderData *page = board.addPage("p", {turned}, {animation("1", "t", "in")});
    board.scene.toggleScene(page);
    AnimationPlayer player;
    player.setPlayScene(&board.scene);
    player.addPlayList("p", page->animationSteps);
    player.toggleSlide("p");

    player.PlayNext();

    QGraphicsPixmapItem *standIn = onlyStandIn(board);
    QVERIFY(standIn);
    const QRectF standing = page->queryItem("t")->sceneBoundingRect();
    // The inner text item widens the capture by one pixel.
    const QRect placed(standIn->scenePos().toPoint(), standIn->pixmap().size());
    QVERIFY(placed.contains(standing.toAlignedRect()));
    // With one pixel taken off each side the picture may not exceed the shape, which allows at
    // most 202 x 402 in all.
    QVERIFY(placed.adjusted(1, 1, -1, -1).width() <= standing.width() &&
            placed.adjusted(1, 1, -1, -1).height() <= standing.height());
    const QImage picture = standIn->pixmap().toImage();
    // Points close to the middle of the top, left, bottom and right edges; a picture cut to the
    // unturned 400 x 200 would miss the one at y = 394.
    for (QPoint at : {QPoint(100, 5), QPoint(5, 200), QPoint(100, 394), QPoint(194, 200)})
        QCOMPARE(picture.pixelColor(at), QColor(Qt::red));
}

void AnimationPlayerTest::snapshotCopiesAreNumberedInAPrivateFolder()
{
    // Copies of earlier tests may still be on their way to the disk; they have to be done before
    // the folder is examined.
    SnapshotFiles::waitForWrites();
    const QString folder = SnapshotFiles::folder();
    QVERIFY(!folder.isEmpty());
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Only the owner may have rights on the folder.
    QCOMPARE(QFileInfo(folder).permissions() & others, QFile::Permissions());

    // A link of the next name, planted towards a file outside.
    const int first = SnapshotFiles::nextNumber();
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.png");
    {
        // The inner block closes the file, so its content is on disk before the link is made.
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString planted = QDir(folder).filePath(QStringLiteral("main%1.png").arg(first));
    QVERIFY(QFile::link(victim, planted));

    // Two snapshots on this page, then one on a page of another document.
    QSize firstSize;
    {
        TwoStepBoard two;
        // The first copy will be that of a, and this is the size it must have; asking for the
        // bound takes no number.
        firstSize = ItemSnapshot::captureBound(two.item("a")).size();
        two.player.PlayNext();
        two.board.clock.advance(1100);
    }
    {
        PlaybackBoard board;
        auto *probe = new ProbeItem;
        probe->setGeometry(QRectF(0, 0, 40, 30));
        AnimationPlayer player;
        pageAnimating(board, probe, player);
        // The board goes away while this step is still playing; the copy is expected on disk all
        // the same.
        player.PlayNext();
    }
    SnapshotFiles::waitForWrites();

    // Three numbers are used: a gets the first, b the second and the probe the third, so numbering
    // runs on across boards and players.
    QCOMPARE(SnapshotFiles::nextNumber(), first + 3);
    QFile victimFile(victim);
    QVERIFY(victimFile.open(QIODevice::ReadOnly));
    QCOMPARE(victimFile.readAll(), QByteArray("keep me"));
    // The copy took the place of the link instead of being written through it, which is why the
    // file outside kept its text.
    QVERIFY(!QFileInfo(planted).isSymLink());
    QCOMPARE(QImage(planted).size(), firstSize);
    // The probe has no children, so its copy is exactly 40 x 30 without the extra pixel.
    QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("main%1.png").arg(first + 2))).size(), QSize(40, 30));
}

TAVLO_TEST_CLASS(AnimationPlayerTest);
#include "tst_animationplayer.moc"
