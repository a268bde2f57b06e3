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

QString hundredShadowedRectangles(QString const &folder)
{
    QList<PPTElement> rectangles;
    for (int i = 0; i < 100; ++i) {
        PPTElement made = filledRect(QStringLiteral("shadowed%1").arg(i), WholePage, MarkColour);
        made.shadow.isWorking = true;
        made.shadow.color = QStringLiteral("#80000000");
        made.shadow.blur = 20;
        made.shadow.distance = 10;
        made.shadow.direction = 135;
        made.shadow.opacity = 0.5;
        made.reflection.isWorking = true;
        made.reflection.offset = 0.5;
        made.reflection.opacity = 0.5;
        rectangles << made;
    }
    return writeCourseware(
        folder, QStringLiteral("shadowed"),
        {slideOn(Paper, QStringLiteral("shadowed-1"), rectangles), slideOn(Paper, QStringLiteral("shadowed-2"))});
}

QString fiftyTextBoxesAtSize750(QString const &folder)
{
    QList<PPTElement> boxes;
    for (int i = 0; i < 50; ++i) {
        PPTElement box = placedElement(QStringLiteral("huge%1").arg(i), QStringLiteral("text"),
                                       QRectF(60 + i * 4, 60 + i * 4, 1800, 1000));
        box.text.paragraphs << paragraph(
            QStringLiteral("大字明月光%1").arg(i % 10),
            style(TextConstants::LargestCoursewareFontSize, QColor::fromHsv(i * 7, 200, 160)));
        boxes << box;
    }
    return writeCourseware(folder, QStringLiteral("hugetext"),
                           {slideOn(MarkColour, QStringLiteral("hugetext-1"), boxes)});
}

QString realPageOfEffects(QString const &folder)
{
    PPTElement picture = placedElement(QStringLiteral("photo"), QStringLiteral("image"), WholePage);
    picture.image.name = QStringLiteral("photo.jpg");
    picture.reflection.isWorking = true;
    picture.reflection.offset = 0.3;
    picture.reflection.opacity = 0.5;
    PPTTextStyle titled = style(72, QColor("#ff1d3557"));
    titled.shadow.isWorking = true;
    titled.shadow.color = QStringLiteral("#80000000");
    titled.shadow.blur = 6;
    titled.shadow.distance = 5;
    titled.shadow.direction = 135;
    PPTElement title = placedElement(QStringLiteral("title"), QStringLiteral("text"), QRectF(60, 30, 1800, 120));
    title.text.paragraphs << paragraph(QStringLiteral("第三课 光的反射与折射"), titled);
    QList<PPTElement> elements{picture, title};
    for (int i = 0; i < 40; ++i) {
        PPTElement box =
            filledRect(QStringLiteral("box%1").arg(i), QRectF(60 + (i % 5) * 370, 180 + (i / 5) * 110, 340, 90),
                       QColor::fromHsv(i * 9, 120, 220));
        box.shadow.isWorking = true;
        box.shadow.color = QStringLiteral("#ff000000");
        box.shadow.blur = 8;
        box.shadow.distance = 6;
        box.shadow.direction = 135;
        box.shadow.opacity = 0.4;
        box.text.paragraphs << paragraph(QStringLiteral("第%1题 选择").arg(i + 1), style(24, QColor("#ff264653")));
        elements << box;
    }
    return writeCourseware(
        folder, QStringLiteral("realeffects"), {slideOn(Paper, QStringLiteral("real-1"), elements)},
        {{QStringLiteral("photo.jpg"),
          TestSupport::TeacherPictures::encoded(TestSupport::TeacherPictures::photo(QSize(1920, 1080)), "JPEG")}});
}

} // namespace EffectLessons
