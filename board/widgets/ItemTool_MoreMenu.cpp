/*
 * Shows a QMenu as a permanent part of a card instead of as a popup. The constructor prepares the
 * transparent widget and its styled frame, then initUI fills the menu, lays it into the frame and
 * fixes the card's size. The card's final size, radius and border pass through SizeControl, while
 * the style sheet gives literal pixels.
 */
#include "widgets/ItemTool_MoreMenu.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/BaseShadowFrame.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

// An item's 150px minimum width and 20px left padding add up to the menu's 170px width.
const QString MenuSheet = QStringLiteral(
    "*{outline: none;}"
    "QMenu{border: 1px solid #CCCCCC; background-color: white; font-family: \"Microsoft YaHei\"; font-size: 14px;"
    " padding: 0px; width: 170px;}"
    "QMenu::item{border: none; color: #666666; min-height: 40px; padding-left: 20px; min-width: 150px;}"
    "QMenu::item:selected{background-color: #EDEDEF;}"
    "QMenu::item:disabled{color: #CCCCCC; background: none;}"
    "QMenu::separator{height: 1px; background: #CCCCCC; margin-left: 2px; margin-right: 2px;}"
    "QMenu::item:checked{border: none; background-color: #EEEEEE;}"
    "QMenu::indicator{width: 24px; height: 24px;}"
    "QMenu::indicator:unchecked{image: none;}");

int sized(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}

} // namespace

ItemTool_MoreMenu::ItemTool_MoreMenu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemTool_MoreMenu"));
    // Only a starting size: initUI replaces it with a fixed one.
    resize(154, 300);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new BaseShadowFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    // Set on the frame, the sheet reaches the menu and its submenus once initUI has made them
    // descendants of the frame.
    m_frame->setStyleSheet(MenuSheet);
    m_layout->addWidget(m_frame);
    setWindowTitle(tr("Form"));

    setAutoFillBackground(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(Qt::transparent, Qt::SolidPattern));
    setPalette(palette);

    m_frame->setRadius(sized(12));
    m_frame->setBorderWidth(sized(4));
    m_frame->setBackgroundColor(Qt::white);
    initUI();
}

void ItemTool_MoreMenu::initUI()
{
    m_menu = new QMenu(this);
    m_flipMenu = m_menu->addMenu(tr("翻转"));
    m_flipMenu->addAction(tr("水平"));
    m_flipMenu->addAction(tr("垂直"));
    m_mirrorMenu = m_menu->addMenu(tr("镜像"));
    m_mirrorMenu->addAction(tr("向上"));
    m_mirrorMenu->addAction(tr("向下"));
    m_mirrorMenu->addAction(tr("向左"));
    m_mirrorMenu->addAction(tr("向右"));
    m_menu->addAction(tr("锁定"));
    m_menu->addAction(tr("隐藏"));

    auto *column = new QVBoxLayout(m_frame);
    // The menu was created with this widget as parent; adding it to the frame's layout reparents
    // it, which clears its popup window flag and makes it an ordinary child.
    column->addWidget(m_menu);
    setFixedSize(SizeControl::getInstance()->getNewSize(200, 200));
}
