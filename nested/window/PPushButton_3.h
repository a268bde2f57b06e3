#pragma once

#include "widgets/kit/PushButton_Circle.h"

// The pen panel's width choice in the nested look: a grey dot of the dot size
// centred in the button, a blue ring around it while checked, a grey disc
// while hovered.
class PPushButton_3 : public PushButton_Circle
{
    Q_OBJECT
public:
    explicit PPushButton_3(QWidget *parent = nullptr)
        : PushButton_Circle(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};
