#pragma once

#include "widgets/kit/DB_CustomPushButton.h"
#include "widgets/kit/DB_CustomPushButton_12.h"
#include "widgets/kit/PushButton_Basic.h"

#include <QColor>

// The nested board's names for the kit's plain buttons, and the colours of
// its own look.
using PPushButton_Basic = PushButton_Basic;
using DDB_CustomPushButton = DB_CustomPushButton;
// A width choice paints the same in both looks: the ring S(2) inside the
// edges, checked or hovered, around a grey dot.
using DDB_CustomPushButton_12 = DB_CustomPushButton_12;

namespace NestedLook {
inline const QColor AccentBlue(20, 134, 250);
inline const QColor HoverGrey(238, 238, 238);
inline const QColor TextGrey(102, 102, 102);
inline const QColor DotGrey(136, 136, 136);
inline const QColor OutlineGrey(135, 135, 135);
inline const QColor WhiteSwatchBorder(224, 224, 224);
// Alpha of a card frame's one visible outline.
constexpr int FrameOutlineAlpha = 80;
} // namespace NestedLook
