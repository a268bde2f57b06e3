// The program's picture reader against pictures whose header declares far
// more than their bytes or whose decoders would spend far more (each refused
// at once with its reason in the log, or drawn within the budget, the peak
// memory of the process bounded), against the photos cameras and scanners
// make (shown at the size they are drawn), and against the pictures a
// teacher uses, which read exactly as Qt reads them on its own.
#include "PictureReader.h"

#include "CameraPhotos.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderAnswer.h"
#include "DecoderBombs.h"
#include "DecoderProcess.h"
#include "GrainyPhoto.h"
#include "HostilePictures.h"
#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "PictureLimits.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"
#include "TestTiming.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace TestSupport;

namespace {

using TestSupport::TeacherPictures::encoded;
using TestSupport::TeacherPictures::photo;

constexpr qint64 Gibibyte = qint64(1) << 30;
// A refusal reads a header: well under a second, and no more memory than
// the test's own buffers and the decoder's state.
constexpr int RefusedWithinMs = 1000;
// 48 MiB is 50,331,648 bytes. svgPastTheBudgetIsDrawnAtItsShownSize also uses it, as the allowance
// on top of the pixels it expects.
constexpr qint64 RefusedPeakBytes = qint64(48) << 20;
// Whatever a picture holds, reading it ends within this much processor time
// and memory.
constexpr qint64 BoundCpuMs = 3000;
// Decimal megabytes: 600,000,000 bytes are about 572 MiB, the unit in which the tests print the
// growth.
constexpr qint64 BoundPeakBytes = qint64(600) * 1000 * 1000;
// A colour decoded from JPEG's blocks, against the one written.
constexpr int ColourTolerance = 6;

// Each channel is compared on its own and a difference of exactly 6 still passes: 249 is near 255,
// 248 is not. Alpha is ignored.
bool near(const QColor &one, const QColor &other)
{
    return qAbs(one.red() - other.red()) <= ColourTolerance && qAbs(one.green() - other.green()) <= ColourTolerance &&
           qAbs(one.blue() - other.blue()) <= ColourTolerance;
}

// What one read spent.
struct Spent
{
    // Both values are differences across one read: processor time with the decoder processes
    // included, and the peak of the process above its resident memory just before. The picture
    // handed back is part of that growth.
    qint64 cpuMs = 0;
    qint64 peakGrowth = 0;
};

// Pixels handed back by the decoder process are mapped: touched, as drawing
// them does, they count as the program's.
void touchEveryPage(const QImage &image)
{
    // One byte read in each 4 KiB page is enough to bring the page into memory. The sum is
    // volatile so that the compiler cannot drop reads whose result nobody uses. A null image has a
    // size of 0 and the loop does not run.
    constexpr qsizetype Page = 4096;
    const uchar *bytes = image.constBits();
    volatile uchar sum = 0;
    for (qsizetype at = 0; at < image.sizeInBytes(); at += Page)
        sum = sum + bytes[at];
}

// The processor time of this process and of the decoder processes it ran,
// those it keeps running included (counted once, by childrenCpuMs).
qint64 cpuWithDecoders()
{
    return TestSupport::cpuMs() + TestSupport::childrenCpuMs();
}

// Runs `read` and hands its image on, with the cost in `spent`. The order matters: the old peak is
// dropped before the starting values are taken, or an earlier picture would count here, and the
// pages are touched before the closing values are taken, or mapped pixels would be missing from
// the growth.
template <typename Read> QImage measured(Read read, Spent &spent)
{
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    const qint64 cpuBefore = cpuWithDecoders();
    const QImage image = read();
    touchEveryPage(image);
    spent.cpuMs = cpuWithDecoders() - cpuBefore;
    spent.peakGrowth = peakMemoryBytes() - before;
    return image;
}

// `jpeg` with `bytes` after its first marker (SOI): libjpeg reads past a
// stray byte or an empty APP1 segment there.
QByteArray afterFirstMarker(const QByteArray &jpeg, const QByteArray &bytes)
{
    // SOI is two bytes long, so `jpeg` has to begin with it for the insertion to fall between two
    // markers.
    return jpeg.left(2) + bytes + jpeg.mid(2);
}

// An icon as applications ship it: a PNG of each size, the largest first.
QByteArray iconOfPngs(const QVector<int> &sides)
{
    QByteArray directory;
    QByteArray pictures;
    // Offsets in an icon count from the start of the file: 6 bytes of header and 16 for each
    // entry. With four sizes the first PNG begins at byte 70.
    const int firstPicture = 6 + 16 * sides.size();
    for (const int side : sides) {
        const QByteArray png = encoded(photo(QSize(side, side)), "png");
        QByteArray entry(16, '\0');
        // Width and height have one byte each, and 256 does not fit: 256 % 256 stores 0, which the
        // format reads as 256. A side of 128 is stored as it is.
        entry[0] = char(side % 256);
        entry[1] = char(side % 256);
        // The rest of an entry, little endian: one colour plane, 32 bits a pixel, the length of
        // the PNG and its place in the file.
        qToLittleEndian(quint16(1), entry.data() + 4);
        qToLittleEndian(quint16(32), entry.data() + 6);
        qToLittleEndian(quint32(png.size()), entry.data() + 8);
        // `pictures` does not hold this PNG yet, so its size is exactly the distance from the
        // first picture to this one. Appending the PNG before this line would point the entry past
        // its data.
        qToLittleEndian(quint32(firstPicture + pictures.size()), entry.data() + 12);
        directory += entry;
        pictures += png;
    }
    QByteArray header(6, '\0');
    // Type 1 marks an icon, followed by the number of entries. The first two bytes stay zero.
    qToLittleEndian(quint16(1), header.data() + 2);
    qToLittleEndian(quint16(sides.size()), header.data() + 4);
    return header + directory + pictures;
}

// The length is given because the constructor would otherwise stop at the zero byte and leave the
// array empty.
const QByteArray StrayByte("\x00", 1);
// Marker FF E1 with a length of 0. A segment's length counts its own two bytes, so 2 is the
// smallest regular value; a parser that trusts the 0 would step backwards into the length field.
const QByteArray EmptyApp1("\xff\xe1\x00\x00", 4);

// Each quarter of the picture in its colour, at the quarter's middle.
QString quartersWrong(const QImage &image)
{
    // The result is empty when the four quarters are right, otherwise it names the first wrong
    // one. The places are fractions, so the check works at whatever size the photo was decoded: at
    // 1440 x 1080 the first is pixel 360, 270. Callers compare the size before, so the image is
    // not null here.
    for (const QPointF at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        const QColor seen = image.pixelColor(int(at.x() * image.width()), int(at.y() * image.height()));
        if (!near(seen, CameraPhotos::colourAt(at)))
            return QStringLiteral("at %1, %2: %3 for %4")
                .arg(at.x())
                .arg(at.y())
                .arg(seen.name(), CameraPhotos::colourAt(at).name());
    }
    return QString();
}

} // namespace

// Each test writes its pictures into m_folder, reads them through PictureReader and compares the
// image, the log and the cost with what its _data function lists. Reads are measured with the
// decoder processes included, since decoding may happen there. Tests that swap the decoder
// program, the cores or an environment variable change the whole process or the thread running the
// tests, so they have to put the old state back for the tests after them.
class PictureReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void hostilePicturesAreRefusedAtTheirHeader_data();
    void hostilePicturesAreRefusedAtTheirHeader();
    void hostilePicturesAreDrawnWithinTheBudget_data();
    void hostilePicturesAreDrawnWithinTheBudget();
    void qmlIsHandedThePixelsAsAPng_data();
    void qmlIsHandedThePixelsAsAPng();
    void svgDrawsNoFileOfTheMachine_data();
    void svgDrawsNoFileOfTheMachine();
    void cameraPhotosShowAtTheirDrawnSize_data();
    void cameraPhotosShowAtTheirDrawnSize();
    void portraitPhotosStandUpright();
    void picturesTeachersUseReadAsQtReadsThem_data();
    void picturesTeachersUseReadAsQtReadsThem();
    void thumbnailsDecodeScaledAsBefore();
    void animatedPicturesAreDecodedWithinTheirBudget_data();
    void animatedPicturesAreDecodedWithinTheirBudget();
    void animationsPastTheirTimeKeepTheFramesDecodedByThen();
    void svgPastTheBudgetIsDrawnAtItsShownSize_data();
    void svgPastTheBudgetIsDrawnAtItsShownSize();
    void unreadableFilesAreNamedInTheLog();
    void aSmallJpegDeclaringAPhotoCostsNoMoreThanThePhoto();
    void aGrainyPhotoOf200MegapixelsDecodesWithEveryCoreBusy();
    void aFailingDecoderProcessIsAPictureRefused_data();
    void aFailingDecoderProcessIsAPictureRefused();
    void theDecoderAnswerIsTakenOnlyAsAsked_data();
    void theDecoderAnswerIsTakenOnlyAsAsked();
    void decoderProcessesAreKeptAndUsedAgain();
    void aJpegOfManyRefinementScansIsDecodedBesideTheProgram();
    void aDecoderPastItsLimitsIsEndedAndReplaced_data();
    void aDecoderPastItsLimitsIsEndedAndReplaced();

private:
    // Gives the path of the new file, or an empty string when it could not be written whole.
    QString written(const QByteArray &bytes, const QString &name);

    // The folder and the pictures in it are removed with the test object. Rows of one test may
    // reuse a name: the file is truncated when it is opened for the next one.
    QTemporaryDir m_folder;
};

