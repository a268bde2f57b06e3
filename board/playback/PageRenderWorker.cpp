#include "playback/PageRenderWorker.h"

#include "pages/PPTEditSliderData.h"

#include <QtDebug>

PageRenderWorker::PageRenderWorker(bool lendBoardItems, QObject *parent)
    : QThread(parent)
    , m_lendBoardItems(lendBoardItems)
{
}

PageRenderWorker::~PageRenderWorker() = default;

void PageRenderWorker::setImgSize(const QSize &thumbnailSize, const QSize &renderSize)
{
    m_thumbnailSize = thumbnailSize;
    m_renderSize = renderSize;
}

void PageRenderWorker::setPPTData(const QStringList &ids, const QHash<QString, PPTEditSliderData *> &pages)
{
    if (isRunning()) {
        qWarning() << "page render worker: new pages while a run is going on are ignored";
        return;
    }
    retireRun();
    m_openedTag = m_runTag.load();
    runOpened();
    m_pageIds = ids;
    m_pages.clear();
    for (QString const &id : ids) {
        PPTEditSliderData const *page = pages.value(id);
        if (page && !m_pages.contains(id))
            m_pages.insert(id, std::make_shared<const PageSnapshot>(PageSnapshot::take(*page, m_lendBoardItems)));
    }
}

void PageRenderWorker::dropPages()
{
    m_pageIds.clear();
    m_pages.clear();
}
