/*
 * Writes a nine-page lesson as an archive of hand-made slide XML. The small builders each return a
 * piece of XML as bytes: paragraphs go into a text box, members into a group, elements into a
 * slide. write() lays out the pages in order, gives each its own background colour and adds the
 * picture and the clip that the slides refer to by name.
 */
#include "AllKindsLesson.h"

#include "HostilePictures.h"
#include "MediaFixtures.h"
#include "TextLessons.h"
#include "ZipFixture.h"

#include <QFile>
#include <QSize>

namespace AllKindsLesson {

namespace {

QByteArray element(QByteArray const &type, QByteArray const &inside, QByteArray const &place = QByteArray())
{
    return "<PPTElement><type>" + type + "</type>" + place + inside + "</PPTElement>";
}

// The text is escaped, so characters such as < stay text in the XML; lineHeight is a percentage.
QByteArray paragraph(QString const &text, int fontSize, int lineHeight)
{
    return "<PPTParagraph><inlines><PPTInline><text>" + text.toHtmlEscaped().toUtf8() +
           "</text><style><fontName>Microsoft YaHei</fontName><fontSize>" + QByteArray::number(fontSize) +
           "</fontSize><fill><type>solid</type><color>#FF000000</color></fill></style></PPTInline></inlines>"
           "<style><align>Left</align><lineHeight>" +
           QByteArray::number(lineHeight) + "</lineHeight></style></PPTParagraph>";
}

// A text box over most of the page, below the mark.
QByteArray textBox(QByteArray const &paragraphs)
{
    return element("text",
                   "<text><paragraphs>" + paragraphs +
                       "</paragraphs><anchor>top</anchor><verticalType>horizontal</verticalType></text>",
                   "<left>60</left><top>60</top><width>1800</width><height>900</height>");
}

QByteArray longRun(int length)
{
    return textBox(paragraph(TextLessons::longRunText(length), 28, 100));
}

QByteArray spacedParagraphs()
{
    QByteArray paragraphs;
    // One digit after nine characters keeps every paragraph at ten; i % 10 stops the number from
    // growing longer.
    for (int i = 0; i < 3000; ++i)
        paragraphs += paragraph(QStringLiteral("十个字符的段落文字%1").arg(i % 10), 28, 1000);
    return textBox(paragraphs);
}

QByteArray picture()
{
    return element("image", "<image><name>huge.png</name></image>",
                   "<left>300</left><top>200</top><width>800</width><height>600</height>");
}

// Each repeat is a fade of its own started by a page click, so the count is also the number of
// clicks. The name must match the id given to group().
QByteArray clicksOn(QByteArray const &group, int clicks)
{
    return QByteArray("<PPTAnimation><elId>" + group +
                      "</elId><effect>fade</effect><type>in</type>"
                      "<duration>0.5</duration><trigger>onPageClick</trigger></PPTAnimation>")
        .repeated(clicks);
}

QByteArray group(QByteArray const &name, QByteArray const &members)
{
    return "<PPTElement><id>" + name + "</id><type>group</type><group>" + members + "</group></PPTElement>";
}

// Small squares below the mark.
QByteArray squares(int count)
{
    QByteArray made;
    for (int i = 0; i < count; ++i) {
        // Squares of 6 stand 7 apart, 250 to a row: number 251 goes to left 7, top 207. 2000 of
        // them fill 8 rows, down to 255.
        made += element("shape",
                        "<shape><shapeType>rectangle</shapeType><fill><type>solid</type><color>"
                        "#ff3366cc</color></fill></shape>",
                        "<left>" + QByteArray::number(i % 250 * 7) + "</left><top>" +
                            QByteArray::number(200 + i / 250 % 120 * 7) + "</top><width>6</width><height>6</height>");
    }
    return made;
}

// Rectangles of no size, the fewest fields a member takes.
QByteArray bareRectangles(int count)
{
    return element("shape", "<shape><shapeType>rectangle</shapeType></shape>").repeated(count);
}

QByteArray rectangles(int count)
{
    QByteArray elements;
    for (int i = 0; i < count; ++i) {
        // Left stays below 1800 and top is 60, so with a width of 60 no rectangle reaches the mark
        // at (1900, 40). Number 300 gets left 300 and height 340.
        elements += element("shape", "<shape><shapeType>rectangle</shapeType></shape>",
                            "<left>" + QByteArray::number(i * 7 % 1800) +
                                "</left><top>60</top><width>60</width>"
                                "<height>" +
                                QByteArray::number(40 + i * 13 % 900) + "</height>");
    }
    return elements;
}

QByteArray videos(int count)
{
    QByteArray elements;
    for (int i = 0; i < count; ++i) {
        // The grid has 90 places, 10 across and 9 down, so video 90 lies on video 0 again. The
        // file name is JSON inside XML, hence the escaped quotes.
        elements += element(
            "video", "<audio><AudioInfo>[{&quot;filename&quot;:&quot;clip.avi&quot;}]</AudioInfo></audio>",
            "<id>v" + QByteArray::number(i) + "</id><left>" + QByteArray::number(i % 10 * 185) + "</left><top>" +
                QByteArray::number(100 + i / 10 % 9 * 105) + "</top><width>180</width><height>100</height>");
    }
    return elements;
}

QByteArray slide(int number, QColor const &colour, QByteArray const &elements,
                 QByteArray const &animations = QByteArray())
{
    return "<?xml version='1.0' encoding='UTF-8'?><PPTSlide><id>k" + QByteArray::number(number) +
           "</id><width>1920</width><height>1080</height><background><type>solid</type><color>" +
           colour.name(QColor::HexArgb).toLatin1() + "</color></background><elements>" + elements +
           "</elements><animations>" + animations + "</animations></PPTSlide>";
}

} // namespace

QList<QColor> pageColours()
{
    QList<QColor> colours;
    // One hue for each page of write(), 36 apart up to 288. A tenth page there needs a tenth
    // colour here, as write() reads them by index.
    for (int page = 0; page < 9; ++page)
        colours << QColor::fromHsv(page * 36, 40, 235);
    return colours;
}

QString write(QString const &folder)
{
    const QString clip = folder + QStringLiteral("/clip.avi");
    QFile clipFile(clip);
    if (!TestSupport::writeMjpegAvi(clip, QSize(160, 90), 10, 10) || !clipFile.open(QIODevice::ReadOnly))
        return QString();
    // The order matters elsewhere: VideosPage counts on the videos being eighth, and the clicks go
    // to the last page. With the header's way of counting, elements, paragraphs, runs and
    // animations come to 49,216 of the 50,000 allowed, so little can be added.
    const QList<QByteArray> pages{
        picture(),         longRun(20000),     longRun(100000),
        longRun(1000000),  spacedParagraphs(), textBox(paragraph(QStringLiteral("大字W"), 20000, 100)),
        rectangles(15000), videos(200),        group("large", bareRectangles(12000)) + group("small", squares(2000))};
    const QList<QColor> colours = pageColours();
    TestSupport::ZipFixture archive;
    for (int page = 0; page < pages.size(); ++page) {
        const QByteArray animations =
            page == pages.size() - 1 ? clicksOn("large", 12000) + clicksOn("small", 2000) : QByteArray();
        archive.add(QStringLiteral("xml/%1").arg(page + 1),
                    slide(page + 1, colours.at(page), pages.at(page), animations));
    }
    archive.addStored(QStringLiteral("media/huge.png"), TestSupport::HostilePictures::palettePng(QSize(20000, 20000)));
    archive.addStored(QStringLiteral("media/clip.avi"), clipFile.readAll());
    const QString path = folder + QStringLiteral("/all-kinds.oxlf");
    return archive.write(path) ? path : QString();
}

} // namespace AllKindsLesson
