#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>

// A finished pen piece's picture of itself: the pixels the graphics scene's
// item cache would keep for it (the same area, drawn the same way), but kept
// with one byte per pixel where the piece is drawn in one opaque colour, as
// every pixel is then that colour at some coverage. A page of strokes keeps
// thousands of these pictures; pieces of other colours (a texture, a
// translucent colour) keep four bytes per pixel as the item cache does.
class PiecePicture
{
public:
    using Draw = std::function<void(QPainter *)>;

    void clear() { m_image = QImage(); }
    bool isCompact() const { return m_image.format() == QImage::Format_Indexed8; }

    // The area the item cache gives an item of these bounds (item
    // coordinates).
    static QRect areaOf(const QRectF &bounds);
    // Paints the picture of area with painter; draw paints the piece when
    // the picture is missing or of another area, and paints it with painter
    // itself when no picture of that size can be made.
    void paint(QPainter *painter, const QRect &area, const Draw &draw);

private:
    void build(const QRect &area, QPainter::RenderHints hints, const Draw &draw);

    QImage m_image;
    QRect m_area;
};
