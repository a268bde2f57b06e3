#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>

class QGraphicsItem;
class QPainter;

// The settled page of the board view: the background and every item below
// the strokes being written, kept as one picture of the viewport. Every
// ordinary paint of a region paints the settled items of that region into
// the picture and copies the picture's region onto the viewport, so the
// picture mirrors the view wherever the view was painted at the current
// transform and size. While a stroke is written, a paint of the places the
// stroke took is served from the picture plus the stroke's own pieces,
// without looking at the rest of the page.
class SettledPage
{
public:
    // Brings the picture to the view's transform and size, in the pixel
    // format of the window it is shown in (translucent colours round the
    // same way in both then); a change makes all of it stale.
    void follow(QTransform const &viewTransform, QSize viewportSize, QImage::Format format);
    // Opens a painter on the picture for the exposed region (viewport
    // coordinates), with the view painter's transform and hints.
    QPainter *beginMirroring(QRegion const &exposed, QPainter const &viewPainter);
    QPainter *mirrorPainter() const { return m_painter; }
    // Opens a painter on the picture for items put on top of what it holds
    // in the region.
    QPainter *beginAdding(QRegion const &region);
    // Closes the picture's painter, the exposed region now mirrors the view.
    void endMirroring();
    // Copies the picture's part of the region onto the painter's device.
    void copyTo(QPainter *painter, QRegion const &region) const;
    bool holds(QRegion const &region) const { return (region - m_valid).isEmpty(); }
    void forget() { m_valid = QRegion(); }
    // The picture's place (viewport coordinates) no longer shows what is
    // there, until a paint mirrors it again.
    void forget(QRect const &place) { m_valid -= place; }

    // The strokes being written: the order their pieces entered the scene
    // in (the scene stacks them so), where on the viewport each piece was
    // last painted, and every place they took since the first was written.
    void noteEntered(QGraphicsItem const *piece) { m_entered.insert(piece, ++m_entries); }
    quint64 enteredAs(QGraphicsItem const *piece) const { return m_entered.value(piece); }
    bool knows(QGraphicsItem const *piece) const { return m_entered.contains(piece) || m_pieces.contains(piece); }
    void notePieceAt(QGraphicsItem const *piece, QRect const &onViewport);
    // The viewport place a piece was last painted at; empty when not noted.
    QRect pieceLeaves(QGraphicsItem const *piece, bool forGood);
    QRegion const &swept() const { return m_swept; }
    bool writing() const { return !m_swept.isEmpty(); }
    // The strokes are written: their places, to be repainted once as usual.
    QRegion endWriting();

private:
    QImage m_picture;
    QTransform m_transform;
    QSize m_size;
    QRegion m_valid;
    QPainter *m_painter = nullptr;
    QRegion m_mirrored;
    QHash<QGraphicsItem const *, quint64> m_entered;
    quint64 m_entries = 0;
    QHash<QGraphicsItem const *, QRect> m_pieces;
    QRegion m_swept;
};
