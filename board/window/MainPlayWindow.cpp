/*
 * Assembles the board's window: the scene and its view fill it, the panels lie over them, and the
 * view manager is given pointers to both. Panel signals are wired to the scene, the view or this
 * window, and changes on the scene come back as a new thumbnail for the current page. Construction
 * runs in a fixed order, since the later steps use the objects that the earlier ones create. Most
 * widgets are children of this window, while the view manager and the document manager are
 * released in the destructor.
 */
#include "window/MainPlayWindow.h"

#include "canvas/CommonUITool.h"
#include "canvas/PicturesSettled.h"
#include "input/UIManager.h"
#include "media/MediaItems.h"
#include "playback/PPTDocManager.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "tools/TeachingToolMaker.h"
#include "undo/RecordManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/ExportPanel.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"
#include "window/WindowConstants.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

using namespace WindowConstants;

MainPlayWindow::MainPlayWindow(QWidget *parent)
    : QWidget(parent)
{
    // What the scene places but cannot name: teaching tools and media.
    TeachingToolMaker::install();
    MediaItems::install(this);
    // Set before initUI, which takes the sizes of the window, the scene and the view from it.
    CommonUITool::fullSize = QGuiApplication::primaryScreen()->geometry().size();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new MyGraphicsView(this);
    layout->addWidget(m_view);

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowIcon(QIcon(WindowIcon));
    // On Windows a translucent top-level window also has to be frameless, as set above. The
    // transparent window brush keeps the automatic background fill from painting over what lies
    // behind the board.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(true);
    QPalette transparent = palette();
    transparent.setBrush(QPalette::Window, Qt::transparent);
    setPalette(transparent);

    // First of the steps, because it creates the scene, the view and the panels; initRecord, the
    // last, hands that scene to the record manager.
    initUI();
    initPPTDoc();
    connectExports();
    initPlugin();
    initRecord();
}

MainPlayWindow::~MainPlayWindow()
{
    // The pages go before the scene and the records that point into them.
    m_docManager.reset();
    if (m_mediaDialog)
        m_mediaDialog->deleteLater();
    RecordManager::ReleaseInstance();
    // The panels the view manager points to are children of this window, and QWidget deletes those
    // after this body, so they still exist while it goes.
    m_viewManager.reset();
}

void MainPlayWindow::initUI()
{
    // Window, scene and view share one size: on a 1920 x 1080 screen the scene runs from 0, 0 over
    // 1920 x 1080, just as the window does.
    setFixedSize(CommonUITool::fullSize);

    m_scene = new MyScene(m_view);
    m_scene->setSceneRect(0, 0, CommonUITool::fullSize.width(), CommonUITool::fullSize.height());
    m_view->setSceneData(m_scene);
    // A graphics view does not take ownership of its scene; the scene is deleted with the view
    // because the view was given as its parent above.
    m_view->setScene(m_scene);
    m_view->resize(CommonUITool::fullSize);
    MyGraphicsView::PPTBrush background;
    background.type = QStringLiteral("solid");
    background.color = FirstBackground;
    m_view->setBackgroundData(background);
    m_view->Init();

    // The panels must exist before the view manager is given their pointers and before their
    // signals are connected.
    createPanels();
    createViewManager();
    UIManager::GetInstance()->setViewManager(m_viewManager.get());
    connectPanels();
}

// Each panel is a child of the window made after the view, so it is stacked above the view, and a
// later panel above an earlier one until something raises or lowers it.
void MainPlayWindow::createPanels()
{
    m_leftToolBar = new LeftMenuPanelToolBar(this);
    m_leftToolBar->updateUI();
    m_pageBar = new RightMenuPanelToolBar(this);
    m_pageBar->updateUI();
    m_mainMenu = new LeftMenuPanel(this);
    m_mainMenu->updateUI();
    m_centralBar = new MainMenuPanel(this);
    m_centralBar->updateUI();
    m_moreTools = new MainToolPanel(this);
    m_moreTools->updateUI();
    m_penDialog = new PenSettingDialog(this, &UIManager::writePenStyle);
    m_erasePanel = new ErasePanel(this);
    m_pagePanel = new PagePanel(this);
    m_exportPanel = new ExportPanel(this);
    m_exportPanel->updateUI();
}

