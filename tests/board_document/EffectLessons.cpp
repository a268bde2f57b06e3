/*
 * Builds courseware files full of shadows, reflections and large text, from bare stress pages to
 * ordinary-looking lessons. The public functions compose PPTSlide values from the local helpers
 * and hand them to writeCourseware(), whose path, or empty string on failure, they return. Where
 * the caller chooses the number of pages, pageColour() gives each page its own colour, shown by a
 * rectangle or by the background.
 */
#include "EffectLessons.h"

#include "CoursewareFiles.h"
#include "PlaybackFixtures.h"
#include "TeacherPictures.h"

#include "shapes/TextConstants.h"

namespace EffectLessons {

namespace {

using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

const QRectF WholePage(0, 0, 1920, 1080);

const QColor Paper(0xf4, 0xf1, 0xe8);

PPTSlide slideOn(QColor const &background, QString const &id, QList<PPTElement> const &elements = {})
{
    PPTSlide made = slide(id, elements);
    // name() drops any alpha, and the result replaces the white that slide() sets.
    made.background.color = background.name();
    return made;
}

PPTParagraph paragraph(QString const &text, PPTTextStyle const &style)
{
    PPTInline run;
    run.text = text;
    run.style = style;
    PPTParagraph made;
    made.inlines << run;
    return made;
}

// A drop shadow down to the right; an opacity below 0 leaves the reader's.
template <typename Shadow>
void dropShadow(Shadow &shadow, QString const &colour, double blur, double distance, double opacity = -1)
{
    // A template, so that the shadow of an element and that of a text style can both be passed.
    shadow.isWorking = true;
    shadow.color = colour;
    shadow.blur = blur;
    shadow.distance = distance;
    shadow.direction = 135;
    if (opacity >= 0)
        shadow.opacity = opacity;
}

template <typename Reflection> void reflect(Reflection &reflection, double offset, double opacity)
{
    reflection.isWorking = true;
    reflection.offset = offset;
    reflection.opacity = opacity;
}

PPTTextStyle style(double size, QColor const &colour)
{
    PPTTextStyle made;
    made.fontName = QStringLiteral("Microsoft YaHei");
    made.fontSize = size;
    made.fill.isWorking = true;
    made.fill.type = QStringLiteral("solid");
    made.fill.color = colour.name(QColor::HexArgb);
    return made;
}

} // namespace

namespace {

QList<PPTElement> shadowedRectangles(QColor const &colour)
{
    QList<PPTElement> rectangles;
    for (int i = 0; i < 100; ++i) {
        // All hundred cover the whole page in one colour, so the page as a whole has that colour,
        // while each layer brings a shadow and a reflection of its own.
        PPTElement made = filledRect(QStringLiteral("shadowed%1").arg(i), WholePage, colour);
        dropShadow(made.shadow, QStringLiteral("#80000000"), 20, 10, 0.5);
        reflect(made.reflection, 0.5, 0.5);
        rectangles << made;
    }
    return rectangles;
}

// The page of the real lesson: its first box in the page's colour.
PPTSlide realPage(QString const &id, QColor const &colour)
{
    PPTElement picture = placedElement(QStringLiteral("photo"), QStringLiteral("image"), WholePage);
    picture.image.name = QStringLiteral("photo.jpg");
    reflect(picture.reflection, 0.3, 0.5);
    PPTTextStyle titled = style(72, QColor("#ff1d3557"));
    dropShadow(titled.shadow, QStringLiteral("#80000000"), 6, 5);
    PPTElement title = placedElement(QStringLiteral("title"), QStringLiteral("text"), QRectF(60, 30, 1800, 120));
    title.text.paragraphs << paragraph(QStringLiteral("第三课 光的反射与折射"), titled);
    QList<PPTElement> elements{picture, title};
    for (int i = 0; i < 40; ++i) {
        // Five columns of eight: box 39 sits at left 1540 and top 950 and ends at 1880 x 1040,
        // still on the page. Only box 0 takes the page's colour; the hues of the others step by 9
        // up to 351.
        PPTElement box =
            filledRect(QStringLiteral("box%1").arg(i), QRectF(60 + (i % 5) * 370, 180 + (i / 5) * 110, 340, 90),
                       i == 0 ? colour : QColor::fromHsv(i * 9, 120, 220));
        dropShadow(box.shadow, QStringLiteral("#ff000000"), 8, 6, 0.4);
        box.text.paragraphs << paragraph(QStringLiteral("第%1题 选择").arg(i + 1), style(24, QColor("#ff264653")));
        elements << box;
    }
    return slideOn(Paper, id, elements);
}

QByteArray photo()
{
    return TestSupport::TeacherPictures::encoded(TestSupport::TeacherPictures::photo(QSize(1920, 1080)), "JPEG");
}

} // namespace

QColor pageColour(int page)
{
    // Hues step by 47 and wrap at 360: page 8 gets 376 - 360 = 16. As 47 and 360 share no factor,
    // pages 1 to 360 all differ in hue.
    return page == 0 ? MarkColour : QColor::fromHsv((page * 47) % 360, 150, 200);
}

QList<QColor> pageColours(int pages)
{
    QList<QColor> colours;
    for (int page = 0; page < pages; ++page)
        colours << pageColour(page);
    return colours;
}

QString hundredShadowedRectangles(QString const &folder)
{
    return writeCourseware(folder, QStringLiteral("shadowed"),
                           {slideOn(Paper, QStringLiteral("shadowed-1"), shadowedRectangles(MarkColour)),
                            slideOn(Paper, QStringLiteral("shadowed-2"))});
}

QString fiveThousandSmallShadowedRectangles(QString const &folder)
{
    QList<PPTElement> rectangles;
    for (int i = 0; i < 5000; ++i) {
        // A hundred columns 18.8 apart and fifty rows 19.8 apart, closer than the 60 x 40 size, so
        // neighbours overlap. Number 4999 starts at 1881.2 x 1030.2 and runs past the right edge.
        PPTElement made =
            filledRect(QStringLiteral("small%1").arg(i), QRectF(20 + (i % 100) * 18.8, 60 + (i / 100) * 19.8, 60, 40),
                       QColor::fromHsv(i % 360, 120, 220));
        dropShadow(made.shadow, QStringLiteral("#80000000"), 6, 4, 0.5);
        reflect(made.reflection, 0.5, 0.5);
        rectangles << made;
    }
    // Added after the others and without effects, an 80 x 80 square centred on Mark gives that
    // point one known colour among the changing hues.
    PPTElement mark = filledRect(QStringLiteral("mark"), QRectF(Mark.x() - 40, Mark.y() - 40, 80, 80), MarkColour);
    rectangles << mark;
    return writeCourseware(folder, QStringLiteral("smallshadowed"),
                           {slideOn(Paper, QStringLiteral("smallshadowed-1"), rectangles)});
}

QString pagesOfHundredShadowedRectangles(QString const &folder, int pages)
{
    QList<PPTSlide> slides;
    for (int page = 0; page < pages; ++page)
        slides << slideOn(Paper, QStringLiteral("shadowed-%1").arg(page + 1), shadowedRectangles(pageColour(page)));
    return writeCourseware(folder, QStringLiteral("shadowedpages"), slides);
}

namespace {

QList<PPTElement> textBoxesAtSize750(bool withEffects)
{
    QList<PPTElement> boxes;
    for (int i = 0; i < 50; ++i) {
        // Each box is shifted by 4 from the one before, so the last starts at 256 and ends at 2056
        // x 1256, beyond the page. The font size follows the constant, not the function's name.
        PPTElement box = placedElement(QStringLiteral("huge%1").arg(i), QStringLiteral("text"),
                                       QRectF(60 + i * 4, 60 + i * 4, 1800, 1000));
        PPTTextStyle huge = style(TextConstants::LargestCoursewareFontSize, QColor::fromHsv(i * 7, 200, 160));
        if (withEffects) {
            dropShadow(huge.shadow, QStringLiteral("#80000000"), 10, 8);
            reflect(huge.reflection, 0.4, 0.4);
        }
        box.text.paragraphs << paragraph(QStringLiteral("大字明月光%1").arg(i % 10), huge);
        boxes << box;
    }
    return boxes;
}

QList<PPTElement> textBoundBoxes(int page)
{
    QString text;
    // The sentence is 45 characters with its space, so five make 225 and the cut leaves exactly
    // 200.
    while (text.size() < 200)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    text.truncate(200);
    QList<PPTElement> boxes;
    for (int i = 0; i < 1000; ++i) {
        // The remainders scatter the boxes but keep them on the page, at most to 1839 x 1059. Box
        // 50 of page 1 gets left 1861 - 1680 = 181 and top 60 + 730 = 790; the page number shifts
        // only the left.
        PPTElement box = placedElement(QStringLiteral("bound%1").arg(i), QStringLiteral("text"),
                                       QRectF((i * 37 + page * 11) % 1680, 60 + (i * 53) % 960, 160, 40));
        box.text.paragraphs << paragraph(text, style(12, QColor("#ff264653")));
        boxes << box;
    }
    return boxes;
}

} // namespace

QString fiftyTextBoxesAtSize750(QString const &folder)
{
    // No rectangle carries the colour here: MarkColour is the page background, and the text has no
    // effects.
    return writeCourseware(folder, QStringLiteral("hugetext"),
                           {slideOn(MarkColour, QStringLiteral("hugetext-1"), textBoxesAtSize750(false))});
}

QString pagesAtEveryBudget(QString const &folder, int pages)
{
    QList<PPTSlide> slides;
    // 1150 elements a page: 100 rectangles, 50 huge texts with effects and 1000 small texts. The
    // rectangles come first in the list and give the page its colour.
    for (int page = 0; page < pages; ++page)
        slides << slideOn(Paper, QStringLiteral("every-%1").arg(page + 1),
                          shadowedRectangles(pageColour(page)) + textBoxesAtSize750(true) + textBoundBoxes(page));
    return writeCourseware(folder, QStringLiteral("everybudget"), slides);
}

QString realPageOfEffects(QString const &folder)
{
    return realPagesOfEffects(folder, 1);
}

QString realPagesOfEffects(QString const &folder, int pages)
{
    QList<PPTSlide> slides;
    for (int page = 0; page < pages; ++page)
        slides << realPage(QStringLiteral("real-%1").arg(page + 1), pageColour(page));
    // Every page names the same photo.jpg, so the picture is handed over once however many pages
    // there are.
    return writeCourseware(folder, QStringLiteral("realeffects"), slides, {{QStringLiteral("photo.jpg"), photo()}});
}

QString shadowedOrdinaryPages(QString const &folder, int pages)
{
    QList<PPTSlide> slides;
    for (int page = 0; page < pages; ++page) {
        PPTTextStyle titled = style(44, QColor("#ff1d3557"));
        dropShadow(titled.shadow, QStringLiteral("#60000000"), 4, 3);
        PPTElement title = placedElement(QStringLiteral("title"), QStringLiteral("text"), QRectF(80, 60, 1500, 90));
        title.text.paragraphs << paragraph(QStringLiteral("第%1页 课堂练习").arg(page + 1), titled);
        PPTElement picture =
            placedElement(QStringLiteral("picture"), QStringLiteral("image"), QRectF(1100, 220, 720, 405));
        picture.image.name = QStringLiteral("photo.jpg");
        QList<PPTElement> elements{title, picture};
        for (int i = 0; i < 3; ++i) {
            // Three boxes 240 apart and 180 high end at 400, 640 and 880.
            PPTElement box = filledRect(QStringLiteral("box%1").arg(i), QRectF(80, 220 + i * 240, 900, 180),
                                        QColor::fromHsv(i * 60 + 20, 60, 245));
            dropShadow(box.shadow, QStringLiteral("#ff000000"), 8, 6, 0.35);
            box.text.paragraphs << paragraph(
                QStringLiteral("问题%1：光从空气斜射入水中时，折射角与入射角的关系。").arg(i + 1),
                style(24, QColor("#ff264653")));
            elements << box;
        }
        // The background carries the page's colour here, as the box hues are the same on every
        // page.
        slides << slideOn(pageColour(page), QStringLiteral("ordinary-%1").arg(page + 1), elements);
    }
    return writeCourseware(folder, QStringLiteral("ordinary"), slides, {{QStringLiteral("photo.jpg"), photo()}});
}

QString hundredTenWordCards(QString const &folder)
{
    QList<PPTElement> cards;
    for (int i = 0; i < 110; ++i) {
        // Eleven columns of ten: the last card, 109, starts at 1740 x 960 and ends at 1890 x 1040.
        PPTElement card =
            filledRect(QStringLiteral("card%1").arg(i), QRectF(40 + (i % 11) * 170, 60 + (i / 11) * 100, 150, 80),
                       QColor::fromHsv(i * 3, 90, 240));
        dropShadow(card.shadow, QStringLiteral("#ff000000"), 8, 5, 0.4);
        reflect(card.reflection, 0.4, 0.3);
        card.text.paragraphs << paragraph(QStringLiteral("词语%1").arg(i + 1), style(24, QColor("#ff264653")));
        cards << card;
    }
    return writeCourseware(
        folder, QStringLiteral("wordcards"),
        {slideOn(Paper, QStringLiteral("cards-1"), cards), slideOn(Paper, QStringLiteral("cards-2"))});
}

} // namespace EffectLessons
