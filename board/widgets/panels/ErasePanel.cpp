/*
 * Turns the eraser form into a working pop-up: the form creates the widgets, initUI() scales and
 * connects them, and the results leave as signals. One table ties each size button to its look and
 * to the style it sends, so the table and the button arrays must keep the same order.
 */
#include "widgets/panels/ErasePanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/EraseSlider.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/panels/ErasePanelForm.h"

#include <QButtonGroup>
#include <QDebug>

namespace {

// Button and dot are design sizes that initUI() scales; the style is emitted unscaled. Each dot is
// 20 smaller than its button, leaving a ring of 10.
struct EraserSize
{
    QSize button;
    QSize dot;
    EarseStyle style;
};

// Small, middle and large, in the order of the buttons.
const EraserSize EraserSizes[] = {
    {{34, 34}, {14, 14}, {1, {100, 150}}},
    {{48, 48}, {28, 28}, {2, {202, 312}}},
    {{66, 66}, {46, 46}, {3, {300, 450}}},
};

} // namespace

ErasePanel::ErasePanel(QWidget *parent)
    : BasePopupWidget(parent)
    , ui(new Ui_ErasePanel)
{
    // Lets the signal's argument travel through queued connections.
    qRegisterMetaType<EarseStyle>("EarseStyle");
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
    const SizeControl *sizes = SizeControl::getInstance();
    setBroderRadius(sizes->getNewSize(4));
    // Comes after setupUi() and overrides the size set there.
    setFixedSize(sizes->getNewSize(280, 200));
    const int margin = sizes->Margin10();
    setContentsMargins(margin, margin, margin, margin);
    initUI();
}

// The form object has no parent and is freed here; its widgets are children of the panel and go
// with it.
ErasePanel::~ErasePanel()
{
    delete ui;
}

void ErasePanel::initUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    EraseSlider *slider = ui->eraseSlider;
    slider->setFixedSize(sizes->getNewSize(240, 48));
    slider->mSetHandleSize(sizes->getNewSize(88, 38));
    slider->mSetMargin(sizes->getNewSize(5), sizes->getNewSize(5));
    slider->mSetFont(sizes->font12);
    slider->mSetRadius(sizes->getNewSize(8));
    slider->mSetHandleIcon(QPixmap(QStringLiteral(":/mainwindow/huakuai@2x.png")));
    slider->mSetText(tr(">>> 右滑清屏"));
    connect(slider, &EraseSlider::clearSignal, this, &ErasePanel::clearDraw);

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    PushButton_Circle *buttons[] = {ui->pushButton_size1, ui->pushButton_size2, ui->pushButton_size3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setFixedSize(sizes->getNewSize(EraserSizes[i].button));
        buttons[i]->mSetRoundSize(sizes->getNewSize(EraserSizes[i].dot));
        group->addButton(buttons[i]);
    }
    // setChecked() does not emit clicked(), so this preset sends no updateEarseSize.
    ui->pushButton_size2->setChecked(true);

    for (PushButton_Circle *button : findChildren<PushButton_Circle *>())
        connect(button, &QPushButton::clicked, this, &ErasePanel::slot_onEraseSizeSelected);
}

// Serves all three buttons by looking for the checked one; sender() is only logged. The check
// state is already updated when clicked() arrives, and the exclusive group keeps one button
// checked. A click on the checked button sends its size again.
void ErasePanel::slot_onEraseSizeSelected()
{
    qDebug() << "ErasePanel::slot_onEraseSizeSelected()()" << (sender() ? sender()->objectName() : QString());
    PushButton_Circle *buttons[] = {ui->pushButton_size1, ui->pushButton_size2, ui->pushButton_size3};
    EarseStyle chosen;
    for (int i = 0; i < 3; ++i) {
        if (buttons[i]->isChecked()) {
            chosen = EraserSizes[i].style;
            break;
        }
    }
    emit updateEarseSize(chosen);
}
