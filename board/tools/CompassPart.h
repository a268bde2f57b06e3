#pragma once

#include "canvas/BaseGraphicsItem.h"

// What the three parts of the compass share: the teaching-tool item kind and
// no element data of their own.
class CompassPart : public BaseGraphicsItem
{
    Q_OBJECT
public:
    explicit CompassPart(QString const &name)
        : BaseGraphicsItem(GIT_Shape, name)
    {
    }

    int type() const override { return BoardItemType::TeachingTool; }
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
};
