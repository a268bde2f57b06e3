#pragma once

#include "ItemToolButtonRow.h"

// The flip panel under the item tool bar: flip the selection horizontally (0)
// or vertically (1).
class ItemTool_FlipPanel : public ItemToolButtonRow
{
    Q_OBJECT
public:
    explicit ItemTool_FlipPanel(QWidget *parent = nullptr);

signals:
    void flip(int direction);

protected:
    void act(int index) override { emit flip(index); }
};
