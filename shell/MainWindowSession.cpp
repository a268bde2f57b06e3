#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "Global.h"
#include "MyInfo.h"
#include "NubraInterface.h"
#include "RaduvadiDuvodInterface.h"
#include "SelvikInterface.h"
#include "ShellConstants.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>

namespace {

// Whether the teacher still sees a window of the program: one that is shown
// and exposed on the screen. A widget shown only to be drawn off the screen
// (Qt::WA_DontShowOnScreen, as the board's spare audio player) does not
// count, nor does a hidden Qt Quick widget's drawing surface.
bool windowOnScreen()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow *window) { return window->isVisible() && window->isExposed(); });
}

} // namespace

void MainWindow::onLogin(const QString &token)
{
    // The side bar fetches the user on the token change: it must be there first.
    prepareHome();
    if (m_oskel)
        m_oskel->CloseBoard();
    Global::instance()->setToken(token);
    if (m_selvik)
        m_selvik->setToken(token);
    if (m_nubra)
        m_nubra->setToken(token);
    showMaximized();
}

void MainWindow::onLogout()
{
    // The previous user must not stay on screen once signed out.
    m_myInfo->clearUser();
    ++m_latestAvatar;
    Global::instance()->setToken(QString());
    if (m_selvik)
        m_selvik->setToken(QString());
    if (m_nubra)
        m_nubra->setToken(QString());
    showLoginView();
    close();
}

void MainWindow::onLoginOverdue()
{
    QMessageBox::warning(this, tr("警告"), tr("登录已过期，请重新登录"));
    showLoginView();
}

void MainWindow::onExitLoginSuccess()
{
    hideLoginView();
    if (m_oskel) {
        m_oskel->ShowBoard();
        m_oskel->LoadFile(QString());
    }
}

void MainWindow::onOpenCourseware(const QString &path)
{
    if (m_oskel) {
        m_oskel->CloseBoard();
        m_oskel->Init(m_screenRect);
        m_oskel->ShowBoard();
        m_oskel->LoadFile(path);
    }
    hide();
}

void MainWindow::onCloseRaduvadiDuvod(bool isUser)
{
    if (!isUser) {
        close();
        // Qt ends the program on the last window closed only when no widget
        // counts as shown, and widgets drawn off the screen still count:
        // leaving the board ends it here when nothing is left on the screen.
        if (!windowOnScreen())
            QCoreApplication::quit();
        return;
    }
    show();
    if (m_oskel)
        m_oskel->CloseBoard();
}

void MainWindow::onDorvan(const QString &btnStr)
{
    if (btnStr != ShellConstants::dorvanBoardButton() || !m_oskel)
        return;
    m_oskel->Init(m_screenRect);
    m_oskel->ShowBoard();
    m_oskel->LoadFile(QString());
}

void MainWindow::showSelvikWindow(int x)
{
    if (!m_selvik)
        return;
    const QPoint origin = ui->centralwidget->mapToGlobal(QPoint(0, 0));
    m_selvik->setParentRect(geometry());
    m_selvik->showMyDlgHandled(x + origin.x(), int(origin.y() + ShellConstants::kUserCardTop * m_ratio));
}
