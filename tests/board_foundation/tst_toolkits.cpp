/*
 * Exercises the shared helpers for rounded rectangle paths, tolerant comparison, folder copying
 * and removal, identifiers, resource set-up and deferred widget deletion. Path tests read the
 * elements of the QPainterPath or probe points near its corners. File tests build a small tree in
 * a QTemporaryDir of their own, run one helper and inspect what is left on disk, so they do not
 * depend on each other. The resource test is the exception: it changes static state and works
 * beside the application binary.
 */
#include "canvas/CommonUITool.h"
#include "canvas/commonToolkit.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Creates the parent folders first, so a test can name a deep path directly. A QVERIFY in a helper
// returns from the helper only: the failure is recorded, but the calling test runs on. The file is
// closed when it goes out of scope, so its content is on disk for the next step.
void writeFile(QString const &path, QByteArray const &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, the same as an empty file. Tests therefore write
// non-empty content, or check existence separately.
QByteArray readFile(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPainterPath oneRadius(int radius, int left, int top, int right, int bottom)
{
    QPainterPath path;
    CommonUITool::GetRadiusRectPath(path, radius, left, top, right, bottom);
    return path;
}

// Lists the points of all elements, including the control points of curves: a cubic curve takes
// three entries, a move or line one. Element types are lost, so tests check those on the path
// itself.
QList<QPointF> elementPoints(QPainterPath const &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i));
    return points;
}
} // namespace

