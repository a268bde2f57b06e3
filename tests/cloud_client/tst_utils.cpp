// QR code images, the clipboard, folder listings, identifiers, the
// configuration file, avatar crops, and measuring and clearing the cache.
#include "FileSizeLimit.h"
#include "Global.h"
#include "LocalFolders.h"
#include "TestEnvironment.h"
#include "Utils.h"

#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty content also fails when
// the file is missing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, so callers can name a nested path directly. A failed open or a
// short write gives false. The file closes when the function returns, so the content is flushed
// before the caller reads it back.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A picture whose every pixel tells where it is.
QImage positionPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // Red and green repeat after 256 pixels, and blue tells the 256-wide column blocks apart: x =
    // 43 gives red 43 and blue 32, while x = 299 gives red 43 and blue 96. A crop taken from the
    // wrong place therefore differs in its pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + 32));
    return picture;
}

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Side of the symbol in modules: the top-left finder pattern is 7 modules wide,
// followed by a white separator module.
int finderWidth(const QImage &image)
{
    // Counts black pixels along the top row until the first one that is not black, so the result
    // is in pixels: a 21-module symbol drawn 210 pixels wide gives 70. A white first pixel gives
    // 0.
    int x = 0;
    while (x < image.width() && isBlack(image, x, 0))
        ++x;
    return x;
}

} // namespace

// Qt Test runs the private slots in order, with init() before each test function and each data
// row. The configuration file and the temp folder start out missing that way, while other things
// left in the application-data folder or in the outside folder stay for later tests.
class UtilsTest : public QObject
{
    Q_OBJECT

    Utils *utils = Utils::instance();
    // Stands for the user's own files beyond the application data. It lives as long as the test
    // object and init() does not empty it, so tests use names of their own in it; making a link
    // fails if its name is already taken.
    QTemporaryDir outside;

    QString configFile() const { return Global::instance()->configFile(); }
    QString appData() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

private slots:
    // A failure here makes Qt Test skip the test functions of the class. That matters because
    // init() and the tests delete and overwrite files in the application-data folder, which must
    // not be a real user's.
    void initTestCase() { QVERIFY2(TestSupport::homeIsIsolated(), "writes into the application-data folder"); }

    void init()
    {
        // The return values are ignored on purpose of the tests' start state: a file or folder
        // that is already missing is just what is wanted.
        QFile::remove(configFile());
        QDir(Global::instance()->tempDir()).removeRecursively();
    }

    void uuidIsPlainLowerCase()
    {
        const QString first = utils->createUuid();
        // 32 hexadecimal digits and 4 hyphens. The form with braces that QUuid gives by default
        // would be 38 characters long.
        QCOMPARE(first.size(), 36);
        QVERIFY2(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                     .match(first)
                     .hasMatch(),
                 qPrintable(first));
        QVERIFY(utils->createUuid() != first);
    }

    void readingWithoutAFileMakesNone()
    {
        // A missing value is an invalid QVariant, and asking for it must not create the file as a
        // side effect.
        QVERIFY(!utils->readConfig("syncTime").isValid());
        QVERIFY(!QFileInfo::exists(configFile()));
    }

