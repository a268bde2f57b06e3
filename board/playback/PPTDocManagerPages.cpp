/*
 * Turns the scene to a page and keeps the page list, the page table and the index on show in step
 * as pages come and go. Next, previous, add, remove and insert lead to togglePPTSlider with an id,
 * unless an animation step is played instead. The list and the table are changed before that call,
 * since it looks the page up in one and its place in the other. The id, edit count and item count
 * of the page on show tell whether its thumbnail still holds.
 */
#include "playback/PPTDocManager.h"

#include "canvas/CachedPicture.h"
#include "canvas/commonToolkit.h"
#include "pages/PPTEditSliderData.h"
#include "playback/AnimationPlayer.h"
#include "playback/DocumentSettings.h"
#include "scene/MyScene.h"
#include "scene/SceneItemKinds.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QDebug>

namespace {

bool showsPlayers(PPTEditSliderData const &page)
{
    for (BaseGraphicsItem const *item : page.drawItems) {
        if (SceneItemKinds::isPlayer(item) && item->isVisible())
            return true;
    }
    return false;
}

} // namespace

// An id that is not in the table changes nothing, not even m_curPageId; applyGroup relies on that
// to notice a page that is gone.
void PPTDocManager::togglePPTSlider(QString const &pageId)
{
    PPTEditSliderData *page = m_pageTable.value(pageId, nullptr);
    if (!page || !m_scene || !m_view)
        return;
    // The pictures the board decodes from now on count toward this page.
    CachedPicture::showingPage(pageId);
    showBackground(page);
    m_player->EndPlay();
    const bool firstVisit = !page->visited;
    m_scene->toggleScene(page);
    m_keptPages.shown(*page);
    // Without undo records the teacher's changes cannot be told apart.
    if (!m_recordManager)
        m_keptPages.changed(pageId);
    // The items an export borrowed keep their pictures until it ends.
    if (!exportsRunning())
        m_keptPages.trim(m_pageTable);
    resetViewOperations();
    m_player->toggleSlide(pageId);
    m_curIndex = m_pageList.indexOf(pageId);
    // Set before shownPage() is called below, which reads it.
    m_curPageId = pageId;
    emit editSlideChanged(m_curIndex + 1, m_pageList.size());
    // A page built just now from its elements looks as the worker's picture
    // of them (a second picture of a full page costs as much as its build),
    // unless it shows players, which the worker draws as icons.
    m_builtFromElements = firstVisit && !showsPlayers(*page) ? shownPage() : PicturedPage();
    // If the worker's picture of this page arrives later, showHeldThumbnails makes the same match;
    // until then the board's own picture is asked for.
    if (!m_builtFromElements.id.isEmpty() && m_workerThumbnails.contains(pageId))
        m_pictured = m_builtFromElements;
    else
        refreshThumbnail();
}

// An edit raises m_edits, and an item added without a record still shows in the item count, so
// comparing two of these stands in for comparing pictures.
PPTDocManager::PicturedPage PPTDocManager::shownPage() const
{
    return {m_curPageId, m_edits, m_scene ? m_scene->items().size() : 0};
}

bool PPTDocManager::thumbnailShowsPage() const
{
    // With no page on show, an empty m_pictured could equal shownPage(), so the id is tested
    // first.
    return !m_curPageId.isEmpty() && m_pictured == shownPage();
}

void PPTDocManager::togglePPTSlider(int n)
{
    if (n >= 1 && n <= m_pageList.size())
        togglePPTSlider(m_pageList.at(n - 1));
}

void PPTDocManager::onSlideSelectChanged(int index, QString uid)
{
    qDebug() << " PPTDocManager::onSlideSelectChanged index is " << index << " uid " << uid;
    togglePPTSlider(uid);
}

void PPTDocManager::refreshThumbnail()
{
    if (m_scene)
        emit m_scene->updateSmallImg();
}

