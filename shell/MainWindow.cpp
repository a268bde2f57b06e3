/*
 * Builds the frameless main window, scales its design measures to the screen and connects its QML
 * side bar and title bar to the program. The constructor finds the screen and derives the ratio
 * before it loads the plug-ins; vm() then applies that ratio to sizes and positions. Resizing
 * switches the side bar between a wide and a narrow style, and an event filter on the window
 * itself lets the user drag it.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "CheckedQmlNetworkAccess.h"
#include "Global.h"
#include "HttpReq.h"
#include "MyInfo.h"
#include "ScreenLocator.h"
#include "ShellConstants.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QVariant>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    clearCacheFile();
    ui = new Ui_MainWindow;
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    // The window filters its own events, which is how eventFilter() gets the mouse events for
    // dragging.
    installEventFilter(this);
    QApplication::setWindowIcon(QIcon(ShellConstants::windowIcon()));

    // Must come before the ratio, which is the width of this rectangle over the design width.
    getScreenRect();
    m_ratio = m_screenRect.width() / ShellConstants::kDesignWidth;
    // If no Global exists yet, this call makes the window its parent.
    Global::instance(this)->setRatio(m_ratio);
    HttpReq::instance();

    m_myInfo = new MyInfo(this);
    // Registered before any QML that imports the module is loaded.
    qmlRegisterSingletonInstance(ShellConstants::kQmlModule, 1, 0, "MyInfo", m_myInfo);

    loadPlugins();
}

// Deleting ui frees only the structure of pointers; the widgets go later, as children of the
// window. A plug-in root that is already gone reads as null, and deleting null does nothing.
MainWindow::~MainWindow()
{
    delete ui;
    // The plug-in roots live until the end of the run, but must go while the
    // application object still exists: the library clean-up at process exit
    // would otherwise destroy their windows without an application and crash.
    for (const QPointer<QObject> &root : qAsConst(m_pluginRoots))
        delete root.data();
}

bool MainWindow::boardLoaded() const
{
    return m_oskel != nullptr;
}

// Turns a design measure into screen pixels, cutting off the fraction: at a ratio of 1.5, 25
// becomes 37.
int MainWindow::vm(int value) const
{
    return int(value * m_ratio);
}

QSize MainWindow::vm(int w, int h) const
{
    return QSize(vm(w), vm(h));
}

void MainWindow::clearCacheFile()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without a data location the pattern would name a folder at the file-system root.
    if (dataDir.isEmpty())
        return;
    QDir installPack(QStringLiteral("%1/%2").arg(dataDir, ShellConstants::installPackFolder()));
    if (installPack.exists())
        installPack.removeRecursively();
}

void MainWindow::getScreenRect()
{
    m_screenRect = ScreenLocator::screenUnderPointer();
}

void MainWindow::setUpSidebar()
{
    // The factory and the context properties are set before setSource(), so the QML finds them
    // while it loads.
    CheckedQmlNetworkAccess::install(ui->quickWidget_sidebar->engine());
    QQmlContext *context = ui->quickWidget_sidebar->rootContext();
    context->setContextProperty(QStringLiteral("$global"), Global::instance());
    context->setContextProperty(QStringLiteral("$ratio"), m_ratio);
    context->setContextProperty(QStringLiteral("$fontFamily"), ShellConstants::fontFamily());
    context->setContextProperty(QStringLiteral("$this"), this);
    ui->quickWidget_sidebar->setSource(QUrl(ShellConstants::sidebarQml()));
    ui->quickWidget_sidebar->setResizeMode(QQuickWidget::SizeRootObjectToView);
}

void MainWindow::setUpTitlebar()
{
    CheckedQmlNetworkAccess::install(ui->quickWidget_titlebar->engine());
    QQmlContext *context = ui->quickWidget_titlebar->rootContext();
    context->setContextProperty(QStringLiteral("$ratio"), m_ratio);
    context->setContextProperty(QStringLiteral("$fontFamily"), ShellConstants::fontFamily());
    ui->quickWidget_titlebar->setSource(QUrl(ShellConstants::titlebarQml()));
    context->setContextProperty(QStringLiteral("$this"), this);
    ui->quickWidget_titlebar->setResizeMode(QQuickWidget::SizeRootObjectToView);
}

// show() and showMaximized() come through here too, so prepareHome() runs before every showing,
// not just the first.
void MainWindow::setVisible(bool visible)
{
    if (visible)
        prepareHome();
    QMainWindow::setVisible(visible);
}

void MainWindow::resizeWidget()
{
    resize(vm(ShellConstants::kWindowWidth, ShellConstants::kWindowHeight));
    ui->centralwidget->setMinimumSize(vm(ShellConstants::kMinimumWidth, ShellConstants::kMinimumHeight));
    ui->quickWidget_titlebar->setFixedHeight(vm(ShellConstants::kTitlebarHeight));
}

void MainWindow::resizeNorWidget()
{
    move(vm(ShellConstants::kNormalX), vm(ShellConstants::kNormalY));
    resize(vm(ShellConstants::kMinimumWidth, ShellConstants::kMinimumHeight));
}

// The threshold is scaled like the widths, so the switch happens at the same design width on each
// screen.
void MainWindow::resizeEvent(QResizeEvent *event)
{
    const bool narrow = width() < vm(ShellConstants::kNarrowBelowWidth);
    // Null until the QML has loaded; the widget's width is set below in either case.
    if (QQuickItem *sidebar = ui->quickWidget_sidebar->rootObject()) {
        // Functions written in QML take their arguments as QVariant, so the number is wrapped.
        // Style 2 is the narrow one.
        QMetaObject::invokeMethod(sidebar, "changeStyle", Q_ARG(QVariant, QVariant(narrow ? 2 : 1)));
    }
    ui->quickWidget_sidebar->setFixedWidth(vm(narrow ? ShellConstants::kSidebarNarrow : ShellConstants::kSidebarWide));
    QMainWindow::resizeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_pressPos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
            break;
        case QEvent::MouseMove:
            // Keeps the pressed point under the pointer: pressed at (30, 10) inside the window,
            // with the pointer now at (500, 300), the window moves to (470, 290).
            if (m_dragging)
                move(static_cast<QMouseEvent *>(event)->screenPos().toPoint() - m_pressPos);
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    // The drag only observes; the events go on to their usual handling.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::switchMaxandNor()
{
    if (!isMaximized()) {
        showMaximized();
        return;
    }
    // The fixed position and size follow showNormal(), which would otherwise leave the geometry
    // from before maximizing.
    showNormal();
    resizeNorWidget();
}

void MainWindow::switchView(int index)
{
    ui->tabWidget->setCurrentIndex(index);
}

// The offsets are screen pixels and are not scaled by vm().
void MainWindow::moveWindow(int xOffset, int yOffset)
{
    move(x() + xOffset, y() + yOffset);
}

void MainWindow::exitApplication()
{
    // Ends the event loop with status 0 without sending the windows a close event.
    QCoreApplication::exit(0);
}
