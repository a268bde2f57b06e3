// Filling the courseware structures from the elements of a slide document.

#include "PPTData/PPTTranslator.h"

#include "MediaFileName.h"
#include "SlideDocumentParser.h"
#include "TranslatorLog.h"
#include "XmlFieldReader.h"

#ifdef PPTDATA_WITH_AUDIO
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#endif

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

using namespace XmlFieldReader;

namespace {

bool isFillable(const QDomElement *node)
{
    return node && !node->isNull() && hasContent(*node);
}

// Every child node is one item; a node that is not an element (a comment, say)
// gives a default item.
template <typename T, typename Fill>
void readEveryNode(QList<T> &list, const QDomElement &listElement, Fill fill)
{
    for (QDomNode child = listElement.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (isBlankText(child))
            continue;
        T item;
        const QDomElement element = child.toElement();
        fill(item, &element);
        list.append(item);
    }
}

// Every element child is one item.
template <typename T, typename Fill>
void readEveryElement(QList<T> &list, const QDomElement &listElement, Fill fill)
{
    for (QDomElement child = listElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        T item;
        fill(item, &child);
        list.append(item);
    }
}

// Only element children with content of their own are items.
template <typename T, typename Fill>
void readFilledElements(QList<T> &list, const QDomElement &listElement, Fill fill)
{
    for (QDomElement child = listElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!hasContent(child))
            continue;
        T item;
        fill(item, &child);
        list.append(item);
    }
}

// Runs a structure reader on the first child element of that name, if any.
template <typename T, typename Fill>
void readNested(const QDomElement &parent, const QString &name, T &field, Fill fill)
{
    const QDomElement child = parent.firstChildElement(name);
    if (!child.isNull())
        fill(field, &child);
}

} // namespace

bool PPTTranslator::ReadSlide(PPTSlide &slide, const QByteArray &document)
{
    QDomDocument dom;
    if (!parseSlideDocument(document, dom))
        return false;
    const QDomElement root = dom.documentElement();
    if (!hasContent(root))
        return false;

    readText(root, QStringLiteral("id"), slide.id);
    readNumber(root, QStringLiteral("width"), slide.width);
    readNumber(root, QStringLiteral("height"), slide.height);
    readText(root, QStringLiteral("masterId"), slide.masterId);
    readText(root, QStringLiteral("remark"), slide.remark);
    const QDomElement elements = root.firstChildElement(QStringLiteral("elements"));
    if (!elements.isNull())
        readEveryNode(slide.elements, elements, &PPTTranslator::FillElementData);
    readNested(root, QStringLiteral("background"), slide.background, &PPTTranslator::FillBackgroundData);
    const QDomElement animations = root.firstChildElement(QStringLiteral("animations"));
    if (!animations.isNull())
        readEveryNode(slide.animations, animations, &PPTTranslator::FillAnimationData);
    readNested(root, QStringLiteral("pageAnimation"), slide.pageAnimation, &PPTTranslator::FillAnimationData);
    readText(root, QStringLiteral("turningMode"), slide.turningMode);
    readText(root, QStringLiteral("url"), slide.url);
    return true;
}

