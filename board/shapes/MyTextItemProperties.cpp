/*
 * Changes the format of the selected text from a map of named properties, and reports the format
 * at a cursor under the same names. Each key is matched to a rule by the word it contains.
 * Character and paragraph changes are first gathered in a working copy and written to the document
 * after the last key, while bullets, opacity and the format clipboard act at once. The report can
 * be kept in CommomText::CopyTextFormatVariantMap, which is shared beyond this item. Values are
 * converted to fixed types before they are stored, because the typed getters of QTextFormat depend
 * on them.
 */
#include "shapes/MyTextItem.h"

#include "canvas/CommomText.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"
#include "shapes/TextLineHeight.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtDebug>

// Restyling the selection by a property map, and the report of the format
// at a cursor as such a map.

namespace {

using namespace TextFormatProperty;

// The working state of one restyling.
struct Restyle
{
    QTextCharFormat fmt;
    // Edited apart from fmt and put into it at the end, so font changes made by several keys add
    // up in one place.
    QFont font;
    QTextBlockFormat block;
    // Tell whether fmt and font, or block, have to be written back at all.
    bool charChanged = false;
    bool blockChanged = false;
};

// Words of the property keys, in the order they are tried: a key takes the
// first word it contains ("shadow-opacity" before "opacity").
enum class Rule {
    TextStyle,
    FontName,
    FontSize,
    FillColor,
    Background,
    Bold,
    Em,
    Underline,
    Strikethrough,
    Superscript,
    Subscript,
    DeleteFormat,
    CopyTextFormat,
    LineHeight,
    Align,
    TextIndent,
    Bullet,
    ShadowNull,
    ShadowColor,
    ShadowScale,
    ShadowBlur,
    ShadowDistance,
    ShadowDirection,
    ShadowOpacity,
    ShadowHorizontalSkew,
    ShadowVerticalSkew,
    ReflectionNull,
    ReflectionIsDepth,
    ReflectionOffset,
    ReflectionOpacity,
    Opacity
};

// Words are looked for anywhere in the key, so a new word that contains a shorter one must stand
// before it. A word with "em" inside, for instance, has to come before the "em" entry or it will
// never be reached.
const struct
{
    const char *word;
    Rule rule;
} RuleWords[] = {
    {"textStyle", Rule::TextStyle},
    {"fontName", Rule::FontName},
    {"fontSize", Rule::FontSize},
    {"fill-color", Rule::FillColor},
    {"background", Rule::Background},
    {"bold", Rule::Bold},
    {"em", Rule::Em},
    {"underline", Rule::Underline},
    {"strikethrough", Rule::Strikethrough},
    {"superscript", Rule::Superscript},
    {"subscript", Rule::Subscript},
    {"deleteFormat", Rule::DeleteFormat},
    {"copyTextFormat", Rule::CopyTextFormat},
    {"lineHeight", Rule::LineHeight},
    {"align", Rule::Align},
    {"textIndent", Rule::TextIndent},
    {"bullet", Rule::Bullet},
    {"shadow-null", Rule::ShadowNull},
    {"shadow-color", Rule::ShadowColor},
    {"shadow-scale", Rule::ShadowScale},
    {"shadow-blur", Rule::ShadowBlur},
    {"shadow-distance", Rule::ShadowDistance},
    {"shadow-direction", Rule::ShadowDirection},
    {"shadow-opacity", Rule::ShadowOpacity},
    {"shadow-horizontalSkew", Rule::ShadowHorizontalSkew},
    {"shadow-verticalSkew", Rule::ShadowVerticalSkew},
    {"reflection-null", Rule::ReflectionNull},
    {"reflection-isDepth", Rule::ReflectionIsDepth},
    {"reflection-offset", Rule::ReflectionOffset},
    {"reflection-opacity", Rule::ReflectionOpacity},
    {"opacity", Rule::Opacity},
};

// Leaves *rule untouched when no word matches, so callers may read it only after true.
bool findRule(const QString &key, Rule *rule)
{
    for (const auto &entry : RuleWords) {
        if (key.contains(QLatin1String(entry.word))) {
            *rule = entry.rule;
            return true;
        }
    }
    return false;
}

// The character-format property that a shadow or reflection rule writes, and
// how its value is stored.
enum class Store { Bool, String, Int, Real };

// Covers the rules that just store one value. ShadowNull and ReflectionNull are left to the caller
// although they are properties too, because they also clear others. On false, the outputs are not
// written.
bool propertyRule(Rule rule, int *property, Store *store)
{
    switch (rule) {
    case Rule::ShadowColor:
        *property = ShadowColor;
        *store = Store::String;
        return true;
    case Rule::ShadowScale:
        *property = ShadowScale;
        *store = Store::Int;
        return true;
    case Rule::ShadowBlur:
        *property = ShadowBlur;
        *store = Store::Int;
        return true;
    case Rule::ShadowDistance:
        *property = ShadowDistance;
        *store = Store::Int;
        return true;
    case Rule::ShadowDirection:
        *property = ShadowDirection;
        *store = Store::Int;
        return true;
    case Rule::ShadowOpacity:
        *property = ShadowOpacity;
        *store = Store::Real;
        return true;
    case Rule::ShadowHorizontalSkew:
        *property = ShadowHorizontalSkew;
        *store = Store::Int;
        return true;
    case Rule::ShadowVerticalSkew:
        *property = ShadowVerticalSkew;
        *store = Store::Int;
        return true;
    case Rule::ReflectionIsDepth:
        *property = ReflectionDepth;
        *store = Store::Bool;
        return true;
    case Rule::ReflectionOffset:
        *property = ReflectionOffset;
        *store = Store::Real;
        return true;
    case Rule::ReflectionOpacity:
        *property = ReflectionOpacity;
        *store = Store::Real;
        return true;
    default:
        return false;
    }
}

// Forces the value to the type its readers expect. QTextFormat::doubleProperty, for one, returns 0
// for a number stored as an int or a string, so a reflection offset sent as "0.5" has to become a
// real number here.
QVariant stored(const QVariant &value, Store store)
{
    switch (store) {
    case Store::Bool:
        return value.toBool();
    case Store::String:
        return value.toString();
    case Store::Int:
        return value.toInt();
    case Store::Real:
        return value.toDouble();
    }
    return value;
}

} // namespace

