#pragma once

#include "widgets/kit/BaseShadowFrame.h"

#include <QPixmap>

class CheckStatusButton;

// The small bar at a bottom corner of the board: the main menu, minimise and
// the user button with the teacher's name and avatar.
class LeftMenuPanelToolBar : public BaseShadowFrame
{
    Q_OBJECT
public:
    explicit LeftMenuPanelToolBar(QWidget *parent = nullptr);

    // Builds the bar; called once after construction.
    void updateUI();
    // A name shows the avatar and the name; an empty name the placeholder
    // picture and "未登录", whatever avatar is passed.
    void setUseInfo(QString name, QPixmap &avatar);

    CheckStatusButton *btnMenu = nullptr;
    CheckStatusButton *btnMinimize = nullptr;
    CheckStatusButton *btnUser = nullptr;
};
