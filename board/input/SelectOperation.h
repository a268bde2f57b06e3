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

signals:
    void onSelectItemChanged(QList<BaseGraphicsItem *> list);

private:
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
};
