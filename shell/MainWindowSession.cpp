#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "Global.h"
#include "LastWindowWatch.h"
#include "MyInfo.h"
#include "NubraInterface.h"
#include "RaduvadiDuvodInterface.h"
#include "SelvikInterface.h"
#include "ShellConstants.h"

#include <QMessageBox>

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
        // The program ends here when nothing is left on the screen, or else
        // with the last window that goes later.
        LastWindowWatch::endWithLastWindow(this);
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
