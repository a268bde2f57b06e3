#include "playback/PPTDocManager.h"

#include "playback/FreedMemory.h"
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
        connect(m_thumbnailWorker, &LoadPPTModule::addPPTPixmapLoading, this,
                [this](QPixmap const &picture, int number) { takeRenderedThumbnail(picture, number); });
        connect(m_thumbnailWorker, &QThread::finished, this, [] {
            qDebug() << " ----------------LoadPPTModule finish !!!";
            FreedMemory::giveBackSoon();
        });
        connect(m_thumbnailWorker, &LoadPPTModule::picturesUnshown, this, &PPTDocManager::reportUnshownPictures);
    }
    const QSize renderSize = m_scene ? m_scene->sceneRect().size().toSize() : CommonUITool::fullSize;
    m_thumbnailWorker->setImgSize(m_thumbnailSize, renderSize);
    m_thumbnailWorker->setPPTData(m_pageList, m_pageTable);
    // Every page is in the new run, so nothing held before is needed.
    m_thumbnailRunPages = m_pageList;
    m_heldThumbnails.clear();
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

// The run numbers the pages as they were when it started; pages may have
// been added, removed or turned to since.
void PPTDocManager::takeRenderedThumbnail(QPixmap const &picture, int number)
{
    const QString id = m_thumbnailRunPages.value(number - 1);
    // A page removed meanwhile has no place; one that came back through
    // undo already has its thumbnail.
    if (m_pageList.indexOf(id) < m_thumbnailsShown)
        return;
    m_heldThumbnails.insert(id, picture);
    showHeldThumbnails();
}

void PPTDocManager::showNewPageThumbnail(int index)
{
    m_workerThumbnails.remove(m_pageList.at(index));
    if (index > m_thumbnailsShown) {
        m_heldThumbnails.insert(m_pageList.at(index), QPixmap());
        return;
    }
    ++m_thumbnailsShown;
    emit addPPTPixmapWhileLoading(QPixmap(), index + 1, true);
}

// The page at the index has left the list.
void PPTDocManager::forgetPageThumbnail(int index, QString const &id)
{
    m_workerThumbnails.remove(id);
    if (index < m_thumbnailsShown) {
        --m_thumbnailsShown;
        return;
    }
    m_heldThumbnails.remove(id);
    // The page after it may have been waiting for it.
    showHeldThumbnails();
}

void PPTDocManager::showHeldThumbnails()
{
    bool blankOnShow = false;
    while (m_thumbnailsShown < m_pageList.size()) {
        const QString id = m_pageList.at(m_thumbnailsShown);
        const auto held = m_heldThumbnails.constFind(id);
        if (held == m_heldThumbnails.constEnd())
            break;
        const QPixmap picture = held.value();
        m_heldThumbnails.erase(held);
        const bool onShow = id == m_curPageId;
        blankOnShow = blankOnShow || (onShow && picture.isNull());
        if (!picture.isNull()) {
            m_workerThumbnails.insert(id);
            // The page on show, still as built, needs no picture of the
            // board's when it is left.
            if (onShow && m_builtFromElements == shownPage())
                m_pictured = m_builtFromElements;
        }
        ++m_thumbnailsShown;
        emit addPPTPixmapWhileLoading(picture, m_thumbnailsShown, onShow);
    }
    // A page added while earlier thumbnails were on their way gets the
    // board's picture of it, as it would have at once.
    if (blankOnShow)
        refreshThumbnail();
}