// Made on the first call and registered with the view manager at once; later calls return the same
// panel. The view manager must exist by then.
QuickPanel *MainPlayWindow::rulerPanel()
{
    if (!m_rulerPanel) {
        m_rulerPanel = new QuickPanel(this);
        m_viewManager->setRulerPanel(m_rulerPanel);
    }
    return m_rulerPanel;
}

void MainPlayWindow::createViewManager()
{
    m_viewManager = std::make_unique<ViewManager>();
    m_viewManager->setMainWindow(this);
    m_viewManager->setGraphisView(m_view);
    m_viewManager->setLeftMenuToolBar(m_leftToolBar);
    m_viewManager->setRightMenuToolBar(m_pageBar);
    m_viewManager->setMainMenu(m_centralBar);
    m_viewManager->setLeftMenu(m_mainMenu);
    m_viewManager->setMainToolPane(m_moreTools);
    m_viewManager->setPenSettingDialog(m_penDialog);
    m_viewManager->setErasePanel(m_erasePanel);
    m_viewManager->setPagePanel(m_pagePanel);
    m_viewManager->setExportPanel(m_exportPanel);
    // Comes after the setters, when the view and the panels are in place. The ruler panel is not
    // among them, as rulerPanel registers it when it is first asked for.
    m_viewManager->updateUI();
}

void MainPlayWindow::connectPanels()
{
    connect(m_scene, &MyScene::updateSmallImg, this, &MainPlayWindow::refreshThumbnail);
    // The page's pictures decoded beside the board show in its thumbnail.
    connect(PicturesSettled::instance(), &PicturesSettled::settled, this, &MainPlayWindow::refreshThumbnail);
    // The selection can start from the view itself, without a click on the bar, so the three tool
    // buttons are set here to match.
    connect(m_view, &MyGraphicsView::selectToggle, this, [this] {
        m_centralBar->btnSelect->setCheckedStatus(true);
        m_centralBar->btnPen->setCheckedStatus(false);
        m_centralBar->btnErase->setCheckedStatus(false);
    });
    connect(m_erasePanel, &ErasePanel::clearDraw, m_scene, &MyScene::clearPenDraw);
    connect(m_erasePanel, &ErasePanel::updateEarseSize, m_view, &MyGraphicsView::updateEarseSize);
    // The window hides first, so directly connected slots of exitBoard find the board already out
    // of sight.
    connect(m_mainMenu, &LeftMenuPanel::signal_exit, this, [this] {
        hide();
        emit exitBoard();
    });
}

// The scene is set before the records are connected. The record manager is a single shared
// instance, which the destructor releases.
void MainPlayWindow::initRecord()
{
    RecordManager *records = RecordManager::GetInstance();
    records->scene = m_scene;
    connectRecords(records);
}

void MainPlayWindow::refreshThumbnail()
{
    // A page on show whose thumbnail has not come yet leaves the panel's
    // current thumbnail on another page, which must keep its own picture,
    // or none at all (a lesson just opened): no picture is drawn for it.
    const int current = m_pagePanel->currentPageIndex();
    // With 3 thumbnails, -1 and 3 are refused, and an empty panel refuses 0 as well. Index 1
    // passes only while the document manager also stands at 1; without a manager the range alone
    // decides.
    if (current < 0 || current >= m_pagePanel->getPageSize() ||
        (m_docManager && current != m_docManager->currentIndex()))
        return;
    m_pagePanel->onSceneUpdate(shownPagePicture(QSize(ThumbnailWidth, ThumbnailHeight)));
}

// The main menu and the export panel both depend on this, so they are switched together and cannot
// disagree.
void MainPlayWindow::setIsUser(bool isUser)
{
    m_isUser = isUser;
    m_mainMenu->switchUser(isUser);
    m_exportPanel->switchUser(isUser);
}

void MainPlayWindow::setUseInfo(QString name, QPixmap &avatar)
{
    m_leftToolBar->setUseInfo(name, avatar);
}

void MainPlayWindow::setMin()
{
    showMinimized();
}

void MainPlayWindow::onRulerType(QVariant type)
{
    // The variant is passed on unread, so what it may hold is a matter between the sender and the
    // scene.
    m_scene->addChiGuiItem(type);
}