void PPTTranslator::FillElementData(PPTElement &element, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("id"), element.id);
    readText(e, QStringLiteral("type"), element.type);
    readText(e, QStringLiteral("name"), element.name);
    readNumber(e, QStringLiteral("left"), element.left);
    readNumber(e, QStringLiteral("top"), element.top);
    readNumber(e, QStringLiteral("width"), element.width);
    readNumber(e, QStringLiteral("height"), element.height);
    readNumber(e, QStringLiteral("rotate"), element.rotate);
    const QDomElement group = e.firstChildElement(QStringLiteral("group"));
    if (!group.isNull())
        readFilledElements(element.group, group, &PPTTranslator::FillElementData);
    readFlag(e, QStringLiteral("isLock"), element.isLock);
    readFlag(e, QStringLiteral("allowRotate"), element.allowRotate);
    readFlag(e, QStringLiteral("isMask"), element.isMask);
    readNumber(e, QStringLiteral("opacity"), element.opacity);
    readNested(e, QStringLiteral("shadow"), element.shadow, &PPTTranslator::FillShadowData);
    readNested(e, QStringLiteral("reflection"), element.reflection, &PPTTranslator::FillReflectionData);
    readNested(e, QStringLiteral("link"), element.link, &PPTTranslator::FillLinkData);
    readText(e, QStringLiteral("content"), element.content);
    readNested(e, QStringLiteral("pinyin"), element.pinyin, &PPTTranslator::FillPinYinData);
    readNested(e, QStringLiteral("text"), element.text, &PPTTranslator::FillTextData);
    readNested(e, QStringLiteral("image"), element.image, &PPTTranslator::FillImageData);
    readNested(e, QStringLiteral("shape"), element.shape, &PPTTranslator::FillShapeData);
    readNested(e, QStringLiteral("media"), element.media, &PPTTranslator::FillMedia);
#ifdef PPTDATA_WITH_AUDIO
    readNested(e, QStringLiteral("audio"), element.audio, &PPTTranslator::FillAudioData);
#endif
}

void PPTTranslator::FillBackgroundData(PPTBrush &brush, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("type"), brush.type);
    readText(e, QStringLiteral("color"), brush.color);
    const QDomElement image = e.firstChildElement(QStringLiteral("image"));
    if (!image.isNull()) {
        brush.image = bareMediaFileName(image.text());
        brush.imgPath = brush.image.isEmpty() ? QString() : mediaPath + QLatin1Char('/') + brush.image;
    }
    readText(e, QStringLiteral("imageSize"), brush.imageSize);
    readText(e, QStringLiteral("gradientType"), brush.gradientType);
    const QDomElement stops = e.firstChildElement(QStringLiteral("gradientColor"));
    if (!stops.isNull()) {
        brush.gradientColor.clear();
        readEveryElement(brush.gradientColor, stops, [](PPTGradient &stop, const QDomElement *item) {
            readText(*item, QStringLiteral("color"), stop.color);
            readNumber(*item, QStringLiteral("position"), stop.position);
        });
    }
    readNumber(e, QStringLiteral("gradientRotate"), brush.gradientRotate);
    if (!brush.type.isEmpty())
        brush.setDataWorking();
}

void PPTTranslator::FillLineData(PPTLine &line, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("style"), line.style);
    readText(e, QStringLiteral("type"), line.type);
    readNumber(e, QStringLiteral("width"), line.width);
    readNested(e, QStringLiteral("brush"), line.brush, &PPTTranslator::FillBackgroundData);
    readText(e, QStringLiteral("lineBegin"), line.lineBegin);
    readText(e, QStringLiteral("lineEnd"), line.lineEnd);
}

void PPTTranslator::FillShadowData(PPTShadow &shadow, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("color"), shadow.color);
    readNumber(e, QStringLiteral("scale"), shadow.scale);
    readNumber(e, QStringLiteral("blur"), shadow.blur);
    readNumber(e, QStringLiteral("distance"), shadow.distance);
    readNumber(e, QStringLiteral("direction"), shadow.direction);
    readNumber(e, QStringLiteral("opacity"), shadow.opacity);
    readNumber(e, QStringLiteral("horizontalSkew"), shadow.horizontalSkew);
    readNumber(e, QStringLiteral("verticalSkew"), shadow.verticalSkew);
    shadow.setDataWorking(true);
}

void PPTTranslator::FillReflectionData(PPTReflection &reflection, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readFlag(e, QStringLiteral("isDepth"), reflection.isDepth);
    readNumber(e, QStringLiteral("offset"), reflection.offset);
    readNumber(e, QStringLiteral("opacity"), reflection.opacity);
    reflection.SetDataWorking(true);
}

