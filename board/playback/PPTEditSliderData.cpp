/*
 * Finds a page's board items by uid; removing an entry drops only the pointer and leaves the item
 * itself alive.
 */
#include "PPTEditSliderData.h"

void PPTEditSliderData::addDrawItem(QString const& uid, BaseGraphicsItem* item)
{
    if (item && !m_items.contains(uid))
        m_items.insert(uid, item);
}

BaseGraphicsItem* PPTEditSliderData::queryItem(QString const& uid) const
{
    return m_items.value(uid, nullptr);
}

void PPTEditSliderData::removeDrawItem(QString const& uid)
{
    m_items.remove(uid);
}
