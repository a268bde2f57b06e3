/*
 * Gives the icon-and-text button its own font, an opt-in link from toggles to its look, and a
 * background path based on m_radius.
 */
#include "MainSelectButton.h"

#include "CommonUITool.h"

MainSelectButton::MainSelectButton(QWidget *parent)
    : IconTextToggleButton(parent)
{
    mSetFont(CommonUITool::getFont(14));
}

void MainSelectButton::setEnableToggle()
{
    connect(this, &QAbstractButton::toggled, this, &IconTextToggleButton::onToggled);
}

QPainterPath MainSelectButton::backgroundShape() const
{
    QPainterPath path;
    CommonUITool::GetRadiusRectPath(path, m_radius, 0, 0, width() - 1, height() - 1);
    return path;
}
