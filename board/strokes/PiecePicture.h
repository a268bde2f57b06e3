#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVector>

#include <functional>

// A finished pen piece's picture of itself: the pixels the graphics scene's
// item cache would keep for it (the same area, drawn the same way). Where
// the piece is drawn in one opaque colour, every pixel is that colour at some
// coverage, and a thin stroke covers a small part of its area: such a picture
// keeps only the runs of covered pixels of each row, one byte per pixel, and
// is unpacked into a picture of one byte per pixel when painted. A page of
// strokes keeps thousands of these pictures; pieces of other colours (a
// texture, a translucent colour) keep four bytes per pixel as the item cache
// does.
class PiecePicture
{
public:
    using Draw = std::function<void(QPainter *)>;

    void clear();
    bool isCompact() const { return !m_runs.isEmpty(); }
    // The bytes the picture keeps for its pixels.
    int keptBytes() const { return isCompact() ? m_runs.size() : int(m_image.sizeInBytes()); }

    // The area the item cache gives an item of these bounds (item
    // coordinates).
    static QRect areaOf(const QRectF &bounds);
    // Paints the picture of area with painter; draw paints the piece when
    // the picture is missing or of another area, and paints it with painter
    // itself when no picture of that size can be made.
    void paint(QPainter *painter, const QRect &area, const Draw &draw);

private:
    void build(const QRect &area, QPainter::RenderHints hints, const Draw &draw);
    // The compact picture unpacked into coverages with the colour table, or a
    // null image when there is no memory for it.
    QImage unpacked() const;

    QImage m_image;           // four bytes per pixel, when not compact
    QByteArray m_runs;        // when compact: the covered runs, row by row
    QVector<QRgb> m_coloured; // when compact: the colour at each coverage
    QRect m_area;
};
