/*
 * Turns a lesson's line height into the percentage a paragraph keeps, with isShown as the one test
 * of the bounds.
 */
#include "shapes/TextLineHeight.h"

#include "shapes/TextConstants.h"

#include <cmath>

namespace TextLineHeight {

bool isShown(double percent)
{
    using namespace TextConstants;
    return std::isfinite(percent) && percent >= SmallestLineHeightPercent && percent <= LargestLineHeightPercent;
}

double fromCourseware(double authored)
{
    using namespace TextConstants;
    // 1.5 becomes 150; 0.3 becomes 30, which isShown rejects, giving 0. 10 is no factor: it stays
    // 10 and is rejected too.
    const double percent = authored > 0 && authored < LineHeightFactorBound ? authored * LineHeightPercent : authored;
    return isShown(percent) ? percent : 0;
}

} // namespace TextLineHeight
