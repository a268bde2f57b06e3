/*
 * Keeps the memory of pages that are not on show within two budgets, one for pictures and one for
 * built items. shown() puts a page at the front of m_recent, so index 0 is the page on show and
 * the loops over the other pages start at 1. trim() first lets pages give back pictures, which
 * restore() can make again on the same items, and then whole sets of items. Only pages that
 * asBuilt() finds untouched lose their items; changed() marks a page as one that keeps them.
 */
#include "playback/KeptPages.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardMemory.h"
#include "canvas/PageBudget.h"
#include "pages/PPTEditSliderData.h"
#include "scene/SceneItemKinds.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/MyTextItem.h"

#include <QGraphicsProxyWidget>

#include <algorithm>
#include <functional>

namespace {

// The page's items in the order its build made them: its elements', then
// those added on the board since.
QList<BaseGraphicsItem *> inBuildOrder(PPTEditSliderData const &page)
{
    QList<BaseGraphicsItem *> ordered;
    QSet<BaseGraphicsItem *> seen;
    // Should two elements lead to the same item, it is listed once, at the place of the first.
    for (PPTEditSliderData::PPTElement const *element : page.shownElements()) {
        BaseGraphicsItem *item = page.queryItem(element->id);
        if (item && !seen.contains(item)) {
            ordered.append(item);
            seen.insert(item);
        }
    }
    // What is left has no shown element leading to it, so its order comes from the stacking
    // instead.
    for (BaseGraphicsItem *item : SceneItemKinds::lowestFirst(page.drawItems)) {
        if (!seen.contains(item))
            ordered.append(item);
    }
    return ordered;
}

void forEachText(QGraphicsItem *item, std::function<void(MyTextItem *)> const &act)
{
    // Visits descendants at every depth, but not the item itself.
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
        if (auto *shape = dynamic_cast<GeometryCustomItem *>(item))
            bytes += shape->outlinePictureBytes();
    }
    return bytes;
}

// The bytes a page's built items are estimated at (BoardMemory.h).
qint64 builtItemBytes(PPTEditSliderData const &page)
{
    qint64 textCharacters = 0;
    qint64 outlineCharacters = 0;
    // Text and outlines are counted from the page's elements and not from its items, so an item
    // without an element adds only the flat amount per item.
    for (PPTEditSliderData::PPTElement const *element : page.shownElements()) {
        textCharacters += element->content.size();
        for (auto const &paragraph : element->text.paragraphs) {
            for (auto const &run : paragraph.inlines)
                textCharacters += run.text.size();
        }
        outlineCharacters += element->shape.path.size();
    }
    return page.drawItems.size() * BoardMemory::BuiltItemBytes + textCharacters * BoardMemory::BuiltTextCharacterBytes +
           outlineCharacters * BoardMemory::BuiltOutlineCharacterBytes;
}

// An item whose state is its own, beyond what its element and the undo
// steps say: a player and an animated picture (where they are in their
// media), a widget (a poem card), a stroke and a teaching tool.
bool holdsStateOfItsOwn(BaseGraphicsItem const *item)
{
    if (SceneItemKinds::isPlayer(item) || SceneItemKinds::isStrokeGroup(item) || SceneItemKinds::isPenPiece(item) ||
        item->type() == BoardItemType::Gif || item->type() == BoardItemType::TeachingTool)
        return true;
    // Only direct children are looked at for an embedded widget.
    const QList<QGraphicsItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [](QGraphicsItem *child) { return dynamic_cast<QGraphicsProxyWidget *>(child) != nullptr; });
}

// Makes a page's pictures again where they were given back, in the order
// and within the budget of the page's build.
void restore(PPTEditSliderData &page)
{
    const PageBudget budget;
    for (BaseGraphicsItem *item : inBuildOrder(page)) {
        forEachText(item, [](MyTextItem *text) { text->restorePictures(); });
        item->restoreEffectPictures();
        if (auto *shape = dynamic_cast<GeometryCustomItem *>(item))
            shape->restoreOutlinePicture();
    }
}

void release(PPTEditSliderData &page)
{
    for (BaseGraphicsItem *item : page.drawItems) {
        item->releaseEffectPictures();
        forEachText(item, [](MyTextItem *text) { text->releasePictures(); });
        if (auto *shape = dynamic_cast<GeometryCustomItem *>(item))
            shape->releaseOutlinePicture();
    }
}

} // namespace

void KeptPages::shown(PPTEditSliderData &page)
{
    // Removing the id first keeps it in the list once, however often the page is shown.
    m_recent.removeAll(page.id);
    m_recent.prepend(page.id);
    // The page's pictures may change while it is on show, so its old measure is dropped;
    // trimPictures() measures it again once another page has taken the front.
    m_bytes.remove(page.id);
    if (m_givenBack.remove(page.id))
        restore(page);
    // Noted once per build, so the page's items must exist before this call. Items added later are
    // missing from the note, which is how asBuilt() finds them.
    if (!m_built.contains(page.id)) {
        const QList<QString> ids = page.drawItems.keys();
        m_built.insert(page.id, QSet<QString>(ids.cbegin(), ids.cend()));
    }
}

