#pragma once

#include <QBrush>
#include <QRectF>
#include <QRgb>

class QPainter;

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {
struct PPTBrush;
} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

// How a page's own background fills the page: one reading for the board's
// view, the page thumbnails and every export, so a page looks the same in
// each of them.
namespace PageBackground {

using PPTBrush = Bralen::Kesh_Desktop::PPTData::PPTBrush;

// A page without a background of its own is plain white paper.
constexpr QRgb PlainColour = 0xFFFFFFFF;

// The brush that fills rect for a solid or gradient background. Plain paper
// for a solid colour that is not "#RRGGBB" or "#AARRGGBB" (empty, a name, a
// group above 255), for a gradient of no known kind and for every other kind;
// a picture background is drawn over this paper by the caller.
QBrush brush(PPTBrush const &background, QRectF const &rect);

// Fills rect with a background brush, over plain paper where the brush lets
// some of it through.
void fill(QPainter &painter, QRectF const &rect, QBrush const &brush);

} // namespace PageBackground
