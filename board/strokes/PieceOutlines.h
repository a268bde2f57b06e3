#pragma once

#include <QPainterPath>

#include <functional>

// The outlines of pen pieces that hit tests and the eraser asked for last.
// An outline is several times as large as its piece's path, and a press or
// an eraser step asks for those of the few pieces under it; kept by every
// piece that was ever under a press, they would hold most of a full page's
// memory. So the board keeps a bounded number of them, the most recently
// used, and builds the others again when they are asked for.
namespace PieceOutlines {
// The outline kept for piece, or the one build makes, which is kept.
QPainterPath outline(const void *piece, const std::function<QPainterPath()> &build);
// The piece's path or width changed, or the piece goes.
void forget(const void *piece);
} // namespace PieceOutlines
