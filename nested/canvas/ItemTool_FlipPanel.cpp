/*
 * Fills the button row with two flip directions, whose order here gives the number that flip
 * sends.
 */
#include "ItemTool_FlipPanel.h"

#include "CommonUITool.h"

ItemTool_FlipPanel::ItemTool_FlipPanel(QWidget *parent)
    : ItemToolButtonRow("ItemTool_FlipPanel", "frame_flip", "horizontalLayout_3", parent)
{
    addButton("pFlipHor", ":/Nestra/images/itemToolIcon/right@2x.png", QStringLiteral("水平"),
              QStringLiteral("horizontal"));
    addButton("pFlipVer", ":/Nestra/images/itemToolIcon/under@2x.png", QStringLiteral("垂直"),
              QStringLiteral("Vertical"));
    const QSize size = CommonUITool::GetNewSize(129, 72);
    // The panel gets the same fixed size as its frame.
    setFixedSize(size);
    sizeRow(size);
}
