/*
 * Writes single-page lessons that strain text layout and the reader's limits: very long runs, huge
 * line heights and fonts, and thousands of small elements. Lessons of a few objects go through
 * paragraph and writeText to writeCourseware. Lessons of thousands of elements are put together as
 * XML text and go through writeSlideOfElements, which leaves out every field the element does not
 * need and so fits more of them on a slide. Both ways paint the page in Paper.
 */
#include "TextLessons.h"

#include "CoursewareFiles.h"
#include "RepeatedText.h"
#include "ZipFixture.h"

namespace TextLessons {

namespace {

using Bralen::Kesh_Desktop::PPTData::PPTElement;
using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

PPTTextStyle textStyle(double fontSize)
{
    PPTTextStyle style;
    style.fontName = QStringLiteral("Microsoft YaHei");
    style.fontSize = fontSize;
    style.fill.isWorking = true;
    style.fill.type = QStringLiteral("solid");
    style.fill.color = QStringLiteral("#FF000000");
    style.align = QStringLiteral("Left");
    return style;
}

// The one style serves the run and the paragraph alike; lineHeight is a percentage, 100 being the
// normal spacing.
PPTParagraph paragraph(QString const &text, PPTTextStyle const &style, double lineHeight = 100)
{
    PPTInline run;
    run.text = text;
    run.style = style;
    PPTParagraph made;
    made.inlines << run;
    made.style = style;
    // Set after the style is copied, which would otherwise overwrite it.
    made.style.lineHeight = lineHeight;
    return made;
}

QString writeText(QString const &folder, QString const &name, QList<PPTParagraph> const &paragraphs)
{
    PPTElement text;
    text.id = name;
    text.type = QStringLiteral("text");
    // The box spans x from 60 to 1860 and starts at y = 60, which leaves the top and right edges
    // to the paper.
    text.left = 60;
    text.top = 60;
    text.width = 1800;
    text.height = 900;
    text.text.paragraphs = paragraphs;
    PPTSlide page = slide(name + QStringLiteral("-1"), {text});
    page.background.color = Paper.name();
    return writeCourseware(folder, name, {page});
}

QString longRun(QString const &folder, QString const &name, int length)
{
    return writeText(folder, name, {paragraph(longRunText(length), textStyle(28))});
}

// Name and elements go into the XML as they are, without escaping, so they must already be
// well-formed. Returns an empty path when the archive cannot be written.
QString writeSlideOfElements(QString const &folder, QString const &name, QByteArray const &elements)
{
    const QByteArray document = "<?xml version='1.0' encoding='UTF-8'?>\n<PPTSlide><id>" + name.toUtf8() +
                                "-1</id><width>1920</width><height>1080</height><elements>" + elements +
                                "</elements><background><type>solid</type><color>" + Paper.name().toUtf8() +
                                "</color></background></PPTSlide>\n";
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".oxlf");
    TestSupport::ZipFixture archive;
    archive.add(QStringLiteral("xml/1"), document);
    return archive.write(target) ? target : QString();
}

// Text boxes of one run each, spread over the page below its top edge: twelve
// slide elements a box, no height (a box grows to its text) and no style (the
// smallest font size), so that 16,000 of them stay within the 200,000 a slide
// may hold.
QString manyTextBoxes(QString const &folder, QString const &name, int count, int length)
{
    const QByteArray text =
        TestSupport::repeatedText(QStringLiteral("The quick brown fox jumps over the lazy dog. "), length).toUtf8();
    QByteArray elements;
    // Room for the text, one byte a character as it is ASCII, and under 300 bytes of tags a box,
    // so the array need not grow while 16,000 boxes are added.
    elements.reserve(count * (length + 300));
    for (int i = 0; i < count; ++i) {
        // Steps of 37 and 53 scatter the boxes: box 46 stands at 1702 % 1680 = 22 and 60 + 2438 %
        // 960 = 578. The places repeat after 6,720 boxes, so with 16,000 some lie on each other.
        // The right edge reaches 1679 + 160 = 1839 at most.
        elements += QStringLiteral("<PPTElement><type>text</type><left>%1</left><top>%2</top><width>160</width>"
                                   "<text><paragraphs><PPTParagraph><inlines><PPTInline><text>")
                        .arg((i * 37) % 1680)
                        .arg(60 + (i * 53) % 960)
                        .toUtf8();
        elements += text;
        elements += "</text></PPTInline></inlines></PPTParagraph></paragraphs></text></PPTElement>";
    }
    return writeSlideOfElements(folder, name, elements);
}

} // namespace

