#include "playback/PPTDocManager.h"

#include "pages/PPTEditSliderData.h"
#include "scene/MyGraphicsView.h"

void PPTDocManager::showBackground(PPTEditSliderData *page)
{
    m_view->setBackgroundData(page->background);
    m_view->viewport()->update();
}

void PPTDocManager::resetViewOperations()
{
    m_view->clearOpertion();
}
