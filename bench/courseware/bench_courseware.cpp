// Times the courseware translator on a generated courseware of 200 slides of
// 40 elements each with 20 media files, against the floor of the same work:
// unzipping the archive to disk and parsing every slide document into a
// QDomDocument, nothing else. Its slides (86 MB, 4 million nodes) are some
// twice the default lesson budget, which ends any lesson within 3 s;
// the bench raises the budget through its own courseware.ini to time the
// reader on them all.
//
//   build/bench/bench_courseware [rounds]
#include "PPTData/PPTTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <private/qzipreader_p.h>

#include <algorithm>
#include <functional>

using namespace Bralen::Kesh_Desktop::PPTData;

namespace {

constexpr int SlideCount = 200;
constexpr int ElementsPerSlide = 40;
constexpr int MediaCount = 20;
// 65,536 bytes per file, 1.25 MiB for all twenty. The size must stay a multiple of 4, because
// makeMedia fills it in 32-bit words.
constexpr int MediaBytes = 64 * 1024;

// Image elements and the files on disk both take their names from here, so the references match
// the files.
QString mediaName(int index)
{
    return QStringLiteral("media-%1.png").arg(index);
}

// The seed varies the style predictably: 0 gives size 18 in bold, 4 gives size 22 without bold.
PPTTextStyle textStyle(int seed)
{
    PPTTextStyle style;
    style.fontName = QStringLiteral("Microsoft YaHei");
    style.fontSize = 18 + seed % 20;
    style.fill.type = QStringLiteral("solid");
    style.fill.color = QStringLiteral("#FF333333");
    style.lineHeight = 1.5;
    style.bold = seed % 3 == 0;
    style.align = QStringLiteral("left");
    return style;
}

// Builds an element from its two numbers alone, so each run gets the same courseware. The index
// picks the kind in turn: of 40 elements, ten each are text, shape, image and group.
PPTElement makeElement(int slide, int index)
{
    PPTElement element;
    element.id = QStringLiteral("el-%1-%2").arg(slide).arg(index);
    element.name = QStringLiteral("元素 %1").arg(index);
    element.left = index * 13.5;
    element.top = slide * 0.25 + index;
    element.width = 320.125;
    element.height = 180.0625;
    element.rotate = index % 7 * 15.0;
    switch (index % 4) {
    case 0: {
        element.type = QStringLiteral("text");
        // Three paragraphs of three runs give nine styled runs per text element; their seeds r + p
        // span 0 to 4.
        for (int p = 0; p < 3; ++p) {
            PPTParagraph paragraph;
            for (int r = 0; r < 3; ++r)
                paragraph.inlines.append({QStringLiteral("床前明月光，疑是地上霜。run %1").arg(r), textStyle(r + p)});
            paragraph.style = textStyle(p);
            element.text.paragraphs.append(paragraph);
        }
        element.text.style = textStyle(index);
        break;
    }
    case 1:
        element.type = QStringLiteral("shape");
        element.shape.shapeType = QStringLiteral("rect");
        element.shape.path = QStringLiteral("M 0 0 L 100 0 L 100 100 L 0 100 Z");
        element.shape.fill.type = QStringLiteral("gradient");
        element.shape.fill.gradientType = QStringLiteral("linear");
        element.shape.fill.gradientColor = {{QStringLiteral("#FF4E85D6"), 0}, {QStringLiteral("#FFFFFFFF"), 1}};
        element.shape.outline.type = QStringLiteral("solid");
        element.shape.outline.width = 2;
        element.shape.shadow.setDataWorking(true);
        element.shape.shadow.blur = 4;
        break;
    case 2:
        element.type = QStringLiteral("image");
        // The remainder keeps the name within the files that makeMedia writes: index 22 refers to
        // media-2.png.
        element.image.name = mediaName(index % MediaCount);
        element.image.outline.type = QStringLiteral("solid");
        element.shadow.setDataWorking(true);
        break;
    default:
        element.type = QStringLiteral("group");
        for (int m = 0; m < 2; ++m) {
            // A group's index leaves remainder 3, so its members get remainders 0 and 2: group 7
            // holds text 4 and image 6. A member is therefore never a group, and the recursion
            // ends after one level. Other offsets could make it endless.
            PPTElement member = makeElement(slide, index - 3 + m * 2);
            // The member was built with the id of a top-level element of the same slide, such as
            // el-0-4; the suffix keeps the two apart.
            member.id += QStringLiteral("-member");
            element.group.append(member);
        }
        break;
    }
    return element;
}

QList<PPTSlide> makeSlides()
{
    QList<PPTSlide> slides;
    for (int s = 0; s < SlideCount; ++s) {
        PPTSlide slide;
        slide.id = QStringLiteral("slide-%1").arg(s);
        slide.width = 1920;
        slide.height = 1080;
        slide.background.type = QStringLiteral("solid");
        slide.background.color = QStringLiteral("#FFFFFFFF");
        for (int e = 0; e < ElementsPerSlide; ++e)
            slide.elements.append(makeElement(s, e));
        // Each animation points at one of the first five elements by id, so the elements must have
        // been added before this loop.
        for (int a = 0; a < 5; ++a) {
            PPTAnimation animation;
            animation.id = QStringLiteral("an-%1-%2").arg(s).arg(a);
            animation.elId = slide.elements[a].id;
            animation.effect = QStringLiteral("fade");
            animation.duration = 0.5;
            animation.order = a;
            slide.animations.append(animation);
        }
        slides.append(slide);
    }
    return slides;
}

void makeMedia(const QString &folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < MediaCount; ++i) {
        QByteArray data(MediaBytes, Qt::Uninitialized);
        // Seeding with the file number gives each file its own bytes, repeated on every run.
        // Random bytes hardly compress, so the media keep their full weight in the archive. They
        // are not real pictures, despite the name.
        QRandomGenerator generator(i);
        generator.fillRange(reinterpret_cast<quint32 *>(data.data()), MediaBytes / 4);
        QFile file(folder + QLatin1Char('/') + mediaName(i));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
}

// Unzip to disk and parse every slide document, nothing else.
int floorWork(const QString &archive, const QString &folder)
{
    QZipReader reader(archive);
    int parsed = 0;
    const QVector<QZipReader::FileInfo> entries = reader.fileInfoList();
    for (const QZipReader::FileInfo &entry : entries) {
        const QString target = folder + QLatin1Char('/') + entry.filePath;
        // A file can only be opened for writing once its folder exists, so directory entries are
        // created as they come.
        if (entry.isDir) {
            QDir().mkpath(target);
            continue;
        }
        // The entry is unpacked once into memory, and the same bytes go to disk and to the parser,
        // so no time goes into reading the file back.
        const QByteArray data = reader.fileData(entry.filePath);
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write(data);
        file.close();
        // Every entry under xml/ counts as a slide document. The caller expects exactly 200, so
        // another kind of document there would fail the round.
        if (entry.filePath.startsWith(QLatin1String("xml/"))) {
            QDomDocument document;
            // setContent returns true or false, which adds 1 or 0; a document that does not parse
            // leaves the total short.
            parsed += document.setContent(data);
        }
    }
    return parsed;
}

// The number of rounds comes from the command line and may be even; then the two middle values are
// averaged: 1, 2, 3, 4 gives 2.5.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs work in a fresh folder each round; only the work itself is timed.
double medianMs(int rounds, const QString &base, const std::function<bool(const QString &)> &work)
{
    QVector<double> times;
    for (int i = 0; i < rounds; ++i) {
        // The base differs for each kind of work, so the rounds of writing, reading and the floor
        // never share a folder.
        const QString folder = base + QStringLiteral("/round-%1").arg(i);
        QDir().mkpath(folder);
        QElapsedTimer timer;
        timer.start();
        const bool ok = work(folder);
        times.append(timer.nsecsElapsed() / 1e6);
        QDir(folder).removeRecursively();
        // qFatal ends the process, so no median is ever taken over a failed round.
        if (!ok)
            qFatal("benchmark round %d in %s failed", i, qPrintable(base));
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Keeps debug messages of this category from adding to the times.
    QLoggingCategory::setFilterRules(QStringLiteral("tavlo.courseware.debug=false"));
    // atoi gives 0 for text that is not a number, and qMax lifts that to one round, so median
    // never gets an empty list.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 9;

    QTemporaryDir dir;
    QFile settings(dir.filePath(QStringLiteral("courseware.ini")));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write("[lesson]\nmaxSlideBytes=1073741824\nmaxNodes=100000000\nmaxItems=10000000\n") < 0)
        return 1;
    settings.close();
    // Set ahead of the first translator call, so the raised limits are there whenever the
    // translator looks for them.
    qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(settings.fileName()));
    const QString media = dir.filePath(QStringLiteral("media"));
    makeMedia(media);
    const QList<PPTSlide> slides = makeSlides();
    const QString archive = dir.filePath(QStringLiteral("bench.oxlf"));