void PPTTranslator::FillImageData(PPTImage &image, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    const QDomElement name = e.firstChildElement(QStringLiteral("name"));
    if (!name.isNull()) {
        image.name = bareMediaFileName(name.text());
        image.imgPath = image.name.isEmpty() ? QString() : mediaPath + QLatin1Char('/') + image.name;
    }
    readNested(e, QStringLiteral("outline"), image.outline, &PPTTranslator::FillLineData);
    readFlag(e, QStringLiteral("flipH"), image.flipH);
    readFlag(e, QStringLiteral("flipV"), image.flipV);
    readNested(e, QStringLiteral("shadow"), image.shadow, &PPTTranslator::FillShadowData);
    readText(e, QStringLiteral("clip"), image.clip);
    readFlag(e, QStringLiteral("ellipseClip"), image.ellipseClip);
}

void PPTTranslator::FillTextStyleData(PPTTextStyle &style, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("fontName"), style.fontName);
    readNumber(e, QStringLiteral("fontSize"), style.fontSize);
    readNested(e, QStringLiteral("fill"), style.fill, &PPTTranslator::FillBackgroundData);
    readText(e, QStringLiteral("background"), style.background);
    readText(e, QStringLiteral("outline"), style.outline);
    readNumber(e, QStringLiteral("lineHeight"), style.lineHeight);
    readNumber(e, QStringLiteral("wordSpace"), style.wordSpace);
    readNumber(e, QStringLiteral("opacity"), style.opacity);
    readNested(e, QStringLiteral("shadow"), style.shadow, &PPTTranslator::FillShadowData);
    readNested(e, QStringLiteral("reflection"), style.reflection, &PPTTranslator::FillReflectionData);
    readFlag(e, QStringLiteral("bold"), style.bold);
    readFlag(e, QStringLiteral("em"), style.em);
    readFlag(e, QStringLiteral("underline"), style.underline);
    readFlag(e, QStringLiteral("strikethrough"), style.strikethrough);
    readFlag(e, QStringLiteral("superscript"), style.superscript);
    readFlag(e, QStringLiteral("subscript"), style.subscript);
    readText(e, QStringLiteral("align"), style.align);
    readNumber(e, QStringLiteral("indent"), style.indent);
    readText(e, QStringLiteral("bullet"), style.bullet);
}

