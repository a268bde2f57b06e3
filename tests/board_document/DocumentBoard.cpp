/*
 * Wires a document manager to a scene, a view and the shared RecordManager, and takes them apart
 * again in a fixed order. The spies are attached before the wiring, so signals sent during it are
 * recorded too.
 */
#include "DocumentBoard.h"

#include "undo/RecordManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QQuickWidget>

DocumentBoard::DocumentBoard()
    : manager(std::make_unique<PPTDocManager>())
    , slideChanges(manager.get(), &PPTDocManager::editSlideChanged)
    , thumbnails(manager.get(), &PPTDocManager::addPPTPixmapWhileLoading)
    , removals(manager.get(), &PPTDocManager::sigToggleRemove)
{
    scene.setSceneRect(0, 0, 1920, 1080);
    view.setSceneData(&scene);
    view.setScene(&scene);
    // The record manager is shared by the whole process, so releasing it first drops the undo
    // steps of an earlier board.
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = &scene;
    manager->setScene(&scene);
    manager->setView(&view);
    manager->setRecordManager(RecordManager::GetInstance());
}

DocumentBoard::~DocumentBoard()
{
    // The manager goes while scene, view and record manager still exist. The deferred deletes are
    // then sent at once, before the scene and the view go.
    manager.reset();
    RecordManager::ReleaseInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString DocumentBoard::shownPageId() const
{
    return scene.currentPageId();
}

QPair<int, int> DocumentBoard::lastSlideChange() const
{
    if (slideChanges.isEmpty())
        return {-1, -1};
    const QList<QVariant> last = slideChanges.last();
    return {last.at(0).toInt(), last.at(1).toInt()};
}

int DocumentBoard::undoCount() const
{
    return RecordManager::GetInstance()->undoCount();
}

int DocumentBoard::redoCount() const
{
    return RecordManager::GetInstance()->redoCount();
}

QQuickWidget *progressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *quick = qobject_cast<QQuickWidget *>(widget);
        if (quick && quick->isVisible() && quick->source().toString().endsWith("MyprogressDialog.qml"))
            return quick;
    }
    return nullptr;
}
