// The courseware document manager in the board window: the pages behind the
// page bar and the page panel, opening a file, and undo and redo.
#include "window/MainPlayWindow.h"

#include "input/UIManager.h"
#include "media/MediaItems.h"
#include "playback/PPTDocManager.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"

#include <QDebug>

void MainPlayWindow::initPPTDoc()
{
    m_docManager = std::make_unique<PPTDocManager>();
    m_docManager->setScene(m_scene);
    m_docManager->setView(m_view);
    PPTDocManager *document = m_docManager.get();

    connect(document, &PPTDocManager::editSlideChanged, this, [this](int current, int count) {
        m_pageBar->updateCurSlide(current, count);
        m_pagePanel->onPageChanged(current);
    });
    connect(document, &PPTDocManager::addPPTPixmapWhileLoading, m_pagePanel, &PagePanel::addPage);
    connect(m_pagePanel, &PagePanel::togglePageChanged, document, qOverload<int>(&PPTDocManager::togglePPTSlider));
    connect(m_pagePanel, &PagePanel::removePage, document,
            [document](int deleted, int shown) { document->toggleRemove(deleted, shown, true); });
    connect(document, &PPTDocManager::sigToggleRemove, m_pagePanel, &PagePanel::onRemovePage);
    // The page being left gets its last picture before the turn, unless its
    // thumbnail shows it as it is.
    connect(m_pageBar, &RightMenuPanelToolBar::toggleLast, document, [this, document] {
        if (!document->thumbnailShowsPage())
            emit m_scene->updateSmallImg();
        UIManager::GetInstance()->hideAllPanel();
        document->toggleLast();
    });
    connect(m_pageBar, &RightMenuPanelToolBar::toggleNext, document, [this, document] {
        if (!document->thumbnailShowsPage())
            emit m_scene->updateSmallImg();
        UIManager::GetInstance()->hideAllPanel();
        document->toggleNext();
    });
    connect(m_pageBar, &RightMenuPanelToolBar::toggleAdd, document, [document] {
        UIManager::GetInstance()->addBtnHidePanel();
        document->toggleAdd();
    });
    connect(m_mainMenu, &LeftMenuPanel::signal_open, this, &MainPlayWindow::openFromMenu);
}

void MainPlayWindow::connectRecords(RecordManager *records)
{
    m_docManager->setRecordManager(records);
    connect(records, &RecordManager::recordCountChanged, m_centralBar, &MainMenuPanel::onUpdateRecordCountChanged);
    connect(m_centralBar, &MainMenuPanel::signal_onUndoClicked, m_docManager.get(), &PPTDocManager::undoRecord);
    connect(m_centralBar, &MainMenuPanel::signal_onRedoClicked, m_docManager.get(), &PPTDocManager::redoRecord);
}

void MainPlayWindow::LoadFile(QString const &path)
{
    // An empty path is the blank board.
    if (!path.isEmpty())
        MediaItems::expectMedia(this);
    m_docManager->loadPPTFile(path);
    m_openFile = path;
}

void MainPlayWindow::openFromMenu(QString const &path)
{
    qDebug() << "import folder " << path;
    if (path.isEmpty())
        return;
    // The file is read before the board lets go of anything: one that does
    // not open leaves every page, stroke and undo step where it was.
    const PPTDocManager::ReadFile file = m_docManager->readPPTFile(path);
    if (!file.read)
        return;
    m_pagePanel->clear();
    m_docManager->clearCurrentOpenFile();
    MediaItems::expectMedia(this);
    m_docManager->openReadFile(file);
    m_openFile = path;
}
