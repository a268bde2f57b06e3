// A text item whose characters share one picture fill reads the picture once
// for the item, not once per character: a fill past the picture reader's
// budget is refused once and costs the pass no time; a photo fills every
// glyph from one reading.
#include "TextFixture.h"
#include "shapes/MyTextItem.h"

#include "CpuTime.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QTemporaryDir>
#include <QTest>

using namespace TextFixture;

namespace {

constexpr int Characters = 20;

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
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        orange.save(&buffer, "png");
    }
    QTest::newRow("photo of 3000 x 2000") << png << true;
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
    TestSupport::CpuTimer clock;
    clock.start();
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({QString(Characters, QLatin1Char('H'))}, style));
    item.setReflectAndShadow();
    qInfo("%d characters drawn twice in %lld ms of CPU time", Characters, clock.elapsed());
    QVERIFY2(clock.elapsed() < 3000, QByteArray::number(clock.elapsed()));
    QCOMPARE(log.containing({QStringLiteral("picture not read")}).size(), fills ? 0 : 1);
    const QImage shown = render(&item, QSize(1600, 200));
    QCOMPARE(countPixels(shown, QColor("#FF8F00"), 30) > 100 * Characters, fills);
}

TAVLO_TEST_CLASS(FillPictureTest);

#include "tst_fillpicture.moc"
