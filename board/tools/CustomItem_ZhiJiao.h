#pragma once

#include "tools/SetSquareItem.h"

// The 30°-60°-90° set square. Its geometry and signals; the rest is the set squares' shared
// behaviour.
class CustomItem_ZhiJiao : public SetSquareItem
{
    Q_OBJECT
public:
    CustomItem_ZhiJiao();

    using SetSquareItem::adapt;
    // A design size in screen pixels.
    QSize adapt(int width, int height) const;

signals:
    void sendline31(QPointF start, QPointF end);
    void sendline32(QPointF start, QPointF end);
    void deleteitem3(BaseGraphicsItem *item);

protected:
    SetSquareLayout layout(QRect const &r) const override;
    QPointF hypotenuseShift(int penWidth) const override;
    bool stretchKeepsSize(double d) const override;
    int stretchedWidth(double d) const override;
    QPolygonF stretchGlyph() const override;
    void emitLine(QPointF start, QPointF end) override { emit sendline31(start, end); }
    void emitLineFinished(QPointF start, QPointF end) override { emit sendline32(start, end); }
    void emitClose() override { emit deleteitem3(this); }
};
