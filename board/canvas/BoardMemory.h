#pragma once

#include <QtGlobal>

// What the board keeps for the pages beyond the one shown, in one budget
// for the whole board beside each page's own (PageLimits.h).
namespace BoardMemory {

// Pictures the items of pages left hold: their shadow and reflection
// pictures with what their effects keep, and the glyph pictures of their
// texts with their shadows and reflections. Past it, the pages shown least
// recently give theirs back, and make them again, as they were, when shown.
constexpr qint64 KeptPagePictureBytes = qint64(96) << 20;

} // namespace BoardMemory