QString PictureReaderTest::written(const QByteArray &bytes, const QString &name)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // A short write counts as a failure, so a test never takes a cut file for the picture it
    // meant. The file is closed when the function returns, before the caller reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void PictureReaderTest::hostilePicturesAreRefusedAtTheirHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A part of the message expected in the log, so each row proves which check refused the
    // picture and not just that one did.
    QTest::addColumn<QString>("reason");
    const QString huge = QStringLiteral("declares 20000 x 20000 pixels");
    QTest::newRow("palette PNG of 20000 x 20000") << HostilePictures::palettePng(QSize(20000, 20000)) << huge;
    QTest::newRow("progressive JPEG of 20000 x 20000")
        << HostilePictures::jpegDeclaring(QSize(20000, 20000), true) << QStringLiteral("scans pass over");
    QTest::newRow("GIF of 16000 x 16000")
        << HostilePictures::gifDeclaring(QSize(16000, 16000)) << QStringLiteral("declares 16000 x 16000 pixels");
    // 8192 x 8193 is 67,117,056 pixels, 8,192 more than 8192 x 8192, which
    // picturesTeachersUseReadAsQtReadsThem reads whole. The two rows together fix the budget at
    // 67,108,864 pixels, that number included.
    QTest::newRow("PNG one pixel row past the budget")
        << HostilePictures::palettePng(QSize(8192, 8193)) << QStringLiteral("declares 8192 x 8193 pixels");
    // The product counts, not a side: 65535 x 1025 is 67,173,375 pixels, while one row fewer would
    // be 67,107,840 and within the budget.
    QTest::newRow("PNG of 65535 x 1025, thin and long")
        << HostilePictures::palettePng(QSize(65535, 1025)) << QStringLiteral("declares 65535 x 1025 pixels");
    // The product of the sides is about 4.6e18. It still fits in 64 bits, but four bytes for each
    // pixel no longer do, so a size in bytes worked out before the pixel check would overflow.
    QTest::newRow("PNG of the largest size a PNG declares")
        << HostilePictures::pngWithInflatingData(QSize(INT_MAX, INT_MAX), 1 << 20)
        << QStringLiteral("declares 2147483647 x 2147483647 pixels");
    // The declared size passes: 64 x 64 pixels need 32 KiB even at 8 bytes each. What gives the
    // picture away is the length of its inflated data.
    QTest::newRow("PNG of 64 x 64 whose data inflates to 64 MiB")
        << HostilePictures::pngWithInflatingData(QSize(64, 64), qint64(64) << 20)
        << QStringLiteral("image data inflates past");
    // 12,000,000 pixels are well within the budget and take at most 96 MB at 8 bytes each, so
    // again it is the inflated data that must be caught.
    QTest::newRow("PNG of 4000 x 3000 whose data inflates to 1 GiB")
        << HostilePictures::pngWithInflatingData(QSize(4000, 3000), Gibibyte)
        << QStringLiteral("image data inflates past");
    QTest::newRow("svgz inflating to 1 GiB") << gzipOfZeros(Gibibyte) << QStringLiteral("inflates past 8 MiB");
    // A proper small drawing followed by 9 MiB of spaces, which compress to very little. The limit
    // therefore has to count inflated bytes and not the size of the file.
    QTest::newRow("svgz of an SVG of 9 MiB")
        << HostilePictures::gzipped(HostilePictures::svg(QSize(100, 100)) + QByteArray(9 << 20, ' '))
        << QStringLiteral("inflates past 8 MiB");
    QTest::newRow("SVG document of 9 MiB") << HostilePictures::svg(QSize(100, 100)) + QByteArray(9 << 20, ' ')
                                           << QStringLiteral("SVG document is larger than 8 MiB");
    const QString costly = QStringLiteral("past the budget of 448 MiB");
    // One pixel is drawn, but the frame lies on a screen of 256,000,000 pixels. The check must go
    // by the screen as well as by the frames.
    QTest::newRow("GIF screen of 16000 x 16000 around one pixel")
        << DecoderBombs::gifOnScreen(QSize(16000, 16000), QSize(1, 1)) << QStringLiteral("16000 x 16000");
    QTest::newRow("GIF screen of 16000 x 16000 around frames of 64 x 64")
        << DecoderBombs::gifOnScreen(QSize(16000, 16000), QSize(64, 64), 40) << QStringLiteral("16000 x 16000");
    // 100,000,000 pixels: a smaller screen than the two above and still past 67,108,864.
    QTest::newRow("GIF screen of 10000 x 10000")
        << DecoderBombs::gifOnScreen(QSize(10000, 10000), QSize(1, 1)) << QStringLiteral("10000 x 10000");
    // The entry of an icon can say no more than 256 a side. The true size stands in the header of
    // the PNG it holds, so the check has to look in there.
    QTest::newRow("icon of 256 x 256 holding a PNG of 20000 x 20000")
        << DecoderBombs::icoHolding(HostilePictures::palettePng(QSize(20000, 20000)))
        << QStringLiteral("20000 x 20000");
    // Each entry walked inflated the shared data again: 192 s in the check.
    QTest::newRow("icon of 256 PNG entries sharing one image chunk")
        << DecoderBombs::icoSharingImageData(256) << QStringLiteral("256 PNG pictures together hold");
    // Text chunks are refused inside an icon, although a PNG file with the same kind of chunks is
    // drawn in hostilePicturesAreDrawnWithinTheBudget.
    QTest::newRow("icon holding a PNG with text chunks")
        << DecoderBombs::icoHolding(DecoderBombs::pngWithTextChunks(3)) << QStringLiteral("a PNG it holds");
    // The count expected in the log is the number of repeats plus four, the scans the photo has
    // besides them: 3,000 gives 3004, and 10,000 below gives 10004.
    QTest::newRow("progressive JPEG of 8192 x 8192 repeating an empty scan 3,000 times")
        << CameraPhotos::jpeg(QSize(8192, 8192), true, 3000) << QStringLiteral("3004 scans pass over");
    QTest::newRow("progressive JPEG of 8192 x 8192 repeating an empty scan 10,000 times")
        << CameraPhotos::jpeg(QSize(8192, 8192), true, 10000) << QStringLiteral("10004 scans pass over");
    // The header and its scans must be found although a byte that belongs to no segment comes
    // first. A check that gave up there would let through what libjpeg goes on to decode.
    QTest::newRow("progressive JPEG of 32768 x 32768, a stray byte after its first marker")
        << afterFirstMarker(HostilePictures::jpegDeclaring(QSize(32768, 32768), true), StrayByte)
        << QStringLiteral("scans pass over");
    QTest::newRow("progressive JPEG repeating an empty scan 10,000 times behind an APP1 of length 0")
        << afterFirstMarker(CameraPhotos::jpeg(QSize(8192, 8192), true, 10000), EmptyApp1)
        << QStringLiteral("10004 scans pass over");
    QTest::newRow("progressive JPEG repeating an empty scan 20,000 times behind a stray byte")
        << afterFirstMarker(CameraPhotos::jpeg(QSize(8192, 8192), true, 20000), StrayByte)
        << QStringLiteral("20004 scans pass over");
    // The pixel count is exactly the budget, so the refusal comes from the depth: at 8 bytes a
    // pixel, as four channels of 16 bits take, 67,108,864 pixels need 512 MiB against 448.
    QTest::newRow("16-bit PNG of 8192 x 8192") << HostilePictures::deepPng(QSize(8192, 8192)) << costly;
    // Its coefficients alone pass the decoder process's budget.
    QTest::newRow("progressive JPEG of 400 megapixels (23040 x 17280)")
        << CameraPhotos::jpeg(QSize(23040, 17280), true) << QStringLiteral("past the budget of 1024 MiB");
    // 7 MiB stays below the 8 MiB allowed for a document, so this row reaches the count of points.
    QTest::newRow("SVG of 7 MB of path") << DecoderBombs::svgOfPath(7 << 20)
                                         << QStringLiteral("paths draw more than 200000 points");
    // A short path, far below the 200,000 points of the row above. Its cost lies in the area its
    // lines cross, which is bounded separately.
    QTest::newRow("SVG of one path of 1000 lines crossing all of it")
        << DecoderBombs::svgOfPath(10000) << QStringLiteral("takes more than the work");
    // The document is small; what counts is how often its elements are drawn once the references
    // are followed.
    QTest::newRow("SVG drawing a rectangle ten billion times through <use>")
        << DecoderBombs::svgOfUses() << QStringLiteral("draws more than 100000 elements");
}

