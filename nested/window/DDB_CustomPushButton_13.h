#pragma once

#include "widgets/kit/DB_CustomPushButton_13.h"

// The border and fill panels' colour swatch in the nested look (see
// NestedLook::paintSwatch). Owners write the kit's public members.
class DDB_CustomPushButton_13 : public DB_CustomPushButton_13
{
    Q_OBJECT
public:
    explicit DDB_CustomPushButton_13(QWidget *parent = nullptr)
        : DB_CustomPushButton_13(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};
