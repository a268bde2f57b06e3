// A text item whose characters share one picture fill reads the picture once
// for the item, not once per character, at the size of its glyphs: a fill
// past the picture reader's budget is refused once and costs the pass no
// time; a photo, or a 1-bit scan of 8000 x 8000, fills every glyph from one
// reading that holds no more than 1024 x 1024.
#include "TextFixture.h"
#include "canvas/CachedPicture.h"
#include "shapes/MyTextItem.h"

#include "CpuTime.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "PngBytes.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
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
    void aFillIsReadOncePerItem_data();
    void aFillIsReadOncePerItem();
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

TAVLO_TEST_CLASS(FillPictureTest);

#include "tst_fillpicture.moc"
