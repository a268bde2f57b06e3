// The thumbnail worker: one picture per page in page order, media as icons,
// entrance targets hidden, and nothing of a stopped run reaching the panel.
#include "playback/LoadPPTModule.h"

#include "RenderFixtures.h"
#include "TestRegistry.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <tuple>

namespace {

// A sixteenth by nine page at width 500 would be 281.25 high, so 281 is the nearest whole height
// for a 1920 x 1080 render.
const QSize ThumbnailSize(500, 281);
const QSize ScreenSize(1920, 1080);

// Hue moves 47 degrees a page, so pages 1 to 5 get 47, 94, 141, 188 and 235 and a swapped page
// shows as a wrong colour. The trip through rgb() is needed because QColor compares the colour
// model too: an HSV colour would not equal the RGB one that pixelColor() returns.
QColor pageColour(int n)
{
    return QColor(QColor::fromHsv((n * 47) % 360, 200, 220).rgb());
}

// Renders every page of the document, each made into a thumbnail of that size.
bool renderAll(LoadPPTModule &worker, RenderDocument const &document, QSize const &thumbnailSize)
{
    // Sizes and pages are handed over before start(), because the worker's thread may read them as
    // soon as it runs.
    worker.setImgSize(thumbnailSize, ScreenSize);
    worker.setPPTData(document.ids, document.table);
    worker.start();
    return finish(worker);
}

// The spy keeps the arguments of each emission; the first is the picture, turned into a QImage so
// that single pixels can be read.
QImage thumbnailOf(QSignalSpy const &spy, int call)
{
    return spy.at(call).at(0).value<QPixmap>().toImage();
}

} // namespace

// Each test fills a RenderDocument, lets the worker run over it and judges the signals caught by a
// spy. The spy is connected before the worker starts, so no page can be missed.
class ThumbnailWorkerTest : public QObject
{
    Q_OBJECT
private slots:
    void fivePagesGiveFiveThumbnailsInOrder();
    void mediaShowAsIconsAndEntranceTargetsAreHidden();
    void workingCopiesStayAsTheyWere();
    void stoppedRunReachesNobody();
};

void ThumbnailWorkerTest::fivePagesGiveFiveThumbnailsInOrder()
{
    RenderDocument document;
    for (int n = 1; n <= 5; ++n)
        document.add(QString("page-%1").arg(n), pageColour(n));
    LoadPPTModule worker;
    QSignalSpy thumbnails(&worker, &LoadPPTModule::addPPTPixmapLoading);
    QVERIFY(renderAll(worker, document, ThumbnailSize));

    QCOMPARE(thumbnails.count(), 5);
    for (int call = 0; call < 5; ++call) {
        const QImage picture = thumbnailOf(thumbnails, call);
        QCOMPARE(picture.size(), ThumbnailSize);
        // The second argument counts pages from 1, while the third is true for the first page
        // alone.
        QCOMPARE(thumbnails.at(call).at(1).toInt(), call + 1);
        QCOMPARE(thumbnails.at(call).at(2).toBool(), call == 0);
        // The centre of a 500 x 281 thumbnail, well away from edges that scaling could blend.
        QCOMPARE(picture.pixelColor(250, 140), pageColour(call + 1));
    }
}

void ThumbnailWorkerTest::mediaShowAsIconsAndEntranceTargetsAreHidden()
{
    // Slide 960 x 540 on a 1920 x 1080 render: twice the slide units.
    RenderDocument document;
    document.add("page-1", Qt::white,
                 {mediaElement("sound", "audio", QRectF(100, 100, 300, 200)),
                  mediaElement("film", "video", QRectF(500, 100, 200, 150)),
                  filledRect("shown", QRectF(100, 400, 100, 50), Qt::blue),
                  filledRect("waiting", QRectF(300, 400, 100, 50), Qt::red)},
                 {entranceOf("waiting")});
    LoadPPTModule worker;
    QSignalSpy thumbnails(&worker, &LoadPPTModule::addPPTPixmapLoading);
    // Equal sizes: the render comes unscaled.
    QVERIFY(renderAll(worker, document, ScreenSize));
    QCOMPARE(thumbnails.count(), 1);
    const QImage page = thumbnailOf(thumbnails, 0);
    QCOMPARE(page.size(), ScreenSize);

    // Looks at every second pixel in both directions and stops at the first that is not white, so
    // a mark one pixel wide could slip through.
    const auto paintedIn = [&page](QRect const &area) {
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    return true;
            }
        }
        return false;
    };
    // The audio icon covers 130 x 68 design pixels from the element's corner,
    // not the element's 600 x 400.
    QVERIFY(paintedIn(QRect(200, 200, 130, 68)));
    // The sound element covers 200,200 to 800,600 on the render. This area lies right of the icon,
    // which ends at x 330, and the next one lies below it, as the icon ends at y 268; both leave a
    // margin of 10 pixels.
    QVERIFY(!paintedIn(QRect(340, 200, 250, 390)));
    QVERIFY(!paintedIn(QRect(200, 278, 130, 320)));
    // The film's 200 x 150 at 500,100 doubled: something must be painted in its place.
    QVERIFY(paintedIn(QRect(1000, 200, 400, 300)));
    // Centre of the blue rectangle: 100,400 sized 100 x 50 becomes 200,800 sized 200 x 100. The
    // red one lands at 600,800, and its centre must stay white since its entrance has not played.
    QCOMPARE(page.pixelColor(300, 850), QColor(Qt::blue));
    QCOMPARE(page.pixelColor(700, 850), QColor(Qt::white));
}

