/*
 * Reads a courseware archive into a list of slides and writes such a list back into an archive.
 * Reading unpacks into a folder named after the file, then parses the slide documents one by one,
 * skipping those that fail and recording them in a report. Writing saves one numbered XML document
 * per slide, parses each again under the same limits the reader uses, and packs them only if all
 * pass. In both directions a single budget is shared by the slides of a lesson, so the outcome for
 * a slide depends on those before it. Exceptions end in a log line and a failure result.
 */
#include "PPTData/PPTTranslator.h"

#include "CoursewareLimits.h"
#include "CoursewarePacker.h"
#include "CoursewareUnpacker.h"
#include "LessonBudget.h"
#include "PPTData/PPTTranslateTookit.h"
#include "SlideDocumentParser.h"
#include "SlidePages.h"
#include "TranslatorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Static, so one value is shared by all translators: each read that gets past unpacking replaces
// it, even if that read then finds no slide.
QString PPTTranslator::mediaPath;

namespace {

// The folder a courseware file unpacks into: its name up to the first ".".
QString unpackFolderName(const QFileInfo &courseware)
{
    const QString base = courseware.baseName();
    // A name such as ".lesson" has an empty base name. Without the fallback the unpack path would
    // be the save folder itself plus a slash, and ReadPPT would recreate that folder.
    return base.isEmpty() ? courseware.fileName() : base;
}

// The path with every link of its existing part resolved.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    // Qt returns an empty canonical path for something that does not exist, which is how a file or
    // folder yet to be created is told apart here.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // For a missing last component, the parent is resolved and the name put back: if "/a" links to
    // "/b", a missing "/a/x" becomes "/b/x". If the parent is missing too, the cleaned absolute
    // path is used with its links unresolved.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : parent + QLatin1Char('/') + info.fileName();
}

// Whether path lies below folder, spelled out or through links; neither needs
// to exist yet.
bool isInside(const QString &path, const QString &folder)
{
    // The added slash keeps "/work/lesson2/a" from counting as inside "/work/lesson". A path equal
    // to the folder does not count as inside it either.
    const auto below = [](const QString &inner, const QString &outer) {
        return inner.startsWith(outer + QLatin1Char('/'));
    };
    // Either comparison is enough: the first catches paths that are nested as spelled, the second
    // those that meet only after links are resolved.
    return below(QDir::cleanPath(QFileInfo(path).absoluteFilePath()),
                 QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) ||
           below(resolvedPath(path), resolvedPath(folder));
}

void logSlide(const PPTSlide &slide)
{
    qCDebug(lcTranslator) << "id:" << slide.id << "width:" << slide.width << "height:" << slide.height
                          << "element count:" << slide.elements.size()
                          << "animations count:" << slide.animations.size();
    for (const PPTAnimation &animation : slide.animations)
        qCDebug(lcTranslator) << "animation" << animation.id << animation.elId << animation.effect << animation.type;
}

