#pragma once

#include "BoardTestDoubles.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class PluginManager;

namespace ToolHost {

// The six tool plug-ins by the file the manager loads.
enum class Tool { Calculator, Timer, Nestra, Magnifier, ScreenShot, Lumbo };
QList<Tool> allTools();
QString fileName(Tool tool);    // "libCalculator.so", ...
QString journalName(Tool tool); // "Calculator", ... as the stand-ins write it
QString standIn(Tool tool);     // the stand-in's file
QString noWindowStandIn(Tool tool);
QString notAPlugin();

// A plug-in folder of copies: each folder's files load as plug-ins of their
// own, with roots of their own, so one test never sees another's roots.
class ToolFolder
{
public:
    explicit ToolFolder(QList<Tool> const &tools = allTools());
    // Lays `library` out under the tool's file name (replacing what is there).
    void put(Tool asTool, QString const &library);
    QString path() const { return m_dir.path(); }
    // The root object the tool's file gives (the one the manager holds).
    QObject *root(Tool tool) const;

private:
    QTemporaryDir m_dir;
};

// A full-screen stand-in for the board window with a manager that loads from
// a folder, and a panel manager that notes every pop-up close.
class Board
{
public:
    explicit Board(ToolFolder const &folder);
    ~Board();

    QWidget &window() { return *m_window; }
    PluginManager &manager() { return *m_manager; }
    // Deletes the manager as the board window's end does, keeping the window.
    void dropManager();
    int popupCloses() const { return m_panels->hidden.size(); }
    // The live window that the tool's root made (a shown one first), if any.
    QWidget *toolWindow(Tool tool) const;
    QObject *root(Tool tool) const { return m_folder.root(tool); }

private:
    ToolFolder const &m_folder;
    std::unique_ptr<QWidget> m_window;
    QPointer<PluginManager> m_manager;
    std::unique_ptr<RecordingViewManager> m_panels;
};

// The tool's entry as the board window's commands call it; the magnifier is
// handed `picture`.
void press(PluginManager &manager, Tool tool, QPixmap const &picture = QPixmap());
// Pop-up closes that one press of the tool's entry makes.
int popupClosesPerPress(Tool tool);

// Journal entries of the stand-ins since the last clear that begin with prefix.
QStringList journal(QString const &prefix = QString());
// Widgets shown anywhere, besides the board window.
QList<QWidget *> visibleWidgetsBesides(QWidget *board);

} // namespace ToolHost
