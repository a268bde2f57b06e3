#include "scene/MyScene.h"

#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "pages/PPTEditSliderData.h"
#include "scene/SceneSettings.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordManager.h"

#include <QPixmapCache>
#include <QThreadPool>

MyScene::MyScene(QObject *parent)
    : OperationScene(parent)
    , m_zCounter(SceneSettings::FirstZValue)
{
    QPixmapCache::setCacheLimit(SceneSettings::StartPixmapCacheLimitKb);
    // The scene filters its own events; it lets every one through.
    installEventFilter(this);
    QThreadPool::globalInstance()->setMaxThreadCount(SceneSettings::MaxPoolThreads);
    // Painting and hit tests look only at the items near the area they
    // concern, however full the page. The depth is fixed: left automatic, the
    // index laid out while the page was empty is kept as the page fills, and
    // every lookup ends up looking at all of it.
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setBspTreeDepth(SceneSettings::ItemIndexDepth);
    QPixmapCache::setCacheLimit(SceneSettings::PixmapCacheLimitKb);
}

MyScene::~MyScene()
{
    // The frame goes first: it refers to items the graphics scene is about to delete.
    dropSelectionFrame();
    // What the fallback page keeps off the graphics scene (a tool's stroke)
    // belongs to the scene alone and goes with it.
    releaseFallbackPage();
}

void MyScene::checkSceneData()
{
    if (m_page)
        return;
    m_fallbackPage = std::make_unique<PPTEditSliderData>();
    m_page = m_fallbackPage.get();
}

BaseGraphicsItem *MyScene::queryItem(QString const &uid) const
{
    return m_page ? m_page->queryItem(uid) : nullptr;
}

qint64 MyScene::getNewZValue()
{
    return m_zCounter++;
}

SelectionFrameInterface *MyScene::selectionFrame() const
{
    return m_selectRect;
}

bool MyScene::isSelectMode() const
{
    return UIManager::GetInstance()->currentOperation == UOT_Select;
}

QString MyScene::currentPageId() const
{
    return m_page ? m_page->id : QString();
}

ItemMoveRecorder *MyScene::moveRecorder()
{
    return RecordManager::GetInstance();
}

void MyScene::updateTimeout()
{
    if (m_page)
        emit updateSmallImg();
}
