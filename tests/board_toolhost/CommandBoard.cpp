#include "CommandBoard.h"

#include "StandInJournal.h"
#include "canvas/BaseGraphicsItem.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"
#include "window/MainPlayWindow.h"
#include "window/PluginManager.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QMessageBox>
#include <QtTest>

namespace ToolHost {

CommandBoard::CommandBoard(QList<Tool> const &tools)
    : folder(tools)
    , window(std::make_unique<MainPlayWindow>())
{
    StandInJournal::clear();
    window->pluginManager()->setPluginFolder(folder.path());
    window->pluginManager()->initLoadPlugins();
    window->move(0, 0);
    window->showFullScreen();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning() << "board window not exposed";
}

// Defined here because the header only forward-declares MainPlayWindow, and unique_ptr needs the
// complete type to delete it. The window goes while the plugin folder still exists.
CommandBoard::~CommandBoard()
{
    window.reset();
}

QSet<BaseGraphicsItem *> CommandBoard::items() const
{
    QSet<BaseGraphicsItem *> found;
    const QList<QGraphicsItem *> all = window->scene()->items();
    for (QGraphicsItem *item : all) {
        // Items with a parent are skipped, so a group counts once, without its children.
        if (auto *boardItem = dynamic_cast<BaseGraphicsItem *>(item); boardItem && !item->parentItem())
            found << boardItem;
    }
    return found;
}

BaseGraphicsItem *CommandBoard::added(QSet<BaseGraphicsItem *> const &before) const
{
    // Removals don't matter: {A, B} becoming {B, C} yields C, while two new items yield null.
    const QSet<BaseGraphicsItem *> now = items() - before;
    return now.size() == 1 ? *now.begin() : nullptr;
}

int CommandBoard::undoSteps() const
{
    return RecordManager::GetInstance()->undoCount();
}

MainToolPanel *CommandBoard::tools() const
{
    return window->moreToolsPanel();
}

MessageBoxes::MessageBoxes()
{
    // A box's exec() runs its own event loop, so this timer still fires while the caller is
    // blocked there.
    QObject::connect(&poll, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen << box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    });
    poll.start(20);
}

QByteArray contents(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(QString const &path, QByteArray const &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace ToolHost
