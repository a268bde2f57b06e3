#pragma once

#include "ShapePropertyType.h"
#include "ShapeStyles.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPen>

class BaseRecord;

// Kinds of nested-board items; the pen's stroke and pieces are the only kind.
enum ShapeType { ShapeTypePen = 1 };

// Base of every item drawn on the nested board. Its geometry is a committed
// path (mOriPath) and a working path (mPath) in scene coordinates, the item's
// own position staying at (0, 0): transforms in progress change the working
// path, and each commit call moves it into the committed path and returns an
// undo record for the caller to hand to the RecordManager. In selection mode
// the item can be dragged directly and shows its own cursor.
class BaseShapeObject : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // The second argument is not used.
    BaseShapeObject(ShapeType shapeType, int);

    enum { Type = UserType + 1 };
    // The type of a pen stroke's piece, whose direct drag moves its stroke.
    static constexpr int PenPieceType = UserType + 4;
    int type() const override { return Type; }

    // Refreshes after a change of border, z or move.
    virtual void updateFromRecord() = 0;
    QRectF boundingRect() const override;
    // Takes `path` as both the committed and the working path and rebuilds.
    virtual void setPath(QPainterPath const &path) = 0;
    virtual void move(int dx, int dy);
    virtual void scale(double sx, double sy, QPointF const &center);
    // Turns the working path, so successive calls add up.
    virtual void rotate(double angle, QPointF const &center);
    virtual void flipItemHorizontal(QPointF const &center);
    virtual void flipItemVertical(QPointF const &center);
    // Rebuilds what the item shows from the working path and repaints.
    virtual void UpdatePath() = 0;
    // Copies the drawable state (not id, z, scale fields or press state).
    virtual void Clone(BaseShapeObject *target) const;
    void paint(QPainter *painter, QStyleOptionGraphicsItem const *option, QWidget *widget) override;

    void setPen(QPen const &pen);
    static void scalePath(QPainterPath const &src, QPainterPath &dst, double sx, double sy, QPointF const &center);

    // Commit calls; each returns a new record owned by the caller.
    BaseRecord *MovePosChanged();
    BaseRecord *ScaleChanged();
    BaseRecord *RotateChanged();
    BaseRecord *pathChanged();
    BaseRecord *BorderChanged(int width, QColor const &color, Qt::PenStyle style);
    BaseRecord *ZValueChanged(int z);
    // Commits a placed copy's geometry as its starting geometry.
    void AfterCloneMove();

    // Apply one of the item's own records backwards or forwards.
    void Undo(BaseRecord *record);
    void Redo(BaseRecord *record);

    qint64 shapeID() const { return mShapeID; }
    void setShapeID(qint64 id) { mShapeID = id; }
    ShapeType shapeType() const { return mShapeType; }
    ShapePropertyFlags propertyFlags() const { return mPropertyFlags; }
    BorderStyle const &borderStyle() const { return mBorderStyle; }
    FillStyle const &fillStyle() const { return mFillStyle; }
    QPainterPath const &oriPath() const { return mOriPath; }
    QPainterPath const &path() const { return mPath; }
    QPen const &pen() const { return mPen; }
    QBrush const &brush() const { return mBrush; }

signals:
    // A direct drag ended.
    void posChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    // The items that a direct drag of this item moves.
    virtual QList<BaseShapeObject *> dragGroup();
    void applyBorder(BorderStyle const &border);
    void applyPathRecord(QPainterPath const &path);

    // 0 until the scene registers the item on a page.
    qint64 mShapeID = 0;
    ShapeType mShapeType;
    ShapePropertyFlags mPropertyFlags;
    BorderStyle mBorderStyle;
    FillStyle mFillStyle;
    int mMoveX = 0;
    int mMoveY = 0;
    double mScaleX = 1.0;
    double mScaleY = 1.0;
    QPointF mScaleCenter;
    QPainterPath mOriPath;
    QPainterPath mPath;
    QPen mPen;
    QBrush mBrush;
    QPointF mPressPos;
    bool mPressed = false;
};
