/*
 * Builds lessons out of pictures with very many pixels, painted and encoded in memory. The makers
 * of pictures return encoded bytes; the lesson functions file these in a media map, point elements
 * at them by the same name, and pass slides and map to writeCourseware. Marks, bands and page
 * colours are chosen so that a single pixel can tell whether a page or its picture is on show.
 * Encoding happens anew on every call, and the larger sizes take hundreds of megabytes while they
 * are painted.
 */
#include "PhotoLessons.h"

#include "CameraPhotos.h"
#include "CoursewareFiles.h"
#include "PictureLessons.h"
#include "PlaybackFixtures.h"
#include "TeacherPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace PhotoLessons {

namespace {

using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using TestSupport::TeacherPictures::encoded;

// Ten fit the grid of four columns used below: lefts run 40, 500, 960, 1420 and tops 120, 440,
// 760, so the last column ends at 1820 and the last row at 1060, inside a page of 1920 x 1080.
// More than twelve would run off the bottom.
constexpr int Pictures = 10;

// Light to write: the gradients and edges of a photo without its noise,
// with a band of `band` along its top when it is valid.
QByteArray smoothPhoto(QSize size, QColor const &band = QColor(), bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(30, 90, 200));
    sky.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(Qt::black, 24));
    for (int i = 0; i < 12; ++i)
        painter.drawLine(i * size.width() / 12, 0, size.width() - i * 300, size.height());
    // Painted after the lines, which start at the top edge and would otherwise cut through the
    // band. At a twelfth of the height, the band of a photo drawn over the full page is 90 units
    // tall.
    if (band.isValid())
        painter.fillRect(0, 0, size.width(), size.height() / 12, band);
    // The painter has to let go of the image before it is encoded.
    painter.end();
    if (!progressive)
        return encoded(image, "jpeg");
    // Progressive scans need a QImageWriter of its own, as the option is set on the writer. A
    // failed write gives empty bytes.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    return writer.write(image) ? buffer.data() : QByteArray();
}

QString named(int number, char const *suffix)
{
    return QStringLiteral("picture-%1.%2").arg(number).arg(QLatin1String(suffix));
}

// The page's colour is the mark, so the elements put on it must leave the mark's place free.
PPTSlide markedPage(QString const &id, QList<PPTElement> const &elements)
{
    PPTSlide page = slide(id, elements);
    page.background.color = PictureLessons::MarkColour.name();
    return page;
}

} // namespace

QList<QColor> pageColours(int pages)
{
    QList<QColor> colours;
    // Hues spread over 0 to 299, so the last page does not come round to the red of the first:
    // four pages get 0, 75, 150 and 225. With no pages the loop does not run and nothing is
    // divided by zero.
    for (int page = 0; page < pages; ++page)
        colours << QColor::fromHsv(page * 300 / pages, 200, 220);
    return colours;
}

QString photoPages(QString const &folder, int pages)
{
    // Encoded once; each page then gets the same bytes under a name of its own, which makes them
    // separate files in the lesson.
    const QByteArray photo = smoothPhoto(QSize(8000, 6000));
    const QList<QColor> colours = pageColours(pages);
    QList<PPTSlide> slides;
    QMap<QString, QByteArray> media;
    for (int number = 1; number <= pages; ++number) {
        PPTElement picture = placedElement(QStringLiteral("photo"), QStringLiteral("image"), QRectF(0, 0, 1920, 1080));
        picture.image.name = named(number, "jpg");
        media.insert(picture.image.name, photo);
        // The mark follows the photo in the list and is centred on `Mark`, covering 860 to 1060
        // across and 0 to 80 down.
        slides << slide(QStringLiteral("p%1").arg(number),
                        {picture, filledRect(QStringLiteral("mark"), QRectF(Mark - QPoint(100, 40), QSize(200, 80)),
                                             colours.at(number - 1))});
    }
    return writeCourseware(folder, QStringLiteral("photos"), slides, media);
}

