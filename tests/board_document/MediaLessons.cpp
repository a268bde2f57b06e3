/*
 * Makes a lesson with a playable video by encoding a clip into the folder, then zipping it with
 * hand-written slide XML. The clip comes first, since without it there is nothing to pack and the
 * caller gets an empty path. The encoded clip stays in the folder beside the lesson.
 */
#include "MediaLessons.h"

#include "MediaFixtures.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>

namespace MediaLessons {

namespace {

QByteArray slideXml(int number, QByteArray const &elements)
{
    // The slide's number goes into both ids, so they differ from page to page. `elements` is
    // inserted unescaped and must be well-formed XML; when empty, the page holds just its
    // rectangle.
    const QByteArray id = "video-slide-" + QByteArray::number(number);
    return "<?xml version='1.0' encoding='UTF-8'?><PPTSlide><id>" + id +
           "</id><width>1920</width><height>1080</height><background><type>solid</type><color>#ffffff</color>"
           "</background><elements><PPTElement><id>" +
           id +
           "-shape</id><type>shape</type><left>100</left><top>100</top><width>300</width><height>200</height>"
           "<shape><shapeType>rectangle</shapeType><fill><type>solid</type><color>#008b8b</color></fill></shape>"
           "</PPTElement>" +
           elements + "</elements></PPTSlide>";
}

} // namespace

QString writeVideoLesson(QString const &folder, int slides)
{
    const QString clip = QDir(folder).filePath(QStringLiteral("video-lesson-clip.mp4"));
    // 250 frames at 25 a second give the clip its 10 seconds.
    if (!TestSupport::writeH264Mp4(clip, QSize(1920, 1080), 25, 250))
        return QString();
    QFile file(clip);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    TestSupport::ZipFixture archive;
    archive.addDirectory(QStringLiteral("xml/"));
    // The AudioInfo text is JSON inside XML, hence the &quot; entities. Its filename has to match
    // the entry added under media/ below. The video starts at x = 480, right of the rectangle that
    // ends at 400.
    const QByteArray video = "<PPTElement><id>video-1</id><type>video</type><left>480</left><top>300</top>"
                             "<width>960</width><height>540</height><audio><AudioInfo>[{&quot;filename&quot;:"
                             "&quot;clip.mp4&quot;}]</AudioInfo></audio></PPTElement>";
    for (int s = 1; s <= slides; ++s)
        archive.add(QStringLiteral("xml/%1").arg(s), slideXml(s, s == 1 ? video : QByteArray()));
    archive.addStored(QStringLiteral("media/clip.mp4"), file.readAll());
    const QString path = QDir(folder).filePath(QStringLiteral("video-lesson-%1.oxlf").arg(slides));
    return archive.write(path) ? path : QString();
}

} // namespace MediaLessons
