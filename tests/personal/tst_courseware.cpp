// The courseware pane: the synchronisation interval in config.json and the
// cache size and clearing.
#include "SelvikFixture.h"

#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace SelvikFixture;

namespace {

// The path is asked from the running plug-in, so the tests touch the same file that it reads and
// writes.
QString configFile()
{
    return global()->property("configFile").toString();
}

QString tempDir()
{
    return global()->property("tempDir").toString();
}

// A file that cannot be opened reads as empty, which then shows up as a difference in the caller's
// comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so names such as sub/b.png work. The file closes on return,
// which puts the content on disk before the pane looks at it. QVERIFY leaves only this function:
// the failure is recorded, but the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives null when the dialog did not open, and clicks no tab then; callers check the result before
// using any item of the pane.
QQuickWindow *openCoursewarePane()
{
    QQuickWindow *dialog = openSettings();
    if (dialog)
        click(item("tabCourseware"));
    return dialog;
}

QString shownInterval()
{
    return item("syncField")->property("text").toString();
}

} // namespace

// The state under test lives on disk, in the configuration file and the cache folder. Tests
// therefore prepare both before they open the pane, and compare the shown texts and the file's
// bytes afterwards.
class CoursewareTest : public QObject
{
    Q_OBJECT

private slots:
    // Both places are emptied before each row, since an interval or cached file left by the
    // previous row would change what the pane shows.
    void init()
    {
        resetServers();
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        QFile::remove(configFile());
        QDir(tempDir()).removeRecursively();
    }

    void cleanup() { hideAll(); }

    void withoutConfigTwoMinutesAndNoFileMade()
    {
        QVERIFY(openCoursewarePane());
        QCOMPARE(shownInterval(), QStringLiteral("每2分钟"));
        QVariant stored;
        // An invalid variant means that no value is stored, so the two minutes shown are a default
        // and were not written by opening the pane.
        QMetaObject::invokeMethod(utils(), "readConfig", Q_RETURN_ARG(QVariant, stored), Q_ARG(QString, "syncTime"));
        QVERIFY(!stored.isValid());
        QVERIFY(!QFile::exists(configFile()));
    }