void PPTDocManager::toggleNext()
{
    qDebug() << "PPTDocManager::toggleNext()";
    if (m_player->HasNextAnimation()) {
        noteEdit();
        m_player->PlayNext();
        if (m_scene)
            m_scene->update();
    } else if (m_curIndex < m_pageList.size() - 1) {
        // m_curIndex counts from 0, the called overload from 1: with index 0 on show, 2 is passed
        // and the page at index 1 appears.
        togglePPTSlider(m_curIndex + 2);
    }
}

void PPTDocManager::toggleLast()
{
    qDebug() << "PPTDocManager::toggleLast()";
    if (m_player->HasLastAnimation()) {
        noteEdit();
        m_player->PlayLast();
        if (m_scene)
            m_scene->update();
    } else if (m_curIndex > 0) {
        // The 0-based index is also the 1-based number of the page before: from index 2, number 2
        // shows index 1.
        togglePPTSlider(m_curIndex);
    }
}

void PPTDocManager::toggleAdd()
{
    refreshThumbnail();
    // With no page of the list on show (an empty document) the new page
    // goes last.
    const bool placed = m_curIndex >= 0 && m_curIndex < m_pageList.size();
    // In an empty document this is -1, so no model is copied and the new page goes in at 0.
    const int current = placed ? m_curIndex : m_pageList.size() - 1;
    PPTEditSliderData *page = makeBlankPage(commonToolkit::GetNewGUID());
    if (current >= 0) {
        PPTEditSliderData const *model = m_pageTable.value(m_pageList.at(current));
        page->width = model->width;
        page->height = model->height;
        page->background = model->background;
        page->background.type = QLatin1String(DocumentSettings::BlankPageBrushType);
        page->background.color = QLatin1String(DocumentSettings::BlankPageColor);
    }
    m_pageTable.insert(page->id, page);
    m_pageList.insert(current + 1, page->id);
    RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateAddSliderRecord(page->id, page, current + 1, current));
    showNewPageThumbnail(current + 1);
    togglePPTSlider(page->id);
}

void PPTDocManager::toggleRemove(int deteleIndex, int showIndex)
{
    removePage(deteleIndex, showIndex, false);
}

void PPTDocManager::toggleRemove(int deteleIndex, int showIndex, bool isRecord)
{
    removePage(deteleIndex, showIndex, isRecord);
}

bool PPTDocManager::removePage(int deteleIndex, int showIndex, bool isRecord)
{
    // showIndex counts in the list as it is after the removal, hence the smaller bound. With three
    // pages, removing index 1 and showing index 1 brings up the former third page. A single page
    // cannot be removed, as no showIndex fits.
    if (deteleIndex < 0 || deteleIndex >= m_pageList.size() || showIndex < 0 || showIndex >= m_pageList.size() - 1) {
        qDebug() << "页的删除操作错误";
        return false;
    }
    const QString id = m_pageList.takeAt(deteleIndex);
    PPTEditSliderData *page = m_pageTable.take(id);
    togglePPTSlider(m_pageList.at(showIndex));
    // Comes after the switch, because it may send waiting thumbnails and marks the one whose id is
    // m_curPageId.
    forgetPageThumbnail(deteleIndex, id);
    // The page is not deleted here; the record carries it, so that undo can put it back.
    if (isRecord)
        RecordManager::GetInstance()->AddRecord(
            RecordToolkit::CreateRemoveSliderRecord(id, page, deteleIndex, showIndex));
    return true;
}

void PPTDocManager::addPPT(PPTEditSliderData *page, int index)
{
    insertPage(page, index);
}

bool PPTDocManager::insertPage(PPTEditSliderData *page, int index)
{
    refreshThumbnail();
    // An index equal to the size is valid and appends.
    if (!page || m_pageTable.contains(page->id) || index < 0 || index > m_pageList.size()) {
        qWarning() << "page not put back at" << index;
        return false;
    }
    m_pageTable.insert(page->id, page);
    m_pageList.insert(index, page->id);
    showNewPageThumbnail(index);
    togglePPTSlider(page->id);
    return true;
}
