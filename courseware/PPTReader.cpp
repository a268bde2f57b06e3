// Filling the courseware structures from the elements of a slide document.

#include "PPTData/PPTTranslator.h"

#include "MediaFileName.h"
#include "TranslatorLog.h"
#include "XmlFieldReader.h"

#ifdef PPTDATA_WITH_AUDIO
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#endif

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// Guards the fillers below: a null pointer, the null node that readEveryNode passes for a comment,
// and an element without content all leave the target with the values it had.
bool isFillable(const SlideNode *node)
{
    return node && !node->isNull() && hasContent(*node);
}

// Every child node is one item; a node that is not an element (a comment, say)
// gives a default item.
template <typename T, typename Fill> void readEveryNode(QList<T> &list, const SlideNode &listElement, Fill fill)
{
    for (SlideNode child = listElement.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Blank text between elements is only layout. Two elements with line breaks around them
        // and a comment between them give three items: the two elements and a default one for the
        // comment.
        if (isBlankText(child))
            continue;
        const SlideNode element = child.isElement() ? child : SlideNode();
        // The item is appended first and filled in place. The filler holds a reference into the
        // list, so nothing may add to this same list until it returns.
        list.append(T());
        fill(list.last(), &element);
    }
}

// Every element child is one item.
template <typename T, typename Fill> void readEveryElement(QList<T> &list, const SlideNode &listElement, Fill fill)
{
    for (SlideNode child = listElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The item is added before its content is looked at, so an empty paragraph element still
        // gives a blank paragraph in its place.
        list.append(T());
        fill(list.last(), &child);
    }
}

// Only element children with content of their own are items.
template <typename T, typename Fill> void readFilledElements(QList<T> &list, const SlideNode &listElement, Fill fill)
{
    for (SlideNode child = listElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Skipping before the append keeps empty elements from leaving default items in the list.
        if (!hasContent(child))
            continue;
        list.append(T());
        fill(list.last(), &child);
    }
}

// Runs a structure reader on the first child element of that name, if any.
template <typename T, typename Fill>
void readNested(const XmlFieldReader &fields, const char *name, T &field, Fill fill)
{
    // The filler gets the address of this local node, so it must not keep the pointer after it
    // returns.
    const SlideNode child = fields.child(name);
    if (!child.isNull())
        fill(field, &child);
}

} // namespace

// Fills one slide from a parsed document. It fails only when the root has no content; a missing
// field keeps its default and does not fail the slide. The caller must have set mediaPath to this
// lesson's media folder first, because the fillers below build paths from it. List items are
// appended, so the slide should come in empty.
bool PPTTranslator::ReadSlide(PPTSlide &slide, const SlideTree &document)
{
    const SlideNode root = document.documentElement();
    if (!hasContent(root))
        return false;
    const XmlFieldReader f(root);

    f.readText("id", slide.id);
    f.readNumber("width", slide.width);
    f.readNumber("height", slide.height);
    f.readText("masterId", slide.masterId);
    f.readText("remark", slide.remark);
    const SlideNode elements = f.child("elements");
    if (!elements.isNull())
        readEveryNode(slide.elements, elements, &PPTTranslator::FillElementData);
    readNested(f, "background", slide.background, &PPTTranslator::FillBackgroundData);
    const SlideNode animations = f.child("animations");
    if (!animations.isNull())
        readEveryNode(slide.animations, animations, &PPTTranslator::FillAnimationData);
    // The page animation is a single structure, not a list, but has the same fields as the element
    // animations and so shares their filler.
    readNested(f, "pageAnimation", slide.pageAnimation, &PPTTranslator::FillAnimationData);
    f.readText("turningMode", slide.turningMode);
    f.readText("url", slide.url);
    return true;
}