QString tenLargePicturesDrawnSmall(QString const &folder)
{
    // One such picture takes 256 MB at four bytes a pixel, against 480 KB for the 400 x 300 it is
    // drawn at.
    const QByteArray picture = smoothPhoto(QSize(8000, 8000));
    QList<PPTElement> elements;
    QMap<QString, QByteArray> media;
    for (int number = 0; number < Pictures; ++number) {
        PPTElement placed = placedElement(QStringLiteral("picture-%1").arg(number), QStringLiteral("image"),
                                          QRectF(40 + (number % 4) * 460, 120 + (number / 4) * 320, 400, 300));
        placed.image.name = named(number, "jpg");
        media.insert(placed.image.name, picture);
        elements << placed;
    }
    return writeCourseware(folder, QStringLiteral("pictures"), {markedPage(QStringLiteral("p1"), elements)}, media);
}

QString tenShapesFilledByOnePicture(QString const &folder)
{
    QImage fill(8192, 8192, QImage::Format_RGB32);
    fill.fill(FillColour);
    QList<PPTElement> elements;
    for (int number = 0; number < Pictures; ++number) {
        // The first shape covers 40 to 440 by 120 to 420, with FilledMark at its centre. Moving
        // the grid means moving that point too.
        PPTElement shape = filledRect(QStringLiteral("shape-%1").arg(number),
                                      QRectF(40 + (number % 4) * 460, 120 + (number / 4) * 320, 400, 300));
        shape.shape.fill.type = QStringLiteral("image");
        // All ten shapes name the one file, which is stored once in the media map.
        shape.shape.fill.image = QStringLiteral("fill.png");
        elements << shape;
    }
    return writeCourseware(folder, QStringLiteral("fills"), {markedPage(QStringLiteral("p1"), elements)},
                           {{QStringLiteral("fill.png"), encoded(fill, "png")}});
}

QString phonePhotoOver(QString const &folder, QByteArray const &photo)
{
    PPTElement picture = placedElement(QStringLiteral("photo"), QStringLiteral("image"), QRectF(0, 0, 1920, 1080));
    picture.image.name = QStringLiteral("phone.jpg");
    PPTSlide page = slide(QStringLiteral("p1"), {picture});
    // Differs from the band's colour, so the mark's colour at the top of the page can come only
    // from the decoded photo.
    page.background.color = QStringLiteral("#203040");
    return writeCourseware(folder, QStringLiteral("phone"), {page}, {{picture.image.name, photo}});
}

QString phonePhotoOf108Megapixels(QString const &folder)
{
    return phonePhotoOver(folder, smoothPhoto(QSize(12000, 9000), PictureLessons::MarkColour));
}

QString progressivePhonePhotoOf200Megapixels(QString const &folder)
{
    return phonePhotoOver(folder, smoothPhoto(QSize(16320, 12240), PictureLessons::MarkColour, true));
}

QString phonePhotoPages(QString const &folder, int pages)
{
    // A photo of 12 megapixels with a phone's grain below the marked band,
    // some 5 MB as a phone saves it.
    constexpr int Grain = 8;
    const QSize size(4000, 3000);
    QImage image =
        QImage::fromData(smoothPhoto(size, PictureLessons::MarkColour)).convertToFormat(QImage::Format_RGB32);
    // A fixed start makes the same photo on every run. It must not be zero, as the shifts and
    // exclusive-ors would then give zero for ever.
    quint32 noise = 2463534242u;
    // Starts at row 250, below the band, so the mark's colour gets no grain.
    for (int y = size.height() / 12; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Gives -8 to 8. The remainder is turned into an int before the subtraction, which
            // would wrap round if done unsigned. Green takes the grain with the opposite sign, so
            // the noise is in colour as well as in brightness, and qBound keeps each channel from
            // wrapping past 0 or 255.
            const int grain = int(noise % (2 * Grain + 1)) - Grain;
            row[x] = qRgb(qBound(0, qRed(row[x]) + grain, 255), qBound(0, qGreen(row[x]) - grain, 255),
                          qBound(0, qBlue(row[x]) + grain, 255));
        }
    }
    const QByteArray photo = encoded(image, "jpeg");
    // Held as the phone held it: page 1 upright, the others turned each
    // way, each turned upright by its Exif orientation.
    const int orientations[] = {1, 6, 3, 8};
    QList<PPTSlide> slides;
    QMap<QString, QByteArray> media;
    for (int number = 1; number <= pages; ++number) {
        PPTElement picture = placedElement(QStringLiteral("photo"), QStringLiteral("image"), QRectF(0, 0, 1920, 1080));
        picture.image.name = named(number, "jpg");
        media.insert(picture.image.name,
                     TestSupport::CameraPhotos::withOrientation(photo, orientations[(number - 1) % 4]));
        slides << slide(QStringLiteral("p%1").arg(number), {picture});
    }
    return writeCourseware(folder, QStringLiteral("phone-photos"), slides, media);
}

