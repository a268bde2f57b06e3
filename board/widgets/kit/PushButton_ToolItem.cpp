/*
 * Fills the tile's column with icon and caption and paints nothing but the hover background.
 * paintEvent does not call the base class, so no button frame appears and the checked state
 * changes nothing in the drawing.
 */
#include "widgets/kit/PushButton_ToolItem.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

PushButton_ToolItem::PushButton_ToolItem(QWidget *parent)
    : PushButton_Tile(parent)
    , m_radius(KitHost::size(10))
{
    setAutoFillBackground(false);
    initWidget();
}

void PushButton_ToolItem::initWidget()
{
    m_layout->setContentsMargins(0, KitHost::size(4), 0, KitHost::size(4));
    m_layout->setSpacing(0);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    // The base constructor only stores the text colour; the label takes it on here.
    applyTextColor(m_textColor);
    m_textLabel->setFont(KitHost::font(10));
    m_layout->addWidget(m_textLabel, 0, Qt::AlignCenter);
}

void PushButton_ToolItem::mHideTextLabel()
{
    if (!m_textLabel)
        return;
    m_textLabel->hide();
    // The label stays a child of the tile, so m_textLabel remains valid and later text or font
    // calls still work.
    m_layout->removeWidget(m_textLabel);
}

bool PushButton_ToolItem::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnabled())
        followHover(event, m_hovered);
    return PushButton_Tile::eventFilter(watched, event);
}

void PushButton_ToolItem::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // One pixel less in width and height leaves room for the outline at the right and bottom.
    KitHost::appendRoundedRect(path, m_radius, 0, 0, width() - 1, height() - 1);
    painter.setPen(m_hoverBgColor);
    painter.setBrush(m_hoverBgColor);
    painter.drawPath(path);
}
