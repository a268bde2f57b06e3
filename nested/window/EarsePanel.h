#pragma once

#include "widgets/kit/BaseShadowWidget.h"

class EraseSlider;
using SliderWidget = EraseSlider;
class QVBoxLayout;

// The card above the centre bar's eraser button: slide its handle to the far
// end to clear the page.
class EarsePanel : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit EarsePanel(QWidget *parent = nullptr);

    SliderWidget *slider() const { return mSlider; }

signals:
    void clearSignal();

private:
    void initUI();

    QVBoxLayout *mInnerLayout;
    SliderWidget *mSlider;
};