class ToolkitsTest : public QObject
{
    Q_OBJECT

private slots:
    // The length of 36 is 32 hexadecimal digits and 4 hyphens, which leaves no room for the braces
    // that QUuid::toString() adds by default.
    void newIdentifiersAreBareLowerCaseUuids()
    {
        const QString first = commonToolkit::GetNewGUID();
        QCOMPARE(first.size(), 36);
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(first)
                    .hasMatch());
        QVERIFY(first != commonToolkit::GetNewGUID());
    }

    void radiusBelowOneGivesPlainRectangle_data()
    {
        QTest::addColumn<int>("radius");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }

    void radiusBelowOneGivesPlainRectangle()
    {
        QFETCH(int, radius);
        const QPainterPath path = oneRadius(radius, 0, 0, 100, 50);
        // Five points for four corners: the outline starts at the top-left, runs clockwise and
        // returns to its start with an explicit line.
        QCOMPARE(elementPoints(path), (QList<QPointF>{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
        for (int i = 1; i < path.elementCount(); ++i)
            QVERIFY(path.elementAt(i).isLineTo());
    }

    void oneRadiusRoundsEveryCorner()
    {
        const QPainterPath path = oneRadius(10, 0, 0, 100, 50);
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(10, 0));
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(90, 0));
        // The first curve ends 10 below the top-right corner.
        QVERIFY(path.elementAt(2).type == QPainterPath::CurveToElement);
        // Elements 2 and 3 are the control points of the curve and element 4 is its end point.
        QCOMPARE(QPointF(path.elementAt(4)), QPointF(100, 10));
        // Each probe lies one unit inside a corner. For (1, 1) the arc's centre is (10, 10), about
        // 12.7 away and so beyond the radius of 10, which puts the point outside the shape.
        for (const QPointF &corner : {QPointF(1, 1), QPointF(99, 1), QPointF(99, 49), QPointF(1, 49)})
            QVERIFY2(!path.contains(corner), "corners are cut");
        QVERIFY(path.contains(QPointF(50, 25)));
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 100, 50));

        // Added to what the path holds, never clearing it.
        QPainterPath twice = path;
        CommonUITool::GetRadiusRectPath(twice, 10, 200, 0, 300, 50);
        QCOMPARE(twice.boundingRect(), QRectF(0, 0, 300, 50));
    }

    // The two columns use different orders. Radii follow the function's parameters, with
    // bottom-left second, while the cut flags go clockwise with bottom-left last. So the radii 0,
    // 10, 0, 0 must cut the fourth corner.
    void fourRadiiCurveOnlyTheirCorners_data()
    {
        QTest::addColumn<QList<int>>("radii"); // top-left, bottom-left, top-right, bottom-right
        QTest::addColumn<QList<bool>>("cut");  // corners top-left, top-right, bottom-right, bottom-left
        QTest::newRow("top-left") << QList<int>{10, 0, 0, 0} << QList<bool>{true, false, false, false};
        QTest::newRow("bottom-left") << QList<int>{0, 10, 0, 0} << QList<bool>{false, false, false, true};
        QTest::newRow("top-right") << QList<int>{0, 0, 10, 0} << QList<bool>{false, true, false, false};
        QTest::newRow("bottom-right") << QList<int>{0, 0, 0, 10} << QList<bool>{false, false, true, false};
        QTest::newRow("negative counts as sharp")
            << QList<int>{-4, 10, -1, 0} << QList<bool>{false, false, false, true};
    }

    void fourRadiiCurveOnlyTheirCorners()
    {
        QFETCH(QList<int>, radii);
        QFETCH(QList<bool>, cut);
        QPainterPath path;
        CommonUITool::GetRadiusRectPath(path, radii[0], radii[1], radii[2], radii[3], 0, 0, 100, 50);
        const QList<QPointF> corners{{1, 1}, {99, 1}, {99, 49}, {1, 49}};
        for (int i = 0; i < corners.size(); ++i)
            QCOMPARE(!path.contains(corners[i]), cut[i]);
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 100, 50));
    }

    // With the other corners sharp the path has one move and two lines before the curve, so the
    // curve takes elements 3 to 5. Its ends lie 10 before and 10 after the corner at (100, 50).
    void bottomRightCurveRunsAlongTheCorner()
    {
        QPainterPath path;
        CommonUITool::GetRadiusRectPath(path, 0, 0, 0, 10, 0, 0, 100, 50);
        // move, line to top-right, line to (R, B - 10), curve to (R - 10, B)
        QCOMPARE(QPointF(path.elementAt(2)), QPointF(100, 40));
        QVERIFY(path.elementAt(3).type == QPainterPath::CurveToElement);
        QCOMPARE(QPointF(path.elementAt(5)), QPointF(90, 50));
    }

    void fourEqualRadiiEqualOneRadius()
    {
        QPainterPath four;
        // The rectangle is given as left, top, right and bottom, not as a width and height.
        // Comparing all points also demands the same starting point and direction as the form with
        // one radius.
        CommonUITool::GetRadiusRectPath(four, 8, 8, 8, 8, 3, 4, 120, 60);
        QCOMPARE(elementPoints(four), elementPoints(oneRadius(8, 3, 4, 120, 60)));
    }

    // QRect::right() is left + width - 1, so a QRect 100 wide gives an outline up to 99, while
    // QRectF reaches its full width. The QRectF edges are cut to whole numbers: 0.7 becomes 0 and
    // 100.7 becomes 100.
    void rectangleFormsUseTheirOwnEdges()
    {
        QPainterPath fromRect, fromRectF, fourFromRect;
        CommonUITool::GetRadiusRectPath(fromRect, 0, QRect(0, 0, 100, 50));
        CommonUITool::GetRadiusRectPath(fromRectF, 0, QRectF(0.7, 0.2, 100, 50));
        CommonUITool::GetRadiusRectPath(fourFromRect, 0, 0, 0, 0, QRect(0, 0, 100, 50));
        QCOMPARE(fromRect.boundingRect(), QRectF(0, 0, 99, 49));
        QCOMPARE(fromRectF.boundingRect(), QRectF(0, 0, 100, 50));
        QCOMPARE(fourFromRect.boundingRect(), QRectF(0, 0, 99, 49));
    }

    // Single numbers may differ by less than 1e-6. Points use a coarser limit of 0.01 on each
    // axis, and the limit itself already counts as different: 0.0099 passes, 0.01 does not. The
    // form with four numbers accepts gaps of 0.005 and rejects one of 0.02.
    void comparesWithinTolerances()
    {
        QVERIFY(CommonUITool::IsEqual(1.0, 1.0000005));
        QVERIFY(CommonUITool::IsEqual(1.0, 1.000001)); // the difference lies just below 1e-6
        QVERIFY(!CommonUITool::IsEqual(1.0, 1.0000011));
        QVERIFY(CommonUITool::IsEqual(QPointF(0, 0), QPointF(0.0099, 0)));
        QVERIFY(!CommonUITool::IsEqual(QPointF(0, 0), QPointF(0.01, 0)));
        QVERIFY(!CommonUITool::IsEqual(QPointF(0, 0), QPointF(0, -0.02)));
        QVERIFY(CommonUITool::IsEqual(5, 5, 5.005, 4.995));
        QVERIFY(!CommonUITool::IsEqual(5, 5, 5.005, 5.02));
    }

    void copiesATreeAndRecordsSourcePaths()
    {
        QTemporaryDir dir;
        const QString from = dir.filePath("from");
        writeFile(from + "/a.txt", "a");
        writeFile(from + "/sub1/same.txt", "one");
        writeFile(from + "/Sub2/same.txt", "two");
        writeFile(from + "/z.txt", "z");
        writeFile(from + "/.hidden", "h");

        // The map goes from bare file name to absolute source path. Four files are copied but only
        // three keys remain, since both same.txt files share one. With case ignored, sub1 comes
        // before Sub2 and Sub2 wins; a case-sensitive order would reverse that.
        QHash<QString, QString> found;
        commonToolkit::CopyFolder(from, dir.filePath("to"), found);

        QCOMPARE(readFile(dir.filePath("to/a.txt")), QByteArray("a"));
        QCOMPARE(readFile(dir.filePath("to/sub1/same.txt")), QByteArray("one"));
        QCOMPARE(readFile(dir.filePath("to/Sub2/same.txt")), QByteArray("two"));
        QCOMPARE(readFile(dir.filePath("to/z.txt")), QByteArray("z"));
        QVERIFY(!QFile::exists(dir.filePath("to/.hidden")));
        // One key per file name; the copy made last (sorted ignoring case) wins.
        QCOMPARE(found.size(), 3);
        QCOMPARE(found.value("same.txt"), QFileInfo(from + "/Sub2/same.txt").absoluteFilePath());
        QCOMPARE(found.value("a.txt"), QFileInfo(from + "/a.txt").absoluteFilePath());
    }

    // An existing target is never overwritten and ends the copy. Files go in name order: a.txt is
    // copied, b.txt is already there, and c.txt is not reached. There is no rollback, so a.txt
    // stays in place and in the map.
    void copyStopsAtAFileThatExists()
    {
        QTemporaryDir dir;
        const QString from = dir.filePath("from"), to = dir.filePath("to");
        writeFile(from + "/a.txt", "a");
        writeFile(from + "/b.txt", "new b");
        writeFile(from + "/c.txt", "c");
        writeFile(to + "/b.txt", "old b");

        QHash<QString, QString> found;
        // Besides hiding the message, this makes the test fail if the message never appears.
        QTest::ignoreMessage(QtDebugMsg, "copy file error");
        commonToolkit::CopyFolder(from, to, found);

        QVERIFY(QFile::exists(to + "/a.txt"));
        QCOMPARE(readFile(to + "/b.txt"), QByteArray("old b"));
        QVERIFY(!QFile::exists(to + "/c.txt"));
        QCOMPARE(found.keys(), QStringList{"a.txt"});
    }

    // On one file system the files become second names of their sources;
    // names, contents, the map and the stop at an existing file stay as a copy's.
    void linkedCopyGivesTheSameTreeWithoutCopying()
    {
        QTemporaryDir dir;
        const QString from = dir.filePath("from"), to = dir.filePath("to");
        writeFile(from + "/a.txt", "a");
        writeFile(from + "/sub/b.txt", "b");
        writeFile(from + "/sub/c.txt", "new c");
        // An older file at the target makes the last step of the run fail, after a.txt and
        // sub/b.txt have been linked.
        writeFile(to + "/sub/c.txt", "old c");

        QHash<QString, QString> found;
        QTest::ignoreMessage(QtDebugMsg, "copy file error");
        commonToolkit::LinkOrCopyFolder(from, to, found);

        QCOMPARE(readFile(to + "/a.txt"), QByteArray("a"));
        QCOMPARE(readFile(to + "/sub/b.txt"), QByteArray("b"));
        QCOMPARE(readFile(to + "/sub/c.txt"), QByteArray("old c"));
        QCOMPARE(readFile(from + "/a.txt"), QByteArray("a"));
        QCOMPARE(found.value("b.txt"), QFileInfo(from + "/sub/b.txt").absoluteFilePath());
        QVERIFY(!found.contains("c.txt"));
        // Equal inode numbers on one file system mean that both names refer to the same file, so
        // nothing was copied. Both folders lie in one temporary folder, which keeps them on one
        // file system. Content written through one name would also show through the other.
        struct stat source, linked;
        QCOMPARE(::stat(QFile::encodeName(from + "/a.txt").constData(), &source), 0);
        QCOMPARE(::stat(QFile::encodeName(to + "/a.txt").constData(), &linked), 0);
        QCOMPARE(linked.st_ino, source.st_ino);
    }

    // The target's parent does not exist, and the copy must not create the whole chain of folders.
    // It gives up before the first file, leaving the map empty and no "missing" folder behind.
    void copyIntoAnUncreatableFolderCopiesNothing()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("from/a.txt"), "a");
        QHash<QString, QString> found;
        commonToolkit::CopyFolder(dir.filePath("from"), dir.filePath("missing/parent/to"), found);
        QVERIFY(found.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("missing")));
    }

    void removeFolderRefusesEmptyAndMissingPaths()
    {
        QTemporaryDir dir;
        // QDir treats an empty path as the current folder, so accepting one could empty the
        // working directory.
        QVERIFY(!CommonUITool::RemoveFolder(QString(), true));
        QVERIFY(!CommonUITool::RemoveFolder(dir.filePath("missing"), true));
    }

    // The flag decides the fate of the root folder only. With false the content goes at every
    // depth but the root stays; with true the root goes as well. The folder is filled again in
    // between so that the second call also has something to delete.
    void removeFolderEmptiesAndOptionallyRemoves()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(root + "/a.txt", "a");
        writeFile(root + "/sub/deeper/b.txt", "b");

        QVERIFY(CommonUITool::RemoveFolder(root, false));
        QVERIFY(QDir(root).exists());
        QVERIFY(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        writeFile(root + "/c.txt", "c");
        QVERIFY(CommonUITool::RemoveFolder(root, true));
        QVERIFY(!QDir(root).exists());
    }

    // A link to a folder must be removed as a link. Following it as a subfolder would delete
    // keep.txt, which lies outside the tree.
    void removeFolderLeavesLinkedFoldersAlone()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("outside/keep.txt"), "keep");
        writeFile(dir.filePath("root/a.txt"), "a");
        QVERIFY(QFile::link(dir.filePath("outside"), dir.filePath("root/link")));

        QVERIFY(CommonUITool::RemoveFolder(dir.filePath("root"), true));
        QVERIFY(!QDir(dir.filePath("root")).exists());
        QCOMPARE(readFile(dir.filePath("outside/keep.txt")), QByteArray("keep"));
    }

    // Covers entries that a plain QDir listing leaves out: dot files, dot folders, links without a
    // target and a named pipe. If one were missed, its folder would not be empty and could not be
    // removed.
    void removeFolderTakesHiddenEntriesAndLinksOnly()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(root + "/.DS_Store", "x");
        writeFile(root + "/__MACOSX/._a.png", "x");
        writeFile(root + "/.cache/deep/.blob", "x");
        writeFile(dir.filePath(".outside/keep.txt"), "keep");
        QVERIFY(QFile::link(dir.filePath(".outside"), root + "/.link"));
        QVERIFY(QFile::link(dir.filePath(".outside/keep.txt"), root + "/.cache/.file-link"));
        // The target "gone" does not exist, so QFile::exists() is false for this link although the
        // link itself is on disk and must be deleted.
        QVERIFY(QFile::link(dir.filePath("gone"), root + "/.dangling"));
        QVERIFY(mkfifo(QFile::encodeName(root + "/.pipe").constData(), 0600) == 0);

        QVERIFY(CommonUITool::RemoveFolder(root, false));
        QVERIFY(QDir(root).exists());
        // Hidden and System are needed to list dot files, dangling links and pipes; without them
        // leftovers would go unnoticed and the check would pass.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(readFile(dir.filePath(".outside/keep.txt")), QByteArray("keep"));

        writeFile(root + "/.again", "x");
        QVERIFY(CommonUITool::RemoveFolder(root, true));
        QVERIFY(!QFileInfo::exists(root));
    }

    void initResourceMakesTheDatedFolder()
    {
        const QString appDir = QCoreApplication::applicationDirPath();
        // The double slash is part of the expected string, since the path is compared as text
        // below and not in a normalised form.
        const QString dated = appDir + "//" + QDate::currentDate().toString("yyyyMMdd");
        // Recorded before the call, so that the end of the test removes the folder only if the
        // test made it. rmdir() also refuses a folder that is not empty.
        const bool existed = QDir(dated).exists();
        // Before InitResource() the cursor is still the default arrow, so nothing earlier in the
        // process may have called it.
        QCOMPARE(commonToolkit::moveCursor().shape(), Qt::ArrowCursor);

        commonToolkit::InitResource();
        QCOMPARE(commonToolkit::CONST_ResourceFolderPath, dated);
        QVERIFY(QDir(dated).exists());
        QCOMPARE(commonToolkit::CONSt_PoemPath, appDir + "/Resource/images/poem/");

        const QCursor cursor = commonToolkit::moveCursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QVERIFY(!cursor.pixmap().isNull());
        // The hot spot is the middle of the pixmap by integer division, so an odd size of 25 would
        // give 12.
        QCOMPARE(cursor.hotSpot(), QPoint(cursor.pixmap().width() / 2, cursor.pixmap().height() / 2));

        if (!existed)
            QDir().rmdir(dated);
    }

    // DelWidget() only schedules the deletion: the widget is still alive directly after the call.
    // QPointer clears itself when the object is destroyed, which makes that moment visible.
    void deletesWidgetsLater()
    {
        QPointer<QWidget> widget = new QWidget;
        CommonUITool::DelWidget(widget);
        QVERIFY(widget);
        // No event loop runs here to carry out the deletion, so the pending DeferredDelete events
        // are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!widget);
        CommonUITool::DelWidget(nullptr);
    }
};

TAVLO_TEST_CLASS(ToolkitsTest);

#include "tst_toolkits.moc"
