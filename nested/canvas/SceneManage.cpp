/*
 * Keeps the list of pages and moves one scene between them. A switch runs beforeChangedScene while
 * the old page is still bound, then clears the scene and binds the new page. Before a page is
 * deleted, the scene and the undo manager are made to let go of it. A page's mIndex equals its
 * position in the list.
 */
#include "SceneManage.h"
#include "MyScene.h"
#include "RecordManager.h"
#include "SceneData.h"

#include "PictureReader.h"

#include <QDebug>

SceneManage::SceneManage(QObject *parent)
    : QObject(parent)
{
}

SceneManage::~SceneManage()
{
    for (SceneData *page : qAsConst(mSceneList)) {
        releasePage(page);
        delete page;
    }
}

void SceneManage::setScene(MyScene *scene)
{
    if (mScene)
        disconnect(mScene, nullptr, this, nullptr);
    mScene = scene;
    if (mScene)
        connect(mScene, &MyScene::sceneLocalChanged, this, &SceneManage::onSceneChanged);
}

void SceneManage::addNewScene()
{
    if (!mScene)
        return;
    QRectF const rect = mScene->sceneRect();
    // The list size before the append is the new page's position: with 2 pages present it gets
    // index 2.
    auto *page = new SceneData(mSceneList.size(), static_cast<int>(rect.width()), static_cast<int>(rect.height()));
    mSceneList.append(page);
    emit addScene(page->mScenePixmap, page->mIndex);
}

int SceneManage::currentIndex() const
{
    SceneData const *current = mScene ? mScene->sceneData() : nullptr;
    return current ? current->mIndex : -1;
}

void SceneManage::togglePageChanged(int pageIndex)
{
    // Without a current page currentIndex gives -1, so a request for -1 ends here too.
    if (!mScene || pageIndex == currentIndex())
        return;
    if (pageIndex < 0 || pageIndex >= mSceneList.size())
        return;
    mScene->beforeChangedScene();
    mScene->clearScene();
    mScene->setSceneData(mSceneList.at(pageIndex));
}

void SceneManage::removePage(int deletePageIndex, int showPageIndex)
{
    if (deletePageIndex < 0 || deletePageIndex >= mSceneList.size())
        return;
    qDebug() << "SceneManage::removePage " << deletePageIndex << " , " << showPageIndex;
    SceneData *page = mSceneList.takeAt(deletePageIndex);
    // The scene is cleared while the page and its items still exist; unbinding and deletion
    // follow.
    if (mScene && mScene->sceneData() == page)
        mScene->clearScene();
    releasePage(page);
    delete page;
    // Pages behind the gap move up: after removing page 1 of 4, the old pages 2 and 3 become 1 and
    // 2.
    for (int i = deletePageIndex; i < mSceneList.size(); ++i)
        mSceneList.at(i)->mIndex = i;
}

void SceneManage::releasePage(SceneData *page)
{
    if (mScene && mScene->sceneData() == page)
        mScene->setSceneData(nullptr);
    RecordManager *records = RecordManager::getInstance();
    if (records->recordData() == page)
        records->setRecordData(nullptr);
}

void SceneManage::setBackgroundImg(QString const &imgPath)
{
    if (!mScene)
        return;
    QPixmap const picture = QPixmap::fromImage(PictureReader::read(imgPath));
    // A picture that cannot be read leaves the present background alone.
    if (picture.isNull())
        return;
    mScene->setBackground(picture);
}

void SceneManage::saveSceneImg(QString const &)
{
}

void SceneManage::onSceneChanged()
{
    emit updateScene(currentIndex(), mScene->getScenePixmap());
}
