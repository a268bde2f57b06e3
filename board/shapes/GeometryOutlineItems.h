#pragma once

#include "shapes/BaseCloseGraphicsItem.h"

// A closed shape whose outline is one of the fixed outlines computed from the
// current rectangle; each class below only names its outline.
class GeometryOutlineItem : public BaseCloseGraphicsItem
{
public:
    using Outline = QPainterPath (*)(const QRectF &);

    GeometryOutlineItem(const QString &name, Outline outline);

    QPainterPath getDrawPath() override;

private:
    Outline m_outline;
};

class GeometryRectItem : public GeometryOutlineItem
{
public:
    GeometryRectItem();
};

class GeometryRoundRectItem : public GeometryOutlineItem
{
public:
    GeometryRoundRectItem();
};

class GeometryHalfRoundRectItem : public GeometryOutlineItem
{
public:
    GeometryHalfRoundRectItem();
};

class GeometryEllipseItem : public GeometryOutlineItem
{
public:
    GeometryEllipseItem();
};

class GeometryPieItem : public GeometryOutlineItem
{
public:
    GeometryPieItem();
};

class GeometryTriangleItem : public GeometryOutlineItem
{
public:
    GeometryTriangleItem();
};

class GeometryRightTriangleItem : public GeometryOutlineItem
{
public:
    GeometryRightTriangleItem();
};

class GeometryParallelogramItem : public GeometryOutlineItem
{
public:
    GeometryParallelogramItem();
};

class GeometryDiamondItem : public GeometryOutlineItem
{
public:
    GeometryDiamondItem();
};

// The block arrow offers a border colour but no fill colour in the tool bar.
class GeometryArrowItem : public GeometryOutlineItem
{
public:
    GeometryArrowItem();
};

class GeometryDoubleArrowItem : public GeometryOutlineItem
{
public:
    GeometryDoubleArrowItem();
};

class GeometryRightArrowItem : public GeometryOutlineItem
{
public:
    GeometryRightArrowItem();
};

class GeometryTrapezoidItem : public GeometryOutlineItem
{
public:
    GeometryTrapezoidItem();
};

class GeometryPentagonItem : public GeometryOutlineItem
{
public:
    GeometryPentagonItem();
};

class GeometryFivePointStarItem : public GeometryOutlineItem
{
public:
    GeometryFivePointStarItem();
};
