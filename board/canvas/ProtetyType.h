#pragma once

#include <QFlags>

// Property flags of a board item: which default element data it receives and
// which buttons the selection tool bar offers for it. Bits without a name here
// are carried by items but read by nothing.
enum ProtetyType {
    PT_TextStyle = 0x2,      // the default element gets the default text style
    PT_ShapeData = 0x20,     // the default element gets shape data
    PT_ToolBarBase = 0x1000, // tool-bar bit that no button depends on
    PT_Delete = 0x2000,
    PT_Clone = 0x4000,
    PT_Border = 0x8000,
    PT_FillColor = 0x10000,
    PT_Top = 0x20000,
    PT_ToolBarExtra = 0x40000, // tool-bar bit that no button depends on
    PT_ToolBarMask = 0x7F000   // all seven tool-bar bits
};
Q_DECLARE_FLAGS(ProtetyTypes, ProtetyType)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProtetyTypes)

// The flag values that the item classes start with.
namespace ItemProperty {
constexpr int DrawnItem = 0x675C4; // any item built from a kind and a name
constexpr int CoursewareItem = 0;  // items built from courseware with a z value
constexpr int Picture = 0x675CC;
constexpr int CloseShape = 0x7F5EE; // closed and icon shapes
constexpr int PathItem = 0x6F5C0;   // the stroke base item
constexpr int PenPiece = 0x675C0;   // a pen-stroke piece once drawn
constexpr int Video = 0x22000;
constexpr int Audio = 0x62000;
constexpr int Gif = 0x26000;

inline ProtetyTypes flags(int value)
{
    return ProtetyTypes(QFlag(value));
}
} // namespace ItemProperty
