/*
 * Generates lessons that come up to the reader's text limits, out of computed outlines, poem JSON
 * and boxes of repeated words. The outline and poem lessons put one long string into a PPTElement,
 * set it on a paper-coloured slide and hand that to writeCourseware. The full-text pages go round
 * those types and write their slide XML straight into a zip. No state is kept between calls, so
 * each lesson can be built alone and in any order.
 */
#include "HeavyPageLessons.h"

#include "CoursewareFiles.h"
#include "PlaybackFixtures.h"
#include "RepeatedText.h"
#include "ZipFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace HeavyPageLessons {

namespace {

// The reader's bound on one piece of text.
constexpr int PieceOfTextBytes = 4 * 1024 * 1024;
// Points of a row of the zigzag.
constexpr int RowPoints = 1000;

const QStringList PoemLines = {QStringLiteral("床前明月光，疑是地上霜。"), QStringLiteral("举头望明月，低头思故乡。")};
const QStringList TranslationLines = {QStringLiteral("明亮的月光洒在床前，好像地上泛起了一层霜。"),
                                      QStringLiteral("我禁不住抬起头来看那天窗外的明月，又低头沉思想起远方的家乡。")};

QJsonObject inlines(QString const &text)
{
    return QJsonObject{
        {"Inlines", QJsonArray{QJsonObject{{"Text", text}, {"IsImportant", false}, {"IsAnnotation", false}}}}};
}

PPTSlide paperSlide(QString const &id, QList<PPTElement> const &elements, QColor const &colour = Paper)
{
    PPTSlide made = slide(id, elements);
    made.background.color = colour.name();
    return made;
}

} // namespace

QString zigzagOutline(int length)
{
    // Even rows run left to right and odd rows back, so the line never jumps across the shape:
    // point 999 is at 999,1, point 1000 at 999,2 and point 1001 at 998,3. Within a row y
    // alternates by one, which keeps neighbouring segments from merging into one straight line.
    QString outline = QStringLiteral("M0,0L");
    outline.reserve(length);
    for (int point = 0;; ++point) {
        const int row = point / RowPoints;
        const int along = point % RowPoints;
        const int x = row % 2 == 0 ? along : RowPoints - 1 - along;
        const QString pair = QStringLiteral("%1,%2 ").arg(x).arg(2 * row + along % 2);
        // The extra 1 keeps room for the closing z. The outline therefore stops at the last whole
        // pair that fits and may end a few characters short of `length`, but does not pass it once
        // `length` has room for the opening and the z.
        if (outline.size() + pair.size() + 1 > length)
            break;
        outline += pair;
    }
    return outline + QLatin1Char('z');
}

QString poemJson(QStringList const &lines, QStringList const &translation, int theme)
{
    QJsonArray paragraphs;
    // The lines set the number of paragraphs. value(i) gives an empty string where the translation
    // is shorter, while at(i) would be out of range there; surplus translations are dropped.
    for (int i = 0; i < lines.size(); ++i)
        paragraphs.append(
            QJsonObject{{"content", inlines(lines.at(i))}, {"translation", inlines(translation.value(i))}});
    const QJsonObject poem{{"theme", theme},
                           {"title", QStringLiteral("静夜思")},
                           {"author", QStringLiteral("李白")},
                           {"introduce", QStringLiteral("一首思乡的诗。")},
                           {"authorIntroduce", QStringLiteral("唐代诗人。")},
                           {"paragraphs", paragraphs}};
    return QString::fromUtf8(QJsonDocument(poem).toJson(QJsonDocument::Compact));
}

QString customShapeOf4MiB(QString const &folder)
{
    // The outline is plain ASCII, so its length in characters is also its size in bytes and can be
    // held against the byte bound.
    const PPTElement custom = customShape(QStringLiteral("outline"), QRectF(60, 60, 1700, 900),
                                          zigzagOutline(PieceOfTextBytes), QColor("#ff2a9d8f"), QColor("#ff1f3a5f"), 2);
    return writeCourseware(folder, QStringLiteral("outline4mib"), {paperSlide(QStringLiteral("outline"), {custom})});
}

