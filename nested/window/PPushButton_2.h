#pragma once

#include "IconTextToggleButton.h"

// The item tool bar's icon-and-text button; its look follows every toggle.
class PPushButton_2 : public IconTextToggleButton
{
    Q_OBJECT
public:
    explicit PPushButton_2(QWidget *parent = nullptr)
        : IconTextToggleButton(parent)
    {
        connect(this, &QAbstractButton::toggled, this, &IconTextToggleButton::onToggled);
    }
};
