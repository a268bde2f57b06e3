/*
 * Makes slide data for tests: realLessonSlides hands a kind and a slide number to one builder per
 * call, which puts each slide together from text boxes, pictures, shapes and pen strokes at fixed
 * places. Each element starts in element(), which gives it an id and a default size, and the
 * method for its type then fills in the rest. The builder's two counters run on from slide to
 * slide, so ids do not repeat within a call and pictures keep their turn. Nothing is random: equal
 * arguments give equal slides.
 */
#include "RealLessons.h"

using namespace Bralen::Kesh_Desktop::PPTData;

namespace CoursewareFixtures {

namespace {

// Builds the slides of one lesson, giving every element and animation an id
// of its own and the pictures their names in turn.
class LessonBuilder
{
public:
    // The list needs at least one name for the kinds that show pictures, since nextPicture() takes
    // its index modulo the list's size; "ink" and "words" never ask for one.
    explicit LessonBuilder(const QStringList &pictureNames)
        : m_pictureNames(pictureNames)
    {
    }

    // Counts m_ids up first and uses the number in both id and name, so a first element of type
    // text is el-1, named "text 1".
    PPTElement element(const QString &type, double left, double top)
    {
        PPTElement e;
        e.id = QStringLiteral("el-%1").arg(++m_ids);
        e.type = type;
        e.name = type + QLatin1Char(' ') + QString::number(m_ids);
        e.left = left;
        e.top = top;
        e.width = 420.5;
        e.height = 96.25;
        return e;
    }

    static PPTTextStyle style(double fontSize, bool bold, const QString &color)
    {
        PPTTextStyle s;
        s.fontName = QStringLiteral("Microsoft YaHei");
        s.fontSize = fontSize;
        s.fill.type = QStringLiteral("solid");
        s.fill.color = color;
        s.fill.setDataWorking();
        s.lineHeight = 1.2;
        s.bold = bold;
        s.align = QStringLiteral("left");
        return s;
    }

    // A text box of paragraphs of runs, each run styled apart.
    PPTElement textBox(double top, int paragraphs, int runs, double fontSize)
    {
        PPTElement e = element(QStringLiteral("text"), 80, top);
        for (int p = 0; p < paragraphs; ++p) {
            PPTParagraph paragraph;
            // The first run is bold and the two colours take turns, so that neighbouring runs
            // always differ in style: three runs go #FFC00000, #FF333333, #FFC00000.
            for (int r = 0; r < runs; ++r)
                paragraph.inlines.append(
                    {QStringLiteral("春眠不觉晓，处处闻啼鸟。第%1段第%2句 ").arg(p + 1).arg(r + 1),
                     style(fontSize, r == 0, r % 2 ? QStringLiteral("#FF333333") : QStringLiteral("#FFC00000"))});
            paragraph.style = style(fontSize, false, QStringLiteral("#FF333333"));
            e.text.paragraphs.append(paragraph);
        }
        e.text.anchor = QStringLiteral("top");
        e.text.style = style(fontSize, false, QStringLiteral("#FF333333"));
        return e;
    }

    // A small box of one line of 20-pixel text, of which a page of
    // exercises or vocabulary holds some forty.
    PPTElement wordBox(int slide, int box)
    {
        // Five boxes to a row, 362 apart, with rows 118 apart. Box 39 falls in column 4 of row 7,
        // at left 60 + 4 * 362 = 1508 and top 110 + 7 * 118 = 936.
        PPTElement e = element(QStringLiteral("text"), 60 + box % 5 * 362, 110 + box / 5 * 118);
        PPTTextStyle run = style(20, false, QStringLiteral("#FF333333"));
        // Only alignment and line height are set for the paragraph; font, size and fill come with
        // the run alone, unlike in textBox(), where the paragraph has a full style too.
        PPTTextStyle paragraph;
        paragraph.align = QStringLiteral("left");
        paragraph.lineHeight = 1;
        e.text.paragraphs = {
            PPTParagraph{{{QStringLiteral("第%1题 选项%2：答案").arg(slide).arg(box + 1), run}}, paragraph}};
        e.text.anchor = QStringLiteral("top");
        e.text.verticalType = QStringLiteral("horizontal");
        return e;
    }

    PPTElement picture(double left, double top)
    {
        PPTElement e = element(QStringLiteral("image"), left, top);
        e.image.name = nextPicture();
        return e;
    }

    PPTElement shape(double left, double top, bool withText)
    {
        PPTElement e = element(QStringLiteral("shape"), left, top);
        e.shape.shapeType = QStringLiteral("rect");
        e.shape.path = QStringLiteral("M 0 0 L 420 0 L 420 96 L 0 96 Z");
        e.shape.fill.type = QStringLiteral("solid");
        e.shape.fill.color = QStringLiteral("#FF4E85D6");
        e.shape.fill.setDataWorking();
        e.shape.outline.type = QStringLiteral("solid");
        e.shape.outline.width = 2;
        if (withText)
            e.text.paragraphs = {PPTParagraph{{{QStringLiteral("要点"), style(20, true, QStringLiteral("#FFFFFFFF"))}},
                                              style(20, false, QStringLiteral("#FFFFFFFF"))}};
        return e;
    }

