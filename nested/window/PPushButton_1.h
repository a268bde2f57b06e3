#pragma once

#include "widgets/kit/PushButton_Color.h"

// The pen panel's colour swatch in the nested look (see
// NestedLook::paintSwatch), with a larger swatch radius and its picture, when
// set, drawn over the whole button.
class PPushButton_1 : public PushButton_Color
{
    Q_OBJECT
public:
    explicit PPushButton_1(QWidget *parent = nullptr)
        : PushButton_Color(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};
