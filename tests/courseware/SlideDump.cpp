/*
 * Turns slide data into a flat list of text lines, for comparing two sets of slides. The dump
 * walks down from slides to elements, texts, styles and brushes, each method adding its part to
 * the path it was given and handing the longer path on, until value() appends a line. Lines come
 * in a fixed order that depends only on the data, and fields are written whether or not they are
 * in use. A field added to the data types shows up in comparisons only once it has a line here.
 */
#include "SlideDump.h"

using namespace Bralen::Kesh_Desktop::PPTData;

namespace {

// Holds nothing but the lines gathered so far, so one Dumper serves one dump; a second dump with
// the same object would be appended to the first.
class Dumper
{
public:
    QStringList lines;

    // The other overloads all end here, so this is the one place that sets the form of a line.
    // Pass text as a QString: a bare string literal as the second argument would convert to bool
    // and be written as "true".
    void value(const QString &path, const QString &text) { lines << path + QStringLiteral(" = ") + text; }
    // 17 significant digits are enough to tell any two different doubles apart. With the default
    // of six, 0.1 + 0.2 and 0.3 would both read 0.3 and the difference would be lost.
    void value(const QString &path, double number) { value(path, QString::number(number, 'g', 17)); }
    void value(const QString &path, int number) { value(path, QString::number(number)); }
    void value(const QString &path, qint64 number) { value(path, QString::number(number)); }
    // Without an overload of its own a bool would be promoted to int and written as 1 or 0.
    void value(const QString &path, bool flag) { value(path, QString::fromLatin1(flag ? "true" : "false")); }
    // Written ahead of a list's items, so that an empty list still leaves a line and lists of
    // different length already differ at their size.
    void count(const QString &path, int size) { value(path + QStringLiteral(".size"), size); }

    // All fields are written whatever the type says: a solid brush that still carries an image
    // name or gradient stops differs from one that does not.
    void brush(const QString &p, const PPTBrush &b)
    {
        value(p + ".type", b.type);
        value(p + ".color", b.color);
        value(p + ".image", b.image);
        value(p + ".imgPath", b.imgPath);
        value(p + ".imageSize", b.imageSize);
        value(p + ".gradientType", b.gradientType);
        count(p + ".gradientColor", b.gradientColor.size());
        // Stops are told apart by their index, so the same stops in another order count as a
        // difference.
        for (int i = 0; i < b.gradientColor.size(); ++i) {
            value(p + QString(".gradientColor[%1].color").arg(i), b.gradientColor[i].color);
            value(p + QString(".gradientColor[%1].position").arg(i), b.gradientColor[i].position);
        }
        value(p + ".gradientRotate", b.gradientRotate);
        value(p + ".isWorking", b.isWorking);
    }

    // isWorking is one more field here and does not decide whether the others are written; two
    // shadows that are both switched off still differ if their colours do.
    void shadow(const QString &p, const PPTShadow &s)
    {
        value(p + ".color", s.color);
        value(p + ".scale", s.scale);
        value(p + ".blur", s.blur);
        value(p + ".distance", s.distance);
        value(p + ".direction", s.direction);
        value(p + ".opacity", s.opacity);
        value(p + ".horizontalSkew", s.horizontalSkew);
        value(p + ".verticalSkew", s.verticalSkew);
        value(p + ".isWorking", s.isWorking);
    }

    void reflection(const QString &p, const PPTReflection &r)
    {
        value(p + ".isDepth", r.isDepth);
        value(p + ".offset", r.offset);
        value(p + ".opacity", r.opacity);
        value(p + ".isWorking", r.isWorking);
    }

    // The brush goes one level deeper, giving paths such as "element.shape.outline.brush.color"
    // for a shape's outline.
    void line(const QString &p, const PPTLine &l)
    {
        value(p + ".style", l.style);
        value(p + ".type", l.type);
        value(p + ".width", l.width);
        brush(p + ".brush", l.brush);
        value(p + ".lineBegin", l.lineBegin);
        value(p + ".lineEnd", l.lineEnd);
    }

