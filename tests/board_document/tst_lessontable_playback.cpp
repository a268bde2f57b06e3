// Lessons of animations on large groups and of many videos through the real
// board program, oskel-standalone: the time from its start until page 1 is on
// the screen and the board's peak memory, under the board's default limits.
// Each lesson is written here at run time as slide XML, as small as its
// elements allow; the log gets what was measured.
#include "MediaFixtures.h"
#include "StandaloneRun.h"
#include "TestRegistry.h"
#include "TestTiming.h"
#include "ZipFixture.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

using WriteLesson = QString (*)(QString const &folder);
Q_DECLARE_METATYPE(WriteLesson)

namespace {

constexpr qint64 MiB = 1024 * 1024;
// Page 1's background, seen at a point that no element and no bar covers.
const QColor PageColour(0xf4, 0xf1, 0xe8);
const QPoint Mark(960, 40);

QByteArray slideXml(QByteArray const &elements, QByteArray const &animations)
{
    return "<?xml version='1.0' encoding='UTF-8'?><PPTSlide><id>s1</id><width>1920</width><height>1080</height>"
           "<background><type>solid</type><color>#fff4f1e8</color></background><elements>" +
           elements + "</elements><animations>" + animations + "</animations></PPTSlide>";
}

QString writeLesson(QString const &folder, QByteArray const &slide, QString const &mediaName = QString(),
                    QByteArray const &media = QByteArray())
{
    TestSupport::ZipFixture archive;
    archive.add(QStringLiteral("xml/1"), slide);
    if (!mediaName.isEmpty())
        archive.addStored(QStringLiteral("media/") + mediaName, media);
    const QString path = folder + QStringLiteral("/lesson.oxlf");
    return archive.write(path) ? path : QString();
}

// One group "g" of small squares below the mark, fading in once per click
// as often as asked.
QString groupUnderClicks(QString const &folder, int members, int animations)
{
    QByteArray elements = "<PPTElement><id>g</id><type>group</type><left>0</left><top>200</top><width>1900</width>"
                          "<height>860</height><group>";
    for (int i = 0; i < members; ++i) {
        elements += QStringLiteral("<PPTElement><id>m%1</id><type>shape</type><left>%2</left><top>%3</top>"
                                   "<width>6</width><height>6</height><shape><shapeType>rect</shapeType><fill><type>"
                                   "solid</type><color>#ff3366cc</color></fill></shape></PPTElement>")
                        .arg(i)
                        .arg(i % 250 * 7)
                        .arg(200 + i / 250 % 120 * 7)
                        .toLatin1();
    }
    elements += "</group></PPTElement>";
    QByteArray clicks;
    for (int i = 0; i < animations; ++i) {
        clicks += QStringLiteral("<PPTAnimation><id>a%1</id><elId>g</elId><effect>fade</effect><type>in</type>"
                                 "<duration>0.5</duration><trigger>onPageClick</trigger></PPTAnimation>")
                      .arg(i)
                      .toLatin1();
    }
    return writeLesson(folder, slideXml(elements, clicks));
}

// The most a slide holds: 25,000 members and 24,990 animations, within
// 50,000 items and 200,000 elements, so each member is a rectangle of no
// size and each animation has no effect of its own.
QString group25000Under24990Clicks(QString const &folder)
{
    const QByteArray member = "<PPTElement><type>shape</type><shape><shapeType>rect</shapeType></shape></PPTElement>";
    const QByteArray click = "<PPTAnimation><elId>g</elId><trigger>onPageClick</trigger></PPTAnimation>";
    const QByteArray group =
        "<PPTElement><id>g</id><type>group</type><group>" + member.repeated(25000) + "</group></PPTElement>";
    return writeLesson(folder, slideXml(group, click.repeated(24990)));
}

QString group2000Under2000Clicks(QString const &folder)
{
    return groupUnderClicks(folder, 2000, 2000);
}

// `count` courseware media elements of `type` and `size` below the mark, all
// naming the one file `name` of the folder.
QString mediaOfOneFile(QString const &folder, QString const &type, QString const &name, QSize size, int count)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray elements;
    for (int i = 0; i < count; ++i) {
        elements += QStringLiteral("<PPTElement><id>%1%2</id><type>%1</type><left>%3</left><top>%4</top>"
                                   "<width>%5</width><height>%6</height><audio><AudioInfo>[{&quot;filename&quot;:"
                                   "&quot;%7&quot;}]</AudioInfo></audio></PPTElement>")
                        .arg(type)
                        .arg(i)
                        .arg(i % 10 * 190)
                        .arg(100 + i / 10 % 9 * 105)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(name)
                        .toLatin1();
    }
    return writeLesson(folder, slideXml(elements, QByteArray()), name, file.readAll());
}

