#pragma once

#include "ItemToolButtonRow.h"

// The mirror panel under the item tool bar: mirror the selection up (0),
// down (1), left (2) or right (3).
class ItemTool_MirrorPanel : public ItemToolButtonRow
{
    Q_OBJECT
public:
    explicit ItemTool_MirrorPanel(QWidget *parent = nullptr);

signals:
    void mirror(int direction);

protected:
    void act(int index) override { emit mirror(index); }
};
