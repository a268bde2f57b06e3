#pragma once

#include <QColor>
#include <QPixmap>

// Pen kinds of the board.
namespace PenKind {
enum : int {
    Smart = 1,   // tapering pen
    Pattern = 2, // stamps a picture along the stroke
    Texture = 3  // tapering pen painted with a texture
};
}

// The current pen, always copied whole: the pen dialog writes it into the
// tool state, and every new stroke copies it.
struct DrawPenStyle
{
    int penKind = PenKind::Smart;
    QColor color = QColor(Qt::red);
    QPixmap pixmap;     // pattern picture or texture
    int width = 2;      // stroke width, or stamp size of the pattern pen
    int sizeNumber = 1; // size button (1 to 6) of the pen dialog that chose the width
    int penStyle = Qt::SolidLine;
};
