/*
 * Loads the shell's plug-ins in two stages and connects their signals to the window. At start-up
 * come the login, the board and the lesson preparation, after which the board is opened;
 * prepareHome later adds the bars, the personal centre and the cloud space. The board is the one
 * plug-in the rest depends on: without it both stages stop early, while the others may be null and
 * are checked before use.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "DorvanInterface.h"
#include "Global.h"
#include "LoginInterface.h"
#include "MyInfo.h"
#include "NubraInterface.h"
#include "RaduvadiDuvodInterface.h"
#include "SelvikInterface.h"
#include "ShellConstants.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTabBar>

namespace {

// Loads fileName with the shared loader and casts its root by the interface
// identifier; null when the file does not load or the root is another kind.
// Every root handed out is kept in roots, also one of the wrong kind.
template <typename Interface>
Interface *loadRoot(QPluginLoader &loader, const QString &fileName, QList<QPointer<QObject>> &roots)
{
    // One loader serves several files in turn; naming the next one does not unload the library
    // before it.
    loader.setFileName(fileName);
    QObject *root = loader.instance();
    if (root)
        roots.append(root);
    // A null root passes through the cast as null, so callers have a single case to check.
    return qobject_cast<Interface *>(root);
}

} // namespace

void MainWindow::loadPlugins()
{
    // The loader may go out of scope here: its destructor leaves the libraries loaded, and the
    // roots live on.
    QPluginLoader loader;
    m_login = loadRoot<LoginInterface>(loader, ShellConstants::loginPlugin(), m_pluginRoots);
    m_oskel = loadRoot<RaduvadiDuvodInterface>(loader, ShellConstants::oskelPlugin(), m_pluginRoots);
    if (!m_oskel) {
        // The loader still names the board's file at this point, so its error string tells why the
        // board failed. Loading another plug-in first would replace it.
        warnBoardMissing(loader);
        return;
    }
    connect(m_oskel, &RaduvadiDuvodInterface::CloseBoardSignal, this,
            [this](bool isUser) { onCloseRaduvadiDuvod(isUser); });
    connect(m_oskel, &RaduvadiDuvodInterface::login, this, [this] { showLoginView(); });
    m_dorvan = loadRoot<DorvanInterface>(loader, ShellConstants::dorvanPlugin(), m_pluginRoots);
    if (m_dorvan)
        connect(m_dorvan, &DorvanInterface::sigDorvan, this, &MainWindow::onDorvan);
    wirePlugins();
}

void MainWindow::warnBoardMissing(const QPluginLoader &loader)
{
    QMessageBox::warning(this, QString(),
                         QStringLiteral("m_oskel is nullpth") + QCoreApplication::applicationFilePath() +
                             QStringLiteral(" err=") + loader.errorString());
}

void MainWindow::wirePlugins()
{
    if (m_login)
        connect(m_login, &LoginInterface::login, this, &MainWindow::onLogin);
    connect(m_myInfo, &MyInfo::sigUserInfo, this, &MainWindow::onOskelUserInfo);

    const QString borderless = QStringLiteral("QTabWidget{ border: none; background-color: transparent; }");
    ui->tabWidget->tabBar()->hide();
    ui->tabWidget_2->tabBar()->hide();
    ui->tabWidget->setStyleSheet(borderless);
    ui->tabWidget_2->setStyleSheet(borderless);

    // The board gets its screen rectangle before it is shown, the same order as when courseware is
    // opened later.
    m_oskel->Init(m_screenRect);
    m_oskel->ShowBoard();
    m_oskel->LoadFile(QString());

    resizeWidget();
    setAttribute(Qt::WA_TranslucentBackground);
}

void MainWindow::prepareHome()
{
    // Without the board nothing is wired, and the shell never shows.
    if (m_homePrepared || !m_oskel)
        return;
    // Set before loading, so a plug-in that fails here is not tried again at the next login.
    m_homePrepared = true;
    setUpSidebar();
    setUpTitlebar();
    QPluginLoader loader;
    m_selvik = loadRoot<SelvikInterface>(loader, ShellConstants::selvikPlugin(), m_pluginRoots);
    m_nubra = loadRoot<NubraInterface>(loader, ShellConstants::nubraPlugin(), m_pluginRoots);
    wireHomePlugins();
}

void MainWindow::wireHomePlugins()
{
    if (m_selvik) {
        // Signal to signal: a user update from the personal centre is passed on as a token change.
        connect(m_selvik, &SelvikInterface::userInfoUpdated, Global::instance(), &Global::tokenChanged);
        connect(m_selvik, &SelvikInterface::logout, this, &MainWindow::onLogout);
        connect(m_selvik, &SelvikInterface::loginOverdue, this, &MainWindow::onLoginOverdue);
        connect(m_selvik, &SelvikInterface::exitLoginSuccess, this, &MainWindow::onExitLoginSuccess);
        m_selvik->setVersionCode(Global::instance()->versionCode());
        m_selvik->setVersionName(Global::instance()->versionName());
    }
    if (m_nubra) {
        connect(m_nubra, &NubraInterface::loginOverdue, this, &MainWindow::onLoginOverdue);
        connect(m_nubra, &NubraInterface::openCourseware, this,
                [this](const QString &filePath, const QString &) { onOpenCourseware(filePath); });
        // The tab widget becomes the parent of the page. Its tab bar is hidden, so the label stays
        // empty.
        ui->tabWidget_2->addTab(m_nubra, QString());
    }
}

void MainWindow::showLoginView()
{
    if (m_login)
        m_login->show();
}

void MainWindow::hideLoginView()
{
    if (m_login)
        m_login->hide();
}
