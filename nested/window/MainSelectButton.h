#pragma once

#include "IconTextToggleButton.h"

// The centre bar's icon-and-text button: its look follows toggles only once
// setEnableToggle() is called, and setCheckState() shows a look without
// changing the checked state. Its background is the one-radius rounded
// rectangle of the nested helpers.
class MainSelectButton : public IconTextToggleButton
{
    Q_OBJECT
public:
    explicit MainSelectButton(QWidget *parent = nullptr);

    void mSetHoverColor(QColor const &color) { m_hoverColor = color; }
    void setEnableToggle();
    void setCheckState(bool checked) { onToggled(checked); }

protected:
    QPainterPath backgroundShape() const override;
};
