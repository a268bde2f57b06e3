#pragma once

#include <QGraphicsItem>

// What kind of thing a board item shows.
enum GraphicsItemType {
    GIT_Shape = 1,   // closed shapes, braces, brackets, teaching tools
    GIT_Line = 2,    // lines, arrows, icon shapes
    GIT_Text = 3,    // text boxes
    GIT_Image = 5,   // pictures
    GIT_PenPath = 7, // pen strokes and their pieces (name "nodePath")
    GIT_Poem = 8,    // poem cards (name "gushici")
    GIT_Media = 9    // video, audio, GIF
};

// How a board item keeps its geometry.
enum GraphicsSource {
    GS_Rect = 1,   // the rectangle
    GS_Line = 2,   // two points (a drawing mode only; no item keeps it)
    GS_Points = 3, // the point list
    GS_Icon = 5    // the path
};

// The type() of every board item class: the graphics framework's user type
// plus a small number per class. Selection, undo and dragging dispatch on them.
namespace BoardItemType {
enum : int {
    SelectionFrame = QGraphicsItem::UserType + 1,
    Base = QGraphicsItem::UserType + 2, // also pictures, poem cards, braces, brackets, text boxes
    Line = QGraphicsItem::UserType + 4,
    CloseShape = QGraphicsItem::UserType + 5, // closed shapes, icon shapes, the rich text item
    Path = QGraphicsItem::UserType + 6,
    CustomPath = QGraphicsItem::UserType + 7,
    TuAnPath = QGraphicsItem::UserType + 8,
    WenLiPath = QGraphicsItem::UserType + 9,
    BiFengPath = QGraphicsItem::UserType + 10,
    PenPathGroup = QGraphicsItem::UserType + 11,     // one tapering-pen stroke
    PenPath = QGraphicsItem::UserType + 12,          // one piece of a tapering-pen stroke
    PenTuAnPath = QGraphicsItem::UserType + 13,      // one stamp of a pattern-pen stroke
    PenTuAnPathGroup = QGraphicsItem::UserType + 14, // one pattern-pen stroke
    PenStrokeNode = QGraphicsItem::UserType + 1001,  // holds a finished stroke's pieces; no board item
    TeachingTool = QGraphicsItem::UserType + 108,
    Video = QGraphicsItem::UserType + 109,
    Audio = QGraphicsItem::UserType + 110,
    Gif = QGraphicsItem::UserType + 111
};
} // namespace BoardItemType
