// Turning the courseware structures into the elements of a slide document.

#include "PPTData/PPTTranslator.h"

#include "XmlFieldWriter.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

using namespace XmlFieldWriter;

namespace {

bool isLineStored(const PPTLine &line)
{
    return !IsNullOrEmpty(line.style) || !IsNullOrEmpty(line.type);
}

// A paragraph whose runs are all empty has nothing to store.
bool hasRunToStore(const PPTParagraph &paragraph)
{
    // Uses the same test as WriteInlineListData. If the two differed, a paragraph could be written
    // with an empty inlines node, or dropped with text in it. A paragraph with no runs gives
    // false.
    for (const PPTInline &run : paragraph.inlines) {
        if (!IsNullOrEmpty(run.text))
            return true;
    }
    return false;
}

} // namespace

// Fills the PPTSlide root that WritePPT creates; children appear in the order of the calls. Lists
// and nested structures get their container node only when there is something to put in it, while
// id, width and height are handed over unconditionally.
void PPTTranslator::WriteSliderData(QDomDocument &doc, QDomElement &node, const PPTSlide &slide)
{
    appendText(doc, node, QStringLiteral("id"), slide.id);
    // Sizes and positions are written with Geometry decimals and animation times with Timing; the
    // other numbers take the default of appendNumber.
    appendNumber(doc, node, QStringLiteral("width"), slide.width, Decimals::Geometry);
    appendNumber(doc, node, QStringLiteral("height"), slide.height, Decimals::Geometry);
    appendTextIfNotEmpty(doc, node, QStringLiteral("masterId"), slide.masterId);
    appendTextIfNotEmpty(doc, node, QStringLiteral("remark"), slide.remark);
    if (!slide.elements.isEmpty()) {
        QDomElement elements = appendElement(doc, node, QStringLiteral("elements"));
        for (const PPTElement &element : slide.elements) {
            QDomElement item = appendElement(doc, elements, QStringLiteral("PPTElement"));
            WriteElementData(doc, item, element);
        }
    }
    // A brush without a type counts as not set. The test is made here because WriteBrushData has
    // none of its own.
    if (!IsNullOrEmpty(slide.background.type)) {
        QDomElement background = appendElement(doc, node, QStringLiteral("background"));
        WriteBrushData(doc, background, slide.background);
    }
    if (!slide.animations.isEmpty()) {
        QDomElement animations = appendElement(doc, node, QStringLiteral("animations"));
        for (const PPTAnimation &animation : slide.animations) {
            QDomElement item = appendElement(doc, animations, QStringLiteral("PPTAnimation"));
            WriteAnimationData(doc, item, animation);
        }
    }
    // A page animation needs an effect, tested here, and an id, tested in WriteAnimationData. Most
    // slides' lists above go through that same method, so both kinds share one layout.
    if (!IsNullOrEmpty(slide.pageAnimation.effect)) {
        QDomElement pageAnimation = appendElement(doc, node, QStringLiteral("pageAnimation"));
        WriteAnimationData(doc, pageAnimation, slide.pageAnimation);
    }
    appendTextIfNotEmpty(doc, node, QStringLiteral("turningMode"), slide.turningMode);
    appendTextIfNotEmpty(doc, node, QStringLiteral("url"), slide.url);
}

