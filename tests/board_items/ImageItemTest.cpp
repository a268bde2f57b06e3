// The picture item: sizes, loading from the element, painting, cloning.
#include "ImageItemTest.h"

#include "BoardTestHelpers.h"
#include "canvas/ImageItem.h"

#include "TestRegistry.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Bralen::Kesh_Desktop::PPTData::PPTElement;

namespace {
// 400 x 300: red on the left half, blue on the right.
QPixmap halvesPicture()
{
    QPixmap picture(400, 300);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 200, 300, Qt::red);
    painter.fillRect(200, 0, 200, 300, Qt::blue);
    return picture;
}

// A picture item showing `file` at `place`, on the scene.
ImageItem *placedPicture(QGraphicsScene &scene, const QString &file, const QRectF &place)
{
    auto *item = new ImageItem;
    item->setDataBound(place);
    item->setImgPath(file);
    scene.addItem(item);
    return item;
}
} // namespace

void ImageItemTest::pictureSizesTheItem()
{
    ImageItem item;
    QCOMPARE(item.type(), int(QGraphicsItem::UserType + 2));
    QCOMPARE(int(item.propertyFlags()), 0x675CC);
    item.setImg(halvesPicture());
    QCOMPARE(item.dataRect(), QRectF(0, 0, 400, 300));
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 400, 300));
    QCOMPARE(item.sourceRect(), QRectF(0, 0, 400, 300));
    QVERIFY(item.originRect().isNull());

    item.setDataBound(QRectF(50, 60, 200, 150));
    QCOMPARE(item.boundingRect(), QRectF(50, 60, 200, 150));
    QPainterPath expected;
    expected.addRect(QRectF(50, 60, 200, 150));
    QCOMPARE(item.shape(), expected);
}

void ImageItemTest::elementPictureLoadsOnce()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(halvesPicture().save(file));
    PPTElement element;
    element.image.imgPath = file;

    ImageItem item;
    item.setDataBound(QRectF(0, 0, 40, 30));
    item.setElementData(&element, true);
    QCOMPARE(item.imgPath(), file);
    // Decoded at the size it is drawn.
    QCOMPARE(item.pixmap().size(), QSize(40, 30));
    QCOMPARE(item.dataRect(), QRectF(0, 0, 40, 30));

    // A picture already set is never read again.
    const qint64 key = item.pixmap().cacheKey();
    element.image.imgPath = folder.filePath(QStringLiteral("other.png"));
    item.initElement();
    QCOMPARE(item.pixmap().cacheKey(), key);
    QCOMPARE(item.imgPath(), file);
}

void ImageItemTest::missingFileKeepsInvisibleRectangle()
{
    PPTElement element;
    element.image.imgPath = QStringLiteral("/nonexistent/folder/missing.png");
    QGraphicsScene scene;
    auto *item = new ImageItem;
    item->setDataBound(QRectF(10, 10, 120, 80));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing.png.* could not be read")));
    item->setElementData(&element, true);
    scene.addItem(item);

    QVERIFY(item->pixmap().isNull());
    QCOMPARE(item->sourceRect(), QRectF(0, 0, 0, 0));
    QCOMPARE(item->boundingRect(), QRectF(10, 10, 120, 80));
    QVERIFY(item->contains(QPointF(50, 50)));
    const QImage shown = renderScene(scene, QRectF(0, 0, 150, 100));
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            QCOMPARE(qAlpha(shown.pixel(x, y)), 0);
}

void ImageItemTest::pictureStretchesIntoRectangle()
{
    QGraphicsScene scene;
    auto *item = new ImageItem;
    item->setImg(halvesPicture());
    item->setDataBound(QRectF(0, 0, 200, 300));
    scene.addItem(item);

    const QImage shown = renderScene(scene, QRectF(0, 0, 200, 300));
    QCOMPARE(shown.pixelColor(50, 150), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(98, 20), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(102, 20), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(150, 280), QColor(Qt::blue));
}

void ImageItemTest::cloneSharesPictureWithoutReading()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(halvesPicture().save(file));
    QGraphicsScene scene(0, 0, 400, 300);
    auto *source = new ImageItem;
    source->setImgPath(file);
    source->setDataBound(QRectF(0, 0, 400, 300));
    scene.addItem(source);
    renderScene(scene, scene.sceneRect());
    QVERIFY(QFile::remove(file));

    ImageItem clone;
    source->CloneTo(&clone);
    clone.setDataBound(QRectF(0, 0, 100, 75));
    QCOMPARE(clone.imgPath(), file);
    QCOMPARE(clone.pixmap().cacheKey(), source->pixmap().cacheKey());
    QCOMPARE(clone.sourceRect(), QRectF(0, 0, 400, 300));
    QCOMPARE(clone.dataRect(), QRectF(0, 0, 100, 75));
}

void ImageItemTest::fileDecodedAtTheSizeDrawn_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("as placed") << 1.0 << QSize(100, 75);
    QTest::newRow("drawn twice as large") << 2.0 << QSize(200, 150);
    QTest::newRow("drawn past its own size") << 8.0 << QSize(400, 300);
}

