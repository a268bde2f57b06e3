#include "SlideItems.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

qint64 stops(const PPTBrush &brush)
{
    return brush.gradientColor.size();
}

qint64 styleItems(const PPTTextStyle &style)
{
    return stops(style.fill);
}

qint64 textItems(const PPTText &text)
{
    qint64 items = text.paragraphs.size() + styleItems(text.style);
    for (const PPTParagraph &paragraph : text.paragraphs) {
        items += paragraph.inlines.size() + styleItems(paragraph.style);
        for (const PPTInline &run : paragraph.inlines)
            items += styleItems(run.style);
    }
    return items;
}

qint64 elementItems(const PPTElement &element)
{
    qint64 items = 1 + element.link.size() + textItems(element.text) + stops(element.shape.fill) +
                   stops(element.shape.outline.brush) + stops(element.image.outline.brush);
#ifdef PPTDATA_WITH_AUDIO
    items += element.audio.AudioInfo.size();
    for (const PPTAudioInfo &info : element.audio.AudioInfo)
        items += info.dots.size();
#endif
    for (const PPTElement &member : element.group)
        items += elementItems(member);
    return items;
}

} // namespace

qint64 countSlideItems(const PPTSlide &slide)
{
    qint64 items = slide.animations.size() + stops(slide.background);
    for (const PPTElement &element : slide.elements)
        items += elementItems(element);
    return items;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
