/*
 * Prepares the runs of the render threads and counts the threads at work. setPPTData, called
 * before the thread starts, retires the previous run, opens a new tag and takes the snapshots the
 * thread will draw from.
 */
#include "playback/PageRenderWorker.h"

#include "pages/PPTEditSliderData.h"

#include <QtDebug>

#include <atomic>

namespace {
std::atomic<int> workersAtWork{0};
} // namespace

PageRenderWorker::PageRenderWorker(bool lendBoardItems, QObject *parent)
    : QThread(parent)
    , m_lendBoardItems(lendBoardItems)
{
    // Both are sent from the worker's own thread, at its start and end.
    const auto begins = [] { ++workersAtWork; };
    const auto ends = [] { --workersAtWork; };
    // Direct, because this object lives on another thread than the one emitting: a queued call
    // would change the count late, and one still waiting when the object is destroyed would be
    // lost, leaving the count too high.
    connect(this, &QThread::started, this, begins, Qt::DirectConnection);
    connect(this, &QThread::finished, this, ends, Qt::DirectConnection);
}

bool PageRenderWorker::anyAtWork()
{
    return workersAtWork.load() > 0;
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
        // An id without a page stays in m_pageIds but gets no snapshot; a repeated id shares one.
        if (page && !m_pages.contains(id))
            m_pages.insert(id, std::make_shared<const PageSnapshot>(PageSnapshot::take(*page, m_lendBoardItems)));
    }
}

void PageRenderWorker::dropPages()
{
    m_pageIds.clear();
    m_pages.clear();
}
