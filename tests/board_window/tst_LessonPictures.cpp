// Lessons whose pictures declare far more than their bytes, opened on the
// board window: page 1 shows within seconds and the process stays far from
// gigabytes while the page and every thumbnail are drawn (each picture is
// refused at its header, with its reason in the log; an SVG is drawn at the
// size it is shown). A photo and a background of the sizes teachers use look
// as Qt's own reading shows them.
#include "WindowFixture.h"

#include "BoardTestHelpers.h"
#include "CameraPhotos.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderBombs.h"
#include "DecoderProcess.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"
#include "WarningBoxes.h"
#include "canvas/ImageItem.h"
#include "canvas/PicturesSettled.h"
#include "scene/MyScene.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"

#include "PPTData/PPTTranslator.h"
#include "PictureReader.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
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
// Refinement scans of a JPEG of 8192 x 8192 within the passes the reader
// allows (32 Mi blocks: its first scans pass 3 Mi).
constexpr int RefinementsWithinPasses = 28;
// Decoder processes at work at once, whoever asks (the board, its
// thumbnails).
constexpr int PicturesDecodedAtOnce = 2;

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

PPTElement filledRect(const QString &id, QRectF place, const QColor &colour)
{
    PPTElement element = picture(id, place);
    element.id = id;
    element.type = QStringLiteral("shape");
    element.image.name.clear();
    element.shape.shapeType = QStringLiteral("rectangle");
    element.shape.fill.isWorking = true;
    element.shape.fill.type = QStringLiteral("solid");
    element.shape.fill.color = colour.name(QColor::HexArgb);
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
    void slowPicturesLeaveTheBoardFree_data();
    void slowPicturesLeaveTheBoardFree();
    void aLessonOfPhonePhotosIsNeverCut();
    void aPictureEndedByItsDecodersLimitIsSaid();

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
    QVERIFY(settlePictures(*window));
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

// Pictures that take long to decode hold nothing of the board: page 1 shows
// its other items at once, each picture a placeholder until it arrives, and
// a click on the board is answered while they decode (before, page 1 waited
// for every picture: five JPEGs that each passed the decoder's time, 92 s;
// ten, 48 s). Six progressive photos of 8000 x 6000 with a photo's grain
// then show as the reader decodes them. JPEGs that each take past the
// decoder's time for one picture (the lesson's setting lowers it to 1 s)
// share the page's time, twice that: the decoder spends at most that and
// one picture's time more on them, where it spent each one's time for the
// page and again for its thumbnail, and the teacher is told once of each.
void LessonPicturesTest::slowPicturesLeaveTheBoardFree_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("pictureCpuSeconds"); // the lesson's setting; 0: none
    QByteArray photoBytes;
    {
        QBuffer buffer(&photoBytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(photo(QSize(8000, 6000)));
    }
    // The photos' thumbnails decode after their row: it comes last, so that
    // the rows before it measure the decoders' time alone.
    const QByteArray slow = TestSupport::CameraPhotos::refinedJpeg(QSize(8192, 8192), RefinementsWithinPasses);
    QTest::newRow("five JPEGs past the decoder's time") << slow << 5 << 1;
    QTest::newRow("ten JPEGs past the decoder's time") << slow << 10 << 1;
    QTest::newRow("an arithmetic-coded JPEG of 8,189 refinement scans") << Bombs::arithmeticRefinements(8189) << 1 << 0;
    QTest::newRow("six progressive photos of 8000 x 6000 with grain") << photoBytes << 6 << 0;
}

void LessonPicturesTest::slowPicturesLeaveTheBoardFree()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, pictures);
    QFETCH(int, pictureCpuSeconds);
    constexpr qint64 ClickWithinMs = 1000;
    const QColor shapeColour(30, 160, 90);
    QMap<QString, QByteArray> files;
    PPTSlide first = page(1);
    for (int n = 0; n < pictures; ++n) {
        const QString name = QStringLiteral("photo-%1.jpg").arg(n);
        files.insert(name, jpeg);
        first.elements << picture(name, QRectF(300 + (n % 5) * 270, 150 + (n / 5) * 320, 240, 180));
    }
    first.elements << filledRect(QStringLiteral("shape"), QRectF(800, 800, 300, 150), shapeColour);
    const QString name = QStringLiteral("slow-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const QString path = lesson(name, {first, page(2)}, files);
    QVERIFY(!path.isEmpty());
    const QString settings = m_folder.filePath(name + QStringLiteral(".ini"));
    if (pictureCpuSeconds > 0) {
        QFile ini(settings);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[lesson]\npictureCpuSeconds=%1\n").arg(pictureCpuSeconds).toUtf8());
        ini.close();
        qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(settings));
    }

    auto window = WindowFixture::shownWindow();
    const qint64 decodersBefore = TestSupport::childrenCpuMs();
    QElapsedTimer wall;
    wall.start();
    TestSupport::CpuTimer clock;
    clock.start();
    window->LoadFile(path);
    qunsetenv("TAVLO_COURSEWARE_SETTINGS");
    QCOMPARE(pageNumber(*window), QStringLiteral("1/2"));
    QImage shown = window->grab().toImage();
    const qint64 pageOneMs = clock.elapsed();
    const qint64 pageOneWallMs = wall.elapsed();
    QCOMPARE(shown.pixelColor(950, 875), shapeColour);
    QVERIFY2(pageOneMs < PageOneWithinMs, QByteArray::number(pageOneMs));
    // The pictures are still on their way, each a placeholder.
    QVERIFY2(!PicturesSettled::now(), QByteArray::number(pageOneWallMs));
    QVERIFY(shown.pixelColor(400, 240) != QColor(Qt::white));

    // A click on the next page's button is answered while they decode.
    wall.restart();
    WindowFixture::click(window->pageBar()->btnNext);
    QTRY_COMPARE_WITH_TIMEOUT(pageNumber(*window), QStringLiteral("2/2"), 5000);
    const qint64 clickMs = wall.elapsed();
    const bool decodingMeanwhile = !PicturesSettled::now();
    qInfo("page 1 after %lld ms of CPU time (%lld ms of wall time), a click answered after %lld ms", pageOneMs,
          pageOneWallMs, clickMs);
    QVERIFY2(clickMs < ClickWithinMs, QByteArray::number(clickMs));
    QVERIFY(decodingMeanwhile);

    // Back on page 1 once they have arrived.
    WindowFixture::click(window->pageBar()->btnLast);
    QTRY_COMPARE_WITH_TIMEOUT(pageNumber(*window), QStringLiteral("1/2"), 5000);
    QVERIFY(settlePictures(*window, 180000));
    if (pictureCpuSeconds == 0) {
        // Every photo shows.
        const QImage board = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString photoFile = m_folder.filePath(name + QStringLiteral("-media/photo-0.jpg"));
        const QImage decoded =
            PictureReader::readScaled(photoFile, QSize(240, 180)).convertToFormat(QImage::Format_RGB32);
        for (int n = 0; n < pictures; ++n)
            QVERIFY(board.copy(300 + (n % 5) * 270, 150 + (n / 5) * 320, 240, 180) == decoded);
        return;
    }
    // Once the thumbnails are done, the pictures that show nothing are named
    // once each, those past the page's time as such: all but the few the
    // decoder finished within their time (the process counts its time in
    // whole seconds, so each may take up to a second more than it is given).
    QVERIFY(QTest::qWaitFor([&] { return thumbnailsDrawn(*window, 2); }, 180000));
    QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::messageBoxesShown().isEmpty(), 60000);
    const QString said = TestSupport::messageBoxesShown().join(QLatin1Char('\n'));
    int named = 0;
    for (int n = 0; n < pictures; ++n) {
        const int times = said.count(QStringLiteral("photo-%1.jpg").arg(n));
        QVERIFY2(times <= 1, qPrintable(said));
        named += times;
    }
    QVERIFY2(named >= pictures - PicturesDecodedAtOnce, qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("本页图片解码用时已达上限")), qPrintable(said));
    // The decoders spent at most the page's time (two pictures'), which the
    // pictures decoding at once share, each picture at most a second more;
    // and up to a few seconds more to start their processes again (each
    // picture past its time ends one). Each picture took its time for the
    // page and again for its thumbnail before: 20 s for five, 40 s for ten.
    const qint64 decodersMs = TestSupport::childrenCpuMs() - decodersBefore;
    qInfo("%d pictures named; the decoders spent %lld ms of processor time", named, decodersMs);
    const qint64 pictureMs = pictureCpuSeconds * 1000;
    constexpr qint64 StartingMs = 3000;
    const qint64 boundMs = PicturesDecodedAtOnce * (pictureMs + 1000) + StartingMs;
    QVERIFY2(decodersMs <= boundMs, QByteArray::number(decodersMs));
}

