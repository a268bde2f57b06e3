#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "strokes/DrawPenStyle.h"

#include <QPixmap>
#include <QPoint>

class BoardSceneInterface;
class PenTuAnPathItem;

// One stroke of the pattern pen: copies of the pattern picture, each scaled to
// a square of the pen's size, laid along the pen's path a fixed distance
// apart. The stroke is registered on the page but never shown in the graphics
// scene; its stamps are ordinary board items.
class PenTuAnPathGroupItem : public BaseGraphicsItem
{
public:
    PenTuAnPathGroupItem();

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void setDataList(const QList<QPointF> &points) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setStyle(const DrawPenStyle &style);
    void setScene(BoardSceneInterface *scene);
    void addPnt(const QPointF &point);
    // Places the stamps for the latest position.
    void PntListChanged();
    // A new finished stamp in rect, registered on the page and shown.
    PenTuAnPathItem *addTuAnPathToScene(QRect rect);
    QList<PenTuAnPathItem *> getPenTuAnPathItemList() const { return m_penTuAnPathItemList; }
    void appendPenPathItem(PenTuAnPathItem *stamp);
    // While written, the stroke can keep its stamps hidden from the graphics
    // scene's own painting, for a view that paints the strokes being written
    // itself. Turning it off shows them.
    void setHiddenWhileWritten(bool hidden);

    DrawPenStyle style() const { return m_style; }
    int stampSize() const { return m_stampSize; }
    int stampGap() const { return m_stampGap; }

private:
    void addStampAt(int x, int y);

    BoardSceneInterface *m_boardScene = nullptr;
    QPixmap m_stampPixmap;
    int m_stampSize = 0;
    double m_halfStampSize = 0;
    DrawPenStyle m_style;
    QList<QPointF> m_strokePoints;
    QPoint m_lastStampPos;
    int m_stampGap = 1;
    bool m_hiddenWhileWritten = false;
    QList<PenTuAnPathItem *> m_penTuAnPathItemList;
};
