/*
 * Checks that the pictures the board's code refers to are present in the compiled-in resources and
 * can be decoded. One test scans the source text for literal paths, one compares the size declared
 * in each SVG drawing with the PNG resource of the same relative path, and one loads the paths
 * that DialogPictures composes. The first two read the source tree at run time, through
 * TestSupport::sourceDir(). Bad paths are gathered in a list that is asserted on after the loop,
 * so one run reports them together.
 */
#include "WidgetTestKit.h"

#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "widgets/dialogs/DialogPictures.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

namespace {

struct ResourceUse
{
    // In the ":/" form that QFile and QImage open, with any "qrc" prefix removed.
    QString path;
    // File relative to the scanned root, then the line number, such as "widgets/a.cpp:12".
    QString where;
};

// Every ":/..." or "qrc:/..." string literal in the board's sources. Literals
// that are completed at run time (with "%1" or the like) are skipped.
QList<ResourceUse> resourceLiterals(QString const &root)
{
    // The capture starts after the optional "qrc", so "qrc:/a/b.png" gives ":/a/b.png". Since "%"
    // is excluded and the closing quote is required, a literal with a placeholder does not match
    // at all, not even in part.
    static const QRegularExpression literal(QStringLiteral("\"(?:qrc)?(:/[^\"%]*)\""));
    QList<ResourceUse> uses;
    QDirIterator files(root, {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened adds no uses and does not stop the scan.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int lineNumber = 0;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            // One line can hold several literals. Each becomes its own entry, and repeats are kept
            // so that every place of use is reported.
            auto matches = literal.globalMatch(line);
            while (matches.hasNext()) {
                const QString where =
                    QStringLiteral("%1:%2").arg(QDir(root).relativeFilePath(file.fileName())).arg(lineNumber);
                uses.append({matches.next().captured(1), where});
            }
        }
    }
    return uses;
}

bool isPicture(QString const &path)
{
    static const QStringList suffixes = {"png", "jpg", "jpeg", "gif", "bmp", "svg"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

class BoardResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyResourceNamedInTheBoardCodeLoads();
    void everyDrawnPictureHasItsDesignSize();
    void everyComposedDialogPictureLoads();
};

void BoardResourcesTest::everyResourceNamedInTheBoardCodeLoads()
{
    const QString boardRoot = TestSupport::sourceDir() + QStringLiteral("/board");
    const QList<ResourceUse> uses = resourceLiterals(boardRoot);
    // With a wrong root the loop below would have nothing to check and the test would pass.
    QVERIFY2(!uses.isEmpty(), qPrintable(QStringLiteral("no resource paths found under ") + boardRoot));

    QStringList missing;
    for (ResourceUse const &use : uses) {
        const QFileInfo info(use.path);
        // A literal may also name a resource directory, which only has to exist. Decoding is tried
        // just for files with a picture suffix.
        if (!info.exists())
            missing << QStringLiteral("%1 (%2): missing").arg(use.path, use.where);
        else if (info.isFile() && isPicture(use.path) && QImage(use.path).isNull())
            missing << QStringLiteral("%1 (%2): unreadable").arg(use.path, use.where);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void BoardResourcesTest::everyDrawnPictureHasItsDesignSize()
{
    const QString pictures = TestSupport::sourceDir() + QStringLiteral("/board/resources/pictures");
    // Needs width before height, both as bare whole numbers: "48" matches, "48px" does not. The
    // whitespace before "width" keeps "stroke-width" from matching, and the tag may run over
    // several lines.
    static const QRegularExpression size(QStringLiteral("<svg[^>]*\\swidth=\"(\\d+)\"[^>]*\\sheight=\"(\\d+)\""));
    QDirIterator svgs(pictures, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    QStringList wrong;
    while (svgs.hasNext()) {
        const QString svg = svgs.next();
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto declared = size.match(QString::fromUtf8(file.readAll()));
        QVERIFY2(declared.hasMatch(), qPrintable(svg + QStringLiteral(": no pixel size")));
        // The path below the pictures directory is also the resource path: "a/b.svg" there becomes
        // ":/a/b.png".
        QString resource = QStringLiteral(":/") + QDir(pictures).relativeFilePath(svg);
        resource.replace(QRegularExpression(QStringLiteral("\\.svg$")), QStringLiteral(".png"));
        const QImage image(resource);
        const QSize expected(declared.captured(1).toInt(), declared.captured(2).toInt());
        // A missing or undecodable PNG gives a null image, which is reported as 0 x 0.
        if (image.size() != expected)
            wrong << QStringLiteral("%1: %2 x %3").arg(resource).arg(image.width()).arg(image.height());
        ++count;
    }
    // Fails when the directory is absent or holds no drawings, where the loop would have checked
    // nothing.
    QVERIFY(count > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Paths the tool dialogs put together at run time, which the literal scan
// above cannot see.
void BoardResourcesTest::everyComposedDialogPictureLoads()
{
    QStringList paths = DialogPictures::patterns() + DialogPictures::textures();
    // Fixes the number of patterns and textures together, so a list that got shorter fails here
    // instead of quietly loading fewer pictures. It must come before the shapes are appended.
    QCOMPARE(paths.size(), 16);
    // The numbering has gaps: 4 to 7, 10, 26 and 27 are not asked for. A new shape number has to
    // be added here to be covered.
    for (int number : {1, 2, 3, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30})
        paths << DialogPictures::shape(number);
    paths << DialogPictures::pin() << DialogPictures::close() << DialogPictures::back() << DialogPictures::smartPen()
          << DialogPictures::patternPen() << DialogPictures::texturePen();
    QStringList missing;
    for (QString const &path : paths)
        if (QImage(path).isNull())
            missing << path;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

TAVLO_TEST_CLASS(BoardResourcesTest);
#include "tst_BoardResources.moc"