// A real lesson's pictures stay far within the decoder's time they share:
// 30 pages of a phone photo of 12 megapixels each (every one decoded for its
// thumbnail, page 1's for the board too) show whole even with the time one
// picture may take lowered twentyfold, to 3 s (its page's 6 s, the lesson's
// 60 s), and none is named as left out.
void LessonPicturesTest::aLessonOfPhonePhotosIsNeverCut()
{
    constexpr int PhotoPages = 30;
    const QByteArray phonePhoto = encoded(photo(QSize(4000, 3000)), "jpeg");
    QList<PPTSlide> slides;
    QMap<QString, QByteArray> files;
    for (int number = 1; number <= PhotoPages; ++number) {
        const QString name = QStringLiteral("phone-%1.jpg").arg(number);
        files.insert(name, phonePhoto);
        PPTSlide slide = page(number);
        slide.elements << picture(name, QRectF(0, 0, 1920, 1080));
        slides << slide;
    }
    const QString path = lesson(QStringLiteral("phone-photos"), slides, files);
    QVERIFY(!path.isEmpty());
    const QString settings = m_folder.filePath(QStringLiteral("phone-photos.ini"));
    QFile ini(settings);
    QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write("[lesson]\npictureCpuSeconds=3\n") > 0);
    ini.close();
    qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(settings));

    auto window = WindowFixture::shownWindow();
    MessageCapture log;
    window->LoadFile(path);
    qunsetenv("TAVLO_COURSEWARE_SETTINGS");
    QCOMPARE(pageNumber(*window), QStringLiteral("1/%1").arg(PhotoPages));
    QVERIFY(settlePictures(*window));
    QVERIFY(QTest::qWaitFor([&] { return thumbnailsDrawn(*window, PhotoPages); }, 180000));
    QVERIFY(!QTest::qWaitFor([] { return !TestSupport::messageBoxesShown().isEmpty(); }, 2000));
    QVERIFY(log.containing({QStringLiteral("picture not read")}).isEmpty());
    const QImage board = window->grab().toImage();
    QVERIFY(board.pixelColor(960, 540) != QColor(Qt::white));
}