void PictureReaderTest::hostilePicturesAreRefusedAtTheirHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(!bytes.isEmpty());
    // The tag of the row becomes the file name, so a tag must not contain a slash. The suffix
    // belongs to no picture format, which leaves the bytes to tell what the file is.
    const QString path = written(bytes, QStringLiteral("%1.picture").arg(QTest::currentDataTag()));
    QVERIFY(!path.isEmpty());

    MessageCapture log;
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    const qint64 cpuBefore = cpuWithDecoders();
    // The same picture goes through both ways in, once as a file and once as bytes under a name.
    // The order is used below: the first message belongs to the file, the last to the bytes.
    const QImage fromFile = PictureReader::read(path, QSize(1920, 1080));
    const QImage fromBytes = PictureReader::read(bytes, QStringLiteral("the server's avatar"), QSize(256, 256));
    const qint64 elapsedMs = cpuWithDecoders() - cpuBefore;
    const qint64 grown = peakMemoryBytes() - before;
    qInfo("refused in %lld ms of processor time, the peak grew by %lld KiB", elapsedMs, grown / 1024);

    QVERIFY(fromFile.isNull());
    QVERIFY(fromBytes.isNull());
    const QStringList said = log.containing({reason});
    // Exactly one message for each read: none would hide the refusal, and more would repeat it.
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.first().contains(path) && said.first().startsWith(QStringLiteral("picture not read")),
             qPrintable(said.first()));
    QVERIFY2(said.last().contains(QStringLiteral("the server's avatar")), qPrintable(said.last()));
    // The limits hold for both reads together. Slowdown stretches the time only, the memory
    // allowed stays the same.
    QVERIFY2(elapsedMs < RefusedWithinMs * Slowdown, QByteArray::number(elapsedMs));
    QVERIFY2(grown < RefusedPeakBytes, QByteArray::number(grown));

    // What another decoder would be handed (QML's, QMovie's) is refused too.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!PictureReader::refusalOf(file).isEmpty());
}

void PictureReaderTest::hostilePicturesAreDrawnWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The size passed to read(); an invalid QSize() stands for none given. The `size` column is
    // what must come back.
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("redCorner"); // the SVG's red top left shows (no picture in it was drawn), a GIF's red

    // Half of each side would still be 10000 x 10000, 100,000,000 pixels and past the budget of
    // 67,108,864. A quarter gives 5000 x 5000, which fits, and that is the size expected.
    QTest::newRow("JPEG declaring 20000 x 20000, holding 16 x 16")
        << HostilePictures::jpegDeclaring(QSize(20000, 20000), false) << QSize() << QSize(5000, 5000) << false;
    // Inflated and held together, 100 chunks of 8 MB would be 800 MB, past BoundPeakBytes, for a
    // picture of a single pixel. The picture itself is good and has to be drawn.
    QTest::newRow("PNG of one pixel with 100 zTXt chunks of 8 MB")
        << DecoderBombs::pngWithTextChunks(100) << QSize() << QSize(1, 1) << false;
    QTest::newRow("PNG of one pixel with 300 zTXt chunks of 8 MB")
        << DecoderBombs::pngWithTextChunks(300) << QSize() << QSize(1, 1) << false;
    // Each profile was inflated in the check: 22.6 s.
    QTest::newRow("PNG of one pixel with 2,000 colour profiles of 4 MiB")
        << DecoderBombs::pngWithProfiles(2000) << QSize() << QSize(1, 1) << false;
    const QString gifScreen =
        DecoderBombs::dataAddress(DecoderBombs::gifOnScreen(QSize(16000, 16000), QSize(1, 1)), "image/gif");
    // The drawing itself is within its limits and must appear; the pictures it holds are left out,
    // so the red beneath them shows.
    QTest::newRow("SVG holding three GIFs of a 16000 x 16000 screen")
        << DecoderBombs::svgWithPictures(QSize(100, 100), {gifScreen, gifScreen, gifScreen}) << QSize(100, 100)
        << QSize(100, 100) << true;
    const QString largePng = DecoderBombs::dataAddress(HostilePictures::palettePng(QSize(15000, 15000)), "image/png");
    // The drawn size of 400 x 300 does not enlarge the result: an SVG within the budget comes back
    // at its own 100 x 100.
    QTest::newRow("SVG of 100 x 100 holding four PNGs of 15000 x 15000")
        << DecoderBombs::svgWithPictures(QSize(100, 100), {largePng, largePng, largePng, largePng}) << QSize(400, 300)
        << QSize(100, 100) << true;
    // 4000 x 4000 is 16,000,000 pixels, and four of them make 64,000,000, still below the budget.
    // They must be drawn, so the corner must not be red.
    const QString withinBudget = DecoderBombs::dataAddress(HostilePictures::palettePng(QSize(4000, 4000)), "image/png");
    QTest::newRow("SVG holding four PNGs of 4000 x 4000, each within the budget")
        << DecoderBombs::svgWithPictures(QSize(100, 100), {withinBudget, withinBudget, withinBudget, withinBudget})
        << QSize(100, 100) << QSize(100, 100) << false;
    // White covers the red corner wherever it is drawn, so the corner tells whether the file was
    // opened. The same white picture serves below, held as data, as the case that must be drawn.
    QImage white(100, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString machineFile = written(encoded(white, "png"), QStringLiteral("machine.png"));
    QTest::newRow("SVG naming a picture file of the machine")
        << DecoderBombs::svgWithPictures(QSize(100, 100), {machineFile, QUrl::fromLocalFile(machineFile).toString()})
        << QSize(100, 100) << QSize(100, 100) << true;
    QTest::newRow("SVG holding a picture as data, within the budget")
        << DecoderBombs::svgWithPictures(QSize(100, 100),
                                         {DecoderBombs::dataAddress(encoded(white, "png"), "image/png")})
        << QSize(100, 100) << QSize(100, 100) << false;
    QTest::newRow("SVG drawing 20,000 small shapes")
        << DecoderBombs::svgOfShapes(20000) << QSize(1000, 1000) << QSize(1000, 1000) << false;
    // Its one frame red; 23 s of Qt's decoder on a quiet machine, read whole
    // (3 MB, 8.7 KB in a lesson).
    QTest::newRow("GIF LZW data repeating the longest code")
        << DecoderBombs::gifRepeatingLongestCode(QSize(100, 100), 1, 2000000) << QSize() << QSize(100, 100) << true;
    // The inner drawing declares 400,000,000 pixels. It is judged by its own size, not by the 100
    // x 100 of the drawing around it.
    QTest::newRow("SVG holding an SVG of 20000 x 20000")
        << DecoderBombs::svgWithPictures(
               QSize(100, 100), {DecoderBombs::dataAddress(HostilePictures::svg(QSize(20000, 20000)), "image/svg+xml")})
        << QSize(100, 100) << QSize(100, 100) << true;
}

void PictureReaderTest::hostilePicturesAreDrawnWithinTheBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, drawn);
    QFETCH(QSize, size);
    QFETCH(bool, redCorner);
    const QString path = written(bytes, QStringLiteral("drawn.picture"));
    QVERIFY(!path.isEmpty());

    Spent fromFile, fromBytes;
    // Each way of reading is measured by itself, so a costly first read cannot hide behind a cheap
    // second one.
    const QImage file = measured([&] { return PictureReader::read(path, drawn); }, fromFile);
    const QImage scaled =
        measured([&] { return PictureReader::readFitted(bytes, QStringLiteral("bytes"), QSize(256, 256)); }, fromBytes);
    qInfo("drawn in %lld ms of processor time, the peak grew by %lld MiB (scaled: %lld ms, %lld MiB)", fromFile.cpuMs,
          fromFile.peakGrowth >> 20, fromBytes.cpuMs, fromBytes.peakGrowth >> 20);
    QCOMPARE(file.size(), size);
    // Only that something was drawn is asked of the fitted picture; the exact size is checked on
    // the file.
    QVERIFY(!scaled.isNull());
    for (const Spent &spent : {fromFile, fromBytes}) {
        QVERIFY2(spent.cpuMs < BoundCpuMs * Slowdown, QByteArray::number(spent.cpuMs));
        QVERIFY2(spent.peakGrowth < BoundPeakBytes, QByteArray::number(spent.peakGrowth));
    }
    // At a quarter of the width and height, pixel 25, 25 of a 100 x 100 drawing. The opposite
    // check applies only to SVGs, because the other rows marked false say nothing about this
    // colour.
    if (redCorner)
        QCOMPARE(file.pixelColor(size.width() / 4, size.height() / 4), QColor(Qt::red));
    else if (bytes.startsWith("<svg"))
        QVERIFY(file.pixelColor(size.width() / 4, size.height() / 4) != QColor(Qt::red));
}

void PictureReaderTest::svgDrawsNoFileOfTheMachine_data()
{
    // A green picture file of the machine; the SVG's own picture is blue.
    QTest::addColumn<QByteArray>("bytes");
    // The colour at the top left: blue when the SVG's own data was drawn, red when nothing covers
    // the background. Green would be the file of the machine.
    QTest::addColumn<QColor>("corner");
    QImage green(100, 100, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString machineFile = written(encoded(green, "png"), QStringLiteral("machine-green.png"));
    QImage blue(100, 100, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString held = DecoderBombs::dataAddress(encoded(blue, "png"), "image/png");
    const QByteArray named = DecoderBombs::svgWithPictures(QSize(100, 100), {machineFile});
    // This must match the attribute svgWithPictures writes, letter for letter. If it did not,
    // replace() would change nothing and the two rows below would test the plain path instead.
    const QByteArray nameAttribute = "xlink:href=\"" + machineFile.toUtf8() + "\"";
    // replace() works in place, so each row changes a copy and `named` stays whole for the third.
    // The two rows differ in the order of the attributes, and the expected colours follow the one
    // written last: data last gives blue, the file last gives red.
    QTest::newRow("the file by xlink:href, data by a second href")
        << QByteArray(named).replace(nameAttribute, nameAttribute + " href=\"" + held.toUtf8() + "\"")
        << QColor(Qt::blue);
    QTest::newRow("data by href, the file by xlink:href after it")
        << QByteArray(named).replace(nameAttribute, "href=\"" + held.toUtf8() + "\" " + nameAttribute)
        << QColor(Qt::red);
    QTest::newRow("an absolute path") << named << QColor(Qt::red);
    QTest::newRow("a file address") << DecoderBombs::svgWithPictures(QSize(100, 100),
                                                                     {QUrl::fromLocalFile(machineFile).toString()})
                                    << QColor(Qt::red);
}

void PictureReaderTest::svgDrawsNoFileOfTheMachine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, corner);
    const QString path = written(bytes, QStringLiteral("names-a-file.svg"));
    const QImage onTheBoard = PictureReader::read(path, QSize(100, 100));
    QString refusal;
    // checked() is the way QML's pictures take. Its result is decoded here as QML would do, so the
    // same document is held to the same colours on both ways.
    const QImage throughQml = QImage::fromData(PictureReader::checked(bytes, refusal));
    QCOMPARE(refusal, QString());
    for (const QImage &drawn : {onTheBoard, throughQml}) {
        QCOMPARE(drawn.size(), QSize(100, 100));
        QCOMPARE(drawn.pixelColor(25, 25), corner);
        // The opposite corner is looked at as well, so the green file cannot have been drawn
        // elsewhere in the picture unnoticed.
        QVERIFY(drawn.pixelColor(75, 75) != QColor(Qt::green));
    }
}