    // Writing must come first: it leaves the archive that reading and the floor both open. The
    // archive lies outside the round folders, so it survives their removal, and each round writes
    // to the same path.
    const double writeMs = medianMs(rounds, dir.filePath(QStringLiteral("write")), [&](const QString &folder) {
        return PPTTranslator::WritePPT(slides, archive, folder + QStringLiteral("/work"), media) == archive;
    });
    // Each round reads into a new list, so the size check cannot be met by slides from an earlier
    // round.
    const double readMs = medianMs(rounds, dir.filePath(QStringLiteral("read")), [&](const QString &folder) {
        QList<PPTSlide> read;
        QString sourceFolder;
        return PPTTranslator::ReadPPT(read, archive, folder, sourceFolder) && read.size() == SlideCount;
    });
    // Works on the same archive as ReadPPT, which is what makes the ratio below meaningful.
    const double floorMs = medianMs(rounds, dir.filePath(QStringLiteral("floor")),
                                    [&](const QString &folder) { return floorWork(archive, folder) == SlideCount; });

    QTextStream out(stdout);
    out << "courseware: " << SlideCount << " slides x " << ElementsPerSlide << " elements, " << MediaCount
        << " media files, " << QFileInfo(archive).size() / 1024 << " KiB; median of " << rounds << " rounds\n";
    out << QStringLiteral("WritePPT  %1 ms\n").arg(writeMs, 0, 'f', 1);
    out << QStringLiteral("ReadPPT   %1 ms\n").arg(readMs, 0, 'f', 1);
    out << QStringLiteral("floor     %1 ms (unzip to disk + QDomDocument per slide)\n").arg(floorMs, 0, 'f', 1);
    // A reader taking 520 ms over a floor of 400 ms would print 1.30, just within the goal.
    out << QStringLiteral("ratio ReadPPT / floor = %1 (goal <= 1.3)\n").arg(readMs / floorMs, 0, 'f', 2);
    return 0;
}
