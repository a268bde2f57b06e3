/*
 * Translates a courseware run's style into Qt text formatting. The font functions limit the
 * authored size, convert it through SizeControl and the factor, and return a QFont; setFill and
 * setOutline instead write properties into the format they are given.
 */
#include "shapes/CoursewareRunFormat.h"

#include "canvas/SizeControl.h"
#include "shapes/CoursewareMediaFile.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"

#include <QtDebug>

#include <cmath>

namespace {

int coursewarePixelSize(int designSize, double factor)
{
    // The cast drops the fraction: a converted size of 31 with factor 0.5 gives 15.
    return static_cast<int>(SizeControl::getInstance()->getNewSize(designSize) * factor);
}

// A run's font size within the sizes the board shows.
int shownFontSize(double authored)
{
    using namespace TextConstants;
    // Negated so that NaN, which fails every comparison, also takes the largest size and never
    // reaches the integer cast.
    if (!(authored <= LargestCoursewareFontSize))
        return LargestCoursewareFontSize;
    return authored <= SmallestCoursewareFontSize ? SmallestCoursewareFontSize : static_cast<int>(authored);
}

} // namespace

namespace CoursewareRunFormat {

QFont font(const PPTTextStyle &style, double factor)
{
    QFont font;
    font.setFamily(style.fontName);
    // Qt accepts only pixel sizes above zero, and a small factor can truncate the product to 0.
    font.setPixelSize(qMax(1, coursewarePixelSize(shownFontSize(style.fontSize), factor)));
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(style.underline);
    font.setItalic(style.em);
    font.setStrikeOut(style.strikethrough);
    return font;
}

QFont scriptFont(QFont font, const PPTTextStyle &style, double factor)
{
    const double size = std::isnan(style.fontSize)
                            ? TextConstants::LargestCoursewareFontSize
                            : qMin(style.fontSize, double(TextConstants::LargestCoursewareFontSize));
    // Doubling comes before the cast, so 12.6 gives 25 and not 24, if the limit allows it. Capping
    // the size beforehand keeps huge values within int range.
    const int doubled = qMin(static_cast<int>(2 * size), TextConstants::LargestCoursewareFontSize);
    font.setPixelSize(qMax(1, coursewarePixelSize(doubled, factor)));
    return font;
}

void setFill(QTextCharFormat &fmt, const PPTBrush &fill)
{
    using namespace TextFormatProperty;
    // Runs before the early return, so a brush that is not working still clears the format.
    MyTextItem::cleartextProperty(fmt);
    if (!fill.isWorking)
        return;
    // The kind is stored even if the picture does not resolve or the gradient has no stops;
    // FillKind alone does not promise a colour or picture.
    fmt.setProperty(FillKind, fill.type);
    if (fill.type == QLatin1String("solid")) {
        fmt.setProperty(FillColor, fill.color);
    } else if (fill.type == QLatin1String("image")) {
        // The picture is a file of the courseware's media folder; a name that
        // leads anywhere else fills nothing.
        const QString file = CoursewareMediaFile::resolve(fill.image, fill.imgPath);
        if (!file.isEmpty())
            fmt.setProperty(FillPicture, file);
        else
            qDebug() << "text fill picture outside the media folder or missing:" << fill.image;
    } else if (fill.type == QLatin1String("gradient") && !fill.gradientColor.isEmpty()) {
        fmt.setProperty(FillColor, fill.gradientColor.first().color);
    }
}

void setOutline(QTextCharFormat &fmt, const QString &outline)
{
    using namespace TextFormatProperty;
    // Both properties are removed, so a reused format does not keep an earlier run's outline.
    if (outline.isEmpty()) {
        fmt.clearProperty(OutlineWidth);
        fmt.clearProperty(OutlineColor);
        return;
    }
    qDebug() << "outline==" << outline;
    fmt.setProperty(OutlineWidth, 2);
    fmt.setProperty(OutlineColor, outline);
}

} // namespace CoursewareRunFormat
