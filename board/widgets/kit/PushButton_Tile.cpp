/*
 * Stores the icon and text colour in the base class's fields and shows them at once; the column
 * layout is created empty, for subclasses to fill.
 */
#include "widgets/kit/PushButton_Tile.h"

#include "widgets/kit/KitStyle.h"

#include <QLabel>
#include <QVBoxLayout>

PushButton_Tile::PushButton_Tile(QWidget *parent)
    : PushButton_IconText(KitStyle::labelGrey(), KitStyle::accentBlue(), parent)
    , m_hoverBgColor(KitStyle::hoverGrey())
    , m_layout(new QVBoxLayout(this))
{
}

void PushButton_Tile::mSetIcon(QPixmap const &icon)
{
    m_icon = icon;
    m_iconLabel->setPixmap(icon);
}

void PushButton_Tile::mSetTextColor(QColor const &color)
{
    m_textColor = color;
    applyTextColor(color);
}
