/*
 * Builds the central bar in three groups split by separators: checkable tools, undo and redo, and
 * the button for more tools. Record counts come in through onUpdateRecordCountChanged and decide
 * whether undo and redo are enabled; their clicks go out again as signals. The bar keeps no
 * history of its own, so its state is only as fresh as the last counts it was given.
 */
#include "widgets/panels/MainMenuPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/panels/PanelLook.h"

#include <QHBoxLayout>

namespace {

constexpr int BarWidth = 492;
constexpr int SeparatorSpacing = 8;

} // namespace

MainMenuPanel::MainMenuPanel(QWidget *parent)
    : BaseShadowFrame(parent)
{
}

void MainMenuPanel::updateUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    QHBoxLayout *layout = PanelLook::setUpBar(this, BarWidth);
    // setCheckedImage is given scaled pixels, while barButton is handed the unscaled constant, so
    // the two picture sizes are not interchangeable.
    const int picture = sizes->getNewSize(PanelLook::BarPicture);

    auto makeButton = [&](QString const &text, QString const &normal, QString const &checked = QString()) {
        auto *button = PanelLook::barButton(this, text, normal, PanelLook::BarPicture, PanelLook::BarButtonWidth,
                                            KitStyle::menuText(), sizes->getNewSize(PanelLook::BarRadius), 0);
        button->setCheckBgColor(KitStyle::accentBlue());
        button->setCheckTextColor(Qt::white);
        // Only the three tools pass a second picture; for the other buttons the default empty path
        // skips this step.
        if (!checked.isEmpty())
            button->setCheckedImage(checked, picture, picture);
        return button;
    };
    // Adds 8 design units on each side of the line. It appends to the layout at once, so the place
    // of each call among the addWidget calls sets where the line stands.
    auto separator = [&]() {
        const int spacing = sizes->getNewSize(SeparatorSpacing);
        layout->addSpacing(spacing);
        layout->addWidget(PanelLook::verticalSeparator(this, KitStyle::hoverGrey()));
        layout->addSpacing(spacing);
    };

    btnSelect = makeButton(tr("选择"), QStringLiteral(":/mainwindow/maincenter/xuanze_1@2x.png"),
                           QStringLiteral(":/mainwindow/maincenter/qv_icon_teaching_choice2@2x.png"));
    btnPen = makeButton(tr("智能笔 "), QStringLiteral(":/mainwindow/maincenter/bichu_1@2x.png"),
                        QStringLiteral(":/mainwindow/maincenter/qv_icon_teaching_pen2@2x.png"));
    btnErase = makeButton(tr("擦除"), QStringLiteral(":/mainwindow/maincenter/cachu_1@2x.png"),
                          QStringLiteral(":/mainwindow/maincenter/qv_icon_teaching_eraser 拷贝@2x.png"));
    for (CheckStatusButton *tool : {btnSelect, btnPen, btnErase}) {
        tool->setEnableCheck(true);
        layout->addWidget(tool);
    }
    separator();

    btnUndo = makeButton(tr("撤销 "), QStringLiteral(":/mainwindow/maincenter/chexiao_1@2x.png"));
    btnUndo->setDisableTextColor(KitStyle::disabledText());
    btnRedo = makeButton(tr("恢复"), QStringLiteral(":/mainwindow/maincenter/recovery@2x.png"));
    btnRedo->setDisableTextColor(PanelLook::redoDisabledText());
    for (CheckStatusButton *history : {btnUndo, btnRedo}) {
        // Nothing can be undone or redone on a new bar, so both start disabled until the first
        // counts arrive.
        history->setEnabled(false);
        layout->addWidget(history);
    }
    connect(btnUndo, &QPushButton::clicked, this, &MainMenuPanel::slot_onUndo);
    connect(btnRedo, &QPushButton::clicked, this, &MainMenuPanel::slot_onRedo);
    separator();

    btnMore = makeButton(tr("更多"), QStringLiteral(":/mainwindow/maincenter/gengduo_1@2x.png"));
    btnMore->setEnableCheckTransparent();
    layout->addWidget(btnMore);
}

// Needs updateUI first, as the buttons are null until then. Counts of 3 and 0 enable undo and
// disable redo.
void MainMenuPanel::onUpdateRecordCountChanged(int undoCount, int redoCount)
{
    // A button repaints when its state changes; another record on the same
    // side changes nothing on screen.
    btnUndo->setEnabled(undoCount >= 1);
    btnRedo->setEnabled(redoCount >= 1);
}

void MainMenuPanel::slot_onUndo()
{
    // sender() is set only while a signal is being delivered. A direct call of this slot therefore
    // finds no button and emits nothing.
    auto *button = qobject_cast<QWidget *>(sender());
    if (button && button->isEnabled())
        emit signal_onUndoClicked();
}

void MainMenuPanel::slot_onRedo()
{
    auto *button = qobject_cast<QWidget *>(sender());
    if (button && button->isEnabled())
        emit signal_onRedoClicked();
}
