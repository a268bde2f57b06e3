// Export of a page the teacher has shown and left: its own items are lent to
// the worker (the teacher's strokes with them) and come back untouched;
// items that carry widgets are drawn as pictures, never moved to the worker.
#include "playback/ExportPPT2ImgModule.h"

#include "canvas/BaseGraphicsItem.h"
#include "media/GifFrames.h"
#include "media/GifItem.h"
#include "scene/MyScene.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "BoardTestHelpers.h"
#include "MediaFixtures.h"
#include "RenderFixtures.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The poem's text sits two levels down: each paragraph's content is an object whose Inlines carry
// the pieces of text. toJson() gives UTF-8 bytes, hence fromUtf8() for the Chinese characters.
QString poemContent()
{
    const QJsonObject line{{"Inlines", QJsonArray{QJsonObject{{"Text", "床前明月光"}, {"IsImportant", false}}}}};
    const QJsonObject poem{{"theme", 1},
                           {"title", "静夜思"},
                           {"author", "李白"},
                           {"paragraphs", QJsonArray{QJsonObject{{"content", line}}}}};
    return QString::fromUtf8(QJsonDocument(poem).toJson());
}

// Samples every third pixel both ways and stops at the first that differs from the background. For
// the stroke's band from y 795 to 804 that means rows 795, 798, 801 and 804.
bool paintedIn(QImage const &page, QRect const &area, QColor const &background)
{
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            if (page.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

// Lays pieces 20 long head to tail, so ten pieces from 100,800 reach x 300. The pieces are
// gathered first and registered with the page in a single call, as one stroke.
void drawStroke(MyScene &scene, QPointF start, int pieces)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(8));
    stroke->setScene(&scene);
    QList<BaseGraphicsItem *> added;
    for (int i = 0; i < pieces; ++i) {
        QPainterPath path(start + QPointF(20 * i, 0));
        path.lineTo(start + QPointF(20 * i + 20, 0));
        added << stroke->addPathToScene(path);
    }
    scene.addPenPathItems(added, true, false);
}

// Position alone would miss an item that was scaled or turned, so the rectangle it covers in the
// scene is kept beside it.
struct Placement
{
    QPointF pos;
    QRectF rect;
    bool visible;
    bool operator==(Placement const &other) const
    {
        return pos == other.pos && rect == other.rect && visible == other.visible;
    }
};

// Keyed by the item's address: two snapshots are equal only if the page holds the very same items,
// not equal replacements, each where it was.
QHash<BaseGraphicsItem *, Placement> placementsOf(PPTEditSliderData const &page)
{
    QHash<BaseGraphicsItem *, Placement> placements;
    for (BaseGraphicsItem *item : page.drawItems)
        placements.insert(item, {item->pos(), item->mapRectToScene(item->boundingRect()), item->isVisible()});
    return placements;
}

} // namespace

// The test shows page one, draws on it and leaves it, then exports both pages and reads the
// picture of the first. Snapshots of the page's items from before and after the export, and again
// once the page is back on show, are compared.
class VisitedPageExportTest : public QObject
{
    Q_OBJECT
private slots:
    void shownPageExportsWithTheTeachersStrokes();
};

void VisitedPageExportTest::shownPageExportsWithTheTeachersStrokes()
{
    // Declared before the scene and the worker, so it is destroyed after them and the GIF file
    // outlives the items that use it.
    QTemporaryDir folder;
    const QString gif = folder.filePath("moving.gif");
    QVERIFY(TestSupport::writeGif(gif, QSize(120, 80), {Qt::green}));
    MyScene scene(nullptr);
    scene.setSceneRect(0, 0, 1920, 1080);
    RenderDocument document;
    const PPTElement film = mediaElement("film", "video", QRectF(500, 100, 300, 200));
    const PPTElement sound = mediaElement("sound", "audio", QRectF(900, 100, 300, 200));
    PPTElement poem = element("poem", "gushici", "", QRectF(1100, 500, 700, 400));
    poem.content = poemContent();
    // The slide is given at 1920 x 1080, the size of the export, so element rectangles can be read
    // as pixels below.
    PPTEditSliderData *shown =
        document.add("page-1", Qt::white, {filledRect("rect", QRectF(100, 100, 200, 100), Qt::red), film, sound, poem},
                     {}, QSizeF(1920, 1080));
    document.add("page-2", Qt::gray, {}, {}, QSizeF(1920, 1080));
    // The page has to be on show before the stroke and the GIF are added, since both go to the
    // current page.
    scene.toggleScene(shown);
    drawStroke(scene, QPointF(100, 800), 10);
    scene.addGif(gif);
    // Its frames are decoded beside the board's thread: the first is shown.
    QVERIFY(QTest::qWaitFor([&scene] {
        for (QGraphicsItem *item : scene.items()) {
            if (auto *moving = dynamic_cast<GifItem *>(item))
                return moving->frames()->currentFrameNumber() >= 0;
        }
        return false;
    }));
    QVERIFY(shown->queryItem("film") && shown->queryItem("sound") && shown->queryItem("poem"));
    // Page one is left before the snapshot, so its items are compared in the state in which the
    // export finds them.
    scene.toggleScene(document.table.value("page-2"));
    const QHash<BaseGraphicsItem *, Placement> before = placementsOf(*shown);
    const int widgets = QApplication::allWidgets().size();

    const QString target = folder.filePath("export");
    ExportPPT2ImgModule worker;
    QSignalSpy failed(&worker, &ExportPPT2ImgModule::sigExportFailed);
    worker.setSaveFolderPath(target);
    worker.setImgSize(QSize(1920, 1080), QSize(1920, 1080));
    worker.setPPTData(document.ids, document.table);
    // The page on show is supplied as a ready picture, in page-2's own grey.
    worker.setCurImg(1, QPixmap::fromImage(plainImage(Qt::gray)));
    // The path was only put together so far; the folder itself is made here, before the worker
    // starts.
    QDir().mkpath(target);
    worker.start();
    QVERIFY(finish(worker));
    QCOMPARE(failed.count(), 0);

    const QImage page(target + "/1.png");
    QCOMPARE(page.size(), QSize(1920, 1080));
    QCOMPARE(page.pixelColor(200, 150), QColor(Qt::red));
    QVERIFY(paintedIn(page, QRect(100, 795, 200, 10), Qt::white));
    QVERIFY(paintedIn(page, QRect(500, 100, 300, 200), Qt::white));
    QVERIFY(paintedIn(page, QRect(900, 100, 300, 200), Qt::white));
    QVERIFY(paintedIn(page, QRect(1100, 500, 700, 400), Qt::white));
    // The GIF was added without a position and lies over the middle of the 1920 x 1080 page.
    QCOMPARE(page.pixelColor(960, 540), QColor(Qt::green));
    // A point below the poem, which ends at y 900, and clear of the other items: the background
    // stays white there.
    QCOMPARE(page.pixelColor(1500, 1000), QColor(Qt::white));

    // The same items, where they were, in no scene until the page is shown.
    QCOMPARE(placementsOf(*shown), before);
    for (BaseGraphicsItem *item : shown->drawItems)
        QVERIFY(!item->scene());
    // The same count as before the export: drawing film, sound and poem left no extra widget
    // behind.
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    // Showing the page again must put the lent items back into the scene without moving them.
    scene.toggleScene(shown);
    QCOMPARE(shown->queryItem("rect")->scene(), &scene);
    QCOMPARE(placementsOf(*shown), before);
}

TAVLO_TEST_CLASS(VisitedPageExportTest);
#include "tst_visitedexport.moc"