// The value gives a direction, not an amount: 1 or more moves one step in, 0 or less one step out,
// and anything between changes nothing.
void MyTextItem::applyTextIndentStep(QTextBlockFormat &block, double value) const
{
    const double indent = block.textIndent();
    if (value >= 1) {
        // Indents further only while the text width leaves more than IndentRoom beside the present
        // indent.
        if (textWidth() > indent + TextConstants::IndentRoom)
            block.setTextIndent(indent + TextConstants::IndentStep);
    } else if (value <= 0) {
        // Steps out only if an indent above zero remains, so an indent of one step or less stays
        // as it is.
        if (indent - TextConstants::IndentStep > 0)
            block.setTextIndent(indent - TextConstants::IndentStep);
    }
}

void MyTextItem::setTextProperties(QMap<QString, QVariant> map)
{
    // With no text nothing is applied, not even the keys that concern the whole item, such as
    // opacity.
    if (toPlainText().isEmpty())
        return;
    // This is a copy: moving it does not touch the item's own selection until setTextCursor is
    // called.
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    qDebug() << "ppp <<"
             << "start post=" << start << "end post<<" << end << "cur.position=" << cursor.position();

    // The formats are those of the last selected character: a selection made
    // backwards is read at its end and put back before anything is applied.
    const bool backwards = cursor.position() != end;
    const int anchor = cursor.anchor();
    // charFormat() describes the character before the cursor. For a selection from 2 to 6 made
    // backwards, the cursor stands at 2 and would read character 1; moved to 6, it reads character
    // 5, the last one selected.
    if (backwards)
        cursor.setPosition(end, QTextCursor::KeepAnchor);

    Restyle r;
    r.fmt = cursor.charFormat();
    r.font = r.fmt.font();
    r.block = cursor.blockFormat();

    // QMap hands out its keys in sorted order, not in the order they were added. With "bold",
    // "deleteFormat" and "fontSize" in one map, the reset drops the bold but the size set after it
    // stays.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        Rule rule;
        // Keys without a known word are skipped and do not stop the rest.
        if (!findRule(it.key(), &rule))
            continue;
        const QVariant &value = it.value();
        int property = 0;
        Store store = Store::Bool;
        // Rules that store a single value end here; the switch below handles those that need more.
        if (propertyRule(rule, &property, &store)) {
            r.fmt.setProperty(property, stored(value, store));
            r.charChanged = true;
            continue;
        }
        switch (rule) {
        case Rule::TextStyle:
            // A preset sets only what it names, so the fill, outline or effects of an earlier one
            // must go first.
            clearProperty(r.fmt);
            setTextStyleIndex(r.fmt, value.toInt());
            r.charChanged = true;
            break;
        case Rule::FontName:
            r.font.setFamily(value.toString());
            r.charChanged = true;
            break;
        case Rule::FontSize: {
            // A size below 1 (or a value that is no number) keeps the size.
            const int size = int(value.toDouble());
            if (size >= 1)
                r.font.setPointSize(size);
            r.charChanged = true;
            break;
        }
        case Rule::FillColor:
            // The kind is set with the colour, or a format that had a picture fill would still say
            // "image".
            r.fmt.setProperty(FillKind, QStringLiteral("solid"));
            r.fmt.setProperty(FillColor, value.toString());
            r.charChanged = true;
            break;
        case Rule::Background:
            r.fmt.setBackground(QBrush(QColor(value.toString())));
            r.charChanged = true;
            break;
        case Rule::Bold:
            r.font.setWeight(value.toBool() ? QFont::Bold : QFont::Normal);
            r.charChanged = true;
            break;
        case Rule::Em:
            r.font.setItalic(value.toBool());
            r.charChanged = true;
            break;
        case Rule::Underline:
            r.font.setUnderline(value.toBool());
            r.charChanged = true;
            break;
        case Rule::Strikethrough:
            r.font.setStrikeOut(value.toBool());
            r.charChanged = true;
            break;
        case Rule::Superscript:
            r.fmt.setVerticalAlignment(value.toBool() ? QTextCharFormat::AlignSuperScript
                                                      : QTextCharFormat::AlignNormal);
            r.charChanged = true;
            break;
        case Rule::Subscript:
            r.fmt.setVerticalAlignment(value.toBool() ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
            r.charChanged = true;
            break;
        case Rule::DeleteFormat:
            // A new QFont drops family, weight, italic, underline and strike-out together. The
            // size is then set explicitly, as the default font's size depends on the application.
            r.font = QFont();
            r.font.setPointSize(TextConstants::DefaultPointSize);
            r.fmt.setForeground(QBrush());
            r.fmt.setBackground(QBrush());
            r.fmt.setVerticalAlignment(QTextCharFormat::AlignNormal);
            r.charChanged = true;
            break;
        case Rule::CopyTextFormat:
            // Changes no text: true keeps the present format for later use, false empties what was
            // kept. The format is read from the document, so changes gathered from earlier keys of
            // this map are not in it.
            if (value.toBool()) {
                QTextCursor at(document());
                // One past the start, because the cursor reports the character before it. The last
                // valid position is characterCount() - 1, as the count includes the closing
                // paragraph separator.
                at.setPosition(qMin(start + 1, document()->characterCount() - 1));
                CommomText::CopyTextFormatVariantMap = PPTTextCursorToVarMap(at);
            } else {
                CommomText::CopyTextFormatVariantMap.clear();
            }
            break;
        case Rule::LineHeight: {
            // The layout spaces the lines by this percentage itself.
            const double percent = value.toDouble() * TextConstants::LineHeightPercent;
            r.block.setLineHeight(TextLineHeight::isShown(percent) ? percent : TextConstants::LineHeightPercent,
                                  QTextBlockFormat::ProportionalHeight);
            r.blockChanged = true;
            break;
        }
        case Rule::Align:
            r.block.setAlignment(pptAlign2TextAlign(value.toString()));
            r.blockChanged = true;
            break;
        case Rule::TextIndent:
            applyTextIndentStep(r.block, value.toDouble());
            r.blockChanged = true;
            break;
        case Rule::Bullet: {
            // Bullets apply to the whole text, not to the selection. The list is created at once,
            // and the item's cursor covers everything until the selection is put back at the end.
            QTextCursor all(document());
            all.setPosition(document()->rootFrame()->firstPosition());
            all.setPosition(document()->rootFrame()->lastPosition(), QTextCursor::KeepAnchor);
            setTextCursor(all);
            QTextListFormat list;
            list.setStyle(pptBullet2QTextListFormat(value.toString()));
            // "None" and words missing from the table end here. The list is still created, which
            // takes the paragraphs out of their former list; indent 0 is needed because a new
            // QTextListFormat starts with 1.
            if (list.style() == QTextListFormat::ListStyleUndefined) {
                list.setIndent(0);
                list.clearProperty(ListMarker);
            } else {
                // The word is kept next to the style so that PPTTextCursorToVarMap can tell "Box"
                // from "Square".
                list.setProperty(ListMarker, value.toString());
            }
            all.createList(list);
            setTextCursor(all);
            break;
        }
        case Rule::ShadowNull:
            r.fmt.setProperty(ShadowNull, value.toBool());
            // Removing the shadow also drops its values, so that they do not come back when it is
            // turned on again.
            if (value.toBool()) {
                for (int p : {ShadowColor, ShadowScale, ShadowBlur, ShadowDistance, ShadowDirection, ShadowOpacity,
                              ShadowHorizontalSkew, ShadowVerticalSkew})
                    r.fmt.clearProperty(p);
            }
            r.charChanged = true;
            break;
        case Rule::ReflectionNull:
            r.fmt.setProperty(ReflectionNull, value.toBool());
            // Same rule as for the shadow: no values stay behind once the reflection is off.
            if (value.toBool()) {
                for (int p : {ReflectionDepth, ReflectionOffset, ReflectionOpacity})
                    r.fmt.clearProperty(p);
            }
            r.charChanged = true;
            break;
        case Rule::Opacity:
            // Concerns the whole item rather than the selected characters, and takes effect at
            // once.
            setOpacity(value.toDouble());
            break;
        default:
            break;
        }
    }

    // Must come before the formats are applied: after the move to the end nothing is selected, and
    // they would miss the selected text. In the example of 2 to 6, the anchor goes back to 6 and
    // the position to 2.
    if (backwards) {
        cursor.setPosition(anchor);
        cursor.setPosition(start, QTextCursor::KeepAnchor);
    }
    if (r.charChanged) {
        // The working font decides the size, whether given in points or pixels.
        r.fmt.clearProperty(QTextFormat::FontPointSize);
        r.fmt.clearProperty(QTextFormat::FontPixelSize);
        r.fmt.setFont(r.font);
        // Replaces the format instead of merging it, since a merge cannot remove the properties
        // cleared above. As a result, all selected characters take on the format read from the
        // last one, including attributes the map does not mention.
        cursor.setCharFormat(r.fmt);
    }
    // Reaches each paragraph the selection touches, or the cursor's own paragraph when nothing is
    // selected.
    if (r.blockChanged)
        cursor.mergeBlockFormat(r.block);
    // Gives the item its selection back, also after a bullet rule has selected the whole text.
    setTextCursor(cursor);
    setReflectAndShadow();
    update();
}

