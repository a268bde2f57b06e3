#pragma once

#include "widgets/kit/BaseShadowWidget.h"

class EraseSlider;
class QVBoxLayout;

// The slide-to-clear card above the tool bar's eraser button: a white rounded
// card holding the kit's slider; a slide to the far end emits clearSignal().
class EarsePanel : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit EarsePanel(QWidget *parent = nullptr);

    EraseSlider *slider() const { return mSlider; }

signals:
    void clearSignal();

private:
    void setupForm();
    void initUI();

    QVBoxLayout *mInnerLayout = nullptr;
    EraseSlider *mSlider = nullptr;
};
