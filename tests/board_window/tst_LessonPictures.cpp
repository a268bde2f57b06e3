// Lessons whose pictures declare far more than their bytes, opened on the
// board window: page 1 shows within seconds and the process stays far from
// gigabytes while the page and every thumbnail are drawn (each picture is
// refused at its header, with its reason in the log; an SVG is drawn at the
// size it is shown). A photo and a background of the sizes teachers use look
// as Qt's own reading shows them.
#include "WindowFixture.h"

#include "CameraPhotos.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderBombs.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"
#include "WarningBoxes.h"
#include "canvas/ImageItem.h"
#include "scene/MyScene.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"

#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace Bralen::Kesh_Desktop::PPTData;
namespace Hostile = TestSupport::HostilePictures;
namespace Bombs = TestSupport::DecoderBombs;
using TestSupport::TeacherPictures::encoded;
using TestSupport::TeacherPictures::photo;

// Opening a lesson of a few pages and drawing their thumbnails takes the
// board some tens of MB; a picture decoded at 20000 x 20000 takes 1.6 GB.
constexpr qint64 OpenPeakBytes = qint64(300) << 20;
constexpr int PageOneWithinMs = 3000;
constexpr int Pages = 20;

PPTSlide page(int number)
{
    PPTSlide slide;
    slide.id = QStringLiteral("page-%1").arg(number);
    slide.width = 1920;
    slide.height = 1080;
    slide.background.type = QStringLiteral("solid");
    slide.background.color = QStringLiteral("#ffffff");
    return slide;
}

PPTElement picture(const QString &file, QRectF place)
{
    PPTElement element;
    element.id = QStringLiteral("picture-") + file;
    element.type = QStringLiteral("image");
    element.left = place.left();
    element.top = place.top();
    element.width = place.width();
    element.height = place.height();
    element.image.name = file;
    return element;
}

PPTElement filledText(const QString &file, int characters)
{
    PPTInline run;
    run.text = QString(characters, QLatin1Char('H'));
    run.style.fontName = QStringLiteral("WenQuanYi Micro Hei");
    run.style.fontSize = 60;
    run.style.fill.isWorking = true;
    run.style.fill.type = QStringLiteral("image");
    run.style.fill.image = file;
    PPTParagraph paragraph;
    paragraph.style.align = QStringLiteral("Left");
    paragraph.inlines << run;
    PPTElement element;
    element.id = QStringLiteral("filled-text");
    element.type = QStringLiteral("text");
    element.left = 100;
    element.top = 100;
    element.width = 1500;
    element.height = 200;
    element.text.paragraphs << paragraph;
    return element;
}

QString pageNumber(const MainPlayWindow &window)
{
    return window.pageBar()->btnPageNumber->text();
}

bool thumbnailsDrawn(const MainPlayWindow &window, int pages)
{
    int drawn = 0;
    for (PushButton_6 *button : window.pagePanel()->findChildren<PushButton_6 *>())
        drawn += button->thumbnail().isNull() ? 0 : 1;
    return drawn >= pages;
}

} // namespace

class LessonPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void hostilePicturesOpenWithinBounds_data();
    void hostilePicturesOpenWithinBounds();
    void aPhotoAndABackgroundLookAsBefore();

private:
    QString lesson(const QString &name, const QList<PPTSlide> &slides, const QMap<QString, QByteArray> &files);

    QTemporaryDir m_folder;
};

QString LessonPicturesTest::lesson(const QString &name, const QList<PPTSlide> &slides,
                                   const QMap<QString, QByteArray> &files)
{
    const QString media = m_folder.filePath(name + QStringLiteral("-media"));
    QDir().mkpath(media);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile picture(media + QLatin1Char('/') + file.key());
        if (!picture.open(QIODevice::WriteOnly) || picture.write(file.value()) != file.value().size())
            return QString();
    }
    return PPTTranslator::WritePPT(slides, m_folder.filePath(name + QStringLiteral(".oxlf")),
                                   m_folder.filePath(name + QStringLiteral("-work")), media);
}