// Reads every part whatever the element's type says; the type is stored and selects nothing here.
// Group members come back through this same method, so groups nested three deep mean three calls
// on the stack.
void PPTTranslator::FillElementData(PPTElement &element, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("id", element.id);
    f.readText("type", element.type);
    f.readText("name", element.name);
    f.readNumber("left", element.left);
    f.readNumber("top", element.top);
    f.readNumber("width", element.width);
    f.readNumber("height", element.height);
    f.readNumber("rotate", element.rotate);
    const SlideNode group = f.child("group");
    // A group drops members without content, while an empty element directly on the page is kept
    // as a default one by readEveryNode.
    if (!group.isNull())
        readFilledElements(element.group, group, &PPTTranslator::FillElementData);
    f.readFlag("isLock", element.isLock);
    f.readFlag("allowRotate", element.allowRotate);
    f.readFlag("isMask", element.isMask);
    f.readNumber("opacity", element.opacity);
    readNested(f, "shadow", element.shadow, &PPTTranslator::FillShadowData);
    readNested(f, "reflection", element.reflection, &PPTTranslator::FillReflectionData);
    readNested(f, "link", element.link, &PPTTranslator::FillLinkData);
    f.readText("content", element.content);
    readNested(f, "pinyin", element.pinyin, &PPTTranslator::FillPinYinData);
    readNested(f, "text", element.text, &PPTTranslator::FillTextData);
    readNested(f, "image", element.image, &PPTTranslator::FillImageData);
    readNested(f, "shape", element.shape, &PPTTranslator::FillShapeData);
    readNested(f, "media", element.media, &PPTTranslator::FillMedia);
#ifdef PPTDATA_WITH_AUDIO
    readNested(f, "audio", element.audio, &PPTTranslator::FillAudioData);
#endif
}

// Serves page backgrounds, shape fills, text fills and the brush of a line, so a change here
// reaches all of them.
void PPTTranslator::FillBackgroundData(PPTBrush &brush, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("type", brush.type);
    f.readText("color", brush.color);
    const SlideNode image = f.child("image");
    if (!image.isNull()) {
        brush.image = bareMediaFileName(image.text(), mediaPath);
        // A refused name must not be joined to the folder, or the path would name the folder
        // itself. With mediaPath "/tmp/media", "pic.png" gives "/tmp/media/pic.png", while
        // "../pic.png" leaves both fields empty.
        brush.imgPath = brush.image.isEmpty() ? QString() : mediaPath + QLatin1Char('/') + brush.image;
    }
    f.readText("imageSize", brush.imageSize);
    f.readText("gradientType", brush.gradientType);
    const SlideNode stops = f.child("gradientColor");
    if (!stops.isNull()) {
        // Stops replace those already in the brush, whereas the other lists in these fillers are
        // appended to.
        brush.gradientColor.clear();
        // The loop passes real elements only, so the pointer is used without the isFillable check.
        // A stop without fields stays in the list with no color and position 0.
        readEveryElement(brush.gradientColor, stops, [](PPTGradient &stop, const SlideNode *item) {
            const XmlFieldReader fi(*item);
            fi.readText("color", stop.color);
            fi.readNumber("position", stop.position);
        });
    }
    f.readNumber("gradientRotate", brush.gradientRotate);
    // A brush counts as present only once it has a type. One that gives just a color keeps the
    // color, but IsDataWorking stays false.
    if (!brush.type.isEmpty())
        brush.setDataWorking();
}

void PPTTranslator::FillLineData(PPTLine &line, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("style", line.style);
    f.readText("type", line.type);
    f.readNumber("width", line.width);
    // The brush keeps its own presence flag, so a line can have a width and style while its brush
    // still counts as absent.
    readNested(f, "brush", line.brush, &PPTTranslator::FillBackgroundData);
    f.readText("lineBegin", line.lineBegin);
    f.readText("lineEnd", line.lineEnd);
}

void PPTTranslator::FillShadowData(PPTShadow &shadow, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("color", shadow.color);
    f.readNumber("scale", shadow.scale);
    f.readNumber("blur", shadow.blur);
    f.readNumber("distance", shadow.distance);
    f.readNumber("direction", shadow.direction);
    f.readNumber("opacity", shadow.opacity);
    f.readNumber("horizontalSkew", shadow.horizontalSkew);
    f.readNumber("verticalSkew", shadow.verticalSkew);
    // Any shadow element with content counts as present, even if it sets none of the fields above;
    // a brush, in contrast, needs its type.
    shadow.setDataWorking(true);
}

void PPTTranslator::FillReflectionData(PPTReflection &reflection, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readFlag("isDepth", reflection.isDepth);
    f.readNumber("offset", reflection.offset);
    f.readNumber("opacity", reflection.opacity);
    // An element without content has returned above, so it leaves the flag as it was.
    reflection.SetDataWorking(true);
}

