/*
 * Builds the eraser card around one slider and passes the slider's clear signal on as its own. The
 * constructor makes the layouts and the slider, then initUI scales and styles them, so it has to
 * run last.
 */
#include "EarsePanel.h"
#include "CommonUITool.h"
#include "SizeControl.h"

#include "widgets/kit/EraseSlider.h"

#include <QVBoxLayout>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}
} // namespace

EarsePanel::EarsePanel(QWidget *parent)
    : BaseShadowWidget(parent)
{
    setObjectName(QStringLiteral("EarsePanel"));
    resize(257, 88);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    mInnerLayout = new QVBoxLayout;
    mInnerLayout->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(mInnerLayout);
    mSlider = new SliderWidget(this);
    mSlider->setObjectName(QStringLiteral("slider"));
    mInnerLayout->addWidget(mSlider);
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(sized(2));
    setRadius(sized(20), sized(20), sized(20), sized(20));
    setBackgroundColor(Qt::white);
    initUI();
}

void EarsePanel::initUI()
{
    // Replaces the unscaled size given in the constructor.
    setFixedSize(sized(290), sized(100));
    int const margin = sized(20);
    mInnerLayout->setContentsMargins(margin, margin, margin, margin);
    mSlider->setFixedSize(sized(240), sized(40));
    mSlider->mSetHandleIcon(QPixmap(QStringLiteral(":/Nestra/images/eraserPanel/huakuai@2x.png")));
    mSlider->mSetText(QStringLiteral(">>> 右滑清屏"));
    // The handle is as high as the slider, and its 88 of 240 design pixels leave 152 beside it.
    mSlider->mSetHandleSize(QSize(sized(88), sized(40)));
    mSlider->mSetMargin(0, 0);
    mSlider->mSetFont(SizeControl::getInstance()->standardFont());
    mSlider->mSetRadius(sized(8));
    mSlider->setTrailColor(QColor(0xC9, 0xC9, 0xC9));
    // Signal to signal: owners of the card need not know the slider.
    connect(mSlider, &SliderWidget::clearSignal, this, &EarsePanel::clearSignal);
}
