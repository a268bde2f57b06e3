/*
 * Fills a text item's document from courseware paragraphs. Each paragraph becomes a text block and
 * each run a stretch of text with its own character format, where shadow and reflection are kept
 * as custom properties. All insertions go through one cursor in one edit block, and a character
 * allowance decides where the text stops. The shadow and reflection pass runs once the edit is
 * closed.
 */
#include "shapes/MyTextItem.h"

#include "canvas/PageBudget.h"
#include "shapes/CoursewareMediaFile.h"
#include "shapes/CoursewareRunFormat.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"
#include "shapes/TextLineHeight.h"
#include "shapes/TextPictureLimits.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <QtDebug>

#include <utility>

namespace {

using Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

const QColor Transparent(0, 0, 0, 0);

void setShadow(QTextCharFormat &fmt, const PPTTextStyle &style)
{
    using namespace TextFormatProperty;
    const auto &shadow = style.shadow;
    // The format is carried from run to run, so a run without a shadow must clear what the
    // previous run left.
    if (!shadow.isWorking) {
        MyTextItem::clearShadowProperty(fmt);
        return;
    }
    fmt.setProperty(ShadowNull, false);
    fmt.setProperty(ShadowColor, shadow.color);
    // Blur is kept between 0 and LargestShadowBlur, whatever the courseware asks for.
    fmt.setProperty(ShadowBlur, qBound(0.0, shadow.blur, TextConstants::LargestShadowBlur));
    fmt.setProperty(ShadowDirection, shadow.direction);
    fmt.setProperty(ShadowDistance, shadow.distance);
    fmt.setProperty(ShadowOpacity, shadow.opacity);
    fmt.setProperty(ShadowHorizontalSkew, shadow.horizontalSkew);
}

void setReflection(QTextCharFormat &fmt, const PPTTextStyle &style)
{
    using namespace TextFormatProperty;
    const auto &reflection = style.reflection;
    if (!reflection.isWorking) {
        MyTextItem::clearReflectProperty(fmt);
        return;
    }
    fmt.setProperty(ReflectionNull, false);
    fmt.setProperty(ReflectionDepth, reflection.isDepth);
    fmt.setProperty(ReflectionOffset, reflection.offset);
    fmt.setProperty(ReflectionOpacity, reflection.opacity);
}

} // namespace

void MyTextItem::setPPTParagraphsAtWidth(PPTText text, double width)
{
    // The document is empty: the width costs no layout.
    if (textWidth() != width)
        setTextWidth(width);
    // Set just for the call below, and true only while this item has not yet reported a height.
    m_firstHeightUnbroken = !m_hasReportedHeight;
    setPPTParagraphs(std::move(text));
    m_firstHeightUnbroken = false;
}

void MyTextItem::setPPTParagraphs(PPTText text)
{
    // The cursor starts at position 0 and nothing is removed first, so text already in the
    // document would end up behind the new text.
    QTextCursor cursor(document());
    // One edit: the document is laid out once, not after every run.
    cursor.beginEditBlock();

    // The whole text is one list when the text names a bullet.
    const QString bullet = text.style.bullet;
    if (!bullet.isEmpty()) {
        QTextListFormat list;
        list.setStyle(pptBullet2QTextListFormat(bullet));
        // "Box" and "Square" share one list style, so the word itself is kept to tell them apart.
        if (bullet == QLatin1String("Box"))
            list.setProperty(TextFormatProperty::ListMarker, bullet);
        cursor.createList(list);
    }

    // A text past what the board lays out, alone or with the page's other
    // texts, is shown up to there.
    int room = PageBudget::takeShownCharacters(text, TextPictureLimits::MaxShownCharacters);
    bool cut = false;
    // Read after createList, so the format carries the list membership and each block inserted
    // with it joins the same list.
    QTextBlockFormat blockFormat = cursor.blockFormat();
    for (int p = 0; p < text.paragraphs.size() && !cut; ++p) {
        // A paragraph break costs one character. With room 5 and paragraphs "abc" and "de", the
        // first leaves 2, the break leaves 1, and only "d" of the second is shown.
        if (p > 0 && room <= 0) {
            cut = true;
            break;
        }
        const auto &paragraph = text.paragraphs.at(p);
        // Kept as a percentage under the single type: the layout keeps single
        // spacing, the rendering pass adds the extra space.
        blockFormat.setLineHeight(TextLineHeight::fromCourseware(paragraph.style.lineHeight),
                                  QTextBlockFormat::SingleHeight);
        blockFormat.setTextIndent(paragraph.style.indent * m_fontFactor);
        blockFormat.setAlignment(pptAlign2TextAlign(paragraph.style.align));
        // The document already has one block, which the first paragraph takes over. Inserting a
        // block here would leave an empty line on top.
        if (p == 0) {
            cursor.setBlockFormat(blockFormat);
        } else {
            cursor.insertBlock(blockFormat);
            --room;
        }

        // Shared by the paragraph's runs, so each run has to reset what it does not use, as the
        // transparent background and AlignNormal do.
        QTextCharFormat fmt = cursor.charFormat();
        for (const auto &run : paragraph.inlines) {
            const PPTTextStyle &style = run.style;
            const QFont font = CoursewareRunFormat::font(style, m_fontFactor);
            fmt.setFont(font);
            fmt.setBackground(QBrush(style.background.isEmpty() ? Transparent : QColor(style.background)));
            // When both flags are set, superscript wins.
            if (style.superscript || style.subscript) {
                fmt.setFont(CoursewareRunFormat::scriptFont(font, style, m_fontFactor));
                fmt.setVerticalAlignment(style.superscript ? QTextCharFormat::AlignSuperScript
                                                           : QTextCharFormat::AlignSubScript);
            } else {
                fmt.setVerticalAlignment(QTextCharFormat::AlignNormal);
            }
            setShadow(fmt, style);
            setReflection(fmt, style);
            CoursewareRunFormat::setFill(fmt, style.fill);
            CoursewareRunFormat::setOutline(fmt, style.outline);
            cursor.setCharFormat(fmt);
            // Decided before room is reduced: a run that fits exactly is not a cut, but the next
            // run with text is.
            cut = run.text.size() > room;
            cursor.insertText(run.text.left(room));
            room -= qMin(room, run.text.size());
            if (cut)
                break;
        }
    }
    cursor.endEditBlock();
    if (cut)
        qWarning() << "text past" << TextPictureLimits::MaxShownCharacters << "characters left out of the board";
    setReflectAndShadow();
}