// What QML's decoder is handed: never the body itself but the pixels the
// decoder process gave back, as a PNG, at most 4096 a side; bytes that are
// no picture pass as they came.
void PictureReaderTest::qmlIsHandedThePixelsAsAPng_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size"); // invalid: handed on as it came
    QTest::newRow("photo of 4000 x 3000 (JPEG)") << encoded(photo(QSize(4000, 3000)), "jpeg") << QSize(4000, 3000);
    QTest::newRow("PNG of one pixel with 100 zTXt chunks of 8 MB")
        << DecoderBombs::pngWithTextChunks(100) << QSize(1, 1);
    // The longer side is brought to 4096 and the other follows: 4096 / 8000 is 0.512, and 2000 x
    // 0.512 is 1024.
    QTest::newRow("panorama of 8000 x 2000 (PNG)")
        << HostilePictures::palettePng(QSize(8000, 2000)) << QSize(4096, 1024);
    QTest::newRow("an answer of the server") << QByteArray("{\"state\": \"1\"}") << QSize();
}

void PictureReaderTest::qmlIsHandedThePixelsAsAPng()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QString refusal;
    const QByteArray handedOn = PictureReader::checked(bytes, refusal);
    QCOMPARE(refusal, QString());
    // Bytes that are no picture must come back unchanged and without a refusal, or answers of the
    // server would be lost on their way through.
    if (!size.isValid()) {
        QCOMPARE(handedOn, bytes);
        return;
    }
    QVERIFY(handedOn.startsWith("\x89PNG"));
    // The text chunks of the original must not travel on in the new PNG, where the next decoder
    // would have to inflate them.
    QVERIFY(!handedOn.contains("zTXt"));
    const QImage shown = QImage::fromData(handedOn);
    QCOMPARE(shown.size(), size);
    // This picture is not scaled, so it can be compared pixel by pixel. Both sides are brought to
    // one format first, since a PNG may decode to another format than the JPEG.
    if (size == QSize(4000, 3000))
        QVERIFY(shown.convertToFormat(QImage::Format_RGB32) ==
                QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32));
}

void PictureReaderTest::cameraPhotosShowAtTheirDrawnSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("read"); // what read() gives at the largest size within the budget
    // These photos are past the budget of 67,108,864 pixels at their own size and within it at
    // half of each side. 12000 x 9000 is 108,000,000 pixels and becomes 6000 x 4500, 27,000,000.
    const QSize photo108(12000, 9000);
    const QSize photo200(16320, 12240);
    const QSize panorama(30000, 4000);
    // The closest case: 69,598,720 pixels, less than 4 percent past the budget, and still read at
    // half its sides as 3508 x 4960.
    const QSize a3Scan(7016, 9920);
    QTest::newRow("phone photo of 108 megapixels") << CameraPhotos::jpeg(photo108, false) << photo108 << photo108 / 2;
    QTest::newRow("phone photo of 108 megapixels, progressive")
        << CameraPhotos::jpeg(photo108, true) << photo108 << photo108 / 2;
    QTest::newRow("phone photo of 200 megapixels") << CameraPhotos::jpeg(photo200, false) << photo200 << photo200 / 2;
    // Its coefficients pass the program's own budget: decoded by the decoder
    // process.
    QTest::newRow("phone photo of 200 megapixels, progressive")
        << CameraPhotos::jpeg(photo200, true) << photo200 << photo200 / 2;
    QTest::newRow("panorama of 30000 x 4000") << CameraPhotos::jpeg(panorama, false) << panorama << panorama / 2;
    QTest::newRow("A3 page scanned at 600 dpi") << CameraPhotos::jpeg(a3Scan, false) << a3Scan << a3Scan / 2;
    QTest::newRow("A3 page scanned at 600 dpi, progressive")
        << CameraPhotos::jpeg(a3Scan, true) << a3Scan << a3Scan / 2;
}

void PictureReaderTest::cameraPhotosShowAtTheirDrawnSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, own);
    QFETCH(QSize, read);
    const QString path = written(bytes, QStringLiteral("camera.jpg"));
    QVERIFY(!path.isEmpty());
    MessageCapture log;

    // On a page of the board, in a thumbnail, and at its own size.
    for (const QSize page : {QSize(1920, 1080), QSize(240, 135)}) {
        // The largest size of the photo's shape that fits the page: 12000 x 9000 on 1920 x 1080
        // gives 1440 x 1080, and 180 x 135 in the thumbnail.
        const QSize drawn = own.scaled(page, Qt::KeepAspectRatio);
        Spent spent;
        const QImage shown = measured([&] { return PictureReader::readScaled(path, drawn); }, spent);
        qInfo("at %dx%d in %lld ms of processor time, the peak grew by %lld MiB", drawn.width(), drawn.height(),
              spent.cpuMs, spent.peakGrowth >> 20);
        QCOMPARE(shown.size(), drawn);
        QVERIFY2(quartersWrong(shown).isEmpty(), qPrintable(quartersWrong(shown)));
        QVERIFY2(spent.peakGrowth < BoundPeakBytes, QByteArray::number(spent.peakGrowth));
    }
    Spent spent;
    // No size is given, so the reader has to choose one within the budget by itself.
    const QImage whole = measured([&] { return PictureReader::read(path); }, spent);
    qInfo("whole at %dx%d in %lld ms of processor time, the peak grew by %lld MiB", whole.width(), whole.height(),
          spent.cpuMs, spent.peakGrowth >> 20);
    QCOMPARE(whole.size(), read);
    QVERIFY2(quartersWrong(whole).isEmpty(), qPrintable(quartersWrong(whole)));
    QVERIFY2(spent.peakGrowth < BoundPeakBytes, QByteArray::number(spent.peakGrowth));
    // Reading a large photo at less detail is ordinary work and must leave no message about a
    // picture in the log.
    QVERIFY2(log.containing({QStringLiteral("picture")}).isEmpty(), qPrintable(log.containing({"picture"}).join('\n')));
}

void PictureReaderTest::portraitPhotosStandUpright()
{
    // A phone held upright stores its pixels turned a quarter to the left
    // and says so: the red band on the left of the stored pixels is the top
    // of the photo.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::white);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < 100; ++x)
            stored.setPixelColor(x, y, Qt::red);
    // Orientation 6 asks for a quarter turn clockwise when the picture is shown, which brings the
    // left side to the top: 400 x 200 becomes 200 x 400.
    const QString path =
        written(CameraPhotos::withOrientation(encoded(stored, "jpeg"), 6), QStringLiteral("portrait.jpg"));
    const QImage whole = PictureReader::read(path);
    // The size asked for is that of the upright photo. Were it applied to the stored pixels, the
    // thumbnail would come out squeezed or lying on its side.
    const QImage thumbnail = PictureReader::readScaled(path, QSize(50, 100));
    QCOMPARE(whole.size(), QSize(200, 400));
    QCOMPARE(thumbnail.size(), QSize(50, 100));
    for (const QImage &upright : {whole, thumbnail}) {
        // The band is 100 of the 400 stored columns, so it fills the top quarter. A tenth of the
        // way down is well inside it, and nine tenths down is well outside, far from the blurred
        // edge JPEG leaves.
        QVERIFY(near(upright.pixelColor(upright.width() / 2, upright.height() / 10), Qt::red));
        QVERIFY(near(upright.pixelColor(upright.width() / 2, upright.height() * 9 / 10), Qt::white));
    }
}

