/*
 * Builds slide lists in memory for courseware tests, and derives from such a list the one expected
 * after it is written and read back. Small builders make brushes, shadows and text styles; the
 * element builders start from element() and add what their kind needs; richSlides() and
 * fullBoardSlides() put the results together. asReadBack() then adjusts a copy of a list for
 * comparison. Nothing is shared between calls, so the same arguments give equal lists each time.
 * The last functions wrap raw XML as a slide document and look into finished archives through Qt's
 * private QZipReader.
 */
#include "CoursewareFixtures.h"

#include <private/qzipreader_p.h>

using namespace Bralen::Kesh_Desktop::PPTData;

namespace CoursewareFixtures {

namespace {

PPTBrush solidBrush(const QString &color)
{
    PPTBrush brush;
    brush.type = QStringLiteral("solid");
    brush.color = color;
    brush.setDataWorking();
    return brush;
}

PPTBrush gradientBrush()
{
    PPTBrush brush;
    brush.type = QStringLiteral("gradient");
    brush.gradientType = QStringLiteral("linear");
    // The middle stop has a null colour, so code that handles gradients also meets a stop with a
    // position but no colour.
    brush.gradientColor = {{QStringLiteral("#FF0000FF"), 0.0}, {QString(), 0.5}, {QStringLiteral("#FFFFFFFF"), 1.0}};
    brush.gradientRotate = 90.25;
    brush.setDataWorking();
    return brush;
}

// Only the blur differs between callers (2 for a paragraph, 6 for a text element, 1 for a shape, 3
// for a picture), so a shadow that ends up in the wrong place shows in a comparison. The fractions
// are sums of powers of two, which a double holds exactly.
PPTShadow shadow(double blur)
{
    PPTShadow s;
    s.color = QStringLiteral("#80000000");
    s.scale = 95.5;
    s.blur = blur;
    s.distance = 4;
    s.direction = -45;
    s.opacity = 0.75;
    s.horizontalSkew = 1.5;
    s.verticalSkew = -2.25;
    s.setDataWorking(true);
    return s;
}

// The fields common to all kinds. Name and webType are derived, so "text-1" of type "text" becomes
// "text text-1" and "web-text". Only left varies in position, which lets callers tell otherwise
// equal elements apart.
PPTElement element(const QString &id, const QString &type, double left)
{
    PPTElement e;
    e.id = id;
    e.type = type;
    e.name = type + QStringLiteral(" ") + id;
    e.webType = QStringLiteral("web-") + type;
    e.left = left;
    e.top = -12.75;
    e.width = 640.125;
    e.height = 360.0625;
    e.rotate = 33.5;
    return e;
}

// Italics run opposite to bold, and strikethrough follows it: bold gives em false and
// strikethrough true, not bold gives the reverse. Using both values therefore covers both states
// of these three flags.
PPTTextStyle textStyle(double fontSize, bool bold)
{
    PPTTextStyle style;
    style.fontName = QStringLiteral("楷体");
    style.fontSize = fontSize;
    style.fill = solidBrush(QStringLiteral("#FF333333"));
    style.background = QStringLiteral("#FFFFFF00");
    style.outline = QStringLiteral("#FF000000");
    style.lineHeight = 1.5;
    style.wordSpace = 0.25;
    style.opacity = 0.5;
    style.bold = bold;
    style.em = !bold;
    style.underline = true;
    style.strikethrough = bold;
    style.superscript = false;
    style.subscript = true;
    style.align = QStringLiteral("center");
    style.indent = 2;
    style.bullet = QStringLiteral("•");
    return style;
}

PPTElement textElement()
{
    PPTElement e = element(QStringLiteral("text-1"), QStringLiteral("text"), 100.5);
    PPTParagraph first;
    // The leading and trailing spaces must survive, and the characters <, & and > need escaping in
    // XML. The next run is nothing but spaces, which an XML reader may easily drop.
    first.inlines = {{QStringLiteral("  静夜思 <a&b> "), textStyle(28, true)},
                     {QStringLiteral("   "), textStyle(28, false)},
                     {QStringLiteral("床前明月光"), textStyle(24, false)}};
    first.style = textStyle(24, false);
    // This paragraph's style stays at its defaults apart from shadow and reflection, in contrast
    // to the fully filled style of the first.
    PPTParagraph second;
    second.inlines = {{QStringLiteral("line two"), textStyle(18, false)}};
    second.style.shadow = shadow(2);
    second.style.reflection.SetDataWorking(true);
    second.style.reflection.isDepth = true;
    second.style.reflection.offset = 3.5;
    second.style.reflection.opacity = 0.25;
    e.text.paragraphs = {first, second};
    e.text.anchor = QStringLiteral("middle");
    e.text.verticalType = QStringLiteral("horizontal");
    e.text.style = textStyle(20, false);
    e.pinyin.elements = QStringLiteral("jìng yè sī");
    e.pinyin.IsCheck = true;
    e.link = {{QStringLiteral("page"), QStringLiteral("3")},
              {QStringLiteral("url"), QStringLiteral("https://example.org/?a=1&b=2")}};
    e.content = QStringLiteral("{\"title\":\"静夜思\"}");
    e.shadow = shadow(6);
    e.reflection.SetDataWorking(true);
    e.reflection.offset = 1.25;
    return e;
}

PPTElement shapeElement(const QString &id, double left)
{
    PPTElement e = element(id, QStringLiteral("shape"), left);
    // The box matches the path below, which spans 200 by 100. resetUnstored() sets all its sides
    // back to zero for the expected list.
    e.shape.viewBox[2] = 200;
    e.shape.viewBox[3] = 100;
    e.shape.path = QStringLiteral("M 0 0 L 200 0 L 100 100 Z");
    e.shape.keypoint = 0.375;
    e.shape.fill = gradientBrush();
    e.shape.outline.style = QStringLiteral("dash");
    e.shape.outline.type = QStringLiteral("solid");
    e.shape.outline.width = 2.5;
    e.shape.outline.brush = solidBrush(QStringLiteral("#FF4E85D6"));
    e.shape.outline.lineBegin = QStringLiteral("arrow");
    e.shape.outline.lineEnd = QStringLiteral("dot");
    e.shape.flipH = true;
    e.shape.shadow = shadow(1);
    e.shape.special = true;
    e.shape.shapeType = QStringLiteral("triangle");
    e.isLock = true;
    e.allowRotate = false;
    e.isMask = true;
    e.opacity = 0.625;
    // The paragraph is filled by position, first its runs and then its style.
    e.text.paragraphs = {PPTParagraph{{{QStringLiteral("inside"), textStyle(16, true)}}, PPTTextStyle()}};
    return e;
}

PPTElement pictureElement(const QString &id)
{
    PPTElement e = element(id, QStringLiteral("image"), 10);
    e.image.name = QStringLiteral("photo.png");
    // Deliberately not in any media folder: asReadBack() replaces it with the media folder plus
    // the picture's name, for example "media/photo.png".
    e.image.imgPath = QStringLiteral("/somewhere/else/photo.png");
    e.image.outline.type = QStringLiteral("solid");
    e.image.outline.width = 1;
    e.image.flipV = true;
    e.image.ellipseClip = true;
    e.image.clip = QStringLiteral("0,0,10,10");
    e.image.shadow = shadow(3);
    return e;
}

PPTElement mediaElement()
{
    PPTElement e = element(QStringLiteral("video-1"), QStringLiteral("video"), 50);
    e.media.name = QStringLiteral("clip.mp4");
    e.media.path = QStringLiteral("/somewhere/clip.mp4");
    e.media.online = false;
    e.media.loop = true;
    e.media.autoplay = true;
    e.media.acrossPage = true;
    e.media.endPage = false;
    e.media.poster = QStringLiteral("poster.png");
    return e;
}

// Without PPTDATA_WITH_AUDIO the element has only the common fields. resetUnstored() tests the
// same macro, so both must change together.
PPTElement audioElement()
{
    PPTElement e = element(QStringLiteral("audio-1"), QStringLiteral("audio"), 70);
#ifdef PPTDATA_WITH_AUDIO
    e.audio.IsForver = true;
    e.audio.AutoPlay = true;
    e.audio.MaxPageIndex = 4;
    PPTAudioInfo info;
    info.filename = QStringLiteral("tone.wav");
    info.dots = {{1500, QStringLiteral("start")}, {98765, QStringLiteral("end")}};
    e.audio.AudioInfo = {info};
#endif
    return e;
}

// Built from the inside out, because a group holds copies of its members: a change to inner after
// it was put into middle would not reach the result. The left values 1, 2 and 3 show the depth.
PPTElement nestedGroup()
{
    PPTElement inner = element(QStringLiteral("g3"), QStringLiteral("group"), 3);
    inner.group = {pictureElement(QStringLiteral("g3-pic")), shapeElement(QStringLiteral("g3-shape"), 4)};
    PPTElement middle = element(QStringLiteral("g2"), QStringLiteral("group"), 2);
    middle.group = {inner, shapeElement(QStringLiteral("g2-shape"), 5)};
    PPTElement outer = element(QStringLiteral("g1"), QStringLiteral("group"), 1);
    outer.group = {middle, textElement()};
    return outer;
}

PPTAnimation animation(const QString &id, const QString &elementId, const QString &effect, int order)
{
    PPTAnimation a;
    a.id = id;
    a.elId = elementId;
    a.effect = effect;
    // Odd orders leave and even ones enter: order 1 gives "out", 0 and 2 give "in".
    a.type = order % 2 ? QStringLiteral("out") : QStringLiteral("in");
    a.duration = 0.5;
    a.triggerDelayTime = 1.25;
    a.frequency = 2;
    a.trigger = QStringLiteral("click");
    a.order = order;
    a.explain = QStringLiteral("说明");
    a.direction = QStringLiteral("left");
    a.other = QStringLiteral("{\"x\":1}");
    a.OrderType = 3;
    return a;
}

} // namespace

// The first slide carries nearly everything, the second an image background and one picture, and
// the third only an id and a size, so that empty lists are covered too.
QList<PPTSlide> richSlides()
{
    PPTSlide first;
    first.id = QStringLiteral("slide-1");
    first.width = 1920;
    first.height = 1080.5;
    first.masterId = QStringLiteral("master-7");
    first.remark = QStringLiteral("notes for the teacher");
    first.elements = {nestedGroup(),
                      textElement(),
                      shapeElement(QStringLiteral("shape-1"), -20.5),
                      pictureElement(QStringLiteral("pic-1")),
                      mediaElement(),
                      audioElement()};
    first.background = gradientBrush();
    // The element ids must match elements placed above: "text-1" comes from textElement() and
    // "shape-1" is passed to shapeElement().
    first.animations = {animation(QStringLiteral("a1"), QStringLiteral("text-1"), QStringLiteral("fade"), 1),
                        animation(QStringLiteral("a2"), QStringLiteral("shape-1"), QStringLiteral("fly"), 2)};
    // The page's own animation belongs to no element, hence the null element id.
    first.pageAnimation = animation(QStringLiteral("page-1"), QString(), QStringLiteral("wipe"), 0);
    first.turningMode = QStringLiteral("auto");
    first.url = QStringLiteral("https://example.org/slide/1");

    PPTSlide second;
    second.id = QStringLiteral("slide-2");
    second.width = 1024;
    second.height = 768;
    // imgPath is left alone here; asReadBack() derives the expected one from the image name.
    second.background.type = QStringLiteral("image");
    second.background.image = QStringLiteral("back.jpg");
    second.background.imageSize = QStringLiteral("cover");
    second.background.setDataWorking();
    second.elements = {pictureElement(QStringLiteral("pic-2"))};

    PPTSlide third;
    third.id = QStringLiteral("slide-3");
    third.width = 800;
    third.height = 600;
    return {first, second, third};
}

namespace {

// Works in place and calls itself for group members, so elements at every depth are treated alike.
void resetUnstored(PPTElement &e, const QString &mediaFolder)
{
    e.webType.clear();
    for (double &side : e.shape.viewBox)
        side = 0;
    e.media.path.clear();
#ifdef PPTDATA_WITH_AUDIO
    e.audio = PPTAudio();
#endif
    // Without this test, elements that have no picture would be given a path ending in a bare
    // slash.
    if (!e.image.name.isEmpty())
        e.image.imgPath = mediaFolder + QLatin1Char('/') + e.image.name;
    for (PPTElement &member : e.group)
        resetUnstored(member, mediaFolder);
}

} // namespace

// The four kinds take turns, so each slide has ten of each. A count of zero or less gives an empty
// list.
QList<PPTSlide> fullBoardSlides(int count)
{
    constexpr int ElementsPerSlide = 40;
    QList<PPTSlide> slides;
    for (int s = 0; s < count; ++s) {
        PPTSlide slide;
        slide.id = QStringLiteral("board-%1").arg(s + 1);
        slide.width = 1920;
        slide.height = 1080;
        slide.background = solidBrush(QStringLiteral("#FFFFFFFF"));
        for (int e = 0; e < ElementsPerSlide; ++e) {
            // The first slide's ids run from "board-1-element-0" to "board-1-element-39".
            const QString id = QStringLiteral("%1-element-%2").arg(slide.id).arg(e);
            PPTElement made;
            switch (e % 4) {
            case 0:
                made = textElement();
                break;
            case 1:
                made = shapeElement(id, e * 12.5);
                break;
            case 2:
                made = pictureElement(id);
                break;
            default:
                made = nestedGroup();
                break;
            }
            // textElement() and nestedGroup() take no id, so it is set here for every kind. The
            // animation below refers to the same id.
            made.id = id;
            slide.elements.append(made);
            slide.animations.append(animation(id + QStringLiteral("-animation"), id, QStringLiteral("fade"), e));
        }
        slides.append(slide);
    }
    return slides;
}

// The list is taken by value, so the caller's slides stay as they were and can still be written or
// compared.
QList<PPTSlide> asReadBack(QList<PPTSlide> slides, const QString &mediaFolder)
{
    for (PPTSlide &slide : slides) {
        for (PPTElement &element : slide.elements)
            resetUnstored(element, mediaFolder);
        for (PPTAnimation &animation : slide.animations)
            animation.OrderType = PPTAnimation().OrderType;
        // The page animation is not in the slide's list, so the loop above does not reach it.
        slide.pageAnimation.OrderType = PPTAnimation().OrderType;
        if (!slide.background.image.isEmpty())
            slide.background.imgPath = mediaFolder + QLatin1Char('/') + slide.background.image;
    }
    return slides;
}

// The children are inserted as they are, so they must already be escaped. Empty children leave a
// slide with only its id.
QByteArray slideDocument(const QByteArray &children)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<PPTSlide>\n<id>fixture</id>\n" + children + "\n</PPTSlide>\n";
}

QByteArray archiveEntry(const QString &archivePath, const QString &entryName)
{
    QZipReader reader(archivePath);
    return reader.fileData(entryName);
}

QStringList archiveEntryNames(const QString &archivePath)
{
    QZipReader reader(archivePath);
    QStringList names;
    const QVector<QZipReader::FileInfo> entries = reader.fileInfoList();
    // Directories get a slash appended so that a test can tell them from files; the order is the
    // one the reader reports.
    for (const QZipReader::FileInfo &entry : entries)
        names << entry.filePath + (entry.isDir ? QStringLiteral("/") : QString());
    return names;
}

} // namespace CoursewareFixtures