// A file's picture is decoded for the size it is drawn at, again when it is
// drawn larger, never past its own; pictures of one file are one; off the
// scene, its picture given back, and back (a deleted picture brought back
// by undo) it draws again.
void ImageItemTest::fileDecodedAtTheSizeDrawn()
{
    QFETCH(double, zoom);
    QFETCH(QSize, decoded);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(halvesPicture().save(file));
    QGraphicsScene scene(0, 0, 240, 90);
    auto *item = new ImageItem;
    item->setDataBound(QRectF(10, 10, 100, 75));
    item->setImgPath(file);
    auto *twin = new ImageItem;
    twin->setDataBound(QRectF(130, 10, 100, 75));
    twin->setImgPath(file);
    scene.addItem(item);
    scene.addItem(twin);

    const QSize area = (QSizeF(240, 90) * zoom).toSize();
    const auto painted = [&] {
        QImage image(area, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        scene.render(&painter, QRectF(0, 0, 240, 90), scene.sceneRect());
        return image;
    };
    // Once the pictures asked for by the first paint have arrived.
    const auto shown = [&] {
        painted();
        return waitForPictures() ? painted() : QImage();
    };
    const QImage first = shown();
    QCOMPARE(item->pixmap().size(), decoded);
    QCOMPARE(twin->pixmap().cacheKey(), item->pixmap().cacheKey());
    QCOMPARE(first.pixelColor((QPointF(30, 50) * zoom).toPoint()), QColor(Qt::red));
    QCOMPARE(first.pixelColor((QPointF(90, 50) * zoom).toPoint()), QColor(Qt::blue));

    scene.removeItem(item);
    scene.removeItem(twin);
    delete twin;
    scene.addItem(item);
    const QImage again = shown();
    QCOMPARE(again.pixelColor((QPointF(30, 50) * zoom).toPoint()), QColor(Qt::red));
    QCOMPARE(again.pixelColor((QPointF(90, 50) * zoom).toPoint()), QColor(Qt::blue));
}

// The board's thread never decodes: a picture shows a quiet placeholder at
// once, and the picture once it has been decoded beside the board.
void ImageItemTest::pictureArrivesBesideTheBoard()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(halvesPicture().save(file));
    QGraphicsScene scene(0, 0, 200, 150);
    placedPicture(scene, file, QRectF(0, 0, 200, 150));

    QImage first(200, 150, QImage::Format_ARGB32_Premultiplied);
    first.fill(Qt::white);
    {
        QPainter painter(&first);
        scene.render(&painter);
    }
    QVERIFY(!PicturesSettled::now());
    const QColor placeholder = first.pixelColor(50, 75);
    QVERIFY2(placeholder != QColor(Qt::red) && placeholder != QColor(Qt::white), qPrintable(placeholder.name()));
    QCOMPARE(first.pixelColor(150, 75), placeholder);

    QSignalSpy settled(PicturesSettled::instance(), &PicturesSettled::settled);
    QVERIFY(settled.wait(10000) || PicturesSettled::now());
    const QImage shown = renderScene(scene, QRectF(0, 0, 200, 150));
    QCOMPARE(shown.pixelColor(50, 75), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(150, 75), QColor(Qt::blue));
}

void ImageItemTest::fileDecodedAtMostAtThePage_data()
{
    QTest::addColumn<QRectF>("place");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QSize>("decoded");
    // Within the page, as drawn.
    QTest::newRow("on the page") << QRectF(10, 10, 200, 150) << 1 << QSize(200, 150);
    QTest::newRow("larger than the page") << QRectF(-300, -200, 1200, 900) << 1 << QSize(240, 180);
    // 12 pages of pixels: each of 27 full pages at two thirds of its sides.
    QTest::newRow("27 full-page pictures") << QRectF(0, 0, 240, 180) << 27 << QSize(160, 120);
}

// A picture is decoded at most at the page's size, and a page's pictures
// together within 12 pages of pixels, every one drawn whole.
void ImageItemTest::fileDecodedAtMostAtThePage()
{
    QFETCH(QRectF, place);
    QFETCH(int, pictures);
    QFETCH(QSize, decoded);
    QTemporaryDir folder;
    QGraphicsScene scene(0, 0, 240, 180);
    QList<ImageItem *> items;
    for (int n = 0; n < pictures; ++n) {
        QPixmap picture(400, 300);
        picture.fill(QColor::fromHsv(n * 10, 255, 255));
        const QString file = folder.filePath(QStringLiteral("picture-%1.png").arg(n));
        QVERIFY(picture.save(file));
        items << placedPicture(scene, file, place);
    }
    const QImage shown = renderScene(scene, scene.sceneRect());
    for (ImageItem *item : qAsConst(items))
        QCOMPARE(item->pixmap().size(), decoded);
    QCOMPARE(shown.pixel(120, 90), QColor::fromHsv((pictures - 1) * 10, 255, 255).rgb());
}

// Enlarged by its handle, a picture is drawn from the one it holds and
// decoded once more, at the size it ends at.
void ImageItemTest::resizeByHandleDecodesOnce()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(halvesPicture().save(file));
    QGraphicsScene scene(0, 0, 800, 600);
    ImageItem *item = placedPicture(scene, file, QRectF(0, 0, 40, 30));
    item->drawFinish();
    renderScene(scene, scene.sceneRect());
    QSet<qint64> pictures{item->pixmap().cacheKey()};
    constexpr int Moves = 50;
    for (int move = 1; move <= Moves; ++move) {
        const double factor = 1.0 + 0.1 * move;
        item->scale(factor, factor, QPointF(0, 0), false);
        QImage frame(800, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        scene.render(&painter);
        QCoreApplication::processEvents();
        pictures << item->pixmap().cacheKey();
    }
    item->scale(6.0, 6.0, QPointF(0, 0), true);
    const QImage shown = renderScene(scene, scene.sceneRect());
    pictures << item->pixmap().cacheKey();
    QCOMPARE(item->pixmap().size(), QSize(240, 180));
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(shown.pixelColor(60, 90), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(180, 90), QColor(Qt::blue));
}

TAVLO_TEST_CLASS(ImageItemTest);