// The mark stays until clear(): undoing the change does not make the page count as built again.
void KeptPages::changed(QString const &pageId)
{
    if (!pageId.isEmpty())
        m_changed.insert(pageId);
}

void KeptPages::trim(Pages const &pages)
{
    // Pages gone from the lesson leave the order.
    for (auto it = m_recent.begin(); it != m_recent.end();)
        it = pages.contains(*it) ? it + 1 : m_recent.erase(it);
    // Both passes use the pages they look up without a null check, which holds because the ids
    // missing from the table have just left m_recent.
    trimPictures(pages);
    trimItems(pages);
}

bool KeptPages::asBuilt(PPTEditSliderData const &page) const
{
    if (m_changed.contains(page.id) || !page.visited)
        return false;
    const auto built = m_built.constFind(page.id);
    if (built == m_built.constEnd() || built->size() != page.drawItems.size())
        return false;
    // With the counts equal, finding each id in the note means the two sets are the same; one item
    // deleted and another added fails here.
    for (auto it = page.drawItems.cbegin(); it != page.drawItems.cend(); ++it) {
        BaseGraphicsItem const *item = it.value();
        if (!built->contains(it.key()) || item->scene() || item->parentItem() || holdsStateOfItsOwn(item))
            return false;
    }
    return true;
}

void KeptPages::trimItems(Pages const &pages)
{
    // What the pages the teacher changed keep counts first, wherever they
    // stand; those left as built keep theirs, the most recently shown
    // first, within the rest.
    QList<PPTEditSliderData *> asBuiltPages;
    qint64 kept = 0;
    for (int i = 1; i < m_recent.size(); ++i) {
        PPTEditSliderData *page = pages.value(m_recent.at(i));
        if (!page->visited)
            continue;
        if (asBuilt(*page))
            asBuiltPages << page;
        else
            kept += builtItemBytes(*page);
    }
    // Once one page has given its items back, all those shown less recently do too, even if they
    // would fit. With a budget of 100, 40 kept by changed pages and as-built pages of 30, 50 and
    // 10, the first stays (70), the second would make 120 and goes, and the third goes with it.
    bool gaveBack = false;
    for (PPTEditSliderData *page : qAsConst(asBuiltPages)) {
        const qint64 bytes = builtItemBytes(*page);
        if (!gaveBack && kept + bytes <= BoardMemory::KeptPageItemBytes) {
            kept += bytes;
            continue;
        }
        gaveBack = true;
        page->giveBackItems();
        // These notes describe items that are gone. Without the note in m_built, shown() records
        // the ids of the next build; without the one in m_givenBack, it does not restore pictures
        // for it.
        m_built.remove(page->id);
        m_givenBack.remove(page->id);
        m_bytes.remove(page->id);
    }
}

void KeptPages::trimPictures(Pages const &pages)
{
    qint64 kept = 0;
    bool full = false;
    for (int i = 1; i < m_recent.size(); ++i) {
        const QString &id = m_recent.at(i);
        // A page that gave its pictures back counts as nothing and is not measured.
        if (m_givenBack.contains(id))
            continue;
        PPTEditSliderData *page = pages.value(id);
        auto measured = m_bytes.find(id);
        // Measuring walks every item of the page, so the result is kept until the page is shown
        // again or gives its pictures back.
        if (measured == m_bytes.end())
            measured = m_bytes.insert(id, pictureBytes(*page));
        // Stays true once set, so a small older page does not slip in behind a large one that did
        // not fit.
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
    // Unlike in trim(), the ids here may name pages that have left the table, hence the check.
    for (QString const &id : qAsConst(m_givenBack)) {
        if (PPTEditSliderData *page = pages.value(id))
            restore(*page);
    }
    m_givenBack.clear();
    // The pages hold more than before, so the next trim has to measure them afresh.
    m_bytes.clear();
}

void KeptPages::clear()
{
    m_recent.clear();
    m_bytes.clear();
    m_givenBack.clear();
    m_built.clear();
    m_changed.clear();
}

qint64 KeptPages::keptBytes(Pages const &pages) const
{
    // Measured from the items now and not read from m_bytes, which lacks pages not yet measured.
    qint64 kept = 0;
    for (int i = 1; i < m_recent.size(); ++i) {
        if (PPTEditSliderData const *page = pages.value(m_recent.at(i)))
            kept += pictureBytes(*page);
    }
    return kept;
}

qint64 KeptPages::keptItemBytes(Pages const &pages) const
{
    qint64 kept = 0;
    for (int i = 1; i < m_recent.size(); ++i) {
        PPTEditSliderData const *page = pages.value(m_recent.at(i));
        if (page && page->visited)
            kept += builtItemBytes(*page);
    }
    return kept;
}
