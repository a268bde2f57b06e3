#pragma once

#include "strokes/PathItem.h"

class BiFengPathItem;
class QGraphicsPixmapItem;

// The picture that stands in for the settled body of a long brush stroke
// while it is drawn.
struct DrawCachaData
{
    QPainterPath bodyPath;
    double width = 0;
    QGraphicsPixmapItem *picture = nullptr;
};

// A brush stroke drawn from its point list as a chain of smoothed segments.
// While a long stroke is drawn its settled body is flushed into a picture in
// the scene; drawFinish folds the body back into the path. Tip pieces
// (BiFengPathItem) may hang on it as child items.
class CustomPathItem : public PathItem
{
public:
    CustomPathItem() = default;
    ~CustomPathItem() override;

    int type() const override;
    void drawFinish() override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void PntListChanged() override;
    // The path stroked at the full width, with the tip pieces' shapes.
    void updateOuterShapePathAndBound() override;

    // Sets a new colour on the stroke and its tip pieces and returns the
    // previous one as a colour text.
    QString onBorderColorChanged(const QColor &color);
    bool restoreBorderColor(const QString &colorText) override;

    int getChildrenIndex(BiFengPathItem *piece) const;
    BiFengPathItem *getFirstChildPathItem() const;
    // Detaches the given tip piece and every one after it; returns them.
    QList<BiFengPathItem *> removeBiFengItem(BiFengPathItem *piece);
    // Gives the tip piece at index the path (a new piece past the end).
    void updateChildItems(int index, const QPainterPath &path, double width);
    // Flushes a drawn path into the body picture.
    void addBodyChildItem(const QPainterPath &path);

    bool isDot() const { return m_dot; }
    QGraphicsPixmapItem *bodyPicture() const;

private:
    QList<QPainterPath> m_segments;
    QList<BiFengPathItem *> m_tips;
    QList<DrawCachaData> m_bodyCache;
    QPainterPath m_bodyPath;
    double m_drawnLength = 0;
    bool m_dot = false;
};
