#pragma once

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>

// The area a path covers when drawn with a pen of the given width (default
// cap and join), as the path items use it for hit testing and bounds.
inline QPainterPath strokeOutline(const QPainterPath &path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(path);
}

// Whether area may meet strokeOutline(path, width), without building the
// outline: false only where no part of the outline can reach area.
bool outlineMayMeet(const QPainterPath &path, double width, const QRectF &area);
