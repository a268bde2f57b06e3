/*
 * Builds small lessons around a picture that is very large or stands in an unusual place: an
 * element, a page background or the fill of text. Slides refer to a picture by file name, and the
 * same name is the key under which its bytes go to writeCourseware, so the two must agree. Pages
 * show MarkColour through their background, a rectangle or a band painted into the picture itself,
 * depending on what else covers them.
 */
#include "PictureLessons.h"

#include "CoursewareFiles.h"
#include "HostilePictures.h"
#include "PlaybackFixtures.h"
#include "TeacherPictures.h"

#include <QImage>
#include <QPainter>

namespace PictureLessons {

namespace {

namespace Hostile = TestSupport::HostilePictures;
using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using TestSupport::TeacherPictures::encoded;

// 400 million pixels, or 1.6 GB if decoded in full at four bytes each.
const QSize Huge(20000, 20000);
// Also the number of letters in the text filled by a picture, so changing it changes that lesson
// too.
constexpr int Pages = 20;

// Without elements this is a plain page of the mark's colour, as page 2 of the single-picture
// lessons.
PPTSlide markedSlide(QString const &id, QList<PPTElement> const &elements = {})
{
    PPTSlide made = slide(id, elements);
    made.background.color = MarkColour.name();
    return made;
}

PPTElement picture(QString const &file)
{
    PPTElement made = placedElement(QStringLiteral("picture"), QStringLiteral("image"), QRectF(300, 200, 800, 600));
    made.image.name = file;
    return made;
}

QString pictureLesson(QString const &folder, QString const &file, QByteArray const &bytes)
{
    // `file` serves as both reference and media key, so the picture is found whatever its format.
    return writeCourseware(folder, QStringLiteral("picture"), {markedSlide("p1", {picture(file)}), markedSlide("p2")},
                           {{file, bytes}});
}

// A photo with the mark's band along its top.
QImage markedPhoto(QSize size)
{
    QImage image = TestSupport::TeacherPictures::photo(size);
    QPainter painter(&image);
    // The band is 250 rows of a 4000 x 3000 photo and 90 of a 1920 x 1080 one.
    painter.fillRect(0, 0, size.width(), size.height() / 12, MarkColour);
    return image;
}

} // namespace

QString pngOf20000Square(QString const &folder)
{
    return pictureLesson(folder, QStringLiteral("huge.png"), Hostile::palettePng(Huge));
}

QString jpegOf20000Square(QString const &folder)
{
    return pictureLesson(folder, QStringLiteral("huge.jpg"), Hostile::jpegDeclaring(Huge, false));
}

QString svgOf20000Square(QString const &folder)
{
    return pictureLesson(folder, QStringLiteral("huge.svg"), Hostile::svg(Huge));
}

QString pngBackgroundOf20Pages(QString const &folder)
{
    QList<PPTSlide> slides;
    for (int number = 1; number <= Pages; ++number) {
        // The background picture takes the place of a page colour, so the mark has to be an
        // element here. All the pages share the one stored file.
        PPTSlide page = slide(QStringLiteral("p%1").arg(number),
                              {filledRect(QStringLiteral("mark"), QRectF(860, 0, 200, 80), MarkColour)});
        page.background.type = QStringLiteral("image");
        page.background.image = QStringLiteral("huge.png");
        slides << page;
    }
    return writeCourseware(folder, QStringLiteral("background"), slides,
                           {{QStringLiteral("huge.png"), Hostile::palettePng(Huge)}});
}

QString textFilledByPngOf20000Square(QString const &folder)
{
    PPTInline run;
    run.text = QString(Pages, QLatin1Char('H'));
    run.style.fontName = QStringLiteral("WenQuanYi Micro Hei");
    run.style.fontSize = 60;
    run.style.fill.isWorking = true;
    run.style.fill.type = QStringLiteral("image");
    run.style.fill.image = QStringLiteral("huge.png");
    PPTParagraph paragraph;
    paragraph.style.align = QStringLiteral("Left");
    paragraph.inlines << run;
    PPTElement text = placedElement(QStringLiteral("text"), QStringLiteral("text"), QRectF(100, 300, 1500, 200));
    text.text.paragraphs << paragraph;
    return writeCourseware(folder, QStringLiteral("filled"), {markedSlide("p1", {text})},
                           {{QStringLiteral("huge.png"), Hostile::palettePng(Huge)}});
}

QString photoAndBackground(QString const &folder)
{
    PPTSlide page = slide(QStringLiteral("p1"), {picture(QStringLiteral("photo.jpg"))});
    // Both pictures carry the band: the background's lies along the top of the page, the photo's
    // inside its own rectangle from y = 200 down.
    page.background.type = QStringLiteral("image");
    page.background.image = QStringLiteral("background.png");
    return writeCourseware(folder, QStringLiteral("photo"), {page},
                           {{QStringLiteral("photo.jpg"), encoded(markedPhoto(QSize(4000, 3000)), "jpeg")},
                            {QStringLiteral("background.png"), encoded(markedPhoto(QSize(1920, 1080)), "png")}});
}

} // namespace PictureLessons