// Writes one element into a PPTElement node that the caller has already appended. Slides call it
// for their top-level elements, and it calls itself for the members of a group.
void PPTTranslator::WriteElementData(QDomDocument &doc, QDomElement &node, const PPTElement &element)
{
    // Both id and type are required; without them no child is added, and the group members of such
    // an element are not visited either.
    if (IsNullOrEmpty(element.id) || IsNullOrEmpty(element.type))
        return;
    appendText(doc, node, QStringLiteral("id"), element.id);
    appendText(doc, node, QStringLiteral("type"), element.type);
    appendText(doc, node, QStringLiteral("name"), element.name);
    appendTextIfNotEmpty(doc, node, QStringLiteral("webType"), element.webType);
    appendNumber(doc, node, QStringLiteral("left"), element.left, Decimals::Geometry);
    appendNumber(doc, node, QStringLiteral("top"), element.top, Decimals::Geometry);
    appendNumber(doc, node, QStringLiteral("width"), element.width, Decimals::Geometry);
    appendNumber(doc, node, QStringLiteral("height"), element.height, Decimals::Geometry);
    appendNumber(doc, node, QStringLiteral("rotate"), element.rotate);
    // Members are complete elements, so groups may nest to whatever depth the data has. A group of
    // two images becomes a group node with two PPTElement children, each with its own id, type and
    // position.
    if (!element.group.isEmpty()) {
        QDomElement group = appendElement(doc, node, QStringLiteral("group"));
        for (const PPTElement &member : element.group) {
            QDomElement item = appendElement(doc, group, QStringLiteral("PPTElement"));
            WriteElementData(doc, item, member);
        }
    }
    appendFlag(doc, node, QStringLiteral("isLock"), element.isLock);
    appendFlag(doc, node, QStringLiteral("allowRotate"), element.allowRotate);
    appendFlag(doc, node, QStringLiteral("isMask"), element.isMask);
    appendNumber(doc, node, QStringLiteral("opacity"), element.opacity);
    // WriteShadowData makes the same test, but only after its node exists. Testing here as well
    // keeps an empty shadow node out of the document; the reflection below works the same way.
    if (element.shadow.IsDataWorking()) {
        QDomElement shadow = appendElement(doc, node, QStringLiteral("shadow"));
        WriteShadowData(doc, shadow, element.shadow);
    }
    if (element.reflection.IsDataWorking()) {
        QDomElement reflection = appendElement(doc, node, QStringLiteral("reflection"));
        WriteReflectionData(doc, reflection, element.reflection);
    }
    if (!element.link.isEmpty()) {
        QDomElement link = appendElement(doc, node, QStringLiteral("link"));
        WriteLinkData(doc, link, element.link);
    }
    appendTextIfNotEmpty(doc, node, QStringLiteral("content"), element.content);
    // The pinyin text decides: IsCheck on its own is not stored.
    if (!IsNullOrEmpty(element.pinyin.elements)) {
        QDomElement pinyin = appendElement(doc, node, QStringLiteral("pinyin"));
        WritePinYinData(doc, pinyin, element.pinyin);
    }
    // Looks only at whether there are paragraphs, not at their content. One paragraph with empty
    // runs still yields a text node with an empty paragraphs node, plus the anchor and style.
    if (!element.text.paragraphs.isEmpty()) {
        QDomElement text = appendElement(doc, node, QStringLiteral("text"));
        WriteTextData(doc, text, element.text);
    }
    // Image, shape and media are each chosen by their own key field, not by element.type. An
    // element with both an image name and a shape type therefore gets both nodes.
    if (!IsNullOrEmpty(element.image.name)) {
        QDomElement image = appendElement(doc, node, QStringLiteral("image"));
        WriteImageData(doc, image, element.image);
    }
    if (!IsNullOrEmpty(element.shape.shapeType)) {
        QDomElement shape = appendElement(doc, node, QStringLiteral("shape"));
        WriteShapeData(doc, shape, element.shape);
    }
    if (!IsNullOrEmpty(element.media.name)) {
        QDomElement media = appendElement(doc, node, QStringLiteral("media"));
        WriteMediaData(doc, media, element.media);
    }
}

// Used for slide backgrounds, text fills, line brushes and shape fills. It writes the type without
// testing it, so callers have to check that it is not empty before creating the node; a new caller
// must do the same.
void PPTTranslator::WriteBrushData(QDomDocument &doc, QDomElement &node, const PPTBrush &brush)
{
    appendText(doc, node, QStringLiteral("type"), brush.type);
    appendTextIfNotEmpty(doc, node, QStringLiteral("color"), brush.color);
    appendTextIfNotEmpty(doc, node, QStringLiteral("image"), brush.image);
    appendTextIfNotEmpty(doc, node, QStringLiteral("imageSize"), brush.imageSize);
    // Stops are stored only along with a gradient type. Two stops without a type are dropped, and
    // a type without stops is written without a gradientColor node.
    if (!IsNullOrEmpty(brush.gradientType)) {
        appendText(doc, node, QStringLiteral("gradientType"), brush.gradientType);
        if (!brush.gradientColor.isEmpty()) {
            QDomElement stops = appendElement(doc, node, QStringLiteral("gradientColor"));
            // Stops keep their list order; they are not sorted by position.
            for (const PPTGradient &stop : brush.gradientColor) {
                QDomElement item = appendElement(doc, stops, QStringLiteral("PPTGradient"));
                appendText(doc, item, QStringLiteral("color"), stop.color);
                appendNumber(doc, item, QStringLiteral("position"), stop.position);
            }
        }
    }
    // Outside the gradient block, so the angle is passed on for plain color and image brushes too.
    appendNumber(doc, node, QStringLiteral("gradientRotate"), brush.gradientRotate);
}