void PPTTranslator::FillImageData(PPTImage &image, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    const SlideNode name = f.child("name");
    // Without a name element both fields keep their values; with a refused name both are emptied,
    // so name and path stay in step.
    if (!name.isNull()) {
        image.name = bareMediaFileName(name.text(), mediaPath);
        image.imgPath = image.name.isEmpty() ? QString() : mediaPath + QLatin1Char('/') + image.name;
    }
    readNested(f, "outline", image.outline, &PPTTranslator::FillLineData);
    f.readFlag("flipH", image.flipH);
    f.readFlag("flipV", image.flipV);
    // This is the picture's own shadow. The element's shadow is read separately by
    // FillElementData, and neither replaces the other here.
    readNested(f, "shadow", image.shadow, &PPTTranslator::FillShadowData);
    f.readText("clip", image.clip);
    f.readFlag("ellipseClip", image.ellipseClip);
}

// Reads the style of a whole text, a paragraph or a run alike. Each level is stored as written and
// nothing is inherited here: a run without a fontSize keeps 0 even when its paragraph gives 24, so
// whoever uses the styles has to combine the levels.
void PPTTranslator::FillTextStyleData(PPTTextStyle &style, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("fontName", style.fontName);
    f.readNumber("fontSize", style.fontSize);
    readNested(f, "fill", style.fill, &PPTTranslator::FillBackgroundData);
    // Background and outline are plain text in a style, unlike the fill above, which is a full
    // brush, and unlike the outline of a shape or picture, which is a line structure.
    f.readText("background", style.background);
    f.readText("outline", style.outline);
    f.readNumber("lineHeight", style.lineHeight);
    f.readNumber("wordSpace", style.wordSpace);
    f.readNumber("opacity", style.opacity);
    readNested(f, "shadow", style.shadow, &PPTTranslator::FillShadowData);
    readNested(f, "reflection", style.reflection, &PPTTranslator::FillReflectionData);
    f.readFlag("bold", style.bold);
    f.readFlag("em", style.em);
    f.readFlag("underline", style.underline);
    f.readFlag("strikethrough", style.strikethrough);
    f.readFlag("superscript", style.superscript);
    f.readFlag("subscript", style.subscript);
    f.readText("align", style.align);
    f.readNumber("indent", style.indent);
    f.readText("bullet", style.bullet);
}