void PPTTranslator::FillTextData(PPTText &text, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    const QDomElement paragraphs = e.firstChildElement(QStringLiteral("paragraphs"));
    if (!paragraphs.isNull())
        readEveryElement(text.paragraphs, paragraphs, &PPTTranslator::FillParagradData);
    readText(e, QStringLiteral("anchor"), text.anchor);
    readText(e, QStringLiteral("verticalType"), text.verticalType);
    readNested(e, QStringLiteral("style"), text.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillParagradData(PPTParagraph &paragraph, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    const QDomElement inlines = e.firstChildElement(QStringLiteral("inlines"));
    if (!inlines.isNull())
        readEveryElement(paragraph.inlines, inlines, &PPTTranslator::FillInlineData);
    readNested(e, QStringLiteral("style"), paragraph.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillInlineData(PPTInline &run, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    readText(*node, QStringLiteral("text"), run.text);
    readNested(*node, QStringLiteral("style"), run.style, &PPTTranslator::FillTextStyleData);
}

void PPTTranslator::FillShapeData(PPTShape &shape, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("path"), shape.path);
    readNumber(e, QStringLiteral("keypoint"), shape.keypoint);
    readNested(e, QStringLiteral("fill"), shape.fill, &PPTTranslator::FillBackgroundData);
    readNested(e, QStringLiteral("outline"), shape.outline, &PPTTranslator::FillLineData);
    readFlag(e, QStringLiteral("flipH"), shape.flipH);
    readFlag(e, QStringLiteral("flipV"), shape.flipV);
    readNested(e, QStringLiteral("shadow"), shape.shadow, &PPTTranslator::FillShadowData);
    readFlag(e, QStringLiteral("special"), shape.special);
    readText(e, QStringLiteral("shapeType"), shape.shapeType);
}

void PPTTranslator::FillMedia(PPTMedia &media, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    const QDomElement name = e.firstChildElement(QStringLiteral("name"));
    if (!name.isNull())
        media.name = bareMediaFileName(name.text());
    readFlag(e, QStringLiteral("online"), media.online);
    readFlag(e, QStringLiteral("loop"), media.loop);
    readFlag(e, QStringLiteral("autoplay"), media.autoplay);
    readFlag(e, QStringLiteral("acrossPage"), media.acrossPage);
    readFlag(e, QStringLiteral("endPage"), media.endPage);
    readText(e, QStringLiteral("poster"), media.poster);
}

void PPTTranslator::FillPinYinData(PPTPinYin &pinyin, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    readText(*node, QStringLiteral("elements"), pinyin.elements);
    readFlag(*node, QStringLiteral("IsCheck"), pinyin.IsCheck);
}

void PPTTranslator::FillLinkData(QList<PPTLink> &links, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    readFilledElements(links, *node, [](PPTLink &link, const QDomElement *item) {
        readText(*item, QStringLiteral("type"), link.type);
        readText(*item, QStringLiteral("target"), link.target);
    });
}

void PPTTranslator::FillAnimationData(PPTAnimation &animation, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readText(e, QStringLiteral("id"), animation.id);
    readText(e, QStringLiteral("elId"), animation.elId);
    readText(e, QStringLiteral("effect"), animation.effect);
    readText(e, QStringLiteral("type"), animation.type);
    readNumber(e, QStringLiteral("duration"), animation.duration);
    readNumber(e, QStringLiteral("triggerDelayTime"), animation.triggerDelayTime);
    readInteger(e, QStringLiteral("frequency"), animation.frequency);
    readText(e, QStringLiteral("trigger"), animation.trigger);
    readInteger(e, QStringLiteral("order"), animation.order);
    readText(e, QStringLiteral("explain"), animation.explain);
    readText(e, QStringLiteral("direction"), animation.direction);
    readText(e, QStringLiteral("other"), animation.other);
    readInteger(e, QStringLiteral("OrderType"), animation.OrderType);
}

#ifdef PPTDATA_WITH_AUDIO

void PPTTranslator::FillAudioData(PPTAudio &audio, const QDomElement *node)
{
    if (!isFillable(node))
        return;
    const QDomElement &e = *node;
    readFlag(e, QStringLiteral("IsForver"), audio.IsForver);
    readFlag(e, QStringLiteral("AutoPlay"), audio.AutoPlay);
    readInteger(e, QStringLiteral("MaxPageIndex"), audio.MaxPageIndex);
    const QDomElement infos = e.firstChildElement(QStringLiteral("AudioInfo"));
    if (!infos.isNull())
        FillAudioInfoData(audio.AudioInfo, infos.text());
}

namespace {

qint64 dotPosition(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().toLongLong(nullptr, 10);
    return qRound64(value.toDouble());
}

PPTAudioInfo audioInfoFromJson(const QJsonValue &value)
{
    PPTAudioInfo info;
    if (!value.isObject())
        return info;
    const QJsonObject object = value.toObject();
    info.filename = bareMediaFileName(object.value(QLatin1String("filename")).toString());
    const QJsonArray dots = object.value(QLatin1String("dots")).toArray();
    for (const QJsonValue &dotValue : dots) {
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
    if (json.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (document.isArray() && !document.array().isEmpty()) {
        const QJsonArray entries = document.array();
        for (const QJsonValue &entry : entries)
            infos.append(audioInfoFromJson(entry));
        return;
    }
    infos.append(audioInfoFromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue()));
}

#endif // PPTDATA_WITH_AUDIO

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