// Keys are words that findRule knows, so the result can be passed to setTextProperties. The basic
// entries are always present, with defaults where the format says nothing; the bullet and the
// details of shadow and reflection appear only when there is something to report.
QMap<QString, QVariant> MyTextItem::PPTTextCursorToVarMap(QTextCursor cursor)
{
    const QTextCharFormat fmt = cursor.charFormat();
    const QTextBlockFormat block = cursor.blockFormat();
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("fontName"), fmt.fontFamily());
    // This is 0 when the format has no point size, for example when its font is sized in pixels.
    // The font size rule ignores values below 1, so applying such a map keeps the size.
    map.insert(QStringLiteral("fontSize"), fmt.fontPointSize());
    // Only a brush that was never set is reported as white. The transparent background that
    // courseware runs get is a real brush and comes out as "#00000000", with the alpha first.
    const QBrush background = fmt.background();
    map.insert(QStringLiteral("background"),
               background != QBrush() ? background.color().name(QColor::HexArgb) : QStringLiteral("#FFFFFF"));
    map.insert(QStringLiteral("bold"), fmt.fontWeight() > 57);
    map.insert(QStringLiteral("em"), fmt.fontItalic());
    map.insert(QStringLiteral("underline"), fmt.fontUnderline());
    map.insert(QStringLiteral("strikethrough"), fmt.fontStrikeOut());
    map.insert(QStringLiteral("superscript"), fmt.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    map.insert(QStringLiteral("subscript"), fmt.verticalAlignment() == QTextCharFormat::AlignSubScript);
    if (QTextList *list = cursor.currentList()) {
        const QTextListFormat listFormat = list->format();
        // The marker is checked before the style, because looking up ListSquare alone would answer
        // "Square" for a "Box" list.
        map.insert(QStringLiteral("bullet"), listFormat.stringProperty(ListMarker) == QLatin1String("Box")
                                                 ? QStringLiteral("Box")
                                                 : QTextListFormat2pptBullet(listFormat.style()));
    }
    // A paragraph whose line height was never set has 0 here, which is reported as "1.0".
    map.insert(QStringLiteral("lineHeight"),
               textTextHeight2pptTextHeight(block.lineHeight() / TextConstants::LineHeightPercent));
    // Zero is passed on as left, since textAlign2PptAlign would turn it into "Justify".
    map.insert(QStringLiteral("align"), textAlign2PptAlign(block.alignment() == 0 ? Qt::AlignLeft : block.alignment()));
    map.insert(QStringLiteral("opacity"), opacity());
    map.insert(QStringLiteral("fill-color"),
               fmt.hasProperty(FillColor) ? fmt.property(FillColor) : QVariant(QStringLiteral("#000000")));
    // A format without the property has no shadow, hence true.
    map.insert(QStringLiteral("shadow-null"), fmt.hasProperty(ShadowNull) ? fmt.property(ShadowNull) : QVariant(true));
    const struct
    {
        const char *key;
        int property;
        // Values may have been stored with another type, such as the real-number blur of
        // courseware text, so they are converted again when reported.
        Store store;
    } present[] = {
        {"shadow-color", ShadowColor, Store::String},    {"shadow-blur", ShadowBlur, Store::Int},
        {"shadow-distance", ShadowDistance, Store::Int}, {"shadow-direction", ShadowDirection, Store::Int},
        {"shadow-opacity", ShadowOpacity, Store::Real},  {"shadow-horizontalSkew", ShadowHorizontalSkew, Store::Int},
    };
    for (const auto &entry : present) {
        // Entries that are not set are left out, so that a receiver does not take a default for a
        // chosen value.
        if (fmt.hasProperty(entry.property))
            map.insert(QLatin1String(entry.key), stored(fmt.property(entry.property), entry.store));
    }
    // Reported as 0 or 1 when set and as true when not. The matching rule reads it with toBool(),
    // which accepts both.
    map.insert(QStringLiteral("reflection-null"),
               fmt.hasProperty(ReflectionNull) ? QVariant(fmt.property(ReflectionNull).toInt()) : QVariant(true));
    if (fmt.hasProperty(ReflectionDepth))
        map.insert(QStringLiteral("reflection-isDepth"), fmt.boolProperty(ReflectionDepth));
    if (fmt.hasProperty(ReflectionOffset))
        map.insert(QStringLiteral("reflection-offset"), fmt.doubleProperty(ReflectionOffset));
    if (fmt.hasProperty(ReflectionOpacity))
        map.insert(QStringLiteral("reflection-opacity"), fmt.doubleProperty(ReflectionOpacity));

    // value() is used because it adds nothing to the map; outside a list the bullet is logged as
    // an invalid QVariant.
    qDebug() << "font" << map.value(QStringLiteral("fontName")) << map.value(QStringLiteral("fontSize")) << "fill"
             << map.value(QStringLiteral("fill-color")) << "background" << map.value(QStringLiteral("background"))
             << "lineHeight" << map.value(QStringLiteral("lineHeight")) << "bold" << map.value(QStringLiteral("bold"))
             << "em" << map.value(QStringLiteral("em")) << "underline" << map.value(QStringLiteral("underline"))
             << "strikethrough" << map.value(QStringLiteral("strikethrough")) << "superscript"
             << map.value(QStringLiteral("superscript")) << "subscript" << map.value(QStringLiteral("subscript"))
             << "bullet" << map.value(QStringLiteral("bullet"));
    return map;
}
