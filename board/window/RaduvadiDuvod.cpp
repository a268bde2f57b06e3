/*
 * Keeps the one board window and what it is given: Init sets the shared sizes, ShowBoard builds or
 * shows the window at the stored rectangle, LoadFile fills it and CloseBoard deletes it. User
 * details set before a window exists reach it with the next LoadFile.
 */
#include "window/RaduvadiDuvod.h"

#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "window/MainPlayWindow.h"

#include <QDebug>

namespace {
constexpr int AvatarSide = 30;
} // namespace

RaduvadiDuvod::~RaduvadiDuvod()
{
    CloseBoard();
}

void RaduvadiDuvod::Init(const QRect &rect)
{
    m_rect = rect;
    // QRect's right and bottom are inclusive: 0 to 1919 is 1920 wide.
    const QSize full(rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
    qDebug() << "full size " << full.width() << full.height();
    CommonUITool::fullSize = full;
    SizeControl::getInstance()->InitSize(full);
    commonToolkit::InitResource();
}

void RaduvadiDuvod::ShowBoard()
{
    if (!m_window) {
        m_window = new MainPlayWindow;
        connect(m_window, &MainPlayWindow::exitBoard, this, &RaduvadiDuvod::relayExit, Qt::QueuedConnection);
        connect(m_window, &MainPlayWindow::login, this, &RaduvadiDuvodInterface::login);
    }
    m_window->move(m_rect.topLeft());
    m_window->showFullScreen();
}

void RaduvadiDuvod::relayExit()
{
    // A window closed before the relay came has nothing left to report.
    if (m_window && !m_window->isVisible())
        emit CloseBoardSignal(m_isUser);
}

void RaduvadiDuvod::CloseBoard()
{
    if (!m_window)
        return;
    m_window->hide();
    // The QPointer becomes null by itself, so the next ShowBoard builds a new window.
    delete m_window;
}

void RaduvadiDuvod::LoadFile(const QString &path)
{
    if (!m_window)
        return;
    // An empty path means a board without a user, so the stored name is dropped too.
    m_isUser = !path.isEmpty();
    if (path.isEmpty())
        m_userName.clear();
    m_window->setIsUser(m_isUser);
    m_window->LoadFile(path);
    m_window->setUseInfo(m_userName, m_avatar);
}

void RaduvadiDuvod::setUserInfo(const QString &userName, QPixmap &avatar)
{
    m_userName = userName;
    const int side = SizeControl::getInstance()->getNewSize(AvatarSide);
    // A null avatar stays null, since QPixmap warns when asked to scale one.
    m_avatar = avatar.isNull() ? QPixmap() : avatar.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (m_window)
        m_window->setUseInfo(m_userName, m_avatar);
}
