/*
 * Builds slides in memory and writes them as courseware files through PPTTranslator, with their
 * media laid out in a folder first. The empty file bypasses the translator and is a bare archive.
 * The settings functions act on the whole process through an environment variable, so a test that
 * sets it must also drop it.
 */
#include "CoursewareFiles.h"

#include "PlaybackFixtures.h"
#include "ZipFixture.h"

#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QFile>

using Bralen::Kesh_Desktop::PPTData::PPTTranslator;

PPTSlide slide(QString const &id, QList<PPTElement> const &elements, QList<PPTAnimation> const &animations)
{
    PPTSlide made;
    made.id = id;
    made.width = 1920;
    made.height = 1080;
    made.background.type = QStringLiteral("solid");
    made.background.color = QStringLiteral("#ffffff");
    made.elements = elements;
    made.animations = animations;
    return made;
}

QList<PPTSlide> plainSlides(QStringList const &ids)
{
    QList<PPTSlide> slides;
    for (QString const &id : ids)
        slides.append(slide(id, {filledRect(id + QStringLiteral("-shape"), QRectF(100, 100, 300, 200))}));
    return slides;
}

QString writeCourseware(QString const &folder, QString const &name, QList<PPTSlide> const &slides,
                        QMap<QString, QByteArray> const &media)
{
    // The media and work folders carry the file's name, so several coursewares can share one
    // folder.
    const QString mediaFolder = folder + QStringLiteral("/") + name + QStringLiteral("-media");
    QDir().mkpath(mediaFolder);
    for (auto it = media.cbegin(); it != media.cend(); ++it) {
        QFile file(mediaFolder + QLatin1Char('/') + it.key());
        // A short write counts as a failure too, and then no courseware is written.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QString();
    }
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".oxlf");
    return PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/") + name + QStringLiteral("-work"),
                                   mediaFolder);
}

QString writeEmptyCourseware(QString const &folder, QString const &name)
{
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".oxlf");
    TestSupport::ZipFixture archive;
    // Only the folder entry goes in, so the archive has xml/ but no slide under it.
    archive.addDirectory(QStringLiteral("xml/"));
    return archive.write(target) ? target : QString();
}

bool useCoursewareSettings(QString const &folder, QByteArray const &ini)
{
    const QString path = QDir(folder).filePath(QStringLiteral("courseware.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
        return false;
    // Programs started later inherit the variable, and it stays set until
    // dropCoursewareSettings().
    qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(path));
    return true;
}

void dropCoursewareSettings()
{
    qunsetenv("TAVLO_COURSEWARE_SETTINGS");
}
