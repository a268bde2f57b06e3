/*
 * Fills in the set square hooks for a 45-degree tool; the emit functions turn the base's line,
 * finished line and close calls into signals of this class.
 */
#pragma once

#include "tools/SetSquareItem.h"

// The 45°-45°-90° set square. Its geometry and signals; the rest is the set squares' shared
// behaviour.
class CustomItem_DengYao : public SetSquareItem
{
    Q_OBJECT
public:
    CustomItem_DengYao();

signals:
    // Sent by emitLine, as sendline22 is by emitLineFinished, with the points unchanged.
    void sendline21(QPointF start, QPointF end);
    void sendline22(QPointF start, QPointF end);
    void deleteitem2(BaseGraphicsItem *item);

protected:
    SetSquareLayout layout(QRect const &r) const override;
    QPointF hypotenuseShift(int penWidth) const override;
    bool stretchKeepsSize(double d) const override;
    int stretchedWidth(double d) const override;
    QPolygonF stretchGlyph() const override;
    void emitLine(QPointF start, QPointF end) override { emit sendline21(start, end); }
    void emitLineFinished(QPointF start, QPointF end) override { emit sendline22(start, end); }
    void emitClose() override { emit deleteitem2(this); }
};
