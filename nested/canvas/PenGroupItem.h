#pragma once

#include "BaseShapeObject.h"
#include "PenStyle.h"
#include "geometry/StrokeShaper.h"

class MyScene;
class PenItem;

// The logical pen stroke: its style, the ordered list of its pieces and,
// while it is drawn, the input points from which the shared stroke shaper
// makes the pieces (a dot, full-width body pieces and a tapering tail). The
// group paints nothing and does not own its pieces: they belong to the scene
// while drawn and to the page once the stroke is registered.
class PenGroupItem : public BaseShapeObject
{
    Q_OBJECT
public:
    PenGroupItem(PenStyle const &style, int z);

    void setPath(QPainterPath const &) override {}
    void UpdatePath() override {}
    void updateFromRecord() override {}
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, QStyleOptionGraphicsItem const *, QWidget *) override {}

    // Scene that new pieces go to; null is ignored.
    void setScene(MyScene *scene);
    PenStyle const &penStyle() const { return mPenStyle; }

    QList<PenItem *> getPenPathItemList() const { return mPenItems; }
    int getPenPathItemIndex(PenItem *piece) const { return mPenItems.indexOf(piece); }
    // Neither changes the piece's group nor deletes it.
    void removeFromGroup(PenItem *piece);
    void removeAtFromGroup(int index);
    // An index outside 0 .. size goes to the nearer end.
    void insertPenPathItem(PenItem *piece, int index);
    void appendPenPathItem(PenItem *piece);

    // The input points, each change reshaping the stroke.
    void setDataList(QList<QPointF> const &points);
    void addPnt(QPointF const &point);
    QList<QPointF> const &dataList() const { return mPoints; }

    // A new piece of the stroke's style and z, appended and put in the scene.
    PenItem *addPathToScene(int width, QPainterPath const &path);

private:
    void PntListChanged();
    PenItem *makePiece(int width, QPainterPath const &path, int index);
    void shapeTail(QList<BoardGeometry::TailStretch> const &stretches);

    BoardGeometry::StrokeShaper mShaper;
    PenItem *mBodyItem = nullptr;
    QList<PenItem *> mTailItems;
    MyScene *mScene = nullptr;
    QList<QPointF> mPoints;
    QList<PenItem *> mPenItems;
    PenStyle mPenStyle;
};
