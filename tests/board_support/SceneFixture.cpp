/*
 * Ties one scene to the process-wide record manager and sends undo and redo through the applier
 * for that scene. Constructor and destructor both release the manager, so two fixtures must not be
 * alive at once.
 */
#include "SceneFixture.h"

#include "canvas/BaseGraphicsItem.h"
#include "undo/BaseRecord.h"
#include "undo/RecordManager.h"

#include "BoardTestDoubles.h"

#include <QCoreApplication>
#include <QEvent>

SceneFixture::SceneFixture()
{
    scene.setSceneRect(0, 0, 1920, 1080);
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = &scene;
}

SceneFixture::~SceneFixture()
{
    scene.onSelectItemChanged({});
    // Items of the pages not on show are the document manager's to free.
    for (auto const &page : pages) {
        for (BaseGraphicsItem *item : qAsConst(page->drawItems)) {
            // Items still in the scene are left to it, since deleting them here as well would free
            // them twice.
            if (item->scene() != &scene)
                delete item;
        }
        // The pages are destroyed after the scene, so they must not keep pointers to freed items.
        page->drawItems.clear();
    }
    RecordManager::ReleaseInstance();
    // Runs pending deleteLater calls now, while the scene member still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PPTEditSliderData *SceneFixture::addPage(QString const &id, QList<PPTEditSliderData::PPTElement> const &elements,
                                         QSizeF const &size)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = size.width();
    page->height = size.height();
    page->elements = elements;
    page->initData();
    pages.push_back(std::move(page));
    // Stays valid as more pages are added, because the vector moves only the owning pointers.
    return pages.back().get();
}

PPTEditSliderData *SceneFixture::page(QString const &id) const
{
    for (auto const &page : pages) {
        if (page->id == id)
            return page.get();
    }
    return nullptr;
}

bool SceneFixture::undo()
{
    return RecordManager::GetInstance()->UndoOnceRecord(applier);
}

bool SceneFixture::redo()
{
    return RecordManager::GetInstance()->RedoOnceRecord(applier);
}

int SceneFixture::undoCount() const
{
    return RecordManager::GetInstance()->undoCount();
}

QList<BaseRecord *> SceneFixture::newestGroup() const
{
    RecordingApplier peek;
    peek.canApply = false;
    RecordManager::GetInstance()->UndoOnceRecord(peek);
    // Gives an empty list when no group was offered to the applier.
    return peek.undone.value(0);
}
