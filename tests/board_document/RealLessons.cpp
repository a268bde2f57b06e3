/*
 * Writes lessons of a chosen size into a folder, so that tests can open files like those of a
 * classroom. Two of the writers build slides from text boxes and pictures in memory and pass them
 * to writeCourseware; the third writes the XML of its pages straight into a zip archive. The last
 * two functions switch the reader's limits for lessons that need more than the defaults, and
 * belong together as a pair around such a test.
 */
#include "RealLessons.h"

#include "CoursewareFiles.h"
#include "PlaybackFixtures.h"
#include "ZipFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>

using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;

namespace RealLessons {

namespace {

constexpr int PictureCount = 10;

PPTSlide lessonSlide(QString const &id, QList<PPTElement> const &elements)
{
    PPTSlide made = slide(id, elements);
    made.background.color = PageColour.name();
    return made;
}

PPTParagraph paragraph(QString const &text, double fontSize, QColor const &colour)
{
    PPTInline run;
    run.text = text;
    run.style.fontName = QStringLiteral("Microsoft YaHei");
    run.style.fontSize = fontSize;
    run.style.fill.isWorking = true;
    run.style.fill.type = QStringLiteral("solid");
    run.style.fill.color = colour.name();
    PPTParagraph made;
    made.style.align = QStringLiteral("Left");
    made.style.lineHeight = 1.0;
    made.inlines << run;
    return made;
}

PPTElement textBox(QString const &id, QRectF const &box, QList<PPTParagraph> const &paragraphs)
{
    PPTElement made = placedElement(id, QStringLiteral("text"), box);
    made.text.anchor = QStringLiteral("top");
    made.text.verticalType = QStringLiteral("horizontal");
    made.text.paragraphs = paragraphs;
    return made;
}

QString pictureName(int index)
{
    // Serves both as the key of the media table and as the image name in a slide; the two must
    // match for the picture to be found.
    return QStringLiteral("photo-%1.jpg").arg(index);
}

// A photograph-like JPEG: soft gradients with grain.
QByteArray photograph(int seed)
{
    QImage image(1280, 720, QImage::Format_RGB32);
    // A fixed seed for each picture gives the same pixels on every run.
    QRandomGenerator grain(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(32));
            // Only red can pass 255 and wrap: at x = 1279 with seed 2 and noise 31 it is 213 + 31
            // + 50 = 294, so 38. Green ends at 179 + 31 = 210 and blue at 1998 / 9 = 222.
            line[x] = qRgb((x / 6 + noise + seed * 25) % 256, (y / 4 + noise) % 256, (x + y) / 9 % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

} // namespace

QString writeTextBoxes(QString const &folder, int slides, int boxes)
{
    constexpr int Columns = 5;
    const QColor ink(0x33, 0x33, 0x33);
    QList<PPTSlide> lesson;
    for (int s = 1; s <= slides; ++s) {
        QList<PPTElement> elements;
        for (int b = 0; b < boxes; ++b) {
            // Five columns of 340 with gaps of 22 end at 60 + 4 * 362 + 340 = 1848. Rows start at
            // 110, below PageMark, and 40 boxes fill eight of them down to 110 + 7 * 118 + 100 =
            // 1036; a ninth row would run past the page height of 1080.
            const QRectF box(60 + (b % Columns) * 362, 110 + (b / Columns) * 118, 340, 100);
            const QString id = QStringLiteral("s%1-t%2").arg(s).arg(b);
            elements << textBox(id, box, {paragraph(QStringLiteral("第%1题 选项%2：答案").arg(s).arg(b + 1), 20, ink)});
        }
        lesson << lessonSlide(QStringLiteral("slide-%1").arg(s), elements);
    }
    return writeCourseware(folder, QStringLiteral("text-boxes-%1x%2").arg(slides).arg(boxes), lesson);
}

QString writeTitledPictures(QString const &folder, int slides)
{
    QMap<QString, QByteArray> media;
    // All ten pictures go into the file, however few slides there are; more slides share them, so
    // the media do not grow with the lesson.
    for (int p = 0; p < PictureCount; ++p)
        media.insert(pictureName(p), photograph(p));
    const QColor ink(0x22, 0x22, 0x22);
    QList<PPTSlide> lesson;
    for (int s = 1; s <= slides; ++s) {
        const QString id = QStringLiteral("slide-%1").arg(s);
        QList<PPTElement> elements;
        elements << textBox(id + QStringLiteral("-title"), QRectF(80, 100, 1760, 110),
                            {paragraph(QStringLiteral("第%1课 春天的故事").arg(s), 48, ink)});
        // The boxes start at 260, 510 and 760 and end at 980, left of the photograph, which begins
        // at x = 980.
        for (int b = 0; b < 3; ++b) {
            elements << textBox(QStringLiteral("%1-text%2").arg(id).arg(b), QRectF(80, 260 + b * 250, 820, 220),
                                {paragraph(QStringLiteral("要点%1：春天来了，万物复苏。").arg(b + 1), 28, ink),
                                 paragraph(QStringLiteral("小朋友们一起观察身边的变化。"), 28, ink)});
        }
        // 860 x 484 keeps the 16:9 shape of the 1280 x 720 picture.
        PPTElement picture =
            placedElement(id + QStringLiteral("-photo"), QStringLiteral("image"), QRectF(980, 260, 860, 484));
        // Slide 1 shows photo-1, slide 10 photo-0 and slide 11 photo-1 again.
        picture.image.name = pictureName(s % PictureCount);
        elements << picture;
        lesson << lessonSlide(id, elements);
    }
    return writeCourseware(folder, QStringLiteral("titled-pictures-%1").arg(slides), lesson, media);
}

QString writePagesOfOneShape(QString const &folder, int pages)
{
    TestSupport::ZipFixture archive;
    archive.addDirectory(QStringLiteral("xml/"));
    for (int page = 1; page <= pages; ++page) {
        const QByteArray id = "p" + QByteArray::number(page);
        // Entries are numbered from 1, and the ids follow the number: page 7 is p7 with the shape
        // p7-shape.
        archive.add(QStringLiteral("xml/%1").arg(page),
                    "<?xml version='1.0' encoding='UTF-8'?><PPTSlide><id>" + id +
                        "</id><width>1920</width><height>1080</height><background><type>solid</type>"
                        "<color>#ffffff</color></background><elements><PPTElement><id>" +
                        id +
                        "-shape</id><type>shape</type><left>100</left><top>100</top><width>300</width>"
                        "<height>200</height><shape><shapeType>rectangle</shapeType><fill><type>solid</type>"
                        "<color>#008b8b</color></fill></shape></PPTElement></elements></PPTSlide>");
    }
    const QString path = QDir(folder).filePath(QStringLiteral("pages-of-one-shape-%1.oxlf").arg(pages));
    return archive.write(path) ? path : QString();
}

void raiseLessonBudget(QString const &folder)
{
    // The slide limit is 256 MiB (256 * 1024 * 1024). The settings hold until dropLessonBudget(),
    // so a test that raises them has to drop them before others rely on the defaults.
    useCoursewareSettings(folder, "[lesson]\nmaxSlideBytes=268435456\nmaxNodes=8000000\nmaxItems=500000\n");
}

void dropLessonBudget()
{
    dropCoursewareSettings();
}

} // namespace RealLessons
