// The program's picture reader against pictures whose header declares far
// more than their bytes (each refused at once, with its reason in the log
// and the peak memory of the process barely moved), and against the
// pictures a teacher uses, which read exactly as Qt reads them on its own.
#include "PictureReader.h"

#include "CodingBomb.h"
#include "CpuTime.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"
#include "TestTiming.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

using TestSupport::TeacherPictures::encoded;
using TestSupport::TeacherPictures::photo;

constexpr qint64 Gibibyte = qint64(1) << 30;
// A refusal reads a header: well under a second, and no more memory than
// the test's own buffers and the decoder's state.
constexpr int RefusedWithinMs = 1000;
constexpr qint64 RefusedPeakBytes = qint64(48) << 20;

} // namespace

class PictureReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void hostilePicturesAreRefusedAtTheirHeader_data();
    void hostilePicturesAreRefusedAtTheirHeader();
    void picturesTeachersUseReadAsQtReadsThem_data();
    void picturesTeachersUseReadAsQtReadsThem();
    void thumbnailsDecodeScaledAsBefore();
    void svgPastTheBudgetIsDrawnAtItsShownSize_data();
    void svgPastTheBudgetIsDrawnAtItsShownSize();
    void unreadableFilesAreNamedInTheLog();

private:
    QString written(const QByteArray &bytes, const QString &name);

    QTemporaryDir m_folder;
};

QString PictureReaderTest::written(const QByteArray &bytes, const QString &name)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void PictureReaderTest::hostilePicturesAreRefusedAtTheirHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString huge = QStringLiteral("declares 20000 x 20000 pixels");
    QTest::newRow("palette PNG of 20000 x 20000") << HostilePictures::palettePng(QSize(20000, 20000)) << huge;
    QTest::newRow("JPEG of 20000 x 20000") << HostilePictures::jpegDeclaring(QSize(20000, 20000), false) << huge;
    QTest::newRow("progressive JPEG of 20000 x 20000")
        << HostilePictures::jpegDeclaring(QSize(20000, 20000), true) << huge;
    QTest::newRow("GIF of 16000 x 16000")
        << HostilePictures::gifDeclaring(QSize(16000, 16000)) << QStringLiteral("declares 16000 x 16000 pixels");
    QTest::newRow("PNG one pixel row past the budget")
        << HostilePictures::palettePng(QSize(8192, 8193)) << QStringLiteral("declares 8192 x 8193 pixels");
    QTest::newRow("PNG of 65535 x 1025, thin and long")
        << HostilePictures::palettePng(QSize(65535, 1025)) << QStringLiteral("declares 65535 x 1025 pixels");
    QTest::newRow("PNG of 64 x 64 whose data inflates to 64 MiB")
        << HostilePictures::pngWithInflatingData(QSize(64, 64), qint64(64) << 20)
        << QStringLiteral("image data inflates past");
    QTest::newRow("PNG of 4000 x 3000 whose data inflates to 1 GiB")
        << HostilePictures::pngWithInflatingData(QSize(4000, 3000), Gibibyte)
        << QStringLiteral("image data inflates past");
    QTest::newRow("svgz inflating to 1 GiB") << gzipOfZeros(Gibibyte) << QStringLiteral("inflates past 8 MiB");
    QTest::newRow("svgz of an SVG of 9 MiB")
        << HostilePictures::gzipped(HostilePictures::svg(QSize(100, 100)) + QByteArray(9 << 20, ' '))
        << QStringLiteral("inflates past 8 MiB");
    QTest::newRow("SVG document of 9 MiB") << HostilePictures::svg(QSize(100, 100)) + QByteArray(9 << 20, ' ')
                                           << QStringLiteral("SVG document is larger than 8 MiB");
}

