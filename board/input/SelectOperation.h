#pragma once

#include "input/BaseOperation.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

class BaseGraphicsItem;
class QGraphicsRectItem;

// The rubber band: a press on empty board and a drag show a dashed
// rectangle; its release selects every selectable item the band touches,
// and whole pen strokes for any piece touched.
class SelectOperation : public BaseOperation
{
    Q_OBJECT
public:
    SelectOperation();

    void Start() override;
    void Finish() override;
    // Forgets the band item; the page switch that calls it deletes the item.
    void Clear();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void keyReleaseEvent(QKeyEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}

    QGraphicsRectItem *bandItem() const { return m_selectRectItem; }

    // A band never starts on an item or inside an earlier band: the view
    // gives such presses to the items, so both answer false.
    bool IsPressInItem(int x, int y);
    bool isInSelectRect(QPointF const &scenePos);
    // The selection frame deletes what it holds; the band deletes nothing.
    void deleteSelectItem() {}

signals:
    void onSelectItemChanged(QList<BaseGraphicsItem *> list);

private:
    // Notes whether the press lies in the band; true when a band may start there.
    bool pressStartsBand(QPointF const &scenePos);
    void startBand(QPointF const &scenePos);
    void stretchBand(QPointF const &scenePos);
    void showBand();
    void initSelectRectItem();
    void hideSelectItem();
    void selectSceneItem();

    int m_touchId = -1;
    QPoint m_pressPoint;
    QRect m_selectRect; // corners inclusive
    QGraphicsRectItem *m_selectRectItem = nullptr;
    // The press began inside the band: its moves and release are ignored.
    bool m_pressInSelectRect = false;
};
