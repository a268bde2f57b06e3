#include "MediaLessons.h"

#include "CoursewareFiles.h"
#include "MediaFixtures.h"
#include "PlaybackFixtures.h"

#include <QDir>
#include <QFile>

namespace MediaLessons {

QString writeVideoLesson(QString const &folder, int slides)
{
    const QString clipName = QStringLiteral("clip.avi");
    const QString clip = QDir(folder).filePath(QStringLiteral("video-lesson-clip.avi"));
    if (!TestSupport::writeMjpegAvi(clip, QSize(320, 180), 10, 50))
        return QString();
    QFile file(clip);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QList<PPTSlide> lesson;
    for (int s = 1; s <= slides; ++s) {
        const QString id = QStringLiteral("video-slide-%1").arg(s);
        QList<PPTElement> elements{filledRect(id + QStringLiteral("-shape"), QRectF(100, 100, 300, 200))};
        if (s == 1) {
            PPTElement video =
                placedElement(id + QStringLiteral("-video"), QStringLiteral("video"), QRectF(480, 300, 960, 540));
            Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
            info.filename = clipName;
            video.audio.AudioInfo << info;
            elements << video;
        }
        lesson << slide(id, elements);
    }
    return writeCourseware(folder, QStringLiteral("video-lesson-%1").arg(slides), lesson, {{clipName, file.readAll()}});
}

} // namespace MediaLessons
