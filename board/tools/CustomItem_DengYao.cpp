/*
 * Works out the shape of a 45-degree set square inside the rectangle it is given, and the rules
 * for stretching it. Insets are scaled design pixels taken from the rectangle's edges, so they
 * stay the same when the tool is stretched. The hypotenuse lies at 45 degrees only while width and
 * height are equal.
 */
#include "tools/CustomItem_DengYao.h"

#include "tools/TeachingToolRules.h"

#include <cmath>

namespace {

int d(int n)
{
    return TeachingToolRules::adapt(n);
}
} // namespace

CustomItem_DengYao::CustomItem_DengYao()
    : SetSquareItem(QStringLiteral("CustomItem_DengYao"), QSize(400, 400))
{
}

SetSquareLayout CustomItem_DengYao::layout(QRect const &r) const
{
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom(), W = r.width(), H = r.height();
    SetSquareLayout l;
    l.outline << QPoint(L, T + d(42)) << QPoint(L, B) << QPoint(R - d(42), B) << QPoint(R - d(42), B - d(42))
              << QPoint(L + d(42), T + d(42));
    l.body << QPoint(L + d(30), T + d(72)) << QPoint(L + d(30), B - d(30)) << QPoint(R - d(72), B - d(30));
    l.inner << QPoint(L + d(50), T + d(120)) << QPoint(L + d(50), B - d(50)) << QPoint(R - d(120), B - d(50));
    // The two-corner QRect includes both corners, so the 49 makes a band 50 pixels wide at scale
    // 1.
    l.verticalBand = QRect(QPoint(L, T + d(72)), QPoint(L + d(49), B));
    l.bottomBand = QRect(QPoint(L, B - d(50)), QPoint(R - d(72), B - 1));
    l.hypotenuseBand << QPoint(L + d(15), T + d(86)) << QPoint(L + d(51), T + d(51)) << QPoint(R - d(51), B - d(51))
                     << QPoint(R - d(86), B - d(15));
    l.closeIcon = QPoint(L + d(60), T + d(170));
    l.rotateIcon = QPoint(R - d(220), B - d(110));
    l.hypotenuseTickOrigin = QPoint(L + d(64), T + d(111));
    l.hypotenuseTickAngle = 45;
    l.verticalTickLimit = H - d(170);
    l.bottomTickLimit = W - d(170);
    // Pythagoras over the limits of the two legs: at 400 by 400 and scale 1 both are 230, which
    // gives 325.
    l.hypotenuseTickLimit = int(std::sqrt(std::pow(W - d(170), 2) + std::pow(H - d(170), 2)));
    l.hypotenuseA = QPointF(L + d(30), T + d(72));
    l.hypotenuseB = QPointF(R - d(72), B - d(30));
    return l;
}

QPointF CustomItem_DengYao::hypotenuseShift(int penWidth) const
{
    // Half the pen width along the outward normal, up and right. The halving is in whole numbers:
    // a width of 5 gives 2 and a shift of (1.414, -1.414).
    return QPointF(0.707 * (penWidth / 2), -0.707 * (penWidth / 2));
}

bool CustomItem_DengYao::stretchKeepsSize(double d) const
{
    // Still holds at exactly 400 scaled design pixels and fails below that.
    return m_widthAtStretch + d >= adapt(400);
}

int CustomItem_DengYao::stretchedWidth(double d) const
{
    return int(m_widthAtStretch + d);
}

QPolygonF CustomItem_DengYao::stretchGlyph() const
{
    return QPolygonF(
        {{28.5, 14.4}, {35.6, 14.4}, {35.6, 21.5}, {32, 17.9}, {17.9, 32}, {14.4, 35.6}, {14.4, 28.5}, {21.5, 35.6}});
}
