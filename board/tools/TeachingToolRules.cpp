/*
 * Holds the arithmetic, glyph paths and readout texts of the teaching tools as free functions
 * without state of their own. Glyph sizes go through adapt() and so follow the screen scale, while
 * the angle and projection functions take points as given, which must share one coordinate system.
 */
#include "tools/TeachingToolRules.h"

#include "canvas/SizeControl.h"
#include "tools/TeachingToolStyle.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace TeachingToolRules {

int adapt(int n)
{
    return SizeControl::getInstance()->getNewSize(n);
}

namespace {

// Equal within a relative 1e-12, or exactly equal where one side is 0.
bool sameCoordinate(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return a == b;
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

bool samePoint(QPointF const &a, QPointF const &b)
{
    return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
}

} // namespace

// The arc cosine gives only the size of the turn, 0 to 180; the cross product then gives its sign.
// With c (0, 0), q (10, 0) and p (0, 10) the cosine is 0 and the cross product 100, so the result
// is +90. On false, *degrees is left untouched.
bool rotationStep(QPointF const &c, QPointF const &p, QPointF const &q, int *degrees)
{
    if (samePoint(p, q) || samePoint(p, c) || samePoint(q, c))
        return false;
    const QPointF u = p - c;
    const QPointF v = q - c;
    const double lengths = std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y());
    if (!(lengths > 0))
        return false;
    // Rounding can push the quotient just past 1, where acos() would return NaN; the bounds
    // prevent that.
    const double cosine = qBound(-1.0, QPointF::dotProduct(u, v) / lengths, 1.0);
    const double alpha = std::acos(cosine) * 180.0 / M_PI;
    if (std::isnan(alpha))
        return false;
    int delta = int(std::floor(alpha + 0.5));
    if ((c.y() - q.y()) * (p.x() - q.x()) - (p.y() - q.y()) * (c.x() - q.x()) < 0)
        delta = -delta;
    *degrees = delta;
    return true;
}

QPointF footOnLine(QPointF const &a, QPointF const &b, QPointF const &p)
{
    // The vector points from b to a, so t is negative towards b. With a (0, 0), b (10, 0) and p
    // (4, 3), t is -40 / 100 = -0.4 and the foot is (4, 0).
    const QPointF ab = a - b;
    const double length2 = QPointF::dotProduct(ab, ab);
    if (length2 == 0)
        return a;
    const double t = QPointF::dotProduct(p - a, ab) / length2;
    return a + t * ab;
}

// QRect::right() is left + width - 1, so a rectangle 10 wide at 0 accepts x from 1 to 8.
bool strictlyInside(QRect const &rect, QPoint const &p)
{
    return p.x() > rect.left() && p.x() < rect.right() && p.y() > rect.top() && p.y() < rect.bottom();
}

QPainterPath closeGlyph(QRect const &icon)
{
    const int u = adapt(TeachingToolStyle::IconSize);
    const int m = u * 15 / 50;
    QPainterPath path;
    path.moveTo(icon.left() + m, icon.top() + m);
    path.lineTo(icon.right() - m, icon.bottom() - m);
    path.moveTo(icon.right() - m, icon.top() + m);
    path.lineTo(icon.left() + m, icon.bottom() - m);
    return path;
}

QPainterPath rotateGlyph(QRect const &icon)
{
    const int u = adapt(TeachingToolStyle::IconSize);
    const int k = u * 12 / 50;
    const int s = icon.width();
    const int x2 = icon.right();
    const int y1 = icon.top();
    QPainterPath path;
    const QRectF arc(icon.left() + k, y1 + k, s - u * 24 / 50, s - u * 24 / 50);
    // Qt counts angles counter-clockwise, so -280 sweeps clockwise from the bottom over the left
    // and top to just below the right, where the arrowhead sits.
    path.arcMoveTo(arc, -90);
    path.arcTo(arc, -90, -280);
    path.moveTo(x2 + 1 - k, y1 + s / 2 + u * 3 / 50);
    path.lineTo(x2 + 1 - u * 17 / 50, y1 + s / 2 - u / 50);
    path.lineTo(x2 + 1 - u * 7 / 50, y1 + s / 2 - u / 50);
    path.lineTo(x2 + 1 - k, y1 + s * 57 / 100);
    return path;
}

void paintGlyphs(QPainter *painter, QPainterPath const &glyphs, QRect const &rotateIcon)
{
    QPen pen(TeachingToolStyle::glyphColor(), adapt(TeachingToolStyle::GlyphWidth), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    painter->drawPath(glyphs);
    pen.setWidth(adapt(TeachingToolStyle::RotatePointWidth));
    painter->setPen(pen);
    painter->drawPoint(
        QPoint((rotateIcon.left() + rotateIcon.right()) / 2, (rotateIcon.top() + rotateIcon.bottom()) / 2));
}

QString lengthText(int millimetres)
{
    if (millimetres == 0)
        return QString();
    return QStringLiteral("%1.%2cm").arg(millimetres / 10).arg(millimetres % 10);
}

// Turns beyond half a circle are shown the short way round: 270 becomes 90, and -270 becomes -90.
int shownAngle(int rotation)
{
    if (rotation > 180)
        return 360 - rotation;
    if (rotation < -180)
        return -360 - rotation;
    return -rotation;
}

QString degreesText(int degrees)
{
    return QStringLiteral("%1°").arg(degrees);
}

// Comparing with n + 0.5 avoids adding 0.5 to v, which could lift a float just under a half to the
// next whole number. Meant for v from 0 up.
int roundHalfUp(float v)
{
    const float n = std::trunc(v);
    return int(v >= n + 0.5f ? n + 1 : n);
}

} // namespace TeachingToolRules