    // A pen stroke of points points, as the board keeps it: a path.
    PPTElement stroke(int index, int points)
    {
        // The element stays at 0, 0 and the path's points carry the stroke's place. Strokes start
        // in rows of 40, so stroke 499 is in column 19 of row 12 and its path begins "M 860.00
        // 820.00 L 863.25 824.50".
        PPTElement e = element(QStringLiteral("shape"), 0, 0);
        e.shape.shapeType = QStringLiteral("pen");
        QString path;
        for (int i = 0; i < points; ++i)
            path += QStringLiteral("%1 %2 %3 ")
                        .arg(i == 0 ? QLatin1Char('M') : QLatin1Char('L'))
                        .arg(100 + index % 40 * 40 + i * 3.25, 0, 'f', 2)
                        .arg(100 + index / 40 * 60 + (i % 7) * 4.5, 0, 'f', 2);
        // Each point was appended with a space after it, so the last one is cut off here.
        e.shape.path = path.trimmed();
        e.shape.outline.type = QStringLiteral("solid");
        e.shape.outline.width = 4;
        e.shape.outline.brush.type = QStringLiteral("solid");
        e.shape.outline.brush.color = QStringLiteral("#FFD00000");
        e.shape.outline.brush.setDataWorking();
        return e;
    }

    // Draws on the same counter as the elements: on a first "simple" slide the five elements take
    // 1 to 5 and the animation becomes an-6. Odd orders fade, even ones fly.
    PPTAnimation animation(const QString &elementId, int order)
    {
        PPTAnimation a;
        a.id = QStringLiteral("an-%1").arg(++m_ids);
        a.elId = elementId;
        a.effect = order % 2 ? QStringLiteral("fade") : QStringLiteral("fly");
        a.type = QStringLiteral("in");
        a.duration = 0.5;
        a.trigger = QStringLiteral("click");
        a.order = order;
        return a;
    }

    // "ink" and "words" return early, with neither title nor animations. A kind that matches none
    // of the names compared here is built as "rich".
    PPTSlide slide(const QString &kind, int number)
    {
        PPTSlide s;
        s.id = QStringLiteral("%1-%2").arg(kind).arg(number);
        s.width = 1920;
        s.height = 1080;
        s.background.type = QStringLiteral("solid");
        s.background.color = QStringLiteral("#FFFFFFFF");
        s.background.setDataWorking();
        if (kind == QLatin1String("ink")) {
            for (int i = 0; i < 500; ++i)
                s.elements.append(stroke(i, 40));
            return s;
        }
        if (kind == QLatin1String("words")) {
            for (int i = 0; i < 40; ++i)
                s.elements.append(wordBox(number, i));
            return s;
        }
        s.elements.append(textBox(40, 1, 1, 40)); // the title
        if (kind == QLatin1String("simple")) {
            for (int i = 0; i < 3; ++i)
                s.elements.append(textBox(200 + i * 120, 1, 1, 24));
            s.elements.append(picture(1100, 200));
        } else if (kind == QLatin1String("typical")) {
            for (int i = 0; i < 5; ++i)
                s.elements.append(textBox(160 + i * 120, 2, 3, 24));
            for (int i = 0; i < 2; ++i)
                s.elements.append(picture(1100, 160 + i * 400));
            for (int i = 0; i < 3; ++i)
                s.elements.append(shape(600, 200 + i * 200, false));
        } else {
            for (int i = 0; i < 10; ++i)
                s.elements.append(textBox(120 + i * 90, 3, 3, 20));
            for (int i = 0; i < 3; ++i)
                s.elements.append(picture(1200, 120 + i * 300));
            for (int i = 0; i < 5; ++i)
                s.elements.append(shape(700, 120 + i * 180, true));
            // The group takes its id before its children do. Their places are given on the same
            // scale as the group's own, not from its corner: the picture repeats 1500, 700.
            PPTElement group = element(QStringLiteral("group"), 1500, 700);
            group.group = {picture(1500, 700), shape(1500, 900, false)};
            s.elements.append(group);
            // Starts from a fresh brush, as the solid type and colour set above would otherwise
            // leave their colour beside the image. With this one a rich slide uses five picture
            // names.
            s.background = PPTBrush();
            s.background.type = QStringLiteral("image");
            s.background.image = nextPicture();
            s.background.imageSize = QStringLiteral("cover");
            s.background.setDataWorking();
        }
        // Element 0, the title, is passed over by the 1 + below, and the modulo wraps if there are
        // more animations than other elements. With the counts here it does not wrap: a rich slide
        // has 20 elements and its 8 animations go to elements 1 to 8, all text boxes.
        const int animations = kind == QLatin1String("simple") ? 1 : kind == QLatin1String("typical") ? 4 : 8;
        for (int i = 0; i < animations; ++i)
            s.animations.append(animation(s.elements.at(1 + i % (s.elements.size() - 1)).id, i + 1));
        return s;
    }

private:
    // Starts again at the first name when the list runs out. With three names a, b and c, a rich
    // slide takes a, b, c, a, b and the next slide begins with c.
    QString nextPicture() { return m_pictureNames.at(m_pictures++ % m_pictureNames.size()); }

    const QStringList m_pictureNames;
    int m_ids = 0;
    int m_pictures = 0;
};

} // namespace

QList<PPTSlide> realLessonSlides(const QString &kind, int count, const QStringList &pictureNames)
{
    // One builder serves all the slides; a new one for each would start the ids and the picture
    // names over. Slide numbers start at 1, as in "typical-1", and a count of 0 gives an empty
    // list.
    LessonBuilder builder(pictureNames);
    QList<PPTSlide> slides;
    for (int i = 1; i <= count; ++i)
        slides.append(builder.slide(kind, i));
    return slides;
}

} // namespace CoursewareFixtures