QString threeCustomShapesOf4MiB(QString const &folder)
{
    // Built once and shared by the three shapes, which start at x = 60, 640 and 1220. The last
    // ends at 1760, clear of the right edge left to the page's colour.
    const QString outline = zigzagOutline(PieceOfTextBytes);
    QList<PPTElement> shapes;
    for (int i = 0; i < 3; ++i)
        shapes << customShape(QStringLiteral("outline%1").arg(i + 1), QRectF(60 + 580 * i, 60, 540, 900), outline,
                              QColor("#ff2a9d8f"), QColor("#ff1f3a5f"), 2);
    return writeCourseware(folder, QStringLiteral("outlines3x4mib"), {paperSlide(QStringLiteral("outlines"), shapes)});
}

QString poemCardOf4MiB(QString const &folder)
{
    // 12,262 lines with their translation come to the reader's bound.
    PPTElement card = placedElement(QStringLiteral("poem"), QStringLiteral("gushici"), QRectF(60, 60, 1700, 900));
    QStringList lines;
    QStringList translation;
    for (int i = 0; i < 12262; ++i) {
        lines << PoemLines.at(i % PoemLines.size());
        translation << TranslationLines.at(i % TranslationLines.size());
    }
    card.content = poemJson(lines, translation, 0);
    // Measured in UTF-8 because each Chinese character takes three bytes there, so the QString's
    // own length would come out far too small. Longer sample lines or a higher count end here with
    // an empty path instead of a lesson past the bound.
    if (card.content.toUtf8().size() > PieceOfTextBytes)
        return QString();
    return writeCourseware(folder, QStringLiteral("poem4mib"), {paperSlide(QStringLiteral("poem"), {card})});
}

QList<QColor> sixteenPageColours()
{
    QList<QColor> colours;
    // Hues go up in steps of 22, from 0 to 330 on the last page, and so stay distinct and below
    // the 360 at which fromHsv gives an invalid colour.
    for (int page = 0; page < 16; ++page)
        colours << QColor::fromHsv(page * 22, 40, 240);
    return colours;
}

QString sixteenFullTextPages(QString const &folder)
{
    return fullTextPages(folder, sixteenPageColours().size());
}

QString fullTextPages(QString const &folder, int pages)
{
    // Written as the reader's smallest text elements, as the other lessons
    // at the text bounds: no height (a box grows to its text), no style.
    const QByteArray text =
        TestSupport::repeatedText(QStringLiteral("The quick brown fox jumps over the lazy dog. "), 200).toUtf8();
    TestSupport::ZipFixture archive;
    // mid() caps the count at the sixteen colours there are, so asking for 20 pages writes 16.
    const QList<QColor> colours = sixteenPageColours().mid(0, pages);
    for (int page = 0; page < colours.size(); ++page) {
        QByteArray elements;
        for (int i = 0; i < 1000; ++i) {
            // Left stays within 0 to 1679 and top within 60 to 1019, so a box ends at x = 1839 at
            // most and leaves the top and right edges free. Box 50 of page 0 lands at 170,790. The
            // page's own shift of 11 keeps the layouts of two pages from being the same.
            elements += QStringLiteral("<PPTElement><type>text</type><left>%1</left><top>%2</top><width>160</width>"
                                       "<text><paragraphs><PPTParagraph><inlines><PPTInline><text>")
                            .arg((i * 37 + page * 11) % 1680)
                            .arg(60 + (i * 53) % 960)
                            .toUtf8();
            // Appended as it is, without XML escaping, which works because the sentence has no
            // markup characters. Another text with & or < would have to be escaped first.
            elements += text;
            elements += "</text></PPTInline></inlines></PPTParagraph></paragraphs></text></PPTElement>";
        }
        const QByteArray id = "full-" + QByteArray::number(page + 1);
        archive.add(QStringLiteral("xml/%1").arg(page + 1),
                    "<?xml version='1.0' encoding='UTF-8'?>\n<PPTSlide><id>" + id +
                        "</id><width>1920</width><height>1080</height><elements>" + elements +
                        "</elements><background><type>solid</type><color>" + colours.at(page).name().toUtf8() +
                        "</color></background></PPTSlide>\n");
    }
    const QString target = folder + QStringLiteral("/fullpages.oxlf");
    return archive.write(target) ? target : QString();
}

} // namespace HeavyPageLessons
