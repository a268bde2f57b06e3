#include "playback/KeptPages.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardMemory.h"
#include "canvas/PageBudget.h"
#include "pages/PPTEditSliderData.h"
#include "scene/SceneItemKinds.h"
#include "shapes/MyTextItem.h"

#include <functional>

namespace {

// The page's items in the order its build made them: its elements', then
// those added on the board since.
QList<BaseGraphicsItem *> inBuildOrder(PPTEditSliderData const &page)
{
    QList<BaseGraphicsItem *> ordered;
    QSet<BaseGraphicsItem *> seen;
    for (PPTEditSliderData::PPTElement const *element : page.shownElements()) {
        BaseGraphicsItem *item = page.queryItem(element->id);
        if (item && !seen.contains(item)) {
            ordered.append(item);
            seen.insert(item);
        }
    }
    for (BaseGraphicsItem *item : SceneItemKinds::lowestFirst(page.drawItems)) {
        if (!seen.contains(item))
            ordered.append(item);
    }
    return ordered;
}

void forEachText(QGraphicsItem *item, std::function<void(MyTextItem *)> const &act)
{
    for (QGraphicsItem *child : item->childItems()) {
        if (auto *text = dynamic_cast<MyTextItem *>(child))
            act(text);
        forEachText(child, act);
    }
}

// The bytes of the pictures a page's items hold.
qint64 pictureBytes(PPTEditSliderData const &page)
{
    qint64 bytes = 0;
    for (BaseGraphicsItem *item : page.drawItems) {
        bytes += item->effectPictureBytes();
        forEachText(item, [&bytes](MyTextItem *text) { bytes += text->pictureBytes(); });
    }
    return bytes;
}

// Makes a page's pictures again where they were given back, in the order
// and within the budget of the page's build.
void restore(PPTEditSliderData &page)
{
    const PageBudget budget;
    for (BaseGraphicsItem *item : inBuildOrder(page)) {
        forEachText(item, [](MyTextItem *text) { text->restorePictures(); });
        item->restoreEffectPictures();
    }
}

void release(PPTEditSliderData &page)
{
    for (BaseGraphicsItem *item : page.drawItems) {
        item->releaseEffectPictures();
        forEachText(item, [](MyTextItem *text) { text->releasePictures(); });
    }
}

} // namespace

void KeptPages::shown(PPTEditSliderData &page)
{
    m_recent.removeAll(page.id);
    m_recent.prepend(page.id);
    m_bytes.remove(page.id);
    if (m_givenBack.remove(page.id))
        restore(page);
}

void KeptPages::trim(Pages const &pages)
{
    // Pages gone from the lesson leave the order.
    for (auto it = m_recent.begin(); it != m_recent.end();)
        it = pages.contains(*it) ? it + 1 : m_recent.erase(it);
    qint64 kept = 0;
    bool full = false;
    for (int i = 1; i < m_recent.size(); ++i) {
        const QString &id = m_recent.at(i);
        if (m_givenBack.contains(id))
            continue;
        PPTEditSliderData *page = pages.value(id);
        auto measured = m_bytes.find(id);
        if (measured == m_bytes.end())
            measured = m_bytes.insert(id, pictureBytes(*page));
        full = full || kept + *measured > BoardMemory::KeptPagePictureBytes;
        if (!full) {
            kept += *measured;
            continue;
        }
        release(*page);
        m_givenBack.insert(id);
        m_bytes.remove(id);
    }
}

void KeptPages::restoreAll(Pages const &pages)
{
    for (QString const &id : qAsConst(m_givenBack)) {
        if (PPTEditSliderData *page = pages.value(id))
            restore(*page);
    }
    m_givenBack.clear();
    m_bytes.clear();
}

void KeptPages::clear()
{
    m_recent.clear();
    m_bytes.clear();
    m_givenBack.clear();
}

qint64 KeptPages::keptBytes(Pages const &pages) const
{
    qint64 kept = 0;
    for (int i = 1; i < m_recent.size(); ++i) {
        if (PPTEditSliderData const *page = pages.value(m_recent.at(i)))
            kept += pictureBytes(*page);
    }
    return kept;
}
