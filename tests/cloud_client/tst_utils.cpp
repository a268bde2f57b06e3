// QR code images, the clipboard and folder listings.
#include "Utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Side of the symbol in modules: the top-left finder pattern is 7 modules wide,
// followed by a white separator module.
int finderWidth(const QImage &image)
{
    int x = 0;
    while (x < image.width() && isBlack(image, x, 0))
        ++x;
    return x;
}

} // namespace

class UtilsTest : public QObject
{
    Q_OBJECT

    Utils *utils = Utils::instance();

private slots:
    void qrCodeFillsTheImageEdgeToEdge()
    {
        const QImage image = utils->getCodeImg(QStringLiteral("https://share.example/s/AbC123"), 220, 220);
        QCOMPARE(image.size(), QSize(220, 220));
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
        QVERIFY2(finder >= 220 * 7 / 25 - 2 && finder <= 220 * 7 / 21 + 2, QByteArray::number(finder).constData());
        QVERIFY(!isBlack(image, finder + 1, 0));
    }

    void qrCodeStretchesToTheGivenSize()
    {
        // "link" fits version 1: 21 modules, which divide 210 and 105 exactly.
        const QImage square = utils->getCodeImg(QStringLiteral("link"), 210, 210);
        const QImage wide = utils->getCodeImg(QStringLiteral("link"), 420, 105);
        QCOMPARE(wide.size(), QSize(420, 105));
        QCOMPARE(finderWidth(wide), 2 * finderWidth(square));
        int finderHeight = 0;
        while (finderHeight < wide.height() && isBlack(wide, 0, finderHeight))
            ++finderHeight;
        QCOMPARE(finderHeight, finderWidth(square) / 2);
    }

    void qrCodeEdgeSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("zero width") << QStringLiteral("a") << 0 << 100 << true;
        QTest::newRow("negative height") << QStringLiteral("a") << 100 << -1 << true;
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
        if (!isNull)
            QCOMPARE(image.size(), QSize(width, height));
    }

    void clipboardTakesTheText()
    {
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
        QVERIFY(QFile::link(root + QStringLiteral("/c.pptx"), root + QStringLiteral("/B-link.pptx")));
        QVERIFY(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/broken")));
        QVERIFY(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600) == 0);

        QCOMPARE(utils->getFileListByDir(root),
                 (QStringList{root + QStringLiteral("/A"), root + QStringLiteral("/B-link.pptx"),
                              root + QStringLiteral("/b.oxlf"), root + QStringLiteral("/c.pptx")}));
        QCOMPARE(utils->getFileListByDir(root + QStringLiteral("/nothing-here")), QStringList());
    }
};

QObject *createUtilsTest()
{
    return new UtilsTest;
}

#include "tst_utils.moc"