bool saveSlideDocument(const QDomDocument &document, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcTranslator) << "cannot write slide" << path << ":" << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // EncodingFromDocument takes the encoding from the XML declaration, which WritePPT adds as the
    // first node of the document.
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    // QTextStream buffers its output, so it has to be flushed while the file is still open. The
    // status is tested after the close because closing can itself fail to write the last data.
    stream.flush();
    file.close();
    if (stream.status() != QTextStream::Ok || file.error() != QFile::NoError) {
        qCWarning(lcTranslator) << "cannot write slide" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

// Reads the slide document at path within the slide limits and what the
// readings before it left of the lesson's budget, which it spends. A slide
// refused for passing a limit gets the limit's settings key in limit.
bool readSlideDocument(const QString &path, LessonBudget &budget, SlideTree &document, QString &error,
                       QString *limit = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    const CoursewareLimits &limits = budget.limits();
    // Stays empty for failures that are not about limits, such as malformed XML. That picks the
    // wording of the error below and tells ReadPPT whether to list the page under pagesPastLimits.
    QString passed;
    // The tests run from the slide's own limit to the lesson's, before any parsing. With a slide
    // limit of 100 bytes and 30 left in the lesson, a file of 101 fails on slide/maxBytes, one of
    // 50 on lesson/maxSlideBytes, and one of 30 goes on to the node test.
    if (size > limits.maxSlideBytes) {
        error = QStringLiteral("%1 bytes, more than the limit of %2").arg(size).arg(limits.maxSlideBytes);
        passed = QStringLiteral("slide/maxBytes");
    } else if (size > budget.bytesLeft()) {
        error = QStringLiteral("%1 bytes, more than the %2 that the lesson's slides have left of their limit of %3")
                    .arg(size)
                    .arg(budget.bytesLeft())
                    .arg(limits.maxLessonSlideBytes);
        passed = QStringLiteral("lesson/maxSlideBytes");
    } else if (budget.nodesLeft() == 0) {
        error = QStringLiteral("more than the 0 nodes that the lesson's slides have left of their limit of %1")
                    .arg(limits.maxLessonNodes);
        passed = QStringLiteral("lesson/maxNodes");
    } else {
        // The parser can pass a limit as well, which only shows while it reads; it then fills in
        // the key through its last argument.
        if (parseSlideDocument(file, document, budget, &error, &passed))
            return true;
        error =
            (passed.isEmpty() ? QStringLiteral("not a slide document: ") : QStringLiteral("past a limit: ")) + error;
    }
    // Reached for the limit and parse failures only. When the file cannot be opened, the caller's
    // string is left as it was.
    if (limit)
        *limit = passed;
    return false;
}

// Whether ReadPPT will read the slide document written at path, within the
// slide limits and what the slides before it left of the lesson limits. The
// writer refuses to write a lesson that would not read back whole.
bool readsBack(const QString &path, LessonBudget &budget, SlideTree &document)
{
    QString error;
    // Parsing here spends the writer's budget just as reading would, so a lesson whose slides fit
    // one by one but not together is refused too.
    if (readSlideDocument(path, budget, document, error))
        return true;
    qCWarning(lcTranslator) << "cannot write slide" << path << "so that it reads back:" << error;
    return false;
}

// Names in the report the limit passed and the value to give it: the one
// that lets the lesson through where the reader knows it (known, else 0),
// else the default where the value in force is lower, else twice that.
void nameLimit(PPTReadReport &report, const CoursewareLimits &limits, const QString &key, qint64 known)
{
    const qint64 inForce = limits.value(key);
    const qint64 byDefault = CoursewareLimits().value(key);
    // Above half of the largest qint64, doubling would overflow, so the value is kept. The qMax
    // turns a limit of 0 into 2 instead of 0.
    const qint64 twice = inForce > std::numeric_limits<qint64>::max() / 2 ? inForce : 2 * qMax<qint64>(1, inForce);
    report.passedLimit = key;
    // With a default of 100: 50 in force gives 100, 200 in force gives 400, and a known need of
    // 130 gives 130 whatever is in force.
    report.limitValue = known > 0 ? known : inForce < byDefault ? byDefault : twice;
    report.limitIsSize = CoursewareLimits::isSize(key);
}

// Removes the slide folder and every parent that is left empty by that.
void removeSlideFolder(const QString &xmlFolder)
{
    QDir(xmlFolder).removeRecursively();
    // rmpath starts at the work folder and climbs, stopping at the first folder that still holds
    // something. It has to come after the slide folder is gone, or the work folder would not be
    // empty.
    QDir().rmpath(QFileInfo(xmlFolder).absolutePath());
}

} // namespace

bool PPTTranslator::ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                            QString &sourceFolder)
{
    PPTReadReport report;
    return ReadPPT(pptList, pptFilePath, pptSaveFolderPath, sourceFolder, report);
}

