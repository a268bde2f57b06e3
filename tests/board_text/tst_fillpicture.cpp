// A text item whose characters share one picture fill reads the picture once
// for the item, not once per character, at the size of its glyphs: a fill
// past the picture reader's budget is refused once and costs the pass no
// time; a photo, or a 1-bit scan of 8000 x 8000, fills every glyph from one
// reading that holds no more than 1024 x 1024.
#include "TextFixture.h"
#include "canvas/CachedPicture.h"
#include "canvas/PicturesSettled.h"
#include "shapes/MyTextItem.h"

#include "BoardTestHelpers.h"
#include "CpuTime.h"
#include "HostilePictures.h"
#include "ItemPictures.h"
#include "MessageCapture.h"
#include "PngBytes.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace TextFixture;

namespace {

constexpr int Characters = 20;
// What the fill's decoding keeps for 20 glyphs of 60 points: one picture
// of at most 1024 x 1024 (a picture read whole kept 24 MB, a 1-bit scan
// 256 MB).
constexpr qint64 FillBytes = qint64(4) << 20;

} // namespace

class FillPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // The fills that texts of earlier tests asked for, decoded beside the
    // board's thread, arrive (and log what they log) before each test.
    void init() { QVERIFY(waitForPictures()); }
    void aFillIsReadOncePerItem_data();
    void aFillIsReadOncePerItem();
    void anArrivingFillDrawsTheTextAgain();
};

void FillPictureTest::aFillIsReadOncePerItem_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("fills");
    QTest::newRow("PNG of 20000 x 20000") << TestSupport::HostilePictures::palettePng(QSize(20000, 20000)) << false;
    QImage orange(3000, 2000, QImage::Format_RGB32);
    orange.fill(QColor("#FF8F00"));
    QTest::newRow("photo of 3000 x 2000") << TestSupport::pngBytes(orange) << true;
    // Held whole, it took 256 MB of 32-bit pixels.
    QImage scan(8000, 8000, QImage::Format_Mono);
    scan.setColorTable({QColor("#FF8F00").rgb(), qRgb(0, 0, 0)});
    scan.fill(0);
    QTest::newRow("1-bit scan of 8000 x 8000") << TestSupport::pngBytes(scan) << true;
}

void FillPictureTest::aFillIsReadOncePerItem()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, fills);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("media"));
    QFile file(root.filePath("media/fill.png"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
    file.close();

    PPTTextStyle style = runStyle(60);
    style.fill.type = "image";
    style.fill.image = "fill.png";
    style.fill.imgPath = root.filePath("media") + "/fill.png";
    MessageCapture log;
    CachedPicture::dropKept();
    TestSupport::CpuTimer clock;
    clock.start();
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({QString(Characters, QLatin1Char('H'))}, style));
    item.setReflectAndShadow();
    qInfo("%d characters drawn twice in %lld ms of CPU time", Characters, clock.elapsed());
    QVERIFY2(clock.elapsed() < 3000, QByteArray::number(clock.elapsed()));
    const QImage shown = render(&item, QSize(1600, 200));
    QCOMPARE(log.containing({QStringLiteral("picture not read")}).size(), fills ? 0 : 1);
    QCOMPARE(countPixels(shown, QColor("#FF8F00"), 30) > 100 * Characters, fills);
    QVERIFY2(CachedPicture::keptBytes() <= FillBytes, QByteArray::number(CachedPicture::keptBytes()));
}

// The text shows at once while its fill is decoded beside the board's
// thread, its glyphs in a quiet grey; once the fill arrives, the glyphs,
// their cast shadows, drop shadows and reflections are all drawn from it,
// pixel for pixel as when the fill was held before the text was drawn.
void FillPictureTest::anArrivingFillDrawsTheTextAgain()
{
    const QColor red("#D7263D");
    const QColor green("#1B998B");
    QImage stripes(48, 48, QImage::Format_RGB32);
    {
        QPainter painter(&stripes);
        for (int band = 0; band < 6; ++band)
            painter.fillRect(0, band * 8, 48, 8, band % 2 ? green : red);
    }
    QTemporaryDir root;
    QVERIFY(stripes.save(root.filePath("stripes.png")));
    PPTTextStyle style = runStyle(60);
    style.fill.type = "image";
    style.fill.image = "stripes.png";
    style.fill.imgPath = root.filePath("stripes.png");
    style.shadow.isWorking = true;
    style.shadow.color = "#80000000";
    style.shadow.blur = 3;
    style.shadow.distance = 5;
    style.shadow.direction = 45;
    style.shadow.horizontalSkew = 30;
    style.reflection.isWorking = true;
    style.reflection.offset = 0.6;
    style.reflection.opacity = 0.5;
    const PPTText text = paragraphs({QStringLiteral("Fill 填充")}, style);
    const QSize size(700, 260);
    CachedPicture::dropKept();

    MyTextItem arriving;
    arriving.setPPTParagraphs(text);
    arriving.setReflectAndShadow();
    QVERIFY(!PicturesSettled::now());
    const QImage standingIn = TestSupport::renderItem(&arriving, size);
    QCOMPARE(countPixels(standingIn, red, 30) + countPixels(standingIn, green, 30), 0);
    QImage blank(size, standingIn.format());
    blank.fill(Qt::transparent);
    QVERIFY(standingIn != blank);
    QVERIFY(waitForPictures());
    const QImage arrived = TestSupport::renderItem(&arriving, size);

    MyTextItem held;
    held.setPPTParagraphs(text);
    held.setReflectAndShadow();
    QVERIFY(PicturesSettled::now());
    const QImage drawnWithIt = TestSupport::renderItem(&held, size);
    QVERIFY(countPixels(drawnWithIt, red, 30) > 200 && countPixels(drawnWithIt, green, 30) > 200);
    QCOMPARE(arrived, drawnWithIt);
}

TAVLO_TEST_CLASS(FillPictureTest);

#include "tst_fillpicture.moc"
