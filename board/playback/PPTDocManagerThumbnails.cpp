#include "playback/PPTDocManager.h"

#include "playback/LoadPPTModule.h"
#include "scene/MyScene.h"

#include "canvas/CommonUITool.h"

#include <QtDebug>

// The thumbnail worker renders every page of a newly opened file off the GUI
// thread from snapshots of the pages, and is stopped and waited for before
// the pages go.
void PPTDocManager::startThumbnails()
{
    if (!m_thumbnailWorker) {
        m_thumbnailWorker = new LoadPPTModule(this);
        connect(m_thumbnailWorker, SIGNAL(addPPTPixmapLoading(QPixmap, int, bool)), this,
                SIGNAL(addPPTPixmapWhileLoading(QPixmap, int, bool)));
        connect(m_thumbnailWorker, &QThread::finished, this,
                [] { qDebug() << " ----------------LoadPPTModule finish !!!"; });
    }
    const QSize renderSize = m_scene ? m_scene->sceneRect().size().toSize() : CommonUITool::fullSize;
    m_thumbnailWorker->setImgSize(m_thumbnailSize, renderSize);
    m_thumbnailWorker->setPPTData(m_pageList, m_pageTable);
    m_thumbnailWorker->start();
}

void PPTDocManager::stopThumbnails()
{
    if (!m_thumbnailWorker)
        return;
    // Also drops the thumbnails still on their way from a run that ended.
    m_thumbnailWorker->setStop();
    m_thumbnailWorker->wait();
}