namespace {

// A picture of one colour, a pixel of its corner apart so that no two are
// one file's pictures.
QByteArray plainPicture(QSize size, QColor const &colour, int number)
{
    QImage image(size, QImage::Format_Indexed8);
    // Index 0 is the picture's colour and index 1 the corner's, which carries the number in red
    // and green: 300 gives 44, 1, 0. The table must be set before setPixel, which refuses an index
    // outside it.
    image.setColorTable({colour.rgb(), qRgb(number % 256, number / 256, 0)});
    image.fill(0);
    image.setPixel(0, 0, 1);
    return encoded(image, "png");
}

} // namespace

QString fourTextsFilledByOneBitScans(QString const &folder)
{
    QList<PPTElement> elements;
    QMap<QString, QByteArray> media;
    for (int number = 0; number < 4; ++number) {
        QImage scan(8000, 8000, QImage::Format_Mono);
        // As in plainPicture, one corner pixel in a grey of its own number makes each file
        // different. At one bit a pixel a scan is 8 MB, but 256 MB if widened to 32 bits.
        scan.setColorTable({PictureColour.rgb(), qRgb(number, number, number)});
        scan.fill(0);
        scan.setPixel(0, 0, 1);
        const QString name = named(number, "png");
        media.insert(name, encoded(scan, "png"));
        PPTInline run;
        // Full blocks, so that the fill shows as a solid area and not through thin strokes.
        run.text = QString(6, QChar(0x2588));
        run.style.fontName = QStringLiteral("DejaVu Sans");
        run.style.fontSize = 100;
        run.style.fill.isWorking = true;
        run.style.fill.type = QStringLiteral("image");
        run.style.fill.image = name;
        PPTParagraph paragraph;
        paragraph.style.align = QStringLiteral("Left");
        paragraph.inlines << run;
        PPTElement text = placedElement(QStringLiteral("text-%1").arg(number), QStringLiteral("text"),
                                        QRectF(100, 100 + number * 240, 1700, 220));
        text.text.paragraphs << paragraph;
        elements << text;
    }
    return writeCourseware(folder, QStringLiteral("scans"), {slide(QStringLiteral("p1"), elements)}, media);
}

QString hundredFullPagePictures(QString const &folder)
{
    QList<PPTElement> elements;
    QMap<QString, QByteArray> media;
    for (int number = 0; number < 100; ++number) {
        PPTElement picture =
            placedElement(QStringLiteral("picture-%1").arg(number), QStringLiteral("image"), QRectF(0, 0, 1920, 1080));
        picture.image.name = named(number, "png");
        // The pictures lie on top of one another in the same colour, so PictureMark looks the same
        // whichever of them is uppermost.
        media.insert(picture.image.name, plainPicture(QSize(1920, 1080), PictureColour, number));
        elements << picture;
    }
    return writeCourseware(folder, QStringLiteral("hundred"), {slide(QStringLiteral("p1"), elements)}, media);
}

QString fourPicturesLargerThanThePage(QString const &folder)
{
    QList<PPTElement> elements;
    QMap<QString, QByteArray> media;
    for (int number = 0; number < 4; ++number) {
        // Lefts run from -2000 to -1700, so each picture still covers the whole page, while the
        // page shows only 32% of its width and 24% of its height.
        PPTElement picture = placedElement(QStringLiteral("picture-%1").arg(number), QStringLiteral("image"),
                                           QRectF(-2000 + number * 100, -1500, 6000, 4500));
        picture.image.name = named(number, "png");
        media.insert(picture.image.name, plainPicture(QSize(8000, 8000), PictureColour, number));
        elements << picture;
    }
    return writeCourseware(folder, QStringLiteral("larger"), {slide(QStringLiteral("p1"), elements)}, media);
}

} // namespace PhotoLessons
