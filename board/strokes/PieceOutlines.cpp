#include "strokes/PieceOutlines.h"

#include <QCache>

#include <algorithm>

namespace {
// Path elements of all kept outlines together: a few hundred pieces' worth,
// more than one press or eraser step meets on a crowded page.
constexpr int KeptOutlineElements = 50000;

QCache<const void *, QPainterPath> &kept()
{
    // Never destroyed: pieces may still go while the process's statics are
    // torn down.
    static auto *outlines = new QCache<const void *, QPainterPath>(KeptOutlineElements);
    return *outlines;
}
} // namespace

namespace PieceOutlines {

QPainterPath outline(const void *piece, const std::function<QPainterPath()> &build)
{
    if (const QPainterPath *found = kept().object(piece))
        return *found;
    auto *built = new QPainterPath(build());
    const QPainterPath result = *built;
    kept().insert(piece, built, std::max(1, built->elementCount()));
    return result;
}

void forget(const void *piece)
{
    kept().remove(piece);
}

} // namespace PieceOutlines
