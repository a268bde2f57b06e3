#include "playback/LoadPPTModule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QtDebug>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Renderers for a run of so many pages: one core is left to the GUI thread,
// which takes the thumbnails in.
int renderersFor(int pages)
{
    const int cores = std::max(1, QThread::idealThreadCount() - 1);
    return std::max(1, std::min({PageRenderConstants::ThumbnailRenderers, cores, pages}));
}

} // namespace

LoadPPTModule::LoadPPTModule(QObject *parent)
    : PageRenderWorker(false, parent)
    , m_room(PageRenderConstants::ThumbnailsOnTheirWay)
{
    // This object lives on the GUI thread: the relay runs there.
    connect(this, &LoadPPTModule::thumbnailRendered, this, &LoadPPTModule::relayThumbnail);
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

void LoadPPTModule::runOpened()
{
    // What a stopped run left waiting gives its room back.
    m_room.release(m_early.size());
    m_early.clear();
    m_turn = 1;
    m_nextPage = 0;
}

void LoadPPTModule::run()
{
    const int tag = runTag();
    std::vector<std::unique_ptr<QThread>> helpers;
    for (int i = 1; i < renderersFor(m_pageIds.size()); ++i) {
        helpers.emplace_back(QThread::create([this, tag] { renderPages(tag); }));
        helpers.back()->start();
    }
    renderPages(tag);
    for (auto const &helper : helpers)
        helper->wait();
    dropPages();
}

void LoadPPTModule::renderPages(int tag)
{
    PageRenderer renderer(m_renderSize, PageRenderer::Form::Thumbnail);
    while (waitForRoom(tag)) {
        const int index = m_nextPage++;
        if (index >= m_pageIds.size() || !isCurrentRun(tag)) {
            m_room.release();
            return;
        }
        const QString id = m_pageIds.at(index);
        const std::shared_ptr<const PageSnapshot> page = m_pages.value(id);
        QImage image;
        if (page) {
            qDebug() << " Test runder is  " << id;
            image = renderer.render(*page);
            if (m_thumbnailSize != m_renderSize)
                image = image.scaled(m_thumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        emit thumbnailRendered(tag, image, index + 1, bool(page));
    }
}

bool LoadPPTModule::waitForRoom(int tag)
{
    while (!m_room.tryAcquire(1, PageRenderConstants::StopCheckMs)) {
        if (!isCurrentRun(tag))
            return false;
    }
    return true;
}

void LoadPPTModule::relayThumbnail(int tag, QImage const &img, int indexNum, bool drawn)
{
    if (!isCurrentRun(tag)) {
        m_room.release();
        return;
    }
    m_early.insert(indexNum, {img, drawn});
    // A receiver may stop the run or open the next one meanwhile.
    for (auto next = m_early.find(m_turn); next != m_early.end() && isCurrentRun(tag); next = m_early.find(m_turn)) {
        const Arrived arrived = next.value();
        m_early.erase(next);
        m_room.release();
        const int number = m_turn++;
        if (arrived.drawn)
            emit addPPTPixmapLoading(QPixmap::fromImage(arrived.image), number, number == 1);
    }
}