void LessonPicturesTest::hostilePicturesOpenWithinBounds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("use"); // "picture", "background" or "fill"
    QTest::addColumn<QString>("reason");
    const QString huge = QStringLiteral("declares 20000 x 20000 pixels");
    const QByteArray png = Hostile::palettePng(QSize(20000, 20000));
    QTest::newRow("palette PNG of 20000 x 20000") << "huge.png" << png << "picture" << huge;
    // Drawn: the JPEG decoder reads it at an eighth of its size.
    QTest::newRow("JPEG of 20000 x 20000")
        << "huge.jpg" << Hostile::jpegDeclaring(QSize(20000, 20000), false) << "picture" << QString();
    QTest::newRow("progressive JPEG of 20000 x 20000")
        << "huge.jpg" << Hostile::jpegDeclaring(QSize(20000, 20000), true) << "picture"
        << QStringLiteral("scans pass over");
    QTest::newRow("SVG of 20000 x 20000") << "huge.svg" << Hostile::svg(QSize(20000, 20000)) << "picture" << QString();
    QTest::newRow("svgz inflating to 1 GiB")
        << "huge.svgz" << TestSupport::gzipOfZeros(qint64(1) << 30) << "picture" << QStringLiteral("inflates past");
    QTest::newRow("GIF of 16000 x 16000") << "huge.gif" << Hostile::gifDeclaring(QSize(16000, 16000)) << "picture"
                                          << QStringLiteral("declares 16000 x 16000 pixels");
    // Pictures whose decoders would spend far past what they declare.
    QTest::newRow("GIF screen of 16000 x 16000 around one pixel")
        << "screen.gif" << Bombs::gifOnScreen(QSize(16000, 16000), QSize(1, 1)) << "picture"
        << QStringLiteral("16000 x 16000");
    QTest::newRow("icon of 256 x 256 holding a PNG of 20000 x 20000")
        << "huge.ico" << Bombs::icoHolding(png) << "picture" << QStringLiteral("20000 x 20000");
    QTest::newRow("progressive JPEG repeating an empty scan 3,000 times")
        << "scans.jpg" << TestSupport::CameraPhotos::jpeg(QSize(8192, 8192), true, 3000) << "picture"
        << QStringLiteral("3004 scans pass over");
    QTest::newRow("16-bit PNG of 8192 x 8192")
        << "deep.png" << Hostile::deepPng(QSize(8192, 8192)) << "picture" << QStringLiteral("past the budget");
    // Drawn: the text chunks are dropped, the SVG's pictures left out.
    QTest::newRow("PNG of one pixel with 100 zTXt chunks of 8 MB")
        << "chunks.png" << Bombs::pngWithTextChunks(100) << "picture" << QString();
    const QString largePng = Bombs::dataAddress(Hostile::palettePng(QSize(15000, 15000)), "image/png");
    QTest::newRow("SVG holding four PNGs of 15000 x 15000")
        << "pictures.svg" << Bombs::svgWithPictures(QSize(100, 100), {largePng, largePng, largePng, largePng})
        << "picture" << QString();
    const QString machineFile = m_folder.filePath(QStringLiteral("machine.png"));
    photo(QSize(100, 100)).save(machineFile);
    QTest::newRow("SVG naming a picture file of the machine")
        << "machine.svg" << Bombs::svgWithPictures(QSize(100, 100), {machineFile}) << "picture" << QString();
    QTest::newRow("the PNG as the background of 20 pages") << "huge.png" << png << "background" << huge;
    QTest::newRow("20 characters filled by the PNG") << "huge.png" << png << "fill" << huge;
}

