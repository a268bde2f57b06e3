/*
 * Draws one filled rectangle and uses that same rectangle as its shape and bounds, while
 * setGeometry writes the current and the original geometry together and a counter tallies
 * onShapeChanged calls.
 */
#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPainter>

// The smallest drawn board item: a filled rectangle, its geometry held in the
// way the test picks.
class ProbeItem : public BaseGraphicsItem
{
public:
    explicit ProbeItem(GraphicsSource source = GS_Rect)
        : BaseGraphicsItem(GIT_Shape, QStringLiteral("rectangle"))
    {
        // An inherited member, so it is set in the body rather than the initialiser list.
        m_source = source;
    }

    void setGeometry(const QRectF &rect)
    {
        setDataBound(rect);
        // A rectangle at (10, 20) sized 30 x 40 gives the points (10, 20) and (40, 60).
        m_points = {rect.topLeft(), rect.bottomRight()};
        m_originPoints = m_points;
        m_path = QPainterPath();
        m_path.addRect(rect);
        m_originPath = m_path;
    }

    QPainterPath shape() const override
    {
        QPainterPath outline;
        outline.addRect(m_rect);
        return outline;
    }
    QRectF boundingRect() const override { return m_rect; }
    void onPropertyChanged() override {}
    void onShapeChanged() override { ++shapeChanges; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(m_rect, fill);
    }

    QColor fill = Qt::blue;
    int shapeChanges = 0;
};