// Serves both the entries of a slide's animation list and its page animation. The target elId is
// optional, whereas effect and id are both required.
void PPTTranslator::WriteAnimationData(QDomDocument &doc, QDomElement &node, const PPTAnimation &animation)
{
    if (IsNullOrEmpty(animation.effect) || IsNullOrEmpty(animation.id))
        return;
    appendText(doc, node, QStringLiteral("id"), animation.id);
    appendTextIfNotEmpty(doc, node, QStringLiteral("elId"), animation.elId);
    appendText(doc, node, QStringLiteral("effect"), animation.effect);
    appendTextIfNotEmpty(doc, node, QStringLiteral("type"), animation.type);
    // Duration and delay are fractional and use the Timing decimals; frequency and order below are
    // whole numbers.
    appendNumber(doc, node, QStringLiteral("duration"), animation.duration, Decimals::Timing);
    appendNumber(doc, node, QStringLiteral("triggerDelayTime"), animation.triggerDelayTime, Decimals::Timing);
    appendInteger(doc, node, QStringLiteral("frequency"), animation.frequency);
    appendTextIfNotEmpty(doc, node, QStringLiteral("trigger"), animation.trigger);
    appendInteger(doc, node, QStringLiteral("order"), animation.order);
    appendTextIfNotEmpty(doc, node, QStringLiteral("explain"), animation.explain);
    appendTextIfNotEmpty(doc, node, QStringLiteral("direction"), animation.direction);
    appendTextIfNotEmpty(doc, node, QStringLiteral("other"), animation.other);
}

void PPTTranslator::WritePinYinData(QDomDocument &doc, QDomElement &node, const PPTPinYin &pinyin)
{
    // WriteElementData has already tested this before making the node; the repeat keeps the rule
    // for any other caller.
    if (IsNullOrEmpty(pinyin.elements))
        return;
    appendText(doc, node, QStringLiteral("elements"), pinyin.elements);
    appendFlag(doc, node, QStringLiteral("IsCheck"), pinyin.IsCheck);
}

// Shared by elements, text styles, images and shapes, which all test IsDataWorking before creating
// the node. Once a shadow passes, its numbers are handed over together and only an empty color is
// left out.
void PPTTranslator::WriteShadowData(QDomDocument &doc, QDomElement &node, const PPTShadow &shadow)
{
    if (!shadow.IsDataWorking())
        return;
    appendTextIfNotEmpty(doc, node, QStringLiteral("color"), shadow.color);
    appendNumber(doc, node, QStringLiteral("scale"), shadow.scale);
    appendNumber(doc, node, QStringLiteral("blur"), shadow.blur);
    appendNumber(doc, node, QStringLiteral("distance"), shadow.distance);
    appendNumber(doc, node, QStringLiteral("direction"), shadow.direction);
    appendNumber(doc, node, QStringLiteral("opacity"), shadow.opacity);
    appendNumber(doc, node, QStringLiteral("horizontalSkew"), shadow.horizontalSkew);
    appendNumber(doc, node, QStringLiteral("verticalSkew"), shadow.verticalSkew);
}

// Shared by elements and text styles under the same arrangement as the shadow: the caller's test
// avoids an empty node, and the one here guards the content.
void PPTTranslator::WriteReflectionData(QDomDocument &doc, QDomElement &node, const PPTReflection &reflection)
{
    if (!reflection.IsDataWorking())
        return;
    appendFlag(doc, node, QStringLiteral("isDepth"), reflection.isDepth);
    appendNumber(doc, node, QStringLiteral("offset"), reflection.offset);
    appendNumber(doc, node, QStringLiteral("opacity"), reflection.opacity);
}

// The node is the link container, made by WriteElementData only for a non-empty list. Two links
// give two PPTLink children in list order; type and target are each left out when empty.
void PPTTranslator::WriteLinkData(QDomDocument &doc, QDomElement &node, const QList<PPTLink> &links)
{
    for (const PPTLink &link : links) {
        QDomElement item = appendElement(doc, node, QStringLiteral("PPTLink"));
        appendTextIfNotEmpty(doc, item, QStringLiteral("type"), link.type);
        appendTextIfNotEmpty(doc, item, QStringLiteral("target"), link.target);
    }
}