void PictureReaderTest::picturesTeachersUseReadAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("plain"); // what Qt reads the same picture from, when not the bytes themselves
    QTest::addColumn<QSize>("size");
    QTest::newRow("photo of 4000 x 3000 (JPEG)")
        << encoded(photo(QSize(4000, 3000)), "jpeg") << QByteArray() << QSize(4000, 3000);
    QTest::newRow("background of 1920 x 1080 (PNG)")
        << encoded(photo(QSize(1920, 1080)), "png") << QByteArray() << QSize(1920, 1080);
    QImage screenshot = photo(QSize(1920, 1080));
    // The text is saved as a chunk of the PNG. A few words are usual in a screenshot, so having
    // such a chunk must not be a reason to refuse it.
    screenshot.setText(QStringLiteral("Software"), QStringLiteral("a screenshot tool"));
    QTest::newRow("screenshot of 1920 x 1080 with a text chunk (PNG)")
        << encoded(screenshot, "png") << QByteArray() << QSize(1920, 1080);
    QImage profiled = photo(QSize(1920, 1080));
    // This tags the pixels without converting them, and the PNG carries the profile along. The
    // test compares the colour space at the end.
    profiled.setColorSpace(QColorSpace::DisplayP3);
    const QByteArray withProfile = encoded(profiled, "png");
    QTest::newRow("photo of 1920 x 1080 with its colour profile (PNG)")
        << withProfile << QByteArray() << QSize(1920, 1080);
    // Exactly 67,108,864 pixels, the largest count allowed; one row more is refused in
    // hostilePicturesAreRefusedAtTheirHeader.
    QTest::newRow("PNG of 8192 x 8192, the budget")
        << HostilePictures::palettePng(QSize(8192, 8192)) << QByteArray() << QSize(8192, 8192);
    QTest::newRow("GIF of one pixel") << HostilePictures::gifDeclaring(QSize(1, 1)) << QByteArray() << QSize(1, 1);
    // Qt's choice among the pictures of an icon has to be kept too, here the 256 a side that comes
    // first.
    QTest::newRow("icon of PNGs of 256, 128, 48 and 32 a side")
        << iconOfPngs({256, 128, 48, 32}) << QByteArray() << QSize(256, 256);
    // Scanners save TIFF, phones and browsers WebP.
    QTest::newRow("page scanned at 300 dpi (TIFF)")
        << encoded(photo(QSize(2480, 3508)), "tiff") << QByteArray() << QSize(2480, 3508);
    QTest::newRow("photo of 4000 x 3000 (WebP)")
        << encoded(photo(QSize(4000, 3000)), "webp") << QByteArray() << QSize(4000, 3000);
    const QByteArray svg = HostilePictures::svg(QSize(300, 200));
    QTest::newRow("SVG of 300 x 200") << svg << QByteArray() << QSize(300, 200);
    // Its text in the machine's fonts, at the program's resolution.
    QTest::newRow("SVG diagram with text")
        << QByteArray(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">"
               "<rect x=\"10\" y=\"10\" width=\"380\" height=\"180\" fill=\"none\" stroke=\"#204080\"/>"
               "<text x=\"20\" y=\"60\" font-family=\"sans-serif\" font-size=\"24\">光合作用 Photosynthesis</text>"
               "<text x=\"20\" y=\"120\" font-size=\"12pt\" fill=\"#a03020\">CO2 + H2O → 葡萄糖</text></svg>\n")
        << QByteArray() << QSize(400, 200);
    // Qt's side of the comparison is read from the plain SVG, so this row shows that unpacking
    // changes nothing in the drawing.
    QTest::newRow("svgz of 300 x 200") << HostilePictures::gzipped(svg) << svg << QSize(300, 200);
}

void PictureReaderTest::picturesTeachersUseReadAsQtReadsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, plain);
    QFETCH(QSize, size);
    const QString path = written(bytes, QStringLiteral("%1.picture").arg(QTest::currentDataTag()));
    const QString plainPath = plain.isEmpty() ? path : written(plain, QStringLiteral("plain.svg"));
    QVERIFY(!path.isEmpty() && !plainPath.isEmpty());

    TestSupport::CpuTimer clock;
    clock.start();
    // A drawn size smaller than most of these pictures is passed on purpose: within the budget
    // read() returns the picture at its own size, and only readScaled() and readFitted() go by the
    // size asked for.
    const QImage read = PictureReader::read(path, QSize(640, 360));
    qInfo("read in %lld ms of CPU time", clock.elapsed());
    const QImage qtReads(plainPath);
    QVERIFY(!qtReads.isNull());
    QCOMPARE(read.size(), size);
    QCOMPARE(read.format(), qtReads.format());
    QVERIFY(read == qtReads);
    // Equal pixels would not show a lost colour profile, so it is compared on its own.
    QCOMPARE(read.colorSpace(), qtReads.colorSpace());
    QVERIFY(PictureReader::read(bytes, QStringLiteral("bytes")) == qtReads);
}

void PictureReaderTest::thumbnailsDecodeScaledAsBefore()
{
    // The page renderer's pictures were decoded at their drawn size by Qt's
    // reader; they still are, to the pixel.
    const QString path = written(encoded(photo(QSize(4000, 3000)), "jpeg"), QStringLiteral("thumb.jpg"));
    for (const QSize drawn : {QSize(320, 180), QSize(1000, 750), QSize(5000, 200)}) {
        QImageReader before(path);
        // boundedTo() takes the smaller value of each side separately and does not keep the shape:
        // 5000 x 200 on a photo of 4000 x 3000 becomes 4000 x 200. A picture is therefore never
        // enlarged.
        const QSize wanted = drawn.boundedTo(before.size());
        before.setScaledSize(wanted);
        const QImage expected = before.read();
        const QImage scaled = PictureReader::readScaled(path, drawn);
        QCOMPARE(scaled.size(), wanted);
        QVERIFY(scaled == expected);
    }
}

// Every frame of an animated picture, handed back together by the decoder
// process: as Qt's reader composites them, or past the budget the whole
// animation at less detail, playing as long as before.
void PictureReaderTest::animatedPicturesAreDecodedWithinTheirBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");      // of each frame handed back
    QTest::addColumn<QSize>("shownSize"); // invalid: each frame shown as it is
    QTest::addColumn<int>("playsMs");     // one pass through its frames
    QTest::addColumn<QString>("logged");  // empty: nothing
    QTest::newRow("an editor's GIF: transparency, its own times, looping")
        << TestSupport::animatedGifWithTransparency() << 4 << QSize(120, 80) << QSize() << 870 << QString();
    const QSize recording(1280, 720);
    // 40 frames of 921,600 pixels are 36,864,000, past 24 Mi, which is 25,165,824. The sides
    // shrink by the square root of the ratio, about 0.826, to 1057 x 594, and 40 such frames hold
    // 25,114,320 pixels. The time stays 40 times 100 ms.
    QTest::newRow("screen recording of 40 frames of 1280 x 720 (GIF)")
        << DecoderBombs::gifOnScreen(recording, recording, 40) << 40 << QSize(1057, 594) << recording << 4000
        << QStringLiteral("its 40 frames of 1280 x 720 pass 24 Mi pixels: frames of 1057 x 594");
    // Here frames are dropped as well. At 640 x 360, 300 frames would hold 69,120,000 pixels and
    // every second one 34,560,000; every third gives 100 frames and 23,040,000, which fits. The
    // pass still lasts 30,000 ms, so a kept frame stands for three.
    QTest::newRow("screen recording of 300 frames of 1280 x 720 (GIF)")
        << DecoderBombs::gifOnScreen(recording, recording, 300) << 100 << recording / 2 << recording << 30000
        << QStringLiteral("its 300 frames of 1280 x 720 pass 24 Mi pixels: frames of 640 x 360, 1 in 3 kept");
    QTest::newRow("GIF of four frames of LZW data repeating the longest code")
        << DecoderBombs::gifRepeatingLongestCode(QSize(100, 100), 4, 200000) << 4 << QSize(100, 100) << QSize() << 400
        << QStringLiteral("data past what its frames hold left out");
}

void PictureReaderTest::animatedPicturesAreDecodedWithinTheirBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    QFETCH(QSize, shownSize);
    QFETCH(int, playsMs);
    QFETCH(QString, logged);
    const QString path = written(bytes, QStringLiteral("animated.gif"));
    QVERIFY(!path.isEmpty());
    MessageCapture log;
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    const qint64 cpuBefore = cpuWithDecoders();
    const DecoderAnswer::Animation animation = PictureReader::readFrames(path);
    qint64 pixels = 0;
    int passMs = 0;
    // The pages are touched inside the measured stretch, as in measured(), which cannot be used
    // here because readFrames() returns an animation and not one image.
    for (const DecoderAnswer::Animation::Frame &frame : animation.frames) {
        touchEveryPage(frame.image);
        pixels += qint64(frame.image.width()) * frame.image.height();
        passMs += frame.shownMs();
    }
    const qint64 cpuMs = cpuWithDecoders() - cpuBefore;
    const qint64 grown = peakMemoryBytes() - before;
    qInfo("%d frames in %lld ms of processor time, the peak grew by %lld MiB", animation.frames.size(), cpuMs,
          grown >> 20);
    QCOMPARE(animation.frames.size(), frames);
    for (const DecoderAnswer::Animation::Frame &frame : animation.frames)
        QCOMPARE(frame.image.size(), size);
    QCOMPARE(animation.shownSize, shownSize);
    QCOMPARE(passMs, playsMs);
    // The number of loops comes from the file itself and must survive even when frames were
    // dropped or shrunk.
    QCOMPARE(animation.loops, QImageReader(path).loopCount());
    QVERIFY2(pixels <= PictureLimits::AnimationPixels, QByteArray::number(pixels));
    QVERIFY2(cpuMs < BoundCpuMs * Slowdown, QByteArray::number(cpuMs));
    QVERIFY2(grown < BoundPeakBytes, QByteArray::number(grown));
    // Without a message the frames must be Qt's own, to the pixel. With one, they were changed,
    // and only the first is compared.
    if (logged.isEmpty()) {
        QVERIFY2(log.containing({QStringLiteral("picture")}).isEmpty(),
                 qPrintable(log.containing({"picture"}).join('\n')));
        // As Qt reads it, frame by frame.
        QImageReader reader(path);
        for (const DecoderAnswer::Animation::Frame &frame : animation.frames) {
            // read() moves the reader on by one frame and nextImageDelay() then speaks of the
            // frame just read, so the two lines must stay in this order.
            QCOMPARE(frame.image, reader.read());
            QCOMPARE(frame.delayMs, reader.nextImageDelay());
        }
    } else {
        QVERIFY2(!log.containing({logged}).isEmpty(), qPrintable(log.containing({"picture"}).join('\n')));
        // The expected colour comes from Qt's first frame, scaled to the same size, at the middle
        // of the picture, where scaling at the borders has no say.
        QCOMPARE(animation.frames.first().image.pixelColor(size.width() / 2, size.height() / 2),
                 QImageReader(path)
                     .read()
                     .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .pixelColor(size.width() / 2, size.height() / 2));
    }
}

