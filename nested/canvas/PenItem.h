#pragma once

#include "BaseShapeObject.h"
#include "PenStyle.h"

class PenGroupItem;

// One painted piece of a pen stroke: a dot, a full-width body polyline or a
// tapering tail stretch. Pieces are the scene items of a stroke: painted,
// hit-tested, erased and recorded one by one.
class PenItem : public BaseShapeObject
{
    Q_OBJECT
public:
    PenItem(PenStyle const &style, int z);

    enum { Type = PenPieceType };
    int type() const override { return Type; }

    void setPath(QPainterPath const &path) override;
    void UpdatePath() override;
    void updateFromRecord() override {}
    // A copy of a tap stays a filled dot.
    void Clone(BaseShapeObject *target) const override;
    QPainterPath getPath() const { return mDrawPath; }

    void setPenWidth(int width);
    // Half the pen width: the margin by which the eraser grows its sweep.
    double getShapeOuterWidth() const { return mPen.width() * 0.5; }
    void setSinglePnt(bool singlePoint);
    bool isSinglePnt() const { return mSinglePoint; }
    void setGroup(PenGroupItem *group) { mGroup = group; }
    PenGroupItem *group() const { return mGroup; }

    // The drawn path's points in order, without a closing repeat.
    QPolygonF getPolygon() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, QStyleOptionGraphicsItem const *option, QWidget *widget) override;

protected:
    QList<BaseShapeObject *> dragGroup() override;

private:
    void refreshOutline() const;

    QPainterPath mDrawPath;
    bool mSinglePoint = false;
    PenGroupItem *mGroup = nullptr;

    // Outline and bounds of the drawn path at the pen width they were made
    // for; rebuilt when the path or the width changed.
    mutable bool mOutlineDirty = true;
    mutable double mOutlineWidth = -1;
    mutable QRectF mBounds;
    mutable QPainterPath mShape;
};
