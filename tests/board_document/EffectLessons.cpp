#include "EffectLessons.h"

#include "CoursewareFiles.h"
#include "PlaybackFixtures.h"

#include "shapes/TextConstants.h"

namespace EffectLessons {

namespace {

using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;

const QRectF WholePage(0, 0, 1920, 1080);

const QColor Paper(0xf4, 0xf1, 0xe8);

PPTSlide slideOn(QColor const &background, QString const &id, QList<PPTElement> const &elements = {})
{
    PPTSlide made = slide(id, elements);
    made.background.color = background.name();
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
        PPTInline run;
        run.text = QStringLiteral("大字明月光%1").arg(i % 10);
        run.style.fontName = QStringLiteral("Microsoft YaHei");
        run.style.fontSize = TextConstants::LargestCoursewareFontSize;
        run.style.fill.isWorking = true;
        run.style.fill.type = QStringLiteral("solid");
        run.style.fill.color = QColor::fromHsv(i * 7, 200, 160).name(QColor::HexArgb);
        PPTParagraph paragraph;
        paragraph.inlines << run;
        PPTElement box = placedElement(QStringLiteral("huge%1").arg(i), QStringLiteral("text"),
                                       QRectF(60 + i * 4, 60 + i * 4, 1800, 1000));
        box.text.paragraphs << paragraph;
        boxes << box;
    }
    return writeCourseware(folder, QStringLiteral("hugetext"),
                           {slideOn(MarkColour, QStringLiteral("hugetext-1"), boxes)});
}

} // namespace EffectLessons
