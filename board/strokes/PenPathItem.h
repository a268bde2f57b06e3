#pragma once

#include "strokes/PathItem.h"
#include "strokes/PiecePicture.h"

#include <QPen>

class PenPathGroupItem;

// One piece of a tapering pen stroke: an ordinary, selectable scene item that
// strokes its path with a round pen of its own width. The pieces of a stroke
// join end to start; dragging, erasing and recolouring work on them.
class PenPathItem : public PathItem
{
public:
    PenPathItem();
    ~PenPathItem() override;

    int type() const override;
    QPainterPath shape() const override;
    // Tells a piece away from path by its segments before it builds the
    // outline: most pieces whose bounds hold a press or the pointer lie apart
    // from it, and outlines are costly to build.
    bool collidesWithPath(const QPainterPath &path,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;
    QRectF boundingRect() const override;
    // Marks the piece finished, commits its path and builds its pen.
    void drawFinish() override;
    // (dx, dy) is the whole offset since the move began; a preview only
    // shifts the item, the commit bakes the offset into the path.
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setPath(const QPainterPath &path) override;
    // Takes path, the current path followed by added, while the stroke is
    // being written. Only the area of added is repainted; the bounds grow in
    // steps of their own (see finishGrowing), so most points change none.
    void growPath(const QPainterPath &path, const QPainterPath &added);
    // Ends growPath's stepwise bounds: from now on the bounds are exact, and
    // a long piece keeps a picture of itself again.
    void finishGrowing();
    void setStyle(const DrawPenStyle &style) override;
    // The outline and bounds are built when shape() or boundingRect() next ask.
    void updateOuterShapePathAndBound() override;

    void setSinglePnt(bool single);
    bool isSinglePnt() const { return m_singlePnt; }
    // The pen the piece is stroked with, made from its style when asked: a
    // page holds thousands of pieces, and most are never asked.
    QPen strokePen() const;

    // Sets a new colour and returns the previous one as a colour text that
    // keeps its transparency, for the undo record.
    QString onBorderColorChanged(const QColor &color);
    bool restoreBorderColor(const QString &colorText) override;

    // The stroke that last appended or inserted this piece.
    PenPathGroupItem *groupItem = nullptr;

protected:
    // A piece stacked apart from its stroke leaves the stroke's node.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // A piece drags its whole stroke.
    QList<BaseGraphicsItem *> dragGroup() override;

private:
    // While a turn or scale is previewed (every step of a frame drag) the
    // bounds are the path's control points widened by the pen, which holds
    // the stroke without stroking it; the commit brings the exact bounds back.
    void invalidateOutline(bool preview);
    // The width of the outline hit tests look at: half the pen's.
    double hitWidth() const { return m_style.width * 0.5; }

    // The area added reaches this far from its points: half the width to a
    // corner of a square cap.
    double capReach() const;
    // A piece of many segments is painted from a picture of itself, which is
    // quicker to copy than the path is to draw; the short pieces of a tail
    // are quicker to draw than their pictures are to keep. A growing piece
    // keeps no picture: it would be drawn whole again at every point, while
    // each point repaints only what it adds. A written piece keeps a compact
    // picture of its own (PiecePicture).
    bool keepsPicture() const;
    void pathOrLookChanged();
    // What drawFinish does besides the pictures: the path becomes the kept
    // path.
    void commitPath();
    void drawPath(QPainter *painter) const;

    bool m_singlePnt = false;
    PiecePicture m_picture;
    // The bounds are worked out once per change of path or width: the frame,
    // hit tests and the eraser ask for them many times in between. The
    // outline, as large as the path several times over, is built when
    // something asks for it and kept among the board's recent outlines
    // (PieceOutlines), not by every piece.
    mutable bool m_boundsValid = false;
    bool m_preview = false;
    mutable bool m_previewBoundsValid = false;
    mutable QRectF m_previewBounds;
    bool m_growing = false;
    QRectF m_growBounds;          // the bounds while growing: they hold the whole path
    mutable QRectF m_paintBounds; // the path widened to the full pen width
};
