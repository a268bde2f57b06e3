#include "playback/PPTDocManager.h"

#include "pages/PPTEditSliderData.h"
#include "scene/MyGraphicsView.h"

#include <QFileInfo>
#include <QMessageBox>

void PPTDocManager::setView(MyGraphicsView *view)
{
    m_view = view;
}

void PPTDocManager::showBackground(PPTEditSliderData *page)
{
    m_view->setBackgroundData(page->background);
    m_view->viewport()->update();
}

void PPTDocManager::resetViewOperations()
{
    m_view->clearOpertion();
}

void PPTDocManager::reportUnreadable(QString const &path)
{
    // The blank page stays; the teacher is told why the lesson is not there.
    showWarning(QStringLiteral("课件无法打开：") + QFileInfo(path).fileName());
}

void PPTDocManager::reportSkippedSlides(QString const &path, int count)
{
    showWarning(QStringLiteral("课件中有%1页无法读取，已略过：").arg(count) + QFileInfo(path).fileName());
}

void PPTDocManager::showWarning(QString const &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("error"), text, QMessageBox::Ok, m_view);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
