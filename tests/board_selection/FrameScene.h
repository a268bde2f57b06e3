#pragma once

#include "TestBoardScene.h"

class MultiSelectedRectItem;

// A test scene that makes a frame for every new selection and deletes the
// old one, as the board scene does.
class FrameScene : public TestBoardScene
{
public:
    ~FrameScene() override;
    void onSelectItemChanged(QList<BaseGraphicsItem *> items) override;
    // Advances the page's z counter until its next value is `next`.
    void setNextZ(qint64 next);

    MultiSelectedRectItem *current = nullptr;
};
