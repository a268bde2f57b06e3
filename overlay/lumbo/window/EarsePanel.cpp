/*
 * Builds the card in a fixed order: setupForm() creates the layouts and the slider, the
 * constructor then styles the shadow and corners, and initUI() sets the scaled sizes, the handle
 * picture and the text. The slider's signal is only passed on; whoever is connected to
 * clearSignal() does the clearing.
 */
#include "EarsePanel.h"
#include "Common.h"
#include "LumboConstants.h"

#include "widgets/kit/EraseSlider.h"

#include <QVBoxLayout>

EarsePanel::EarsePanel(QWidget *parent)
    : BaseShadowWidget(parent)
{
    // Comes first because initUI() uses mInnerLayout and mSlider, which are null until this call.
    setupForm();
    Common *common = Common::getInstance();
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(common->getNewSize(Lumbo::ClearPanelShadow));
    const int radius = common->getNewSize(Lumbo::ClearPanelRadius);
    setRadius(radius, radius, radius, radius);
    setBackgroundColor(Qt::white);
    initUI();
}

void EarsePanel::setupForm()
{
    setObjectName(QStringLiteral("EarsePanel"));
    // A first size only, not scaled; initUI() replaces it with a fixed one.
    resize(Lumbo::ClearPanelFormSize);
    setWindowTitle(tr("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    mInnerLayout = new QVBoxLayout;
    mInnerLayout->setObjectName(QStringLiteral("verticalLayout"));
    mSlider = new EraseSlider(this);
    mSlider->setObjectName(QStringLiteral("slider"));
    mInnerLayout->addWidget(mSlider);
    // Gives the inner layout, created without a parent, its owner.
    outer->addLayout(mInnerLayout);
}

void EarsePanel::initUI()
{
    Common *common = Common::getInstance();
    setFixedSize(common->getNewSize(Lumbo::ClearPanelSize));
    const int padding = common->getNewSize(Lumbo::ClearPanelPadding);
    mInnerLayout->setContentsMargins(padding, padding, padding, padding);
    mSlider->setFixedSize(common->getNewSize(Lumbo::ClearSliderSize));
    mSlider->mSetHandleIcon(QPixmap(Lumbo::ClearHandlePicture));
    mSlider->mSetText(QStringLiteral(">>> 右滑清屏"));
    mSlider->mSetHandleSize(common->getNewSize(Lumbo::ClearHandleSize));
    mSlider->mSetMargin(0, 0);
    mSlider->mSetFont(common->getFont());
    mSlider->mSetRadius(common->getNewSize(Lumbo::ClearTrackRadius));
    mSlider->setTrailColor(Lumbo::ClearTrail);
    connect(mSlider, &EraseSlider::clearSignal, this, &EarsePanel::clearSignal);
}
