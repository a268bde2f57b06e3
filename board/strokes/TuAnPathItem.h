/*
 * Declares a stroke that holds its stamps twice: those painted now and those kept at the last
 * commit, from which a move, scale or rotation is computed.
 */
#pragma once

#include "strokes/PathItem.h"

#include <QPoint>
#include <QRect>

// One stamp of a TuAnPathItem.
struct TuAnImgData
{
    int index = 0;
    QPoint center;
    QRect rect;
};

// An older pattern stroke kept as one item: the pen's picture stamped at
// regular distances along its points.
class TuAnPathItem : public PathItem
{
public:
    TuAnPathItem();

    int type() const override;
    void drawFinish() override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setStyle(const DrawPenStyle &style) override;
    void PntListChanged() override;

    QList<TuAnImgData> stamps() const { return m_stamps; }
    double keptRotation() const { return m_keptRotation; }
    int stampSize() const { return m_stampSize; }
    int stampGap() const { return m_stampGap; }

private:
    void addStamp(QPoint center);
    QRect stampRect(QPoint center, QSize size) const;
    void placeStampsFromKept(const QTransform &transform);

    QPixmap m_stampPixmap;
    int m_stampSize = 0;
    double m_halfStampSize = 0;
    QList<TuAnImgData> m_stamps;
    // Filled by drawFinish and read by move, scale and rotate, so that previews do not add up.
    QList<TuAnImgData> m_keptStamps;
    // The point from which the spacing of the next stamps is measured.
    QPoint m_lastCenter;
    int m_stampGap = 1;
    // Degrees by which each stamp is turned when painted: m_keptRotation plus the preview's angle.
    double m_tuanRotation = 0;
    double m_keptRotation = 0;
};
