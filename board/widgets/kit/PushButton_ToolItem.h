#pragma once

#include "widgets/kit/PushButton_Tile.h"

// A tile of the tool panels, icon above caption, with a hover background while
// the pointer is over the enabled tile. It never swaps icon or text colour.
class PushButton_ToolItem : public PushButton_Tile
{
    Q_OBJECT
public:
    explicit PushButton_ToolItem(QWidget *parent = nullptr);

    void mSetRadius(int radius) { m_radius = radius; }
    // Hides the caption and takes it out of the layout.
    void mHideTextLabel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initWidget();

    int m_radius;
};
