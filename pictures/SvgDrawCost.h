#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// What rasterizing an SVG costs, found by drawing it once on a device that
// only measures. Qt's rasterizer spends on each row an edge of a path
// crosses, and the more so the more edges of that path cross the same row:
// a path of a thousand lines that each cross a picture of 1000 rows takes
// seven seconds, a thousand paths of two such lines each a third of one.
namespace SvgDrawCost {

// Why drawing `document` at `size` is refused; empty when it is not (or
// when the document does not parse, which its reader then says).
QString refusalOf(const QByteArray &document, QSize size);

} // namespace SvgDrawCost
