#pragma once

#include <QColor>

// Border of an item as last set or recorded.
struct BorderStyle
{
    int width = 1;
    QColor color = Qt::red;
    Qt::PenStyle style = Qt::SolidLine;
};

// Fill of an item; the nested board leaves it at "no fill".
struct FillStyle
{
    QColor color = Qt::transparent;
    bool noFill = true;
};
