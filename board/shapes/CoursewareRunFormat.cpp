#include "shapes/CoursewareRunFormat.h"

#include "canvas/SizeControl.h"
#include "shapes/TextConstants.h"

#include <cmath>

namespace {

int coursewarePixelSize(int designSize, double factor)
{
    return static_cast<int>(SizeControl::getInstance()->getNewSize(designSize) * factor);
}

// A run's font size within the sizes the board shows.
int shownFontSize(double authored)
{
    using namespace TextConstants;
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
    const int doubled = qMin(static_cast<int>(2 * size), TextConstants::LargestCoursewareFontSize);
    font.setPixelSize(qMax(1, coursewarePixelSize(doubled, factor)));
    return font;
}

QColor plainColour(const PPTTextStyle &style)
{
    const auto &fill = style.fill;
    if (fill.isWorking && fill.type == QLatin1String("solid"))
        return QColor(fill.color);
    if (fill.isWorking && fill.type == QLatin1String("gradient") && !fill.gradientColor.isEmpty())
        return QColor(fill.gradientColor.first().color);
    return QColor(Qt::black);
}

} // namespace CoursewareRunFormat
