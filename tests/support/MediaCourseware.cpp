/*
 * Builds a courseware archive in which each page string becomes one slide that may hold a video
 * element, an audio element or both. The clip and the tone are first made as real files in a
 * temporary directory, then read back and packed under media/ beside the slides, which are
 * numbered from 1 under xml/. Elements refer to their media by bare file name, so those names and
 * the entries under media/ have to change together.
 */
#include "MediaCourseware.h"

#include "MediaFixtures.h"
#include "ZipFixture.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

namespace TestSupport {

namespace {

// The type doubles as the element's id, which stays unique on a slide because a page adds at most
// one element of a type.
QByteArray mediaElement(QByteArray const &type, QRect const &box, QByteArray const &file)
{
    return "<PPTElement><id>" + type + "</id><type>" + type + "</type><left>" + QByteArray::number(box.x()) +
           "</left><top>" + QByteArray::number(box.y()) + "</top><width>" + QByteArray::number(box.width()) +
           "</width><height>" + QByteArray::number(box.height()) +
           "</height><audio><AudioInfo>[{&quot;filename&quot;:&quot;" + file +
           "&quot;}]</AudioInfo></audio></PPTElement>";
}

QByteArray slide(int number, QByteArray const &elements)
{
    return "<?xml version='1.0' encoding='UTF-8'?><PPTSlide><id>slide-" + QByteArray::number(number) +
           "</id><width>1920</width><height>1080</height><background><type>solid</type><color>#ffffffff"
           "</color></background><elements>" +
           elements + "</elements></PPTSlide>";
}

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray contents(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool writeMediaCourseware(const QString &filePath, const QStringList &pages)
{
    QTemporaryDir media;
    const QString clip = media.filePath(QStringLiteral("clip.avi"));
    const QString tone = media.filePath(QStringLiteral("tone.mp3"));
    if (!media.isValid() || !writeMjpegAvi(clip, QSize(160, 90), 10, 10) || !writeSilentMp3(tone, 1.0))
        return false;
    ZipFixture archive;
    for (int i = 0; i < pages.size(); ++i) {
        // Whole words are looked up, so order and repeats do not matter: "audio video video" gives
        // one video, then one audio.
        const QStringList held = pages.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QByteArray elements;
        if (held.contains(QLatin1String("video")))
            elements += mediaElement("video", QRect(40, 40, 480, 270), "clip.avi");
        if (held.contains(QLatin1String("audio")))
            elements += mediaElement("audio", QRect(600, 40, 130, 68), "tone.mp3");
        archive.add(QStringLiteral("xml/%1").arg(i + 1), slide(i + 1, elements));
    }
    archive.addStored(QStringLiteral("media/clip.avi"), contents(clip));
    archive.addStored(QStringLiteral("media/tone.mp3"), contents(tone));
    return archive.write(filePath);
}

} // namespace TestSupport
