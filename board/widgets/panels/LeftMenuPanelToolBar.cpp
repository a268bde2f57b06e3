/*
 * Lays out menu, minimise and user buttons in one bar with the shared PanelLook helpers, and later
 * swaps the user button between placeholder and teacher. The bar connects no clicks itself; its
 * owner reaches the buttons through the public pointers.
 */
#include "widgets/panels/LeftMenuPanelToolBar.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/panels/PanelLook.h"

#include <QHBoxLayout>

namespace {

constexpr int BarWidth = 225;
constexpr int AvatarSize = 30;
constexpr int ButtonRadius = 4; // screen pixels
constexpr int ButtonPadding = 2;

QString userPlaceholder()
{
    return QStringLiteral(":/mainwindow/maincenter/user.png");
}

} // namespace

LeftMenuPanelToolBar::LeftMenuPanelToolBar(QWidget *parent)
    : BaseShadowFrame(parent)
{
}

void LeftMenuPanelToolBar::updateUI()
{
    QHBoxLayout *layout = PanelLook::setUpBar(this, BarWidth);
    auto makeButton = [&](QString const &text, QString const &picture) {
        // The button radius goes in unscaled, as it is in screen pixels, while the avatar size
        // below is scaled before use.
        return PanelLook::barButton(this, text, picture, PanelLook::BarPicture, PanelLook::BarButtonWidth,
                                    KitStyle::menuText(), ButtonRadius, ButtonPadding);
    };
    btnMenu = makeButton(tr("菜单"), QStringLiteral(":/mainwindow/maincenter/caidan_1@2x.png"));
    btnMinimize = makeButton(tr("最小化"), QStringLiteral(":/mainwindow/maincenter/zuixiaohua_1@2x.png"));
    btnUser = makeButton(tr("未登录"), userPlaceholder());
    layout->addWidget(btnMenu);
    layout->addWidget(btnMinimize);
    layout->addWidget(PanelLook::verticalSeparator(this, PanelLook::userSeparator()));
    layout->addWidget(btnUser);
}

// Needs updateUI first, because btnUser is used without a null check. Both branches draw at the
// same scaled side, so the picture keeps its size when the teacher changes.
void LeftMenuPanelToolBar::setUseInfo(QString name, QPixmap &avatar)
{
    const int side = SizeControl::getInstance()->getNewSize(AvatarSize);
    if (name.isEmpty()) {
        btnUser->setNormalImage(userPlaceholder(), side, side);
        btnUser->setText(tr("未登录"));
    } else {
        btnUser->setNormalImage(avatar, side, side);
        btnUser->setText(name);
    }
    btnUser->update();
}