// Used at three levels: a run, a paragraph and the whole text. Each level stores its own values as
// they are, with no comparison to the level above, so a run repeats a font name that its paragraph
// has as well.
void PPTTranslator::WriteTextStyle(QDomDocument &doc, QDomElement &node, const PPTTextStyle &style)
{
    appendTextIfNotEmpty(doc, node, QStringLiteral("fontName"), style.fontName);
    appendNumber(doc, node, QStringLiteral("fontSize"), style.fontSize);
    // The fill is a full brush with its own node, unlike background and outline below, which are
    // plain strings in a style.
    if (!IsNullOrEmpty(style.fill.type)) {
        QDomElement fill = appendElement(doc, node, QStringLiteral("fill"));
        WriteBrushData(doc, fill, style.fill);
    }
    appendTextIfNotEmpty(doc, node, QStringLiteral("background"), style.background);
    appendTextIfNotEmpty(doc, node, QStringLiteral("outline"), style.outline);
    appendNumber(doc, node, QStringLiteral("lineHeight"), style.lineHeight);
    appendNumber(doc, node, QStringLiteral("wordSpace"), style.wordSpace);
    appendNumber(doc, node, QStringLiteral("opacity"), style.opacity);
    if (style.shadow.IsDataWorking()) {
        QDomElement shadow = appendElement(doc, node, QStringLiteral("shadow"));
        WriteShadowData(doc, shadow, style.shadow);
    }
    if (style.reflection.IsDataWorking()) {
        QDomElement reflection = appendElement(doc, node, QStringLiteral("reflection"));
        WriteReflectionData(doc, reflection, style.reflection);
    }
    appendFlag(doc, node, QStringLiteral("bold"), style.bold);
    appendFlag(doc, node, QStringLiteral("em"), style.em);
    appendFlag(doc, node, QStringLiteral("underline"), style.underline);
    appendFlag(doc, node, QStringLiteral("strikethrough"), style.strikethrough);
    appendFlag(doc, node, QStringLiteral("superscript"), style.superscript);
    appendFlag(doc, node, QStringLiteral("subscript"), style.subscript);
    appendTextIfNotEmpty(doc, node, QStringLiteral("align"), style.align);
    appendNumber(doc, node, QStringLiteral("indent"), style.indent);
    appendTextIfNotEmpty(doc, node, QStringLiteral("bullet"), style.bullet);
}

void PPTTranslator::WriteInlineListData(QDomDocument &doc, QDomElement &node, const QList<PPTInline> &runs)
{
    for (const PPTInline &run : runs) {
        // Skipped before the node is made, so no trace of an empty run remains: runs "Hello", ""
        // and "world" give two PPTInline nodes. The style of the empty run is lost with it.
        if (IsNullOrEmpty(run.text))
            continue;
        QDomElement item = appendElement(doc, node, QStringLiteral("PPTInline"));
        appendText(doc, item, QStringLiteral("text"), run.text);
        QDomElement style = appendElement(doc, item, QStringLiteral("style"));
        WriteTextStyle(doc, style, run.style);
    }
}

void PPTTranslator::WritePagagraphList(QDomDocument &doc, QDomElement &node, const QList<PPTParagraph> &paragraphs)
{
    for (const PPTParagraph &paragraph : paragraphs) {
        // Tested before the node is created. Of three paragraphs with only empty runs in the
        // second, two are stored, so an empty paragraph does not come back as a blank line on
        // reading.
        if (!hasRunToStore(paragraph))
            continue;
        QDomElement item = appendElement(doc, node, QStringLiteral("PPTParagraph"));
        QDomElement inlines = appendElement(doc, item, QStringLiteral("inlines"));
        WriteInlineListData(doc, inlines, paragraph.inlines);
        // The paragraph's own style comes after its runs and is written even if each run has a
        // style of its own.
        QDomElement style = appendElement(doc, item, QStringLiteral("style"));
        WriteTextStyle(doc, style, paragraph.style);
    }
}

void PPTTranslator::WriteTextData(QDomDocument &doc, QDomElement &node, const PPTText &text)
{
    // Returns before anchor, vertical type and style, so a text without paragraphs stores none of
    // them.
    if (text.paragraphs.isEmpty())
        return;
    QDomElement paragraphs = appendElement(doc, node, QStringLiteral("paragraphs"));
    WritePagagraphList(doc, paragraphs, text.paragraphs);
    appendTextIfNotEmpty(doc, node, QStringLiteral("anchor"), text.anchor);
    appendTextIfNotEmpty(doc, node, QStringLiteral("verticalType"), text.verticalType);
    // The style of the text as a whole, beside the paragraphs node and separate from the styles
    // nested in it.
    QDomElement style = appendElement(doc, node, QStringLiteral("style"));
    WriteTextStyle(doc, style, text.style);
}