void PictureReaderTest::animationsPastTheirTimeKeepTheFramesDecodedByThen()
{
    // Each frame some 1.5 s of Qt's decoder on a quiet machine, its data
    // within what its pixels may hold: 24 s in all.
    constexpr int Frames = 16;
    const QString path =
        written(DecoderBombs::gifRepeatingLongestCode(QSize(300, 300), Frames, 180000), QStringLiteral("slow.gif"));
    QVERIFY(!path.isEmpty());
    MessageCapture log;
    const qint64 cpuBefore = cpuWithDecoders();
    const DecoderAnswer::Animation animation = PictureReader::readFrames(path);
    const qint64 cpuMs = cpuWithDecoders() - cpuBefore;
    qInfo("%d frames in %lld ms of processor time", animation.frames.size(), cpuMs);
    QVERIFY(!animation.frames.isEmpty());
    // Fewer than 16 frames prove the decoding was cut short, and at least one proves that the work
    // done by then was kept. A refusal would leave none.
    QVERIFY(animation.frames.size() < Frames);
    QCOMPARE(animation.frames.first().image.pixelColor(150, 150), QColor(Qt::red));
    // With the limit of 15 s named in the message this allows 20 s, where the whole animation
    // would take about 24 on a quiet machine.
    QVERIFY2(cpuMs < (PictureLimits::AnimationCpuSeconds + 5) * 1000, QByteArray::number(cpuMs));
    // The message is searched for with its path, so another picture's message cannot stand in for
    // it, and it must come once.
    const QStringList said = log.containing({QStringLiteral("animated picture cut short: ") + path});
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QStringLiteral("of its 16 frames decoded, past 15 s of processor time")),
             qPrintable(said.first()));
}

void PictureReaderTest::svgPastTheBudgetIsDrawnAtItsShownSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QSize>("size");
    // A square drawing on 400 x 300 keeps its shape and is bound by the height: 300 x 300.
    QTest::newRow("20000 x 20000, shown at 400 x 300")
        << HostilePictures::svg(QSize(20000, 20000)) << QSize(400, 300) << QSize(300, 300);
    // With no size to go by, the drawing gets the largest square the budget allows: 8192 x 8192 is
    // 67,108,864 pixels.
    QTest::newRow("20000 x 20000, no size given: within the budget")
        << HostilePictures::svg(QSize(20000, 20000)) << QSize() << QSize(8192, 8192);
    // Three to one: at a width of 1920 the height is 640, within the 1080 allowed.
    QTest::newRow("svgz of 30000 x 10000, shown at 1920 x 1080")
        << HostilePictures::gzipped(HostilePictures::svg(QSize(30000, 10000))) << QSize(1920, 1080) << QSize(1920, 640);
    // The huge numbers are only the coordinates inside the drawing. Its size is 100 x 100, within
    // the budget, so it is drawn at that size and not at the one asked for.
    QTest::newRow("100 x 100 with a viewBox of 1e9")
        << HostilePictures::svg(QSize(100, 100), "0 0 1e9 1e9") << QSize(400, 300) << QSize(100, 100);
}

void PictureReaderTest::svgPastTheBudgetIsDrawnAtItsShownSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, drawn);
    QFETCH(QSize, size);
    const QString path = written(bytes, QStringLiteral("drawing.svg"));
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    TestSupport::CpuTimer clock;
    clock.start();
    const QImage read = PictureReader::read(path, drawn);
    const qint64 elapsedMs = clock.elapsed();
    const qint64 grown = peakMemoryBytes() - before;
    qInfo("drawn in %lld ms of CPU time, the peak grew by %lld KiB", elapsedMs, grown / 1024);
    QCOMPARE(read.size(), size);
    // At most the budget drawn: about 1.3 s on a quiet machine.
    QVERIFY(elapsedMs < 10000 * Slowdown);
    // The picture itself, at most the budget at 32 bits a pixel, and a copy.
    QVERIFY2(grown < 2 * qint64(read.sizeInBytes()) + RefusedPeakBytes, QByteArray::number(grown));
    // The drawing is scaled, not cut: its top left quarter is red.
    if (!bytes.contains("viewBox")) {
        QCOMPARE(read.pixelColor(size.width() / 4, size.height() / 4), QColor(Qt::red));
        // Nothing is drawn in the bottom right quarter, so it stays transparent. A drawing that
        // was cut instead of scaled would show red here too. The row with a viewBox is left out,
        // because its shapes shrink to almost nothing.
        QCOMPARE(read.pixelColor(size.width() * 3 / 4, size.height() * 3 / 4).alpha(), 0);
    }
}

void PictureReaderTest::unreadableFilesAreNamedInTheLog()
{
    MessageCapture log;
    QVERIFY(PictureReader::read(QStringLiteral("/nonexistent/photo.png")).isNull());
    const QString notAPicture = written("{\"state\": \"1\"}", QStringLiteral("reply.png"));
    QVERIFY(PictureReader::read(notAPicture).isNull());
    // Twelve bytes keep the gzip header of ten and two bytes of the data, so the input is
    // recognised as compressed and then fails while it is inflated.
    QVERIFY(PictureReader::read(HostilePictures::gzipped("not gzip at all").left(12), QStringLiteral("cut")).isNull());
    QCOMPARE(log.containing({QStringLiteral("/nonexistent/photo.png")}).size(), 1);
    QCOMPARE(log.containing({notAPicture}).size(), 1);
    QCOMPARE(log.containing({QStringLiteral("compressed data is broken")}).size(), 1);
    // Image data that does not inflate: the decoder says so, and nothing of
    // the check before it is kept (the sanitized build finds a leak).
    QByteArray broken = encoded(TeacherPictures::photo(QSize(64, 64)), "png");
    // The four letters of the chunk type are skipped, so `data` is where the compressed stream
    // begins.
    const int data = broken.indexOf("IDAT") + 4;
    // The two bytes of the zlib header are left alone, so the stream looks right at first. The
    // next byte, FF, announces a block of the reserved type 3, and inflating stops there. The
    // header of the picture stays good, so it is the data that fails.
    broken.replace(data + 2, 16, QByteArray(16, '\xff'));
    QVERIFY(PictureReader::read(broken, QStringLiteral("broken data")).isNull());
    QCOMPARE(log.containing({QStringLiteral("broken data")}).size(), 1);
    // A body that is no picture is not refused: QML passes it on.
    QBuffer json;
    json.setData("{\"state\": \"1\"}");
    json.open(QIODevice::ReadOnly);
    // An empty string means no objection. It does not mean that the bytes are a picture.
    QCOMPARE(PictureReader::refusalOf(json), QString());
}

// A few bytes declaring a progressive photo of 200 megapixels, which only the
// decoder process decodes: it costs what such a photo costs, no more, and
// the program only the pixels it asked for.
void PictureReaderTest::aSmallJpegDeclaringAPhotoCostsNoMoreThanThePhoto()
{
    const QSize photo200(16320, 12240);
    const QByteArray declaring = HostilePictures::jpegDeclaring(photo200, true);
    const QByteArray photo = CameraPhotos::jpeg(photo200, true);
    for (const QSize bound : {QSize(1920, 1080), QSize(256, 256)}) {
        Spent forPhoto, forDeclaring;
        const QImage real = measured([&] { return PictureReader::readFitted(photo, "photo", bound); }, forPhoto);
        const QImage small =
            measured([&] { return PictureReader::readFitted(declaring, "declaring", bound); }, forDeclaring);
        qInfo("at %dx%d: the photo in %lld ms of processor time, the small file in %lld ms; the peak grew by %lld "
              "and %lld MiB",
              bound.width(), bound.height(), forPhoto.cpuMs, forDeclaring.cpuMs, forPhoto.peakGrowth >> 20,
              forDeclaring.peakGrowth >> 20);
        // The photo is four to three, so 1920 x 1080 gives 1440 x 1080 and 256 x 256 gives 256 x
        // 192.
        QCOMPARE(real.size(), photo200.scaled(bound, Qt::KeepAspectRatio));
        QCOMPARE(small.size(), real.size());
        // The photo read just before is the measure, so the check holds on slow machines too. The
        // 200 ms keep small values from failing by chance: a photo of 4,000 ms allows 6,200.
        QVERIFY2(forDeclaring.cpuMs <= forPhoto.cpuMs * 3 / 2 + 200,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(forDeclaring.cpuMs).arg(forPhoto.cpuMs)));
        // What the program holds at the end: 1440 x 1080 at 4 bytes is 6,220,800 bytes. Beyond
        // that 16 MiB are allowed, so the full photo cannot have been decoded in this process.
        const qint64 pixelBytes = qint64(real.width()) * real.height() * 4;
        QVERIFY2(forDeclaring.peakGrowth <= pixelBytes + (qint64(16) << 20),
                 QByteArray::number(forDeclaring.peakGrowth));
    }
}