    void configWrites_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("{\"syncTime\":10}");
        // The result is compact and has its keys in sorted order, because QJsonObject keeps them
        // sorted: "syncTime" comes before "theme" although the old file had them the other way
        // round.
        QTest::newRow("other members stay") << QByteArray("{\n  \"theme\": \"dark\",\n  \"syncTime\": 5\n}")
                                            << QByteArray("{\"syncTime\":10,\"theme\":\"dark\"}");
        // Valid JSON whose top level is not an object has no place for a named value, so the write
        // starts from an empty object and the array's content is dropped.
        QTest::newRow("array replaced") << QByteArray("[{\"theme\":\"dark\"}]") << QByteArray("{\"syncTime\":10}");
        QTest::newRow("not json replaced") << QByteArray("syncTime=5") << QByteArray("{\"syncTime\":10}");
    }

    void configWrites()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // A null array means that no file is written, and init() has already removed the one of
        // the previous row.
        if (!before.isNull())
            QVERIFY(writeFile(configFile(), before));
        // The row that starts with a brace holds syncTime 5. The missing file, the array and the
        // text that is not JSON must all read as having no value, even though the last one
        // contains "syncTime=5".
        if (before.startsWith('{'))
            QCOMPARE(utils->readConfig("syncTime").toInt(), 5);
        else
            QVERIFY(!utils->readConfig("syncTime").isValid());
        utils->writeConfig("syncTime", 10);
        QCOMPARE(readAll(configFile()), after);
        // Compared with a double, since JSON does not tell whole numbers from other numbers.
        QCOMPARE(utils->readConfig("syncTime"), QVariant(10.0));
    }

    void aFailedConfigWriteKeepsTheOldFile()
    {
        const QByteArray old("{\"syncTime\":5,\"theme\":\"dark\"}");
        QVERIFY(writeFile(configFile(), old));
        {
            // The old content is 29 bytes and the new note alone is 200 characters, so the new
            // content cannot fit within the old size. The block ends the life of the limit object
            // before the checks below run.
            const TestSupport::FileSizeLimit limit(old.size());
            utils->writeConfig("note", QString(200, QLatin1Char('n')));
        }
        QCOMPARE(readAll(configFile()), old);
        // Hidden files are listed too, so a half-written temporary file left next to the
        // configuration file fails the test even if its name starts with a dot.
        QCOMPARE(QDir(QFileInfo(configFile()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList("config.json"));
    }

    void cropIsTheTopLeftSquareDirectlyInTemp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wide") << QStringLiteral("photo.png") << QSize(300, 200) << QStringLiteral(".png");
        // The suffix must come from the file name: cutting this path at its first dot would give
        // ".pics/photo.png".
        QTest::newRow("tall, dotted folder")
            << QStringLiteral("my.pics/photo.png") << QSize(120, 260) << QStringLiteral(".png");
        QTest::newRow("upper-case suffix") << QStringLiteral("scan.BMP") << QSize(50, 40) << QStringLiteral(".BMP");
    }

    void cropIsTheTopLeftSquareDirectlyInTemp()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        const QString source = outside.filePath(name);
        QDir().mkpath(QFileInfo(source).path());
        const QImage picture = positionPicture(size.width(), size.height());
        // Drops the dot to get the format name, "PNG" or "BMP" in either case. Both formats keep
        // these pixels exactly, which the comparison below relies on.
        QVERIFY(picture.save(source, suffix.mid(1).toLatin1().constData()));

        const QString target = utils->cropImage(source);
        QCOMPARE(QFileInfo(target).path(), Global::instance()->tempDir());
        QVERIFY2(target.endsWith(suffix), qPrintable(target));
        // 36 is the length of an identifier from createUuid(), so the name of the source does not
        // show up in the base name of the crop.
        QCOMPARE(QFileInfo(target).completeBaseName().size(), 36);
        const int side = qMin(size.width(), size.height());
        // For 300 x 200 the side is 200 and the crop starts at the origin; a centred one would
        // start at x = 50 and have other reds. The loaded picture is converted first because
        // images of different formats do not compare equal.
        QCOMPARE(QImage(target).convertToFormat(QImage::Format_RGB32), picture.copy(0, 0, side, side));
        QVERIFY(utils->isCroppedImage(target));
    }

    void cropFailures()
    {
        const QString noSuffix = outside.filePath(QStringLiteral("my.pics/photo"));
        QDir().mkpath(QFileInfo(noSuffix).path());
        // The format is given by name because the path has no suffix to derive it from. The file
        // is a valid picture, so the refusal comes from the missing suffix, and the dot in the
        // folder name must not count as one.
        QVERIFY(positionPicture(30, 30).save(noSuffix, "PNG"));
        QCOMPARE(utils->cropImage(noSuffix), QString());
        const QString notAPicture = outside.filePath(QStringLiteral("secret.txt"));
        QVERIFY(writeFile(notAPicture, "not a picture"));
        QCOMPARE(utils->cropImage(notAPicture), QString());
        // A URL that is not a local file gives the same empty result as the other failures.
        QCOMPARE(utils->cropImage(QUrl(QStringLiteral("https://127.0.0.1:1/a.png"))), QString());
        // A failed crop must leave nothing behind, but it may have created the empty temp folder.
        QVERIFY(!QFileInfo::exists(Global::instance()->tempDir()) || QDir(Global::instance()->tempDir()).isEmpty());
        QVERIFY(!utils->isCroppedImage(notAPicture));
    }

    void cropOfAFileUrlUsesTheLocalFile()
    {
        // In the URL the "#" and "%" of this name are percent-encoded, so the file is found only
        // if the URL is turned back into a local path.
        const QString source = outside.filePath(QStringLiteral("a #1 100%.png"));
        QVERIFY(positionPicture(40, 30).save(source));
        const QString target = utils->cropImage(QUrl::fromLocalFile(source));
        QCOMPARE(QImage(target).size(), QSize(30, 30));
    }

    void sizeCountsVisibleRegularFilesOnly()
    {
        const QString root = outside.filePath(QStringLiteral("size"));
        QVERIFY(writeFile(root + "/a.oxlf", QByteArray(1000, 'a')));
        QVERIFY(writeFile(root + "/sub/deeper/b.png", QByteArray(48, 'b')));
        QVERIFY(writeFile(root + "/.hidden", QByteArray(7, 'h')));
        QVERIFY(writeFile(root + "/.cache/c", QByteArray(9, 'c')));
        QVERIFY(writeFile(outside.filePath("big/elsewhere"), QByteArray(100000, 'e')));
        QVERIFY(QFile::link(outside.filePath("big/elsewhere"), root + "/file-link"));
        QVERIFY(QFile::link(outside.filePath("big"), root + "/sub/folder-link"));
        QVERIFY(QFile::link(root, root + "/sub/loop"));
        // 1000 + 48 bytes. The hidden file and the file in the hidden folder would add 7 and 9,
        // either link to the big file 100000, and following the loop link would lead back into the
        // root.
        QCOMPARE(utils->getDirSize(root), qint64(1048));
        QCOMPARE(utils->getDirSize(root + "/missing"), qint64(0));
        // The rule about links holds for the starting folder as well: the same tree reached
        // through a link counts as 0.
        QVERIFY(QFile::link(root, outside.filePath("root-link")));
        QCOMPARE(utils->getDirSize(outside.filePath("root-link")), qint64(0));
    }

    void clearRemovesEverythingButFollowsNoLink()
    {
        const QString temp = Global::instance()->tempDir();
        QVERIFY(writeFile(temp + "/a.oxlf", "a"));
        QVERIFY(writeFile(temp + "/.hidden/b", "b"));
        QVERIFY(writeFile(outside.filePath("keep/file"), "keep"));
        QVERIFY(QFile::link(outside.filePath("keep"), temp + "/folder-link"));
        QVERIFY(QFile::link(outside.filePath("keep/file"), temp + "/file-link"));
        // The folder itself goes too, with its hidden entries. The links in it are removed as
        // entries, which leaves their targets outside untouched.
        QVERIFY(utils->clearDir(temp));
        QVERIFY(!QFileInfo::exists(temp));
        QCOMPARE(readAll(outside.filePath("keep/file")), QByteArray("keep"));
        QVERIFY(utils->clearDir(temp)); // nothing there: cleared
    }

    void aLinkInPlaceOfTheFolderGoesAsALink()
    {
        const QString temp = Global::instance()->tempDir();
        QVERIFY(writeFile(outside.filePath("target/file"), "keep"));
        // The link needs an existing parent folder, and nothing else in this test makes it.
        QVERIFY(QDir().mkpath(appData()));
        QVERIFY(QFile::link(outside.filePath("target"), temp));
        QVERIFY(utils->clearDir(temp));
        // Asks for the link itself, since exists() follows links and would also be false for one
        // whose target is gone.
        QVERIFY(!QFileInfo(temp).isSymLink());
        QCOMPARE(readAll(outside.filePath("target/file")), QByteArray("keep"));
    }

    void clearRefusesAnythingButTheApplicationData()
    {
        QVERIFY(writeFile(outside.filePath("victim/file"), "keep"));
        QVERIFY(writeFile(appData() + "/config.json", "{}"));
        QVERIFY(QFile::link(outside.filePath("victim"), appData() + "/detour"));
        // Apart from the outside folder, these are spellings of the application-data folder itself
        // and paths that leave it through "..". The last one looks like that folder when the text
        // is simplified, but on disk it goes through the link and ends at the parent of "victim".
        for (const QString &path : {outside.filePath("victim"), appData(), appData() + "/",
                                    appData() + "/../" + QFileInfo(appData()).fileName(),
                                    appData() + "/temp/../../outside", appData() + "/detour/.."}) {
            QVERIFY2(!utils->clearDir(path), qPrintable(path));
        }
        // This path stays inside the application data as text but reaches "victim/sub" through the
        // link. The folder is created first so that there is something real to lose.
        QVERIFY(QDir().mkpath(outside.filePath("victim/sub")));
        QVERIFY(!utils->clearDir(appData() + "/detour/sub"));
        QVERIFY(QFileInfo::exists(outside.filePath("victim/sub")));
        QCOMPARE(readAll(outside.filePath("victim/file")), QByteArray("keep"));
        QCOMPARE(readAll(appData() + "/config.json"), QByteArray("{}"));
        // init() does not remove this link, so it would stay in place for the tests that follow.
        QVERIFY(QFile::remove(appData() + "/detour"));
        // Without an application-data folder nothing is cleared at all.
        QVERIFY(!LocalFolders::removeInside(outside.filePath("victim"), QString()));
        QVERIFY(QFileInfo::exists(outside.filePath("victim/file")));
    }

    void qrCodeFillsTheImageEdgeToEdge()
    {
        const QImage image = utils->getCodeImg(QStringLiteral("https://share.example/s/AbC123"), 220, 220);
        QCOMPARE(image.size(), QSize(220, 220));
        // Counts pixels that are neither pure black nor pure white, which smooth scaling would
        // produce at the module edges.
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                other += (image.pixel(x, y) != qRgb(0, 0, 0) && image.pixel(x, y) != qRgb(255, 255, 255));
        QCOMPARE(other, 0);
        // No quiet zone: the three finder patterns touch three corners.
        QVERIFY(isBlack(image, 0, 0));
        QVERIFY(isBlack(image, 219, 0));
        QVERIFY(isBlack(image, 0, 219));
        // A version-2 symbol or smaller (25 modules): a finder of 7/25 of the side.
        const int finder = finderWidth(image);
        // In whole numbers the bounds are 61 - 2 = 59 for 25 modules and 73 + 2 = 75 for 21, the 2
        // pixels leaving room for rounding.
        QVERIFY2(finder >= 220 * 7 / 25 - 2 && finder <= 220 * 7 / 21 + 2, QByteArray::number(finder).constData());
        QVERIFY(!isBlack(image, finder + 1, 0));
    }

    void qrCodeStretchesToTheGivenSize()
    {
        // "link" fits version 1: 21 modules, which divide 210 and 105 exactly.
        const QImage square = utils->getCodeImg(QStringLiteral("link"), 210, 210);
        const QImage wide = utils->getCodeImg(QStringLiteral("link"), 420, 105);
        QCOMPARE(wide.size(), QSize(420, 105));
        // With 21 modules, the square one has 10 pixels for a module and a finder of 70. The wide
        // one has 20 across and 5 down, so its finder is 140 wide and 35 high: both axes scale on
        // their own.
        QCOMPARE(finderWidth(wide), 2 * finderWidth(square));
        int finderHeight = 0;
        while (finderHeight < wide.height() && isBlack(wide, 0, finderHeight))
            ++finderHeight;
        QCOMPARE(finderHeight, finderWidth(square) / 2);
    }

    // Sizes that are not positive give a null image. 8000 lower-case letters exceed the 2953 bytes
    // that the largest QR symbol can hold, and there the image keeps the requested size.
    void qrCodeEdgeSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("zero width") << QStringLiteral("a") << 0 << 100 << true;
        QTest::newRow("negative height") << QStringLiteral("a") << 100 << -1 << true;
        // Blank, and white: never whatever the memory held before.
        QTest::newRow("text too long for any version") << QString(8000, QLatin1Char('x')) << 64 << 48 << false;
    }

    void qrCodeEdgeSizes()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, isNull);
        const QImage image = utils->getCodeImg(text, width, height);
        QCOMPARE(image.isNull(), isNull);
        if (isNull)
            return;
        QCOMPARE(image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }

    void clipboardTakesTheText()
    {
        // Chinese characters in the text show that it arrives without a loss in conversion.
        utils->setClipboardText(QStringLiteral("分享链接 https://share.example/s/1"));
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard),
                 QStringLiteral("分享链接 https://share.example/s/1"));
    }

    void folderListing()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(QDir(root).mkdir(QStringLiteral("A")));
        for (const char *name : {"b.oxlf", ".hidden", "c.pptx"}) {
            QFile file(root + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A link to an existing file is listed under its own path, not under that of its target.
        // The broken link, the hidden file and the pipe below must be left out.
        QVERIFY(QFile::link(root + QStringLiteral("/c.pptx"), root + QStringLiteral("/B-link.pptx")));
        QVERIFY(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/broken")));
        QVERIFY(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600) == 0);

        QCOMPARE(utils->getFileListByDir(root),
                 (QStringList{root + QStringLiteral("/A"), root + QStringLiteral("/B-link.pptx"),
                              root + QStringLiteral("/b.oxlf"), root + QStringLiteral("/c.pptx")}));
        // A missing folder gives an empty list, the same as a folder with nothing to show.
        QCOMPARE(utils->getFileListByDir(root + QStringLiteral("/nothing-here")), QStringList());
    }
};

TAVLO_TEST_CLASS(UtilsTest);

#include "tst_utils.moc"