// Courseware videos of one small clip.
QString videosOfOneFile(QString const &folder, int count)
{
    if (!TestSupport::writeMjpegAvi(folder + QStringLiteral("/clip.avi"), QSize(160, 90), 10, 10))
        return QString();
    return mediaOfOneFile(folder, QStringLiteral("video"), QStringLiteral("clip.avi"), QSize(180, 100), count);
}

QString videos200OfOneFile(QString const &folder)
{
    return videosOfOneFile(folder, 200);
}

// 200 courseware audios of one short tone.
QString audios200OfOneFile(QString const &folder)
{
    if (!TestSupport::writeSilentMp3(folder + QStringLiteral("/tone.mp3"), 1.0))
        return QString();
    return mediaOfOneFile(folder, QStringLiteral("audio"), QStringLiteral("tone.mp3"), QSize(130, 68), 200);
}

// The dearest groups a slide holds: 120 nested in one another (the slide's
// 256 levels), 40,000 rectangles in the innermost, and 9,000 clicks on the
// outermost: every member counted in 120 groups, 4.8 million in all.
QString groupsNested120Deep(QString const &folder)
{
    QByteArray groups =
        QByteArray("<PPTElement><type>shape</type><shape><shapeType>rect</shapeType></shape></PPTElement>")
            .repeated(40000);
    for (int depth = 120; depth >= 1; --depth)
        groups = "<PPTElement><id>g" + QByteArray::number(depth) + "</id><type>group</type><group>" + groups +
                 "</group></PPTElement>";
    const QByteArray click = "<PPTAnimation><elId>g1</elId><effect>fade</effect><trigger>onPageClick</trigger>"
                             "</PPTAnimation>";
    return writeLesson(folder, slideXml(groups, click.repeated(9000)));
}

} // namespace

class PlaybackLessonTableTest : public QObject
{
    Q_OBJECT

private slots:
    void lessonsOnTheBoard_data();
    void lessonsOnTheBoard();
};

void PlaybackLessonTableTest::lessonsOnTheBoard_data()
{
    QTest::addColumn<WriteLesson>("write");
    // Limits of the board's CPU time from its start, and its peak memory.
    QTest::addColumn<qint64>("pageOneCpuMs");
    QTest::addColumn<qint64>("peakMiB");

    // On the program before: aborted at 6.5 GB; 1.8 s and 800 MB; 17 to 18 s
    // and 3.0 GB; aborted now and then under the cap of 6 GiB of address
    // space; 360 million animation records.
    QTest::newRow("group of 25,000 under 24,990 clicks") << &group25000Under24990Clicks << qint64(8000) << qint64(600);
    QTest::newRow("group of 2,000 under 2,000 clicks") << &group2000Under2000Clicks << qint64(5000) << qint64(400);
    QTest::newRow("200 videos of one file") << &videos200OfOneFile << qint64(12000) << qint64(600);
    QTest::newRow("200 audios of one file") << &audios200OfOneFile << qint64(6000) << qint64(500);
    QTest::newRow("groups nested 120 deep") << &groupsNested120Deep << qint64(10000) << qint64(700);
}

void PlaybackLessonTableTest::lessonsOnTheBoard()
{
    QFETCH(WriteLesson, write);
    QFETCH(qint64, pageOneCpuMs);
    QFETCH(qint64, peakMiB);

    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = write(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    options.pageOne = {Mark, PageColour};
    options.timeoutMs = StandaloneRun::wallStopFor(pageOneCpuMs);
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << QTest::currentDataTag() << ":" << measure.describe();

    QVERIFY2(measure.pageOneShown, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneCpuMs >= 0 && measure.pageOneCpuMs <= pageOneCpuMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= peakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

TAVLO_TEST_CLASS(PlaybackLessonTableTest);

#include "tst_lessontable_playback.moc"