// A phone's progressive photo of 200 megapixels with a real photo's grain
// (some 37 MB) decodes in the decoder process while every core it may run on
// is busy; the program spends next to nothing on it.
void PictureReaderTest::aGrainyPhotoOf200MegapixelsDecodesWithEveryCoreBusy()
{
    // Written once (a minute and 600 MB), kept beside the test's build.
    const QString cache = QCoreApplication::applicationDirPath() + QStringLiteral("/fixture-cache");
    QVERIFY(QDir().mkpath(cache));
    const QString path = cache + QStringLiteral("/grainy-200mp-progressive.jpg");
    const QSize own(16320, 12240);
    QVERIFY(TestSupport::grainyPhoto(path, own, true));

    // This thread, the decoders it starts and two busy loops share two cores.
    cpu_set_t before;
    // The cores allowed now are kept, to be restored at the end.
    QCOMPARE(sched_getaffinity(0, sizeof(before), &before), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    // The first two cores this thread may use, which need not be cores 0 and 1 when the machine or
    // a container restricts it. If one is allowed, the set holds just that one.
    for (int core = 0, chosen = 0; core < CPU_SETSIZE && chosen < 2; ++core) {
        if (CPU_ISSET(core, &before)) {
            CPU_SET(core, &two);
            ++chosen;
        }
    }
    // This applies to the calling thread, and threads and processes it starts afterwards inherit
    // the cores. It has to come before the decoder, the busy loops and the reading thread are
    // started.
    QCOMPARE(sched_setaffinity(0, sizeof(two), &two), 0);
    DecoderProcess::useProgram(QString()); // processes started from now on run on the two cores
    std::vector<std::unique_ptr<QProcess>> busy;
    for (int loop = 0; loop < 2; ++loop) {
        busy.emplace_back(new QProcess);
        busy.back()->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        QVERIFY(busy.back()->waitForStarted());
    }
    const auto decoderCpuMs = [] {
        qint64 spent = 0;
        // A decoder may end between being listed and being asked for its time, so a negative
        // answer is counted as 0.
        for (const qint64 pid : TestSupport::runningChildren("tavlo2-picture-decoder"))
            spent += qMax<qint64>(0, TestSupport::cpuMsOf(pid));
        return spent;
    };
    const QSize drawn = own.scaled(QSize(1920, 1080), Qt::KeepAspectRatio);
    MessageCapture log;
    resetPeakMemory();
    const qint64 memoryBefore = residentMemoryBytes();
    QElapsedTimer wall;
    wall.start();
    QImage shown;
    qint64 decoderMs = 0;
    qint64 programMs = 0; // what the reading thread spent
    std::atomic<bool> read{false};
    // The read has a thread of its own because the clock used counts the processor time of the
    // thread that asks. The polling below and the start of the loops are thus kept out of
    // programMs.
    std::thread reading([&] {
        timespec start{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        shown = PictureReader::readScaled(path, drawn);
        touchEveryPage(shown);
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        programMs = (end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000;
        // Set last, after the image and the time are stored, so the loop below ends only when both
        // are there.
        read = true;
    });
    while (!read.load()) {
        // The time of a process can no longer be read once it is gone, so the largest value seen
        // is kept. It goes into the printed line and decides nothing.
        decoderMs = qMax(decoderMs, decoderCpuMs());
        QThread::msleep(250);
    }
    reading.join();
    const qint64 grown = peakMemoryBytes() - memoryBefore;
    // The shell loops never end by themselves, so they are killed, and waited for so that none is
    // left to slow the tests that follow.
    for (auto &loop : busy) {
        loop->kill();
        loop->waitForFinished();
    }
    sched_setaffinity(0, sizeof(before), &before);
    // Given up once more, now that the cores are restored: a process kept from before would go on
    // running on two cores for later pictures.
    DecoderProcess::useProgram(QString());
    qInfo("decoded after %lld ms, the decoder %lld ms of processor time, the program %lld ms; the peak grew by %lld "
          "MiB",
          wall.elapsed(), decoderMs, programMs, grown >> 20);
    QCOMPARE(shown.size(), drawn);
    QVERIFY2(quartersWrong(shown).isEmpty(), qPrintable(quartersWrong(shown)));
    // 300 ms of the reading thread leaves no room for decoding 200 megapixels in it; the work must
    // have been done in the other process.
    QVERIFY2(programMs < 300 * Slowdown, QByteArray::number(programMs));
    QVERIFY2(grown < qint64(shown.sizeInBytes()) + (qint64(32) << 20), QByteArray::number(grown));
}

void PictureReaderTest::aFailingDecoderProcessIsAPictureRefused_data()
{
    // A shell script in the decoder's place; its socket is file 3.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("reason");
    // The kind of refusal as an int, which a test column takes without further registration. A
    // decoder that ended and one that never started are told apart.
    QTest::addColumn<int>("kind");
    const int ended = int(PictureRefusal::Kind::DecoderEnded);
    QTest::newRow("ends by a signal") << QByteArray("kill -SEGV $$") << QStringLiteral("ended early") << ended;
    QTest::newRow("ends with a status of its own") << QByteArray("exit 7") << QStringLiteral("exit status 7") << ended;
    // The script sleeps after its two bytes so that it is still alive when they are read. The
    // refusal then comes from the answer and not from the process having ended.
    QTest::newRow("answers what the program does not take")
        << QByteArray("printf 'xx' >&3; sleep 2") << QStringLiteral("does not take") << ended;
    // An empty script means that no file is written and the path leads nowhere.
    QTest::newRow("is not installed") << QByteArray() << QStringLiteral("could not be started")
                                      << int(PictureRefusal::Kind::DecoderMissing);
}

void PictureReaderTest::aFailingDecoderProcessIsAPictureRefused()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);
    QFETCH(int, kind);
    QString decoder = m_folder.filePath(QStringLiteral("missing-decoder"));
    if (!script.isEmpty()) {
        decoder = written("#!/bin/sh\n" + script + "\n", QStringLiteral("decoder.sh"));
        // A script needs both rights: the system executes it, and the shell it names must be able
        // to read it.
        QVERIFY(QFile::setPermissions(decoder, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QByteArray picture = encoded(photo(QSize(640, 480)), "jpeg");
    const QString path = written(picture, QStringLiteral("decoded-there.jpg"));

    MessageCapture log;
    DecoderProcess::useProgram(decoder);
    const QImage fromFile = PictureReader::readScaled(path, QSize(1920, 1080));
    const QImage fromBytes = PictureReader::readFitted(picture, QStringLiteral("bytes"), QSize(256, 256));
    // Refusals are kept under the name the picture was read by, here the path. It is fetched
    // before the real decoder is back in place.
    const PictureRefusal said = PictureReader::lastRefusal(path);
    // This comes before the checks, because a failing check leaves the function at once and later
    // tests would run with the broken decoder.
    DecoderProcess::useProgram(QString());
    QVERIFY(fromFile.isNull());
    QVERIFY(fromBytes.isNull());
    QCOMPARE(int(said.kind), kind);
    QVERIFY2(said.reason.contains(reason), qPrintable(said.reason));
    QStringList logged = log.containing({reason});
    logged = logged.filter(QStringLiteral("picture not read"));
    // One message for the file and one for the bytes, the file's first.
    QCOMPARE(logged.size(), 2);
    QVERIFY2(logged.first().contains(path), qPrintable(logged.first()));
    // The script that slept on must be gone as well; a refused answer must not leave its process
    // running.
    QVERIFY(TestSupport::runningChildren("decoder.sh").isEmpty());

    // The real decoder, in its place again.
    QCOMPARE(PictureReader::readFitted(picture, QStringLiteral("bytes"), QSize(256, 256)).size(), QSize(256, 192));
    // A good read under a name clears the refusal stored for it: "bytes" was refused a few lines
    // above.
    QVERIFY(!PictureReader::lastRefusal(QStringLiteral("bytes")).refused());
}

void PictureReaderTest::theDecoderAnswerIsTakenOnlyAsAsked_data()
{
    // What a decoder process writes into the memory file: the header's
    // fields after "TAVLOPIC" (format, width, height, bytes of a row, colours,
    // profile bytes), then the pixels from byte 64.
    QTest::addColumn<QVector<qint32>>("header");
    QTest::addColumn<int>("pixelBytes");
    QTest::addColumn<bool>("taken");
    const qint32 rgb32 = QImage::Format_RGB32;
    // The one answer that is right: 10 pixels of 4 bytes make a row of 40, and 10 rows make 400.
    // Each row below breaks a single rule of it.
    QTest::newRow("10 x 10 pixels") << QVector<qint32>{rgb32, 10, 10, 40, 0, 0} << 400 << true;
    // The fields agree with each other, 100,000 x 4 being 400,000, but the pixels would take
    // 40,000,000,000 bytes and the file holds 100,000. Mapping by the header alone would reach far
    // past its end.
    QTest::newRow("declares 100000 x 100000 pixels")
        << QVector<qint32>{rgb32, 100000, 100000, 400000, 0, 0} << 100000 << false;
    QTest::newRow("fewer pixels than it declares") << QVector<qint32>{rgb32, 10, 10, 40, 0, 0} << 100 << false;
    // The 440 bytes are all there, but a row of 44 does not belong to 10 pixels of 4 bytes.
    QTest::newRow("rows not of the format") << QVector<qint32>{rgb32, 10, 10, 44, 0, 0} << 440 << false;
    // 0 is QImage's invalid format, so there is no way to tell how the pixels are laid out.
    QTest::newRow("no format") << QVector<qint32>{0, 10, 10, 40, 0, 0} << 400 << false;
}

void PictureReaderTest::theDecoderAnswerIsTakenOnlyAsAsked()
{
    QFETCH(QVector<qint32>, header);
    QFETCH(int, pixelBytes);
    QFETCH(bool, taken);
    QByteArray bytes("TAVLOPIC");
    // Append keeps the eight letters already in the array; the fields follow them.
    QDataStream stream(&bytes, QIODevice::Append);
    // QDataStream writes big endian unless told otherwise, and the header is little endian.
    stream.setByteOrder(QDataStream::LittleEndian);
    for (const qint32 field : header)
        stream << field;
    // The letters and six fields of four bytes make 32, so 32 zeros fill the header up to byte 64.
    // More than 14 fields would make this length negative.
    bytes.append(QByteArray(64 - bytes.size(), '\0'));
    bytes.append(QByteArray(pixelBytes, '\x7f'));
    const int file = memfd_create("answer", MFD_CLOEXEC);
    QVERIFY(file >= 0);
    QCOMPARE(write(file, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    QString problem;
    const QImage image = DecoderAnswer::mapped(file, problem);
    // Closed before the pixels are looked at: a mapping stays valid without its descriptor, and
    // the image must not depend on the caller keeping the file open.
    close(file);
    // A taken answer has an image and no problem, a refused one a problem and no image. Anything
    // between the two fails one of these checks.
    QCOMPARE(!image.isNull(), taken);
    QCOMPARE(problem.isEmpty(), taken);
    // The last pixel, bytes 460 to 463 of a file of 464: reading it shows that the mapping reaches
    // the end and starts at the right place.
    if (taken)
        QCOMPARE(image.pixel(9, 9), qRgb(0x7f, 0x7f, 0x7f));
}

// A lesson of many small pictures is decoded by the few processes kept,
// from several threads at once, each picture as Qt reads it; a picture past
// a process's limits ends it, the next one starts another, and none is
// left past them.
void PictureReaderTest::decoderProcessesAreKeptAndUsedAgain()
{
    const QByteArray small = encoded(photo(QSize(320, 240)), "jpeg");
    const QImage expected = QImage::fromData(small);
    QVector<QString> paths;
    for (int n = 0; n < 8; ++n)
        paths << written(small, QStringLiteral("small-%1.jpg").arg(n));
    // The threads only count, and the checks are made after they have ended, since a failing check
    // in a thread would merely return from that thread's function.
    std::atomic<int> wrong{0};
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // Each of the four threads reads the eight files, 32 reads in all, so the same file is
        // often decoded by several at once.
        threads.emplace_back([&] {
            for (const QString &path : qAsConst(paths)) {
                if (PictureReader::read(path) != expected)
                    ++wrong;
            }
            ++done;
        });
    }
    int most = 0;
    // Looked at every 5 ms while the threads work, because the number of processes has to stay
    // within its limit during the rush and not just after it.
    while (done.load() < int(threads.size())) {
        most = qMax(most, TestSupport::runningChildren("tavlo2-picture-decoder").size());
        QThread::msleep(5);
    }
    for (std::thread &thread : threads)
        thread.join();
    QVERIFY2(most <= PictureLimits::DecoderProcesses, QByteArray::number(most));
    QCOMPARE(wrong.load(), 0);
    const QVector<qint64> kept = TestSupport::runningChildren("tavlo2-picture-decoder");
    QVERIFY2(!kept.isEmpty() && kept.size() <= PictureLimits::DecoderProcesses, QByteArray::number(kept.size()));
    // 32 pictures, and no process started for each: the next one too is
    // decoded by one of those kept.
    QVERIFY(PictureReader::read(paths.first()) == expected);
    // The same process ids as before the read: none was started for it and none had ended.
    QCOMPARE(TestSupport::runningChildren("tavlo2-picture-decoder"), kept);
}

// An arithmetic-coded JPEG of 8,189 refinement scans, within the bound of
// the passes the check counts (118 KB): 12.8 s of processor time in the
// program once; now the decoder process spends it, the program nothing.
void PictureReaderTest::aJpegOfManyRefinementScansIsDecodedBesideTheProgram()
{
    const QByteArray bytes = DecoderBombs::arithmeticRefinements(8189);
    const QString path = written(bytes, QStringLiteral("refinements.jpg"));
    DecoderProcess::useProgram(QString());
    // Taken after the processes kept from earlier tests were given up, so the difference at the
    // end belongs to this picture.
    const qint64 decodersBefore = TestSupport::childrenCpuMs();
    qint64 programMs = 0;
    QImage shown;
    std::thread reading([&] {
        timespec start{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        shown = PictureReader::readScaled(path, QSize(512, 512));
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        programMs = (end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000;
    });
    reading.join();
    // The process that decoded it is waited for once it ends.
    DecoderProcess::useProgram(QString());
    const qint64 decoderMs = TestSupport::childrenCpuMs() - decodersBefore;
    qInfo("%d bytes: the decoder spent %lld ms of processor time, the program %lld ms", bytes.size(), decoderMs,
          programMs);
    QCOMPARE(shown.size(), QSize(512, 512));
    // The reading thread may spend 300 ms, a small part of what the scans cost. Together with the
    // lower bound on the decoder's time below, it shows where the work was done.
    QVERIFY2(programMs < 300 * Slowdown, QByteArray::number(programMs));
    // What the picture claims: seconds of decoding, all in the process.
    QVERIFY2(decoderMs > 1500, QByteArray::number(decoderMs));
}

void PictureReaderTest::aDecoderPastItsLimitsIsEndedAndReplaced_data()
{
    // The limit lowered through the machine's setting; the decoder stopped
    // in the middle of the picture, as a process that hangs.
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");
    // Whether the test halts the decoder. A halted process uses no processor time, so only the
    // limit on waiting can end it, while the other row lets it run into its processor time.
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("past its processor time") << QByteArray("TAVLO_PICTURE_DECODER_CPU_SECONDS") << QByteArray("1")
                                             << false << QStringLiteral("passed its processor time of 1 s");
    // The setting is in milliseconds and the message in seconds: 1500 is reported as 1.5 s.
    QTest::newRow("hanging past the wait") << QByteArray("TAVLO_PICTURE_DECODER_WAIT_MS") << QByteArray("1500") << true
                                           << QStringLiteral("did not finish within 1.5 s");
}

void PictureReaderTest::aDecoderPastItsLimitsIsEndedAndReplaced()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    QFETCH(bool, stopped);
    QFETCH(QString, reason);
    // This picture takes seconds to decode, so the limit is reached in the middle of it and there
    // is time to find the process and stop it.
    const QString path = written(DecoderBombs::arithmeticRefinements(8189), QStringLiteral("past-limits.jpg"));
    // Set before the kept processes are given up, because a process takes its environment when it
    // starts and one already running would not see the new limit.
    qputenv(setting.constData(), value);
    DecoderProcess::useProgram(QString()); // every process from now on under the setting
    MessageCapture log;
    QElapsedTimer wall;
    wall.start();
    std::atomic<bool> read{false};
    QImage shown;
    // Reading blocks until the decoder is done or ended, so it runs in a thread while this one
    // looks for the process.
    std::thread reading([&] {
        shown = PictureReader::readScaled(path, QSize(512, 512));
        read = true;
    });
    QVector<qint64> ended;
    // Ends at the first decoder seen. The second condition keeps the test from waiting for ever
    // when the read is over before a process was found.
    while (ended.isEmpty() && !read.load()) {
        ended = TestSupport::runningChildren("tavlo2-picture-decoder");
        QThread::msleep(5);
    }
    if (stopped) {
        for (const qint64 pid : qAsConst(ended))
            ::kill(pid_t(pid), SIGSTOP);
    }
    reading.join();
    const qint64 endedAfterMs = wall.elapsed();
    // Removed before the checks, so that a failing one does not leave the lowered limit to the
    // tests after this.
    qunsetenv(setting.constData());
    const PictureRefusal said = PictureReader::lastRefusal(path);
    qInfo("refused after %lld ms: %s", endedAfterMs, qPrintable(said.reason));
    QVERIFY(shown.isNull());
    QCOMPARE(int(said.kind), int(PictureRefusal::Kind::PastTime));
    QVERIFY2(said.reason.contains(reason), qPrintable(said.reason));
    QCOMPARE(log.containing({reason}).filter(path).size(), 1);
    // With no process found the loop below would check nothing and pass.
    QVERIFY(!ended.isEmpty());
    for (const qint64 pid : qAsConst(ended))
        QVERIFY(!TestSupport::runningChildren("tavlo2-picture-decoder").contains(pid));

    // The next picture, in a process started in its place.
    DecoderProcess::useProgram(QString());
    const QByteArray next = encoded(photo(QSize(320, 240)), "jpeg");
    QVERIFY(PictureReader::read(next, QStringLiteral("the next picture")) == QImage::fromData(next));
    const QVector<qint64> fresh = TestSupport::runningChildren("tavlo2-picture-decoder");
    QVERIFY(!fresh.isEmpty());
    // None of the processes running now may be one that was ended, so the picture above came from
    // a new one.
    for (const qint64 pid : fresh)
        QVERIFY(!ended.contains(pid));
}

TAVLO_TEST_CLASS(PictureReaderTest);

#include "tst_picturereader.moc"