    // Only 15 is a usable choice here. A number outside the choices, a text and an array, even one
    // holding a valid 5 inside, fall back to two minutes.
    void storedIntervalIsShown_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("shown");
        QTest::newRow("offered value") << QByteArray("{\"syncTime\":15}") << QStringLiteral("每15分钟");
        QTest::newRow("not offered") << QByteArray("{\"syncTime\":7,\"theme\":\"dark\"}") << QStringLiteral("每2分钟");
        QTest::newRow("not a number") << QByteArray("{\"syncTime\":\"soon\"}") << QStringLiteral("每2分钟");
        QTest::newRow("array") << QByteArray("[{\"syncTime\":5}]") << QStringLiteral("每2分钟");
    }

    void storedIntervalIsShown()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, shown);
        writeFile(configFile(), config);
        QVERIFY(openCoursewarePane());
        QCOMPARE(shownInterval(), shown);
        QCOMPARE(readAll(configFile()), config); // reading never rewrites
    }

    // The result is compared byte for byte, so spacing and member order count. An object keeps its
    // other members, while an array cannot hold syncTime and is replaced whole.
    void choosingAnIntervalStoresItAtOnce_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("{\"syncTime\":10}");
        QTest::newRow("other members stay")
            << QByteArray("{\"syncTime\":2,\"theme\":\"dark\"}") << QByteArray("{\"syncTime\":10,\"theme\":\"dark\"}");
        QTest::newRow("array replaced") << QByteArray("[1,2]") << QByteArray("{\"syncTime\":10}");
    }

    void choosingAnIntervalStoresItAtOnce()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // A null array stands for "no file"; an empty but non-null one would create an empty file
        // instead.
        if (!before.isNull())
            writeFile(configFile(), before);
        QQuickWindow *dialog = openCoursewarePane();
        QVERIFY(dialog);
        click(item("syncField"));
        QQuickWindow *choices = window("syncChoices");
        QVERIFY(QTest::qWaitForWindowExposed(choices));
        // A top-level window's position is in screen coordinates, so the field's lower left corner
        // is mapped to the screen; the list opens 2 pixels below it.
        QCOMPARE(choices->position(),
                 item("syncField")->mapToGlobal(QPointF(0, item("syncField")->height())).toPoint() + QPoint(0, 2));
        grab(choices, QStringLiteral("sync-choices"));
        click(choiceRow("syncChoices", 2));
        QTRY_VERIFY(!choices->isVisible());
        QCOMPARE(shownInterval(), QStringLiteral("每10分钟"));
        QCOMPARE(readAll(configFile()), after);
    }

    // Sizes round up: 1048576 + 1 bytes give 2MB, exactly 1048576 give 1MB. In the last row the
    // hidden 5 and 9 bytes would push the result to 2MB if they were counted.
    void cacheSizeInWholeMegabytes_data()
    {
        QTest::addColumn<QStringList>("files"); // name:bytes
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing folder") << QStringList() << QStringLiteral("0MB");
        QTest::newRow("empty folder") << QStringList{"/"} << QStringLiteral("0MB");
        QTest::newRow("one byte over a megabyte")
            << QStringList{"a.oxlf:1048576", "sub/b.png:1"} << QStringLiteral("2MB");
        QTest::newRow("hidden not counted")
            << QStringList{"a.oxlf:1048576", ".hidden:5", ".dir/x:9"} << QStringLiteral("1MB");
    }

    void cacheSizeInWholeMegabytes()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, shown);
        for (const QString &file : files) {
            // The lone slash makes the folder without any file, which separates an empty folder
            // from a missing one.
            if (file == "/") {
                QDir().mkpath(tempDir());
                continue;
            }
            const QStringList parts = file.split(':');
            writeFile(tempDir() + '/' + parts[0], QByteArray(parts[1].toInt(), 'c'));
        }
        QQuickWindow *dialog = openCoursewarePane();
        QVERIFY(dialog);
        QCOMPARE(item("cacheSizeText")->property("text").toString(), shown);
        if (files.size() > 1)
            grab(dialog, QStringLiteral("settings-courseware"));
    }

    // The size leaves out the hidden file, so the text reads 2MB and not 3MB, but clearing must
    // take it along: the whole folder is gone afterwards.
    void clearingRemovesHiddenFilesToo()
    {
        writeFile(tempDir() + "/a.oxlf", QByteArray(2 * 1024 * 1024, 'c'));
        writeFile(tempDir() + "/.partial", "x");
        QVERIFY(openCoursewarePane());
        QCOMPARE(item("cacheSizeText")->property("text").toString(), QStringLiteral("2MB"));
        click(item("clearCache"));
        QCOMPARE(item("cacheSizeText")->property("text").toString(), QStringLiteral("0MB"));
        QVERIFY(!QFileInfo::exists(tempDir()));
    }

    void cacheTipOnHover()
    {
        QQuickWindow *dialog = openCoursewarePane();
        QVERIFY(dialog);
        QQuickItem *icon = item("cacheInfoIcon");
        // mouseMove wants window coordinates, hence the icon's centre is mapped to the scene;
        // moving to the corner later ends the hover.
        QTest::mouseMove(dialog, icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint());
        QTRY_VERIFY(find("cacheTip")->property("visible").toBool());
        grab(dialog, QStringLiteral("settings-courseware-tip"));
        QTest::mouseMove(dialog, QPoint(5, 5));
        QTRY_VERIFY(!find("cacheTip")->property("visible").toBool());
    }
};

TAVLO_TEST_CLASS(CoursewareTest);

#include "tst_courseware.moc"
