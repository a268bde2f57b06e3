#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "geometry/StrokeShaper.h"
#include "strokes/DrawPenStyle.h"

#include <QPointer>

class BoardSceneInterface;
class PenPathItem;

// One stroke of the tapering pen. It takes the pen positions one at a time,
// smooths them into curve segments through the midpoints of consecutive
// positions and draws them as a chain of pieces: full-width pieces for the
// settled line and a tail of ever thinner pieces, rebuilt at every position,
// for the last stretch. The stroke is registered on the page but never shown
// in the graphics scene; its pieces are.
class PenPathGroupItem : public BaseGraphicsItem
{
public:
    PenPathGroupItem();

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void setDataList(const QList<QPointF> &points) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    virtual void setStyle(const DrawPenStyle &style);

    void setScene(BoardSceneInterface *scene);
    void addPnt(const QPointF &point);
    // Rebuilds the pieces for the latest position.
    void PntListChanged();
    // The pen has lifted: the piece that grew with the stroke gets its exact
    // bounds, and the stroke lets go of the segments it kept for the next
    // position.
    void finishGrowing();
    // While written, the stroke can keep its pieces hidden from the graphics
    // scene's own painting, for a view that paints the strokes being written
    // itself: a new position then leaves the scene nothing to look over.
    // Turning it off shows them.
    void setHiddenWhileWritten(bool hidden);

    // A new finished piece with the stroke's style at the given width, added
    // to the stroke and to the scene (not registered on the page).
    PenPathItem *addPathToScene(int width, const QPainterPath &path);
    PenPathItem *addPathToScene(const QPainterPath &path);

    QList<PenPathItem *> getPenPathItemList() const { return m_penPathItemList; }
    int getPenPathItemIndex(PenPathItem *piece) const;
    void appendPenPathItem(PenPathItem *piece);
    void insertPenPathItem(PenPathItem *piece, int index);
    void removeFromGroup(PenPathItem *piece);
    void removeAtFromGroup(int index);

    DrawPenStyle style() const { return m_style; }

private:
    void removeDot();
    void discardPiece(PenPathItem *piece);
    void addFullPiece(const QPainterPath &path);
    void reshapeTail(const QList<BoardGeometry::TailStretch> &stretches);
    DrawPenStyle styleOfWidth(int width) const;

    BoardGeometry::StrokeShaper m_shaper{BoardGeometry::TaperBase::StrokeWidth};
    QPointer<PenPathItem> m_fullPiece;
    QList<QPointer<PenPathItem>> m_tailPieces;
    BoardSceneInterface *m_boardScene = nullptr;
    DrawPenStyle m_style;
    bool m_hiddenWhileWritten = false;
    QList<QPointF> m_strokePoints;
    QList<PenPathItem *> m_penPathItemList;
};