void PictureReaderTest::hostilePicturesAreRefusedAtTheirHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(!bytes.isEmpty());
    const QString path = written(bytes, QStringLiteral("%1.picture").arg(QTest::currentDataTag()));
    QVERIFY(!path.isEmpty());

    MessageCapture log;
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    TestSupport::CpuTimer clock;
    clock.start();
    const QImage fromFile = PictureReader::read(path, QSize(1920, 1080));
    const QImage fromBytes = PictureReader::read(bytes, QStringLiteral("the server's avatar"), QSize(256, 256));
    const qint64 elapsedMs = clock.elapsed();
    const qint64 grown = peakMemoryBytes() - before;
    qInfo("refused in %lld ms of CPU time, the peak grew by %lld KiB", elapsedMs, grown / 1024);

    QVERIFY(fromFile.isNull());
    QVERIFY(fromBytes.isNull());
    const QStringList said = log.containing({reason});
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.first().contains(path) && said.first().startsWith(QStringLiteral("picture not read")),
             qPrintable(said.first()));
    QVERIFY2(said.last().contains(QStringLiteral("the server's avatar")), qPrintable(said.last()));
    QVERIFY2(elapsedMs < RefusedWithinMs * Slowdown, QByteArray::number(elapsedMs));
    QVERIFY2(grown < RefusedPeakBytes, QByteArray::number(grown));

    // What another decoder would be handed (QML's, QMovie's) is refused too.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!PictureReader::refusalOf(file).isEmpty());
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
    QTest::newRow("PNG of 8192 x 8192, the budget")
        << HostilePictures::palettePng(QSize(8192, 8192)) << QByteArray() << QSize(8192, 8192);
    QTest::newRow("GIF of one pixel") << HostilePictures::gifDeclaring(QSize(1, 1)) << QByteArray() << QSize(1, 1);
    const QByteArray svg = HostilePictures::svg(QSize(300, 200));
    QTest::newRow("SVG of 300 x 200") << svg << QByteArray() << QSize(300, 200);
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
    const QImage read = PictureReader::read(path, QSize(640, 360));
    qInfo("read in %lld ms of CPU time", clock.elapsed());
    const QImage qtReads(plainPath);
    QCOMPARE(read.size(), size);
    QCOMPARE(read.format(), qtReads.format());
    QVERIFY(read == qtReads);
    QVERIFY(PictureReader::read(bytes, QStringLiteral("bytes")) == qtReads);
}

void PictureReaderTest::thumbnailsDecodeScaledAsBefore()
{
    // The page renderer's pictures were decoded at their drawn size by Qt's
    // reader; they still are, to the pixel.
    const QString path = written(encoded(photo(QSize(4000, 3000)), "jpeg"), QStringLiteral("thumb.jpg"));
    for (const QSize drawn : {QSize(320, 180), QSize(1000, 750), QSize(5000, 200)}) {
        QImageReader before(path);
        const QSize wanted = drawn.boundedTo(before.size());
        before.setScaledSize(wanted);
        const QImage expected = before.read();
        const QImage scaled = PictureReader::readScaled(path, drawn);
        QCOMPARE(scaled.size(), wanted);
        QVERIFY(scaled == expected);
    }
}

void PictureReaderTest::svgPastTheBudgetIsDrawnAtItsShownSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QSize>("size");
    QTest::newRow("20000 x 20000, shown at 400 x 300")
        << HostilePictures::svg(QSize(20000, 20000)) << QSize(400, 300) << QSize(300, 300);
    QTest::newRow("20000 x 20000, no size given: within the budget")
        << HostilePictures::svg(QSize(20000, 20000)) << QSize() << QSize(8192, 8192);
    QTest::newRow("svgz of 30000 x 10000, shown at 1920 x 1080")
        << HostilePictures::gzipped(HostilePictures::svg(QSize(30000, 10000))) << QSize(1920, 1080) << QSize(1920, 640);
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
        QCOMPARE(read.pixelColor(size.width() * 3 / 4, size.height() * 3 / 4).alpha(), 0);
    }
}

void PictureReaderTest::unreadableFilesAreNamedInTheLog()
{
    MessageCapture log;
    QVERIFY(PictureReader::read(QStringLiteral("/nonexistent/photo.png")).isNull());
    const QString notAPicture = written("{\"state\": \"1\"}", QStringLiteral("reply.png"));
    QVERIFY(PictureReader::read(notAPicture).isNull());
    QVERIFY(PictureReader::read(HostilePictures::gzipped("not gzip at all").left(12), QStringLiteral("cut")).isNull());
    QCOMPARE(log.containing({QStringLiteral("/nonexistent/photo.png")}).size(), 1);
    QCOMPARE(log.containing({notAPicture}).size(), 1);
    QCOMPARE(log.containing({QStringLiteral("compressed data is broken")}).size(), 1);
    // A body that is no picture is not refused: QML passes it on.
    QBuffer json;
    json.setData("{\"state\": \"1\"}");
    json.open(QIODevice::ReadOnly);
    QCOMPARE(PictureReader::refusalOf(json), QString());
}

TAVLO_TEST_CLASS(PictureReaderTest);

#include "tst_picturereader.moc"
