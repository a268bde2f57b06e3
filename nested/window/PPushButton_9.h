#pragma once

#include "widgets/kit/PushButton_9.h"

// A line-style sample in the nested look: the plate covers the whole button
// with pulled-in cubic corners (white with a blue outline while checked, grey
// while the pointer is over it) under a short grey line of the style.
class PPushButton_9 : public PushButton_9
{
    Q_OBJECT
public:
    explicit PPushButton_9(QWidget *parent = nullptr)
        : PushButton_9(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};