void LessonPicturesTest::hostilePicturesOpenWithinBounds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, use);
    QFETCH(QString, reason);
    QList<PPTSlide> slides;
    for (int number = 1; number <= (use == QLatin1String("background") ? Pages : 2); ++number) {
        PPTSlide slide = page(number);
        if (use == QLatin1String("background")) {
            slide.background.type = QStringLiteral("image");
            slide.background.image = file;
        } else if (number == 1) {
            slide.elements << (use == QLatin1String("fill") ? filledText(file, Pages)
                                                            : picture(file, QRectF(300, 200, 800, 600)));
        }
        slides << slide;
    }
    const QString name = QStringLiteral("lesson-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const QString path = lesson(name, slides, {{file, bytes}});
    QVERIFY(!path.isEmpty());

    auto window = WindowFixture::shownWindow();
    MessageCapture log;
    TestSupport::resetPeakMemory();
    const qint64 before = TestSupport::residentMemoryBytes();
    TestSupport::CpuTimer clock;
    clock.start();
    window->LoadFile(path);
    const qint64 pageOneMs = clock.elapsed();
    QCOMPARE(pageNumber(*window), QStringLiteral("1/%1").arg(slides.size()));
    QVERIFY(QTest::qWaitFor([&] { return thumbnailsDrawn(*window, slides.size()); }, 60000));
    const qint64 grown = TestSupport::peakMemoryBytes() - before;
    qInfo("page 1 after %lld ms of CPU time, thumbnails after %lld ms; the peak grew by %lld MiB", pageOneMs,
          clock.elapsed(), grown >> 20);

    QVERIFY2(pageOneMs < PageOneWithinMs, QByteArray::number(pageOneMs));
    QVERIFY2(grown < OpenPeakBytes, QByteArray::number(grown));
    if (!reason.isEmpty())
        QVERIFY2(!log.containing({reason}).isEmpty(), "the refusal is not in the log");
    // The teacher is told once which picture of the lesson shows nothing,
    // and why, when its thumbnails are done.
    if (!reason.isEmpty())
        QTRY_COMPARE(TestSupport::messageBoxesShown().filter(file).size(), 1);
    else
        QVERIFY(!QTest::qWaitFor([] { return !TestSupport::messageBoxesShown().isEmpty(); }, 500));
    if (file.endsWith(QLatin1String(".svg"))) {
        // The SVG is on the board, drawn at the size it is shown.
        ImageItem *shown = nullptr;
        for (QGraphicsItem *item : window->scene()->items())
            shown = shown ? shown : dynamic_cast<ImageItem *>(item);
        QVERIFY(shown);
        QVERIFY(!shown->pixmap().isNull());
        QVERIFY2(shown->pixmap().width() <= 1920, QByteArray::number(shown->pixmap().width()));
    }
}

void LessonPicturesTest::aPhotoAndABackgroundLookAsBefore()
{
    // The board shows QPixmap's own reading of a file drawn at its size; a
    // photo drawn smaller is decoded at the size drawn, the same picture.
    const QByteArray background = encoded(photo(QSize(1920, 1080)), "png");
    PPTSlide slide = page(1);
    slide.background.type = QStringLiteral("image");
    slide.background.image = QStringLiteral("background.png");
    slide.elements << picture(QStringLiteral("photo.jpg"), QRectF(1100, 600, 400, 300));
    const QString lessonPath = lesson(QStringLiteral("photo"), {slide},
                                      {{QStringLiteral("background.png"), background},
                                       {QStringLiteral("photo.jpg"), encoded(photo(QSize(4000, 3000)), "jpeg")}});
    QVERIFY(!lessonPath.isEmpty());
    const QString photoFile = m_folder.filePath(QStringLiteral("photo-media/photo.jpg"));
    auto window = WindowFixture::shownWindow();
    window->LoadFile(lessonPath);
    QCOMPARE(pageNumber(*window), QStringLiteral("1/1"));
    ImageItem *shown = nullptr;
    for (QGraphicsItem *item : window->scene()->items())
        shown = shown ? shown : dynamic_cast<ImageItem *>(item);
    QVERIFY(shown);
    QCOMPARE(shown->pixmap().size(), QSize(400, 300));
    const QImage decoded = shown->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = QPixmap(photoFile)
                             .toImage()
                             .scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            const QRgb a = decoded.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    // Within a few levels a channel on average: the decoder's scaling.
    QVERIFY2(difference < qint64(400) * 300 * 3 * 4, QByteArray::number(difference / (400 * 300 * 3)));

    // The background fills the board one to one: a part away from the bars
    // and the photo is the file's own pixels.
    const QRect area(500, 150, 500, 400);
    const QImage board = window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(area);
    const QImage file = QPixmap(m_folder.filePath(QStringLiteral("photo-media/background.png")))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32)
                            .copy(area);
    QVERIFY(board == file);
}

TAVLO_TEST_CLASS(LessonPicturesTest);

#include "tst_LessonPictures.moc"
