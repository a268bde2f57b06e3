#pragma once

#include <QMetaType>
#include <QSize>

// An eraser choice: the eraser panel emits it, the board view scales its size
// for the eraser operation.
struct EarseStyle
{
    int kind = 0; // 1 small, 2 middle, 3 large, 0 none
    QSize size;   // the eraser rectangle in design pixels
};

Q_DECLARE_METATYPE(EarseStyle)
