/*
 * Gives each closed shape class a name and a function that turns a rectangle into a path. The base
 * constructor stores the function pointer and getDrawPath calls it, so a shape here is no more
 * than a constructor. No path is kept: each call works from m_rect as it stands at that moment,
 * and a resized shape needs no refresh step.
 */
#include "shapes/GeometryOutlineItems.h"

#include "geometry/ClosedShapeOutlines.h"

using namespace ClosedShapeOutline;

// The outline must not be null, because getDrawPath calls it without a check.
GeometryOutlineItem::GeometryOutlineItem(const QString &name, Outline outline)
    : BaseCloseGraphicsItem(GIT_Shape, name)
    , m_outline(outline)
{
}

QPainterPath GeometryOutlineItem::getDrawPath()
{
    return m_outline(m_rect);
}

GeometryRectItem::GeometryRectItem()
    : GeometryOutlineItem(QStringLiteral("rectangle"), rectangle)
{
}
GeometryRoundRectItem::GeometryRoundRectItem()
    : GeometryOutlineItem(QStringLiteral("roundCornerRectangle"), roundCornerRectangle)
{
}
GeometryHalfRoundRectItem::GeometryHalfRoundRectItem()
    : GeometryOutlineItem(QStringLiteral("halfroundrectangle"), halfRoundRectangle)
{
}
GeometryEllipseItem::GeometryEllipseItem()
    : GeometryOutlineItem(QStringLiteral("ellipse"), ellipse)
{
}
GeometryPieItem::GeometryPieItem()
    : GeometryOutlineItem(QStringLiteral("pie"), pie)
{
}
GeometryTriangleItem::GeometryTriangleItem()
    : GeometryOutlineItem(QStringLiteral("triangle"), triangle)
{
}
GeometryRightTriangleItem::GeometryRightTriangleItem()
    : GeometryOutlineItem(QStringLiteral("righttriangle"), rightTriangle)
{
}
GeometryParallelogramItem::GeometryParallelogramItem()
    : GeometryOutlineItem(QStringLiteral("parallelogram"), parallelogram)
{
}
GeometryDiamondItem::GeometryDiamondItem()
    : GeometryOutlineItem(QStringLiteral("diamond"), diamond)
{
}

GeometryArrowItem::GeometryArrowItem()
    : GeometryOutlineItem(QStringLiteral("arrow"), blockArrow)
{
    // Runs after the base constructors have set m_property, so it edits their value: the
    // PT_FillColor bit is cleared, PT_Border is set, and the other bits stay as they were.
    m_property = (m_property & ~ProtetyTypes(PT_FillColor)) | PT_Border;
}

GeometryDoubleArrowItem::GeometryDoubleArrowItem()
    : GeometryOutlineItem(QStringLiteral("doublearrow"), doubleBlockArrow)
{
}
GeometryRightArrowItem::GeometryRightArrowItem()
    : GeometryOutlineItem(QStringLiteral("rightarrow"), bentArrow)
{
}
GeometryTrapezoidItem::GeometryTrapezoidItem()
    : GeometryOutlineItem(QStringLiteral("trapezoid"), trapezoid)
{
}
GeometryPentagonItem::GeometryPentagonItem()
    : GeometryOutlineItem(QStringLiteral("pentagon"), pentagon)
{
}
GeometryFivePointStarItem::GeometryFivePointStarItem()
    : GeometryOutlineItem(QStringLiteral("fivePointedStar"), fivePointedStar)
{
}
