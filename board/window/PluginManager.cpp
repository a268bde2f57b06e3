/*
 * Loads the board's tool plug-ins from one folder, keeps their root objects and opens their
 * windows over the board window on request. A tool whose root is missing is skipped, so the board
 * works with any subset of them. Captured pictures are kept in one shared pixmap, and newPixmap
 * tells the board to fetch it. Desktop capture and the overlay board hide the board window, and
 * the handlers here bring it back full screen. The window and folder must be set before the calls
 * that use them.
 */
#include "window/PluginManager.h"

#include "CalculatorInterFace.h"
#include "LumboInterFace.h"
#include "MagnifierInterFace.h"
#include "NestraInterFace.h"
#include "ScreenShotInterFace.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "window/LockCover.h"
#include "window/PluginConstants.h"
#include "window/QuickPanel.h"
#include "window/TimerPlugin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPluginLoader>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QWidget>

namespace {

// Points the shared loader at one file of the folder and hands out its root,
// or null when the file does not load.
QObject *loadRoot(QPluginLoader &loader, QString const &filePattern, QString const &folder, bool loadFirst)
{
    loader.setFileName(filePattern.arg(folder));
    // instance() loads the library itself when needed, so the explicit load does not change which
    // root comes back.
    if (loadFirst)
        loader.load();
    QObject *root = loader.instance();
    if (!root)
        qDebug() << "tool plug-in not loaded:" << filePattern.arg(folder) << loader.errorString();
    return root;
}

// A null root passes through silently because loadRoot has already logged it. A root of another
// type is logged with its class and the expected interface id, then counts as missing.
template <class Interface> Interface *castRoot(QObject *root)
{
    auto *cast = qobject_cast<Interface *>(root);
    if (root && !cast)
        qDebug() << "tool plug-in root" << root->metaObject()->className() << "is not a"
                 << qobject_interface_iid<Interface *>();
    return cast;
}

// A tool that hands out no window counts as missing.
bool usable(QWidget *toolWindow, const char *tool)
{
    if (!toolWindow)
        qWarning() << tool << "plug-in gave no window";
    return toolWindow;
}

void hideAllPanel()
{
    UIManager::GetInstance()->hideAllPanel();
}

} // namespace

PluginManager::PluginManager(QObject *parent)
    : QObject(parent)
    , m_pluginFolder(QCoreApplication::applicationDirPath())
{
}

// The screenshot window may have no parent after a desktop capture, so it is deleted here. Its
// destroyed signal is cut first, or the deletion would bring the board up full screen during
// teardown.
PluginManager::~PluginManager()
{
    if (m_screenShotWindow) {
        disconnect(m_screenShotWindow, nullptr, this, nullptr);
        delete m_screenShotWindow;
    }
}

void PluginManager::setWindow(QWidget *window)
{
    m_window = window;
}

// Takes effect at the next initLoadPlugins, which reads the folder.
void PluginManager::setPluginFolder(QString const &folder)
{
    m_pluginFolder = folder;
}

void PluginManager::initLoadPlugins()
{
    using namespace PluginConstants;
    // Loading the same file again hands out the same root object. Without this cut, a second run
    // would connect the overlay board twice and place each of its pictures twice.
    for (QObject *earlier :
         {static_cast<QObject *>(m_nestra), static_cast<QObject *>(m_screenShot), static_cast<QObject *>(m_lumbo)}) {
        if (earlier)
            disconnect(earlier, nullptr, this, nullptr);
    }
    // The loader may go out of scope at the end: a plug-in stays in memory unless unload() is
    // called, so the roots remain valid.
    QPluginLoader loader;
    m_calculator = castRoot<CalculatorInterFace>(loadRoot(loader, CalculatorFile, m_pluginFolder, false));
    // The timer root stays a plain QObject, which is what createTimerWindow takes.
    m_timer = loadRoot(loader, TimerFile, m_pluginFolder, true);
    m_nestra = castRoot<NestraInterFace>(loadRoot(loader, NestraFile, m_pluginFolder, true));
    m_magnifier = castRoot<MagnifierInterFace>(loadRoot(loader, MagnifierFile, m_pluginFolder, true));
    m_screenShot = castRoot<ScreenShotInterFace>(loadRoot(loader, ScreenShotFile, m_pluginFolder, true));
    m_lumbo = castRoot<LumboInterFace>(loadRoot(loader, LumboFile, m_pluginFolder, true));
    if (m_lumbo)
        connectLumbo();
}