QString longRunText(int length)
{
    return TestSupport::repeatedText(QStringLiteral("床前明月光，疑是地上霜。The quick brown fox jumps. "), length);
}

QString longRun20k(QString const &folder)
{
    return longRun(folder, QStringLiteral("run20k"), 20000);
}

QString longRun100k(QString const &folder)
{
    return longRun(folder, QStringLiteral("run100k"), 100000);
}

QString longRun1m(QString const &folder)
{
    return longRun(folder, QStringLiteral("run1m"), 1000000);
}

QString spacedParagraphs(QString const &folder)
{
    QList<PPTParagraph> paragraphs;
    // The nine characters and one digit make ten; i % 10 keeps the number to a single digit up to
    // the last paragraph.
    for (int i = 0; i < 3000; ++i)
        paragraphs << paragraph(QStringLiteral("十个字符的段落文字%1").arg(i % 10), textStyle(28), 1000);
    return writeText(folder, QStringLiteral("spaced"), paragraphs);
}

QString hugeFont(QString const &folder)
{
    return writeText(folder, QStringLiteral("hugefont"), {paragraph(QStringLiteral("大字W"), textStyle(20000))});
}

QString manyRectangles(QString const &folder)
{
    // Seven elements a rectangle: the slide's 200,000 hold 28,000 of them.
    QByteArray elements;
    // 28,000 * 7 = 196,000 slide elements, which leaves a little room for those of the page
    // itself. The left edge is at most 1799, so the right one ends at 1859.
    for (int i = 0; i < 28000; ++i) {
        elements += QStringLiteral("<PPTElement><type>shape</type><left>%1</left><width>60</width>"
                                   "<height>%2</height><shape><shapeType>rectangle</shapeType></shape></PPTElement>")
                        .arg((i * 7) % 1800)
                        .arg(40 + (i * 13) % 1000)
                        .toUtf8();
    }
    return writeSlideOfElements(folder, QStringLiteral("rectangles"), elements);
}

QString manyLongTextBoxes(QString const &folder)
{
    // 16,000 * 1,800 gives 28.8 million characters in one page document.
    return manyTextBoxes(folder, QStringLiteral("longboxes"), 16000, 1800);
}

QString manyShortTextBoxes(QString const &folder)
{
    // Same count and places as manyLongTextBoxes, so the two lessons differ only in the length of
    // the text.
    return manyTextBoxes(folder, QStringLiteral("shortboxes"), 16000, 4);
}

QString manyTextShapes(QString const &folder)
{
    QByteArray elements;
    // 14,000 * 14 = 196,000 slide elements, again just below the limit. The lowest shape ends at
    // 60 + 959 + 40 = 1059, still on the page.
    for (int i = 0; i < 14000; ++i) {
        elements += QStringLiteral("<PPTElement><type>shape</type><left>%1</left><top>%2</top><width>80</width>"
                                   "<height>40</height><shape><shapeType>rectangle</shapeType></shape><text>"
                                   "<paragraphs><PPTParagraph><inlines><PPTInline><text>abcd</text></PPTInline>"
                                   "</inlines></PPTParagraph></paragraphs></text></PPTElement>")
                        .arg((i * 37) % 1680)
                        .arg(60 + (i * 53) % 960)
                        .toUtf8();
    }
    return writeSlideOfElements(folder, QStringLiteral("textshapes"), elements);
}

} // namespace TextLessons