// Writes the outline of an image or a shape. Style and type are left out one by one when empty,
// but the guard ensures that at least one of them is present.
void PPTTranslator::WriteOutLineData(QDomDocument &doc, QDomElement &node, const PPTLine &line)
{
    if (!isLineStored(line))
        return;
    appendTextIfNotEmpty(doc, node, QStringLiteral("style"), line.style);
    appendTextIfNotEmpty(doc, node, QStringLiteral("type"), line.type);
    appendNumber(doc, node, QStringLiteral("width"), line.width);
    // The brush is optional: a line with a style but no brush type is stored with its width and no
    // brush node.
    if (!IsNullOrEmpty(line.brush.type)) {
        QDomElement brush = appendElement(doc, node, QStringLiteral("brush"));
        WriteBrushData(doc, brush, line.brush);
    }
    appendTextIfNotEmpty(doc, node, QStringLiteral("lineBegin"), line.lineBegin);
    appendTextIfNotEmpty(doc, node, QStringLiteral("lineEnd"), line.lineEnd);
}

// The name is the key field: without it the outline, shadow and clip are not stored either. The
// picture itself is not written here, only its name; WritePPT passes the source folder to the
// packer separately.
void PPTTranslator::WriteImageData(QDomDocument &doc, QDomElement &node, const PPTImage &image)
{
    if (IsNullOrEmpty(image.name))
        return;
    appendText(doc, node, QStringLiteral("name"), image.name);
    // Asked here as well as in WriteOutLineData, so that an image without an outline gets no empty
    // outline node.
    if (isLineStored(image.outline)) {
        QDomElement outline = appendElement(doc, node, QStringLiteral("outline"));
        WriteOutLineData(doc, outline, image.outline);
    }
    appendFlag(doc, node, QStringLiteral("flipH"), image.flipH);
    appendFlag(doc, node, QStringLiteral("flipV"), image.flipV);
    if (image.shadow.IsDataWorking()) {
        QDomElement shadow = appendElement(doc, node, QStringLiteral("shadow"));
        WriteShadowData(doc, shadow, image.shadow);
    }
    appendTextIfNotEmpty(doc, node, QStringLiteral("clip"), image.clip);
    appendFlag(doc, node, QStringLiteral("ellipseClip"), image.ellipseClip);
}

// As with images, only the name and the playback settings go into the document. A medium without a
// name stores nothing, not even its poster.
void PPTTranslator::WriteMediaData(QDomDocument &doc, QDomElement &node, const PPTMedia &media)
{
    if (IsNullOrEmpty(media.name))
        return;
    appendText(doc, node, QStringLiteral("name"), media.name);
    appendFlag(doc, node, QStringLiteral("online"), media.online);
    appendFlag(doc, node, QStringLiteral("loop"), media.loop);
    appendFlag(doc, node, QStringLiteral("autoplay"), media.autoplay);
    appendFlag(doc, node, QStringLiteral("acrossPage"), media.acrossPage);
    appendFlag(doc, node, QStringLiteral("endPage"), media.endPage);
    appendTextIfNotEmpty(doc, node, QStringLiteral("poster"), media.poster);
}

// The shape type is the key field, tested both by WriteElementData and here. A path or fill
// without it is not stored.
void PPTTranslator::WriteShapeData(QDomDocument &doc, QDomElement &node, const PPTShape &shape)
{
    if (IsNullOrEmpty(shape.shapeType))
        return;
    appendTextIfNotEmpty(doc, node, QStringLiteral("path"), shape.path);
    appendNumber(doc, node, QStringLiteral("keypoint"), shape.keypoint);
    if (!IsNullOrEmpty(shape.fill.type)) {
        QDomElement fill = appendElement(doc, node, QStringLiteral("fill"));
        WriteBrushData(doc, fill, shape.fill);
    }
    if (isLineStored(shape.outline)) {
        QDomElement outline = appendElement(doc, node, QStringLiteral("outline"));
        WriteOutLineData(doc, outline, shape.outline);
    }
    appendFlag(doc, node, QStringLiteral("flipH"), shape.flipH);
    appendFlag(doc, node, QStringLiteral("flipV"), shape.flipV);
    if (shape.shadow.IsDataWorking()) {
        QDomElement shadow = appendElement(doc, node, QStringLiteral("shadow"));
        WriteShadowData(doc, shadow, shape.shadow);
    }
    appendFlag(doc, node, QStringLiteral("special"), shape.special);
    // Appended without a test because the guard at the top has already ruled out an empty value.
    appendText(doc, node, QStringLiteral("shapeType"), shape.shapeType);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
