/*
 * Gives the shared set square behaviour the measurements of a 30-60-90 triangle. layout() derives
 * every outline, band, icon position and tick limit from one rectangle, and the stretch methods
 * keep the sides in the ratio of the square root of 3, so the angles survive resizing.
 */
#include "tools/CustomItem_ZhiJiao.h"

#include "canvas/SizeControl.h"
#include "tools/TeachingToolRules.h"

#include <cmath>

namespace {
constexpr double Sqrt3 = 1.7320508075688772;
int d(int n)
{
    return TeachingToolRules::adapt(n);
}
} // namespace

CustomItem_ZhiJiao::CustomItem_ZhiJiao()
    : SetSquareItem(QStringLiteral("CustomItem_ZhiJiao"), QSize(519, 300))
{
}

QSize CustomItem_ZhiJiao::adapt(int width, int height) const
{
    return SizeControl::getInstance()->getNewSize(width, height);
}

SetSquareLayout CustomItem_ZhiJiao::layout(QRect const &r) const
{
    // QRect's right and bottom are inclusive: R is L + W - 1.
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom(), W = r.width(), H = r.height();
    const double m = d(30);
    SetSquareLayout l;
    l.outline << QPoint(L, T) << QPoint(L, B) << QPoint(R, B) << QPoint(R, B - d(30)) << QPoint(L + d(45), T);
    l.body << QPoint(L + d(30), T + d(17)) << QPoint(L + d(30), B - d(30)) << QPoint(R - d(51), B - d(30));
    l.inner << QPoint(L + d(50), T + d(51)) << QPoint(L + d(50), B - d(50)) << QPoint(R - d(126), B - d(50));
    l.verticalBand = QRect(QPoint(L, T + d(17)), QPoint(L + d(49), B));
    l.bottomBand = QRect(QPoint(L, B - d(50)), QPoint(R - d(51), B - 1));
    l.hypotenuseBand << QPoint(L + d(20), T + d(34)) << QPoint(L + d(45), T - d(8)) << QPoint(R - d(36), B - d(55))
                     << QPoint(R - d(61), B - d(12));
    l.closeIcon = QPoint(L + d(60), T + d(100));
    l.rotateIcon = QPoint(R - d(286), B - d(110));
    l.hypotenuseTickOrigin = QPoint(L + d(61), T + d(38));
    l.hypotenuseTickAngle = 30;
    l.verticalTickLimit = H - d(101);
    l.bottomTickLimit = W - d(176);
    // Pythagoras on the two other limits: for 519 by 300 without scaling, 343 and 199 give 396.
    l.hypotenuseTickLimit = int(std::sqrt(std::pow(W - d(176), 2) + std::pow(H - d(101), 2)));
    // Near the upper and right corners of the body, but with the offsets left unrounded: for m =
    // 30 they are 17.3 and 52.0.
    l.hypotenuseA = QPointF(L + m, T + m / Sqrt3);
    l.hypotenuseB = QPointF(R - m * Sqrt3, B - m);
    return l;
}

QPointF CustomItem_ZhiJiao::hypotenuseShift(int penWidth) const
{
    // Half the pen width at right angles to the 30 degree slope, up and to the right. A width of 8
    // gives (2, -3.46).
    return QPointF(penWidth / 4, -0.866 * (penWidth / 2));
}

bool CustomItem_ZhiJiao::stretchKeepsSize(double d) const
{
    return m_heightAtStretch + d >= adapt(300);
}

int CustomItem_ZhiJiao::stretchedWidth(double d) const
{
    // Width grows by the square root of 3 times the height: 100 taller is 173 wider.
    return int(d * Sqrt3 + m_widthAtStretch);
}

QPolygonF CustomItem_ZhiJiao::stretchGlyph() const
{
    return QPolygonF(
        {{25.7, 13.8}, {32.5, 12}, {34.3, 18.4}, {30, 16.3}, {20, 33.7}, {17.5, 38}, {15.7, 31.2}, {24.3, 36.2}});
}