    // Used at three levels, for a run, for its paragraph and for the text as a whole. The path
    // tells them apart, and no style is merged with or inherited from another: each is written as
    // it is stored.
    void textStyle(const QString &p, const PPTTextStyle &s)
    {
        value(p + ".fontName", s.fontName);
        value(p + ".fontSize", s.fontSize);
        brush(p + ".fill", s.fill);
        value(p + ".background", s.background);
        value(p + ".outline", s.outline);
        value(p + ".lineHeight", s.lineHeight);
        value(p + ".wordSpace", s.wordSpace);
        value(p + ".opacity", s.opacity);
        shadow(p + ".shadow", s.shadow);
        reflection(p + ".reflection", s.reflection);
        value(p + ".bold", s.bold);
        value(p + ".em", s.em);
        value(p + ".underline", s.underline);
        value(p + ".strikethrough", s.strikethrough);
        value(p + ".superscript", s.superscript);
        value(p + ".subscript", s.subscript);
        value(p + ".align", s.align);
        value(p + ".indent", s.indent);
        value(p + ".bullet", s.bullet);
    }

    // Nests paragraphs and their runs by index, so the second run of the first paragraph has paths
    // that begin with ".paragraphs[0].inlines[1]" after the text's own path.
    void text(const QString &p, const PPTText &t)
    {
        count(p + ".paragraphs", t.paragraphs.size());
        for (int i = 0; i < t.paragraphs.size(); ++i) {
            const QString pp = p + QString(".paragraphs[%1]").arg(i);
            const PPTParagraph &paragraph = t.paragraphs[i];
            count(pp + ".inlines", paragraph.inlines.size());
            for (int j = 0; j < paragraph.inlines.size(); ++j) {
                const QString rp = pp + QString(".inlines[%1]").arg(j);
                value(rp + ".text", paragraph.inlines[j].text);
                textStyle(rp + ".style", paragraph.inlines[j].style);
            }
            textStyle(pp + ".style", paragraph.style);
        }
        value(p + ".anchor", t.anchor);
        value(p + ".verticalType", t.verticalType);
        textStyle(p + ".style", t.style);
    }

    // Writes the text, image, shape and media parts of every element, whatever its type, so a
    // value left in a part that the type does not use shows as well. The price is a long dump,
    // even for a plain text box.
    void element(const QString &p, const PPTElement &e)
    {
        value(p + ".id", e.id);
        value(p + ".name", e.name);
        value(p + ".type", e.type);
        value(p + ".webType", e.webType);
        value(p + ".left", e.left);
        value(p + ".top", e.top);
        value(p + ".width", e.width);
        value(p + ".height", e.height);
        value(p + ".rotate", e.rotate);
        count(p + ".group", e.group.size());
        // Calls itself for the children, so groups within groups get paths like
        // "element.group[0].group[1].id". The recursion ends at elements whose group is empty.
        for (int i = 0; i < e.group.size(); ++i)
            element(p + QString(".group[%1]").arg(i), e.group[i]);
        value(p + ".isLock", e.isLock);
        value(p + ".allowRotate", e.allowRotate);
        value(p + ".isMask", e.isMask);
        value(p + ".opacity", e.opacity);
        shadow(p + ".shadow", e.shadow);
        reflection(p + ".reflection", e.reflection);
        count(p + ".link", e.link.size());
        for (int i = 0; i < e.link.size(); ++i) {
            value(p + QString(".link[%1].type").arg(i), e.link[i].type);
            value(p + QString(".link[%1].target").arg(i), e.link[i].target);
        }
        value(p + ".content", e.content);
        value(p + ".pinyin.elements", e.pinyin.elements);
        value(p + ".pinyin.IsCheck", e.pinyin.IsCheck);
        text(p + ".text", e.text);

        value(p + ".image.name", e.image.name);
        value(p + ".image.imgPath", e.image.imgPath);
        line(p + ".image.outline", e.image.outline);
        value(p + ".image.flipH", e.image.flipH);
        value(p + ".image.flipV", e.image.flipV);
        shadow(p + ".image.shadow", e.image.shadow);
        value(p + ".image.clip", e.image.clip);
        value(p + ".image.ellipseClip", e.image.ellipseClip);

        // Exactly four numbers are read, so there is no size line as there is for the lists.
        for (int i = 0; i < 4; ++i)
            value(p + QString(".shape.viewBox[%1]").arg(i), e.shape.viewBox[i]);
        value(p + ".shape.path", e.shape.path);
        value(p + ".shape.keypoint", e.shape.keypoint);
        brush(p + ".shape.fill", e.shape.fill);
        line(p + ".shape.outline", e.shape.outline);
        value(p + ".shape.flipH", e.shape.flipH);
        value(p + ".shape.flipV", e.shape.flipV);
        shadow(p + ".shape.shadow", e.shape.shadow);
        value(p + ".shape.special", e.shape.special);
        value(p + ".shape.shapeType", e.shape.shapeType);

        value(p + ".media.name", e.media.name);
        value(p + ".media.path", e.media.path);
        value(p + ".media.online", e.media.online);
        value(p + ".media.loop", e.media.loop);
        value(p + ".media.autoplay", e.media.autoplay);
        value(p + ".media.acrossPage", e.media.acrossPage);
        value(p + ".media.endPage", e.media.endPage);
        value(p + ".media.poster", e.media.poster);

#ifdef PPTDATA_WITH_AUDIO
        // These lines exist only in builds with PPTDATA_WITH_AUDIO, so compare dumps from builds
        // that agree on it; otherwise each element differs by its audio lines.
        value(p + ".audio.IsForver", e.audio.IsForver);
        value(p + ".audio.AutoPlay", e.audio.AutoPlay);
        value(p + ".audio.MaxPageIndex", e.audio.MaxPageIndex);
        count(p + ".audio.AudioInfo", e.audio.AudioInfo.size());
        for (int i = 0; i < e.audio.AudioInfo.size(); ++i) {
            const QString ap = p + QString(".audio.AudioInfo[%1]").arg(i);
            value(ap + ".filename", e.audio.AudioInfo[i].filename);
            count(ap + ".dots", e.audio.AudioInfo[i].dots.size());
            // Dots are numbered afresh within each AudioInfo item, whose index is already part of
            // ap.
            for (int j = 0; j < e.audio.AudioInfo[i].dots.size(); ++j) {
                value(ap + QString(".dots[%1].dotposition").arg(j), e.audio.AudioInfo[i].dots[j].dotposition);
                value(ap + QString(".dots[%1].dotstr").arg(j), e.audio.AudioInfo[i].dots[j].dotstr);
            }
        }
#endif
    }

