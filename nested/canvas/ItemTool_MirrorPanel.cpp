/*
 * Fills the button row with four mirror directions; their order here gives the number that mirror
 * sends, so swapping two calls would swap their meaning.
 */
#include "ItemTool_MirrorPanel.h"

#include "CommonUITool.h"

ItemTool_MirrorPanel::ItemTool_MirrorPanel(QWidget *parent)
    : ItemToolButtonRow("ItemTool_MirrorPanel", "frame_mirror", "horizontalLayout_4", parent)
{
    addButton("pMirrorTop", ":/Nestra/images/itemToolIcon/up-1@2x.png", QStringLiteral("向上"),
              QStringLiteral("To Top"));
    addButton("pMirrorBottom", ":/Nestra/images/itemToolIcon/down-1@2x.png", QStringLiteral("向下"),
              QStringLiteral("To Bottom"));
    addButton("pMirrorLeft", ":/Nestra/images/itemToolIcon/left-1@2x.png", QStringLiteral("向左"),
              QStringLiteral("To Left"));
    addButton("pMirrorRight", ":/Nestra/images/itemToolIcon/right-1@2x.png", QStringLiteral("向右"),
              QStringLiteral("To Right"));
    // Comes after the last addButton, since sizeRow reaches only buttons already added.
    sizeRow(CommonUITool::GetNewSize(247, 72));
    adjustSize();
}