// Text is read in three levels: this method hands each paragraph to FillParagradData, which hands
// each run to FillInlineData. A style can be given at every level.
void PPTTranslator::FillTextData(PPTText &text, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    const SlideNode paragraphs = f.child("paragraphs");
    if (!paragraphs.isNull())
        readEveryElement(text.paragraphs, paragraphs, &PPTTranslator::FillParagradData);
    f.readText("anchor", text.anchor);
    f.readText("verticalType", text.verticalType);
    readNested(f, "style", text.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillParagradData(PPTParagraph &paragraph, const SlideNode *node)
{
    // The paragraph is already in the list by now, so returning here leaves a blank paragraph and
    // not a missing one. Runs behave the same way.
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    const SlideNode inlines = f.child("inlines");
    if (!inlines.isNull())
        readEveryElement(paragraph.inlines, inlines, &PPTTranslator::FillInlineData);
    readNested(f, "style", paragraph.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillInlineData(PPTInline &run, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    // Only the run carries characters; paragraphs and texts hold lists and styles around it.
    f.readText("text", run.text);
    readNested(f, "style", run.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillShapeData(PPTShape &shape, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("path", shape.path);
    f.readNumber("keypoint", shape.keypoint);
    readNested(f, "fill", shape.fill, &PPTTranslator::FillBackgroundData);
    // The outline goes through the same line filler as a picture's, so both follow the same rules
    // for their brush.
    readNested(f, "outline", shape.outline, &PPTTranslator::FillLineData);
    f.readFlag("flipH", shape.flipH);
    f.readFlag("flipV", shape.flipV);
    readNested(f, "shadow", shape.shadow, &PPTTranslator::FillShadowData);
    f.readFlag("special", shape.special);
    f.readText("shapeType", shape.shapeType);
}

void PPTTranslator::FillMedia(PPTMedia &media, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    const SlideNode name = f.child("name");
    // The name is checked before it is stored; one with a folder separator is emptied, while a
    // missing name element leaves the field alone.
    if (!name.isNull())
        media.name = bareMediaFileName(name.text(), mediaPath);
    f.readFlag("online", media.online);
    f.readFlag("loop", media.loop);
    f.readFlag("autoplay", media.autoplay);
    f.readFlag("acrossPage", media.acrossPage);
    f.readFlag("endPage", media.endPage);
    f.readText("poster", media.poster);
}

void PPTTranslator::FillPinYinData(PPTPinYin &pinyin, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    // This child is read as plain text, unlike the slide's child of the same name, which is a list
    // of elements.
    f.readText("elements", pinyin.elements);
    f.readFlag("IsCheck", pinyin.IsCheck);
}

void PPTTranslator::FillLinkData(QList<PPTLink> &links, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    // The node is itself the list, and each child with content is one link whatever its tag. Two
    // filled children and an empty one give two links.
    readFilledElements(links, *node, [](PPTLink &link, const SlideNode *item) {
        const XmlFieldReader fi(*item);
        fi.readText("type", link.type);
        fi.readText("target", link.target);
    });
}

void PPTTranslator::FillAnimationData(PPTAnimation &animation, const SlideNode *node)
{
    // This check has to come before the node is used, since readEveryNode passes a null node for a
    // comment among the animations.
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readText("id", animation.id);
    f.readText("elId", animation.elId);
    f.readText("effect", animation.effect);
    f.readText("type", animation.type);
    f.readNumber("duration", animation.duration);
    f.readNumber("triggerDelayTime", animation.triggerDelayTime);
    f.readInteger("frequency", animation.frequency);
    f.readText("trigger", animation.trigger);
    f.readInteger("order", animation.order);
    f.readText("explain", animation.explain);
    f.readText("direction", animation.direction);
    f.readText("other", animation.other);
    f.readInteger("OrderType", animation.OrderType);
}

#ifdef PPTDATA_WITH_AUDIO

void PPTTranslator::FillAudioData(PPTAudio &audio, const SlideNode *node)
{
    if (!isFillable(node))
        return;
    const XmlFieldReader f(*node);
    f.readFlag("IsForver", audio.IsForver);
    f.readFlag("AutoPlay", audio.AutoPlay);
    f.readInteger("MaxPageIndex", audio.MaxPageIndex);
    // The audio files are not child elements but JSON held as this element's text, so they leave
    // the XML fillers here.
    const SlideNode infos = f.child("AudioInfo");
    if (!infos.isNull())
        FillAudioInfoData(audio.AudioInfo, infos.text());
}

namespace {

// Accepts a position written as a JSON string or as a number. A string must be a whole decimal
// number: "1500" gives 1500, while "1.5" gives 0. A value of another kind, or a missing one, also
// gives 0.
qint64 dotPosition(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().toLongLong(nullptr, 10);
    // A JSON number past what a 64-bit integer holds reads as a malformed one.
    const double number = value.toDouble();
    // The bound lies just under the largest 64-bit integer, about 9.22e18, because converting a
    // larger double is undefined. Fractions are rounded: 1500.6 gives 1501, and 1e19 gives 0.
    return std::fabs(number) < 9.2e18 ? qRound64(number) : 0;
}

PPTAudioInfo audioInfoFromJson(const QJsonValue &value, const QString &mediaFolder)
{
    PPTAudioInfo info;
    // An entry that is not an object gives a default one, so later entries keep their positions in
    // the list.
    if (!value.isObject())
        return info;
    const QJsonObject object = value.toObject();
    // A missing or non-text filename becomes an empty string, which passes the name check without
    // a warning.
    info.filename = bareMediaFileName(object.value(QLatin1String("filename")).toString(), mediaFolder);
    // Without a dots array this is empty and the loop adds nothing.
    const QJsonArray dots = object.value(QLatin1String("dots")).toArray();
    for (const QJsonValue &dotValue : dots) {
        // A dot that is not an object turns into an empty object, so it is still added, with
        // position 0 and no text.
        const QJsonObject dotObject = dotValue.toObject();
        PPTAudioDot dot;
        dot.dotposition = dotPosition(dotObject.value(QLatin1String("dotposition")));
        dot.dotstr = dotObject.value(QLatin1String("dotstr")).toString();
        info.dots.append(dot);
    }
    return info;
}

} // namespace

void PPTTranslator::FillAudioInfoData(QList<PPTAudioInfo> &infos, const QString &json)
{
    // Empty text is the one input that adds no entry; all other text adds at least one.
    if (json.isEmpty())
        return;
    // Text that does not parse gives a null document, which is neither array nor object and so
    // reaches the last line of this method.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (document.isArray() && !document.array().isEmpty()) {
        const QJsonArray entries = document.array();
        for (const QJsonValue &entry : entries)
            infos.append(audioInfoFromJson(entry, mediaPath));
        return;
    }
    // A single object is read as a list of one. An empty array, a failed parse and other JSON give
    // one default entry, so "[]" adds an entry with no filename and no dots.
    infos.append(audioInfoFromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), mediaPath));
}

#endif // PPTDATA_WITH_AUDIO

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
