#pragma once

#include <QColor>

// A pen of the nested board: width in screen pixels (already scaled) and
// colour.
struct PenStyle
{
    int width = 2;
    QColor color = Qt::white;
};
