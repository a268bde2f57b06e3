#pragma once

#include "IconTextToggleButton.h"

// The flip and mirror panels' icon-and-text button; its look follows every
// toggle.
class DDB_CustomPushButton_10 : public IconTextToggleButton
{
    Q_OBJECT
public:
    explicit DDB_CustomPushButton_10(QWidget *parent = nullptr)
        : IconTextToggleButton(parent)
    {
        connect(this, &QAbstractButton::toggled, this, &IconTextToggleButton::onToggled, Qt::DirectConnection);
    }
};
