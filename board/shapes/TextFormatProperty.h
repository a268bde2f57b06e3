#pragma once

#include <QTextFormat>

// Custom properties of the rich text item's character formats (and of its
// list format). They carry the look that the framework's own text drawing
// cannot show; the rendering pass draws every character from them. The
// numbers are fixed: the framework's first user property plus an offset.
namespace TextFormatProperty {
enum : int {
    FillColor = QTextFormat::UserProperty + 0x01,   // colour string
    ShadowColor = QTextFormat::UserProperty + 0x02, // colour string
    ShadowScale = QTextFormat::UserProperty + 0x04, // integer, stored only
    ShadowBlur = QTextFormat::UserProperty + 0x08,
    ShadowDistance = QTextFormat::UserProperty + 0x11,
    ShadowDirection = QTextFormat::UserProperty + 0x12,      // degrees
    ShadowOpacity = QTextFormat::UserProperty + 0x14,        // 0 to 1
    ShadowHorizontalSkew = QTextFormat::UserProperty + 0x18, // degrees
    ShadowVerticalSkew = QTextFormat::UserProperty + 0x21,   // integer, stored only
    ShadowNull = QTextFormat::UserProperty + 0x22,           // true: no shadow
    ReflectionNull = QTextFormat::UserProperty + 0x24,       // true: no reflection
    ReflectionDepth = QTextFormat::UserProperty + 0x28,      // reflection set closer to the glyph
    ReflectionOffset = QTextFormat::UserProperty + 0x31,     // where the fade ends, 0 to 1
    ReflectionOpacity = QTextFormat::UserProperty + 0x32,
    ListMarker = QTextFormat::UserProperty + 0x34, // list format: "Box" fills square markers
    OutlineWidth = QTextFormat::UserProperty + 0x38,
    OutlineColor = QTextFormat::UserProperty + 0x40,
    FillPicture = QTextFormat::UserProperty + 0x41, // picture file that fills the glyphs
    FillKind = QTextFormat::UserProperty + 0x42     // "solid", "image", ...
};
}