bool PPTTranslator::ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                            QString &sourceFolder, int &skippedSlides)
{
    PPTReadReport report;
    const bool read = ReadPPT(pptList, pptFilePath, pptSaveFolderPath, sourceFolder, report);
    // Copied on failure too. The count is filled in after the page loop, so a read that is refused
    // earlier, for instance at unpacking, gives 0 here together with false.
    skippedSlides = report.skippedSlides;
    return read;
}

// Appends the slides it reads to pptList without clearing it first, and sets sourceFolder only on
// success. A lesson with some unreadable slides still succeeds as long as one was read; the report
// tells which pages are missing.
bool PPTTranslator::ReadPPT(QList<PPTSlide> &pptList, const QString &pptFilePath, const QString &pptSaveFolderPath,
                            QString &sourceFolder, PPTReadReport &report)
{
    // A report reused from an earlier call must not keep its old pages or limit. The settings file
    // is set before the first return, so refused files carry it as well.
    report = PPTReadReport();
    report.settingsFile = CoursewareLimits::settingsFile();
    const QFileInfo courseware(pptFilePath);
    if (!courseware.isFile()) {
        qCWarning(lcTranslator) << "courseware file not found:" << pptFilePath;
        return false;
    }

    if (pptSaveFolderPath.isEmpty()) {
        qCWarning(lcTranslator) << "no folder given to unpack" << pptFilePath << "into";
        return false;
    }
    try {
        const QString saveFolder = QFileInfo(pptSaveFolderPath).isDir()
                                       ? pptSaveFolderPath
                                       : PPTTranslateTookit::CreateMultipleFolders(pptSaveFolderPath);
        // "lesson.v2.zip" saved to "/out" unpacks into "/out/lesson".
        const QString unpackFolder = saveFolder + QLatin1Char('/') + unpackFolderName(courseware);
        qCDebug(lcTranslator) << "unpack folder" << unpackFolder;
        // Has to come before the folder is recreated: emptying it would delete the courseware file
        // that is about to be read.
        if (isInside(pptFilePath, unpackFolder)) {
            qCWarning(lcTranslator) << "courseware file lies inside its own unpack folder:" << pptFilePath;
            return false;
        }
        // Slides of an earlier unpack must not mix with this file's slides.
        if (!recreateEmptyFolder(unpackFolder)) {
            qCWarning(lcTranslator) << "cannot prepare the unpack folder" << unpackFolder;
            return false;
        }
        // Created only once the folder is ready, and told to keep it only after at least one slide
        // has been read. The returns and exceptions in between leave without that call.
        UnpackFolderCleanup cleanup(unpackFolder);
        // One budget for all the lesson's slides.
        LessonBudget budget(CoursewareLimits::load());
        report.pictureCpuSeconds = budget.limits().pictureCpuSeconds;
        UnpackReport unpack;
        // The unpacker gets the limits held by the budget, so unpacking and parsing go by one
        // loading of the settings.
        const bool unpacked = zipReader(pptFilePath, unpackFolder, budget.limits(), &unpack);
        qCDebug(lcTranslator) << "==unZip result is " << unpacked;
        if (!unpacked) {
            report.diskTooFull = unpack.shortage.isShort();
            report.bytesNeeded = unpack.shortage.bytesNeeded;
            report.bytesFree = unpack.shortage.bytesFree;
            // An unpack can also fail with no limit passed, for example on a full disk;
            // passedLimit then stays empty in the report.
            if (!unpack.passedLimit.isEmpty())
                nameLimit(report, budget.limits(), unpack.passedLimit, unpack.limitValue);
            qCWarning(lcTranslator) << "courseware file refused, nothing read:" << pptFilePath;
            if (!report.passedLimit.isEmpty())
                qCWarning(lcTranslator) << "refused by the limit" << qUtf8Printable(report.passedLimit) << "of"
                                        << report.settingsFile;
            return false;
        }

        const QString mediaFolder = unpackFolder + QStringLiteral("/media");
        CreateFolder(mediaFolder);
        mediaPath = QDir(mediaFolder).absolutePath();
        qCDebug(lcTranslator) << "mediaDir path " << mediaPath;

        // An entry left out at unpack is a slide not read.
        const SlidePages pages = SlidePages::fromEntryPaths(unpack.entryPaths);
        const QDir xmlFolder(unpackFolder + QStringLiteral("/xml"));
        // QDir counts "." and ".." as entries, so a folder with three slides logs 5.
        qCDebug(lcTranslator) << "count " << xmlFolder.count() << "all count " << pages.pages.size();
        // Pages without an xml folder go on to the loop, where each is recorded as skipped. An xml
        // folder without pages passes too and ends at the slidesRead test.
        if (pages.isEmpty() && !xmlFolder.exists()) {
            qCWarning(lcTranslator) << "no slides in" << pptFilePath;
            return false;
        }

        const QString xmlPath = xmlFolder.absolutePath() + QLatin1Char('/');
        SlideTree document; // one for every slide, which keeps its room
        int slidesRead = 0;
        QString missingSince; // the first page of the run of missing ones so far
        for (const SlidePages::Page &page : pages.pages) {
            // An empty entry name marks a page number for which the archive has no slide.
            if (page.entryName.isEmpty()) {
                report.skippedPages.append(page.number);
                missingSince = missingSince.isEmpty() ? page.number : missingSince;
                continue;
            }
            // A run of missing pages is logged once, when the next present page is reached: with 4
            // and 5 missing, page 6 logs "4" to "5". This must precede the handling of page 6,
            // which may append its own number to skippedPages and change last().
            if (!missingSince.isEmpty())
                qCWarning(lcTranslator) << "slides" << qUtf8Printable(missingSince) << "to"
                                        << qUtf8Printable(report.skippedPages.last()) << "missing";
            missingSince.clear();
            const QString slidePath = xmlPath + page.entryName;
            qCDebug(lcTranslator) << qUtf8Printable(page.number) << " path :" << slidePath;
            QString error;
            QString limit;
            // A new slide for each page, so that fields absent from one document cannot carry over
            // from the page before. The parsed tree, in contrast, is reused.
            PPTSlide slide;
            // The order matters: the file must exist to be parsed, and be parsed to be converted.
            // Only the last branch continues the loop; the others fall through to the code that
            // records the page as skipped.
            if (!QFileInfo(slidePath).isFile()) {
                qCWarning(lcTranslator) << "slide" << qUtf8Printable(page.number)
                                        << "skipped: its archive entry was not unpacked";
            } else if (!readSlideDocument(slidePath, budget, document, error, &limit)) {
                qCWarning(lcTranslator) << "slide" << qUtf8Printable(page.number) << "skipped:" << error;
            } else if (!ReadSlide(slide, document)) {
                qCWarning(lcTranslator) << "slide" << qUtf8Printable(page.number)
                                        << "is an empty slide document, skipped";
            } else {
                logSlide(slide);
                pptList.append(slide);
                ++slidesRead;
                continue;
            }
            report.skippedPages.append(page.number);
            if (!limit.isEmpty()) {
                report.pagesPastLimits.append(page.number);
                const bool slideSize = limit == QLatin1String("slide/maxBytes");
                // Only the first limit passed is named. For slide/maxBytes the file size is the
                // exact value needed: a slide of 1500 bytes under a limit of 1000 yields 1500. For
                // the other limits the need is unknown, so 0 lets nameLimit choose.
                if (report.passedLimit.isEmpty())
                    nameLimit(report, budget.limits(), limit, slideSize ? QFileInfo(slidePath).size() : 0);
            }
        }
        if (!report.pagesPastLimits.isEmpty())
            qCWarning(lcTranslator) << report.pagesPastLimits.size() << "slides of" << pptFilePath
                                    << "left out by the limit" << qUtf8Printable(report.passedLimit) << "of"
                                    << report.settingsFile;
        // Counts both the missing page numbers and the slides that failed, and is set before the
        // return below so that a failed read reports it too.
        report.skippedSlides = report.skippedPages.size();
        // Counts this call's slides rather than testing pptList, which may already have held
        // slides on entry.
        if (slidesRead == 0) {
            qCWarning(lcTranslator) << "no slide of" << pptFilePath << "could be read";
            return false;
        }
        if (report.skippedSlides > 0)
            qCWarning(lcTranslator) << report.skippedSlides << "of" << pages.pages.size() << "slides of" << pptFilePath
                                    << "left out";
        cleanup.keep();
        sourceFolder = mediaPath;
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcTranslator) << "reading" << pptFilePath << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcTranslator) << "reading" << pptFilePath << "failed";
    }
    return false;
}

