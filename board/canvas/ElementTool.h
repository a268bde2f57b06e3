#pragma once

#include "canvas/GraphicsItemTypes.h"
#include "canvas/PoemData.h"
#include "canvas/ProtetyType.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>

class BaseGraphicsItem;

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {
struct PPTBrush;
struct PPTElement;
} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

// Translates between courseware element data and the drawing objects of the
// board: colour texts, pens, brushes, gradients, default element data and
// poem texts. Stateless; callable from any thread.
class ElementTool
{
public:
    using PPTBrush = Bralen::Kesh_Desktop::PPTData::PPTBrush;
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

    // Flags of closed and icon shapes.
    static ProtetyTypes GetBaseShapePropertyType();

    // "#RRGGBB" or "#AARRGGBB" (the first character is not examined). A group
    // above 255 gives an invalid colour, any other length opaque black.
    static QColor ToColor(QString const &text);
    // "#rrggbb" for an opaque colour, "#aarrggbb" otherwise; lower case.
    static QString ColorToStr(QColor const &color);

    // A solid or gradient brush for a courseware brush filling rect; an empty
    // brush for kinds it does not know.
    static QBrush GetSolidOrGradBrush(PPTBrush const &brush, QRectF const &rect);

    // "geometry", "text" or "unknown".
    static QString GetGraphicsTypeName(GraphicsItemType kind);
    // Display name of an item name: "直线", "箭头" or "图形".
    static QString GetTypeName(QString const &name);

    // Pen and brush of an item from its element's outline and fill. The pen
    // form writes the defaults it applies back into the element. Nothing
    // happens without an element or for kinds other than shapes and lines.
    static void GetPenStyle(PPTElement *element, GraphicsItemType kind, GraphicsSource source, QPen &pen);
    static void GetBrushStyle(PPTElement const *element, GraphicsItemType kind, QBrush &brush);
    // The default element of a newly drawn item; null for pen strokes and
    // poem cards. The caller owns the result.
    static PPTElement *FillDefaultElementData(GraphicsItemType kind, GraphicsSource source, QString const &name,
                                              ProtetyTypes flags);

    // The same, reading kind, source, name, flags and element from the item
    // (null: nothing, or null). Defined in BaseGraphicsItem.cpp, beside the
    // item fields they read.
    static void GetPenStyle(BaseGraphicsItem *item, QPen &pen);
    static void GetBrushStyle(BaseGraphicsItem *item, QBrush &brush);
    static PPTElement *FillDefaultElementData(BaseGraphicsItem *item);

    // The poem of a poem card's JSON text; defaults for empty or malformed text.
    static PoemData GetPoemData(QString const &text);
};