    // Serves both the animations of the slide's list and its single pageAnimation.
    void animation(const QString &p, const PPTAnimation &a)
    {
        value(p + ".id", a.id);
        value(p + ".elId", a.elId);
        value(p + ".effect", a.effect);
        value(p + ".type", a.type);
        value(p + ".duration", a.duration);
        value(p + ".triggerDelayTime", a.triggerDelayTime);
        value(p + ".frequency", a.frequency);
        value(p + ".trigger", a.trigger);
        value(p + ".order", a.order);
        value(p + ".explain", a.explain);
        value(p + ".direction", a.direction);
        value(p + ".other", a.other);
        value(p + ".OrderType", a.OrderType);
    }

    // Elements and animations keep the order they have in the slide. An animation names its
    // element by elId only, and whether such an element exists is not looked at.
    void slide(const QString &p, const PPTSlide &s)
    {
        value(p + ".id", s.id);
        value(p + ".width", s.width);
        value(p + ".height", s.height);
        value(p + ".masterId", s.masterId);
        count(p + ".elements", s.elements.size());
        for (int i = 0; i < s.elements.size(); ++i)
            element(p + QString(".elements[%1]").arg(i), s.elements[i]);
        value(p + ".remark", s.remark);
        brush(p + ".background", s.background);
        count(p + ".animations", s.animations.size());
        for (int i = 0; i < s.animations.size(); ++i)
            animation(p + QString(".animations[%1]").arg(i), s.animations[i]);
        // Written even when nothing was set in it, so a slide without a page animation shows the
        // default values.
        animation(p + ".pageAnimation", s.pageAnimation);
        value(p + ".turningMode", s.turningMode);
        value(p + ".url", s.url);
    }
};

} // namespace

// An empty list gives the single line "slides.size = 0", not an empty dump.
QStringList dumpSlides(const QList<PPTSlide> &slides)
{
    Dumper dumper;
    dumper.count(QStringLiteral("slides"), slides.size());
    // Paths go by position, not by slide id: one slide put in at the front moves all the others to
    // new indexes, and nearly every line after it then differs.
    for (int i = 0; i < slides.size(); ++i)
        dumper.slide(QString("slides[%1]").arg(i), slides[i]);
    return dumper.lines;
}

// Paths start with "element" instead of a place in a slide list, so the result compares with other
// dumps of this function but not line by line with those of dumpSlides.
QStringList dumpElement(const PPTElement &element)
{
    Dumper dumper;
    dumper.element(QStringLiteral("element"), element);
    return dumper.lines;
}