// Returns pptSaveFilePath on success and a null string on failure. savePPTFolder is only a work
// area: its xml subfolder is recreated at the start and removed at the end, and the folder itself
// goes as well if nothing else is in it.
QString PPTTranslator::WritePPT(const QList<PPTSlide> &pptList, const QString &pptSaveFilePath,
                                const QString &savePPTFolder, const QString &sourceFolderPath)
{
    if (savePPTFolder.isEmpty()) {
        qCWarning(lcTranslator) << "no work folder given for writing" << pptSaveFilePath;
        return QString();
    }
    // The work folder's slide documents are deleted at the end.
    if (isInside(pptSaveFilePath, savePPTFolder)) {
        qCWarning(lcTranslator) << "cannot write" << pptSaveFilePath << ": it lies inside the work folder"
                                << savePPTFolder;
        return QString();
    }
    // Declared outside the try block so that the removal after the handlers can reach it. It stays
    // empty if an exception comes before the path is known, and then nothing is removed.
    QString xmlFolder;
    bool written = false;
    try {
        const QString workFolder =
            QFileInfo(savePPTFolder).isDir() ? savePPTFolder : PPTTranslateTookit::CreateMultipleFolders(savePPTFolder);
        xmlFolder = workFolder + QStringLiteral("/xml");
        // Only this list's slides go into the archive.
        if (!recreateEmptyFolder(xmlFolder)) {
            qCWarning(lcTranslator) << "cannot prepare the slide folder" << xmlFolder;
            return QString();
        }

        // Loaded once, so the budget and the packer apply the same limits.
        const CoursewareLimits limits = CoursewareLimits::load();
        LessonBudget budget(limits);
        QStringList slideFiles;
        SlideTree readBack;
        bool slidesSaved = true;
        // Stops at the first slide that cannot be saved or read back, since a lesson with a slide
        // missing is not packed.
        for (int i = 0; i < pptList.size() && slidesSaved; ++i) {
            QDomDocument document;
            document.appendChild(document.createProcessingInstruction(
                QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='UTF-8'")));
            QDomElement root = document.createElement(QStringLiteral("PPTSlide"));
            document.appendChild(root);
            WriteSliderData(document, root, pptList.at(i));
            // Slide files are numbered from 1 and have no extension: the first of the list is
            // "xml/1".
            slideFiles.append(xmlFolder + QLatin1Char('/') + QString::number(i + 1));
            // The && makes sure a document is read back only after it was saved in full.
            slidesSaved =
                saveSlideDocument(document, slideFiles.last()) && readsBack(slideFiles.last(), budget, readBack);
        }
        written = slidesSaved && packCourseware(pptSaveFilePath, slideFiles, sourceFolderPath, limits);
    } catch (const std::exception &error) {
        qCWarning(lcTranslator) << "writing" << pptSaveFilePath << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcTranslator) << "writing" << pptSaveFilePath << "failed";
    }
    // The handlers above do not return, so this also runs after an exception. It must wait for
    // packCourseware, which takes the slide files by path.
    if (!xmlFolder.isEmpty())
        removeSlideFolder(xmlFolder);
    return written ? pptSaveFilePath : QString();
}

void PPTTranslator::TestFun()
{
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
