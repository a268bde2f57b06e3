#pragma once

#include <QFlags>

// Which item tool-bar operations apply to an item. A selection offers the
// operations common to all its items.
enum ShapePropertyType {
    ShapePropertyBorder = 0x001,
    ShapePropertyFill = 0x002,
    ShapePropertyFlip = 0x004,
    ShapePropertyMirror = 0x008,
    ShapePropertyClone = 0x010,
    ShapePropertyToTop = 0x020,
    ShapePropertyToBottom = 0x040,
    ShapePropertyDelete = 0x080,
    ShapePropertyNoControl = 0x100,
};
Q_DECLARE_FLAGS(ShapePropertyFlags, ShapePropertyType)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShapePropertyFlags)

// All nine bits: where a combination over a selection starts.
inline ShapePropertyFlags GetAllProperty()
{
    return ShapePropertyFlags(0x1FF);
}

// The bits set in both.
inline ShapePropertyFlags UpdateCommonProperty(ShapePropertyFlags a, ShapePropertyFlags b)
{
    return a & b;
}
