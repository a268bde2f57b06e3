#pragma once

#include <QColor>

// Colours and design lengths the teaching tools share. Lengths are design
// pixels (a 1920-pixel-wide screen), scaled where they are used.
namespace TeachingToolStyle {

inline QColor highlightColor()
{
    return QColor(0xD8, 0xE6, 0xE9);
}
inline QColor glyphColor()
{
    return QColor(0x7F, 0x8A, 0x8E);
}
inline QColor scaleColor()
{
    return QColor(0xA0, 0xA1, 0xA4);
}

constexpr int IconSize = 50;        // side of a round icon
constexpr int GlyphWidth = 4;       // pen of the icon glyphs
constexpr int RotatePointWidth = 6; // the dot in the middle of the rotate glyph
constexpr int MillimetreStep = 4;   // one millimetre on the scales
constexpr int ReadoutFontSize = 26; // ruler and set squares

} // namespace TeachingToolStyle