void ThumbnailWorkerTest::workingCopiesStayAsTheyWere()
{
    // Drawing an item writes outline defaults and a custom shape's path into
    // its element; the worker's items have their own copies.
    PPTElement custom = element("star", "shape", "custom", QRectF(100, 100, 200, 200));
    custom.shape.path = "M 0 0 L 100 0 L 100 100 Z";
    custom.shape.viewBox[2] = 100;
    custom.shape.viewBox[3] = 100;
    RenderDocument document;
    for (int n = 1; n <= 3; ++n)
        document.add(QString("page-%1").arg(n), Qt::white,
                     {custom, element("line", "shape", "line", QRectF(10, 10, 300, 0)),
                      element("box", "shape", "ellipse", QRectF(400, 100, 100, 100))});
    // Holds the values themselves, not pointers to the elements, so a later write to an element
    // cannot change a snapshot already taken.
    struct Fields
    {
        QString path, outlineStyle, outlineType, outlineColour;
        double outlineWidth;
        QString fillType;
        double left, width;
        bool operator==(Fields const &other) const
        {
            return std::tie(path, outlineStyle, outlineType, outlineColour, outlineWidth, fillType, left, width) ==
                   std::tie(other.path, other.outlineStyle, other.outlineType, other.outlineColour, other.outlineWidth,
                            other.fillType, other.left, other.width);
        }
    };
    // The document is captured by reference, so each call reads the elements as they are at that
    // moment. An element added or removed changes the length of the list and fails the comparison
    // as well.
    const auto fieldsOf = [&document] {
        QList<Fields> fields;
        for (auto const &page : document.pages) {
            for (PPTElement const *working : qAsConst(page->elementMap)) {
                auto const &shape = working->shape;
                fields.append({shape.path, shape.outline.style, shape.outline.type, shape.outline.brush.color,
                               shape.outline.width, shape.fill.type, working->left, working->width});
            }
        }
        return fields;
    };
    const QList<Fields> before = fieldsOf();

    LoadPPTModule worker;
    QSignalSpy thumbnails(&worker, &LoadPPTModule::addPPTPixmapLoading);
    QVERIFY(renderAll(worker, document, ThumbnailSize));
    QCOMPARE(thumbnails.count(), 3);
    QVERIFY(fieldsOf() == before);
}

// Two files go through one worker, red pages first and green ones second, so both the count and
// the colour tell which run a thumbnail came from.
void ThumbnailWorkerTest::stoppedRunReachesNobody()
{
    RenderDocument first;
    for (int n = 1; n <= 4; ++n)
        first.add(QString("first-%1").arg(n), Qt::red);
    RenderDocument second;
    for (int n = 1; n <= 2; ++n)
        second.add(QString("second-%1").arg(n), Qt::green);
    LoadPPTModule worker;
    QSignalSpy thumbnails(&worker, &LoadPPTModule::addPPTPixmapLoading);
    worker.setImgSize(ThumbnailSize, ScreenSize);
    worker.setPPTData(first.ids, first.table);
    worker.start();
    // The first file's thumbnails are all sent but none delivered yet.
    QVERIFY(worker.wait(60000));
    // wait() blocked this thread without running its event loop, so the four red thumbnails are
    // still queued here. The stop has to keep them from arriving once finish() lets events through
    // again.
    worker.setStop();
    worker.setPPTData(second.ids, second.table);
    worker.start();
    QVERIFY(finish(worker));

    // A leak from the first run would raise the count above 2, up to 6. Page numbers must also
    // start again at 1.
    QCOMPARE(thumbnails.count(), 2);
    for (int call = 0; call < 2; ++call) {
        QCOMPARE(thumbnails.at(call).at(1).toInt(), call + 1);
        QCOMPARE(thumbnailOf(thumbnails, call).pixelColor(250, 140), QColor(Qt::green));
    }
}

TAVLO_TEST_CLASS(ThumbnailWorkerTest);
#include "tst_thumbnails.moc"
