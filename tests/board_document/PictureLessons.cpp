#include "PictureLessons.h"

#include "CoursewareFiles.h"
#include "HostilePictures.h"
#include "PlaybackFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace PictureLessons {

namespace {

namespace Hostile = TestSupport::HostilePictures;
using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;

const QSize Huge(20000, 20000);
constexpr int Pages = 20;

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
    return writeCourseware(folder, QStringLiteral("picture"), {markedSlide("p1", {picture(file)}), markedSlide("p2")},
                           {{file, bytes}});
}

QByteArray encoded(QImage const &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return buffer.data();
}

QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient light(0, 0, size.width(), size.height());
    light.setColorAt(0, QColor(30, 90, 200));
    light.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), light);
    painter.setPen(QPen(Qt::darkGreen, 7));
    for (int i = 0; i < 30; ++i)
        painter.drawLine(i * size.width() / 30, 0, size.width() - i * 41, size.height());
    // The mark's band along the top.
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
    page.background.type = QStringLiteral("image");
    page.background.image = QStringLiteral("background.png");
    return writeCourseware(folder, QStringLiteral("photo"), {page},
                           {{QStringLiteral("photo.jpg"), encoded(photo(QSize(4000, 3000)), "jpeg")},
                            {QStringLiteral("background.png"), encoded(photo(QSize(1920, 1080)), "png")}});
}

} // namespace PictureLessons