// A picture whose decoder passes its processor time (lowered to 1 s through
// the machine's setting, a JPEG of 8,189 refinement scans taking several) is
// ended by that limit: the teacher is told once, in words of that kind.
void LessonPicturesTest::aPictureEndedByItsDecodersLimitIsSaid()
{
    PPTSlide first = page(1);
    first.elements << picture(QStringLiteral("scans.jpg"), QRectF(300, 200, 800, 600));
    const QString path =
        lesson(QStringLiteral("past-time"), {first, page(2)}, {{"scans.jpg", Bombs::arithmeticRefinements(8189)}});
    QVERIFY(!path.isEmpty());
    qputenv("TAVLO_PICTURE_DECODER_CPU_SECONDS", "1");
    DecoderProcess::useProgram(QString()); // the processes from now on under the setting
    auto window = WindowFixture::shownWindow();
    window->LoadFile(path);
    QCOMPARE(pageNumber(*window), QStringLiteral("1/2"));
    const bool said = QTest::qWaitFor(
        [] { return !TestSupport::messageBoxesShown().filter(QStringLiteral("scans.jpg")).isEmpty(); }, 60000);
    qunsetenv("TAVLO_PICTURE_DECODER_CPU_SECONDS");
    DecoderProcess::useProgram(QString());
    QVERIFY(said);
    const QStringList shown = TestSupport::messageBoxesShown().filter(QStringLiteral("scans.jpg"));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("图片解码用时过长，已停止")), qPrintable(shown.first()));
}

TAVLO_TEST_CLASS(LessonPicturesTest);

#include "tst_LessonPictures.moc"