void PluginManager::connectLumbo()
{
    connect(m_lumbo, &LumboInterFace::sigLumboClose, this, &PluginManager::showBoardFullScreen);
    connect(m_lumbo, &LumboInterFace::sigScreenShotPixmap, this, [this](QPixmap const &picture) {
        showBoardFullScreen();
        // Stored before the signal, since the receiver reads the picture back from this manager.
        m_picture = picture;
        emit newPixmap();
    });
}

void PluginManager::showBoardFullScreen()
{
    if (m_window)
        m_window->showFullScreen();
}

// The slot becomes null again when the window is destroyed, which lets the tool be opened anew. A
// tool that gives no window leaves the slot as it was, so the next press tries again. On a 1920 by
// 1080 screen a 600 by 400 window goes to 660,340.
void PluginManager::openCentred(QPointer<QWidget> &slot, QWidget *toolWindow, const char *tool)
{
    if (!usable(toolWindow, tool))
        return;
    slot = toolWindow;
    const QSize full = CommonUITool::fullSize;
    toolWindow->move(int((full.width() - toolWindow->width()) * 0.5),
                     int((full.height() - toolWindow->height()) * 0.5));
    toolWindow->show();
    toolWindow->raise();
}

void PluginManager::showTimer()
{
    hideAllPanel();
    if (m_timer && !m_timerWindow)
        openCentred(m_timerWindow, createTimerWindow(m_timer, m_window), "timer");
}

void PluginManager::showCalculator()
{
    hideAllPanel();
    if (m_calculator && !m_calculatorWindow)
        openCentred(m_calculatorWindow, m_calculator->createWidget(m_window), "calculator");
}

void PluginManager::showScreenShot()
{
    hideAllPanel();
    if (!m_screenShot || m_screenShotWindow)
        return;
    // The tool is given the address of the shared picture. onScreenShotPixmap stores nothing
    // itself and only passes the signal on.
    QWidget *toolWindow = m_screenShot->createWidget(&m_picture, m_window);
    if (!usable(toolWindow, "screenshot"))
        return;
    m_screenShotWindow = toolWindow;
    // The tool may close while the board is hidden for a desktop capture; this brings the board
    // back.
    connect(toolWindow, &QObject::destroyed, this, &PluginManager::showBoardFullScreen);

    const QSize full = CommonUITool::fullSize;
    toolWindow->move(int((full.width() - toolWindow->width()) * 0.5),
                     full.height() - toolWindow->height() -
                         SizeControl::getInstance()->getNewSize(PluginConstants::ScreenShotBottomGap));

    // The root outlives each tool window, so connections from an earlier opening are still there.
    // The null receiver removes every connection of the signal, leaving exactly one after the next
    // line.
    disconnect(m_screenShot, &ScreenShotInterFace::showDesktop, nullptr, nullptr);
    connect(m_screenShot, &ScreenShotInterFace::showDesktop, this, &PluginManager::onShowDesktop);
    disconnect(m_screenShot, &ScreenShotInterFace::newPixmap, nullptr, nullptr);
    connect(m_screenShot, &ScreenShotInterFace::newPixmap, this, &PluginManager::onScreenShotPixmap);

    toolWindow->show();
    toolWindow->raise();
}

void PluginManager::onShowDesktop(bool show)
{
    if (!m_screenShotWindow)
        return;
    if (show) {
        reparentScreenShotWindow();
        showBoardFullScreen();
        return;
    }
    // The tool leaves the board window for the desktop capture and stays where
    // it was on the screen.
    QWidget *toolWindow = m_screenShotWindow;
    // A child's position is relative to the board, so it is turned into screen coordinates before
    // the parent is dropped. With the board at 100,50 and the tool at 20,30, the result is 120,80.
    const QPoint onScreen = (m_window && toolWindow->parentWidget() == m_window)
                                ? m_window->mapToGlobal(toolWindow->pos())
                                : toolWindow->pos();
    toolWindow->setParent(nullptr);
    toolWindow->move(onScreen);
    // setParent hides a widget, so it has to be shown again. The tool is on its own before the
    // board hides, or it would disappear with its parent.
    toolWindow->show();
    if (m_window)
        m_window->hide();
}

