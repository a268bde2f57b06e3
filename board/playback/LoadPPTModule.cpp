/*
 * Renders the pages to images on a worker thread and passes them to the GUI thread, where they
 * become pixmaps. Each image travels in a signal that carries the tag of its run, and the relay
 * drops it if that run is no longer current. m_room limits how many images are on their way at
 * once.
 */
#include "playback/LoadPPTModule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QtDebug>

LoadPPTModule::LoadPPTModule(QObject *parent)
    : PageRenderWorker(false, parent)
    , m_room(PageRenderConstants::ThumbnailsOnTheirWay)
{
    // This object lives on the GUI thread: the relay runs there.
    connect(this, &LoadPPTModule::thumbnailRendered, this, &LoadPPTModule::relayThumbnail);
    connect(this, &LoadPPTModule::picturesUnshownFound, this, &LoadPPTModule::relayUnshown);
}

LoadPPTModule::~LoadPPTModule()
{
    setStop();
    wait();
}

void LoadPPTModule::setStop()
{
    retireRun();
}

void LoadPPTModule::run()
{
    const int tag = runTag();
    {
        PageRenderer renderer(m_renderSize, PageRenderer::Form::Thumbnail);
        int number = 0;
        for (QString const &id : qAsConst(m_pageIds)) {
            // Counted before the page is looked up, so a page without a snapshot leaves a gap and
            // the later ones keep their numbers.
            ++number;
            if (!isCurrentRun(tag))
                break;
            const std::shared_ptr<const PageSnapshot> page = m_pages.value(id);
            if (!page)
                continue;
            qDebug() << " Test runder is  " << id;
            QImage image = renderer.render(*page);
            if (m_thumbnailSize != m_renderSize)
                image = image.scaled(m_thumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!waitForRoom(tag))
                break;
            emit thumbnailRendered(tag, image, number);
        }
        if (isCurrentRun(tag))
            emit picturesUnshownFound(tag, renderer.takeUnshown());
    }
    dropPages();
}

bool LoadPPTModule::waitForRoom(int tag)
{
    // The timeout lets a stop be noticed: while the destructor waits on the GUI thread, no room is
    // given back there.
    while (!m_room.tryAcquire(1, PageRenderConstants::StopCheckMs)) {
        if (!isCurrentRun(tag))
            return false;
    }
    return true;
}

void LoadPPTModule::relayThumbnail(int tag, QImage const &img, int indexNum)
{
    // Given back before the tag is checked, so that dropped thumbnails do not use up the next
    // run's room.
    m_room.release();
    if (isCurrentRun(tag))
        emit addPPTPixmapLoading(QPixmap::fromImage(img), indexNum, indexNum == 1);
}

void LoadPPTModule::relayUnshown(int tag, QStringList const &files)
{
    if (isCurrentRun(tag) && !files.isEmpty())
        emit picturesUnshown(files);
}