void PluginManager::onScreenShotPixmap()
{
    emit newPixmap();
    // A hidden board means the capture was of the desktop, so the tool goes back into the board
    // and the board returns. A capture made with the board showing needs neither.
    if (m_window && m_window->isHidden()) {
        reparentScreenShotWindow();
        showBoardFullScreen();
    }
}

void PluginManager::reparentScreenShotWindow()
{
    if (m_screenShotWindow && m_window)
        m_screenShotWindow->setParent(m_window);
}

void PluginManager::showInBoard()
{
    hideAllPanel();
    if (!m_nestra)
        return;
    if (!m_nestraWindow) {
        QWidget *nestraWindow = m_nestra->createWidget(m_window);
        if (!usable(nestraWindow, "nested board"))
            return;
        m_nestraWindow = nestraWindow;
        // The window can be made again while the root stays the same; the unique connection keeps
        // one request from starting two slides.
        connect(m_nestra, &NestraInterFace::showWindow, this, &PluginManager::showNestraWindow, Qt::UniqueConnection);
    }
    showNestraWindow(true);
}

void PluginManager::showNestraWindow(bool show)
{
    if (!m_nestraWindow)
        return;
    QWidget *nestraWindow = m_nestraWindow;
    // The animation belongs to the window it moves, so it cannot outlive it.
    auto *slide = new QPropertyAnimation(nestraWindow, "pos", nestraWindow);
    slide->setDuration(PluginConstants::NestraSlideMs);
    slide->setEasingCurve(QEasingCurve::Linear);
    if (show) {
        nestraWindow->show();
        // A window 1080 high starts at -1060, with its lowest 20 pixels already on the screen.
        const int top = PluginConstants::NestraSlideInOffset - nestraWindow->height();
        qDebug() << "-----height:" << top;
        slide->setStartValue(QPoint(0, top));
        slide->setEndValue(QPoint(0, 0));
    } else {
        slide->setStartValue(QPoint(0, 0));
        slide->setEndValue(QPoint(0, -CommonUITool::fullSize.height()));
        // Hidden only once the slide has ended, or the movement upwards would not be seen.
        connect(slide, &QPropertyAnimation::finished, nestraWindow, &QWidget::hide);
    }
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void PluginManager::showZoom(QPixmap const &img)
{
    if (!m_magnifier || m_lensWindow)
        return;
    QWidget *lens = m_magnifier->createWidget(m_window);
    if (!usable(lens, "magnifier"))
        return;
    m_lensWindow = lens;
    m_magnifier->setPixmap(img);
    lens->move(0, 0);
    lens->show();
    lens->raise();
}

void PluginManager::showLumbo()
{
    if (!m_lumbo)
        return;
    // Made without a parent, since a child of the board would be hidden along with it. The window
    // is checked before the board is hidden, so a failed tool leaves the board on show.
    m_lumboWindow = m_lumbo->createWidget(nullptr);
    if (!usable(m_lumboWindow, "overlay board"))
        return;
    hideAllPanel();
    if (m_window)
        m_window->hide();
    m_lumbo->showLumbo();
}

// The panel and its QML are made on the first lock and shown again on later ones. The cover is
// applied on both paths.
void PluginManager::showLockScreen()
{
    hideAllPanel();
    if (m_lockScreen) {
        m_lockScreen->show();
        m_lockScreen->raise();
        coverBoard();
        return;
    }
    m_lockScreen = new QuickPanel(m_window);
    m_lockScreen->setSizing(QuickPanel::Sizing::RootToPanel);
    m_lockScreen->resize(CommonUITool::fullSize);
    m_lockScreen->setSource(QUrl(PluginConstants::LockScreenSource));
    // unLock is declared in QML and has no C++ member to point at, hence the connection by name.
    // The root is null when the QML did not load.
    if (QQuickItem *root = m_lockScreen->rootObject())
        connect(root, SIGNAL(unLock()), this, SLOT(unLockScreen()));
    m_lockScreen->show();
    m_lockScreen->raise();
    coverBoard();
}

void PluginManager::coverBoard()
{
    if (!m_lockCover)
        m_lockCover = new LockCover(this);
    m_lockCover->cover(m_window, m_lockScreen);
}

// Closes the lock panel and lifts the cover, keeping both objects for the next lock. Either may
// still be null if the board was never locked.
void PluginManager::unLockScreen()
{
    if (m_lockScreen)
        m_lockScreen->close();
    if (m_lockCover)
        m_lockCover->uncover();
}
