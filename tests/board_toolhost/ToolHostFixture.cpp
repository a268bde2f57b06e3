#include "ToolHostFixture.h"

#include "StandInJournal.h"
#include "canvas/CommonUITool.h"
#include "input/UIManager.h"
#include "window/PluginManager.h"

#include <QApplication>
#include <QFile>
#include <QPluginLoader>
#include <QtTest>

namespace ToolHost {

QList<Tool> allTools()
{
    return {Tool::Calculator, Tool::Timer, Tool::Nestra, Tool::Magnifier, Tool::ScreenShot, Tool::Lumbo};
}

QString journalName(Tool tool)
{
    switch (tool) {
    case Tool::Calculator:
        return QStringLiteral("Calculator");
    case Tool::Timer:
        return QStringLiteral("Timer");
    case Tool::Nestra:
        return QStringLiteral("Nestra");
    case Tool::Magnifier:
        return QStringLiteral("Magnifier");
    case Tool::ScreenShot:
        return QStringLiteral("ScreenShot");
    case Tool::Lumbo:
        return QStringLiteral("Lumbo");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new tool lacks a name.
    return QString();
}

QString fileName(Tool tool)
{
    return QStringLiteral("lib%1.so").arg(journalName(tool));
}

// For the timer this gives libStandInTimer.so, which put() copies to libTimer.so, the name that
// root() loads.
QString standIn(Tool tool)
{
    return QStringLiteral(TOOLHOST_STANDIN_DIR "/libStandIn%1.so").arg(journalName(tool));
}

QString noWindowStandIn(Tool tool)
{
    return QStringLiteral(TOOLHOST_STANDIN_DIR "/libStandIn%1NoWindow.so").arg(journalName(tool));
}

QString notAPlugin()
{
    return QStringLiteral(TOOLHOST_STANDIN_DIR "/libNotAPlugin.so");
}

ToolFolder::ToolFolder(QList<Tool> const &tools)
{
    for (Tool tool : tools)
        put(tool, standIn(tool));
}

// The library need not belong to the tool: passing notAPlugin() puts an unloadable file under that
// tool's name.
void ToolFolder::put(Tool asTool, QString const &library)
{
    const QString target = m_dir.filePath(fileName(asTool));
    QFile::remove(target);
    if (!QFile::copy(library, target))
        qWarning() << "cannot lay out" << library << "as" << target;
}

// instance() loads the library if needed and gives the same root object to every loader of that
// file, so this is the object other loaders in the process see. It is null if loading fails.
// Destroying the local loader doesn't unload the library.
QObject *ToolFolder::root(Tool tool) const
{
    QPluginLoader loader(m_dir.filePath(fileName(tool)));
    return loader.instance();
}

Board::Board(ToolFolder const &folder)
    : m_folder(folder)
    , m_window(std::make_unique<QWidget>())
    , m_panels(std::make_unique<RecordingViewManager>())
{
    // The size is set before the window takes it below, and the journal is cleared before the
    // plugins load, so entries from an earlier board don't mix with this one's.
    CommonUITool::fullSize = QSize(1920, 1080);
    StandInJournal::clear();
    UIManager::GetInstance()->setViewManager(m_panels.get());
    m_window->setWindowFlags(Qt::FramelessWindowHint);
    m_window->setFixedSize(CommonUITool::fullSize);
    m_window->setStyleSheet(QStringLiteral("background: #EEAAAA;"));
    m_manager = new PluginManager(m_window.get());
    m_manager->setWindow(m_window.get());
    // The folder has to be known before initLoadPlugins() runs.
    m_manager->setPluginFolder(folder.path());
    m_manager->initLoadPlugins();
    m_window->showFullScreen();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning() << "board stand-in not exposed";
}

Board::~Board()
{
    // The window is destroyed while the view manager is still registered. The singleton's pointer
    // is then cleared before m_panels is freed as a member, so it isn't left dangling.
    m_window.reset();
    UIManager::GetInstance()->setViewManager(nullptr);
}

void Board::dropManager()
{
    delete m_manager;
}

QWidget *Board::toolWindow(Tool tool) const
{
    QObject *toolRoot = root(tool);
    QWidget *found = nullptr;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // A widget without the property reads as a null pointer, so without the null check a tool
        // that failed to load would match unrelated widgets.
        if (!toolRoot || widget->property("standInRoot").value<QObject *>() != toolRoot)
            continue;
        // The first match is kept until a visible one replaces it: hidden A, visible B, hidden C
        // gives B. A hidden window is still returned when none is showing.
        if (!found || widget->isVisible())
            found = widget;
    }
    return found;
}

// The picture is used only by the magnifier; other tools ignore it.
void press(PluginManager &manager, Tool tool, QPixmap const &picture)
{
    switch (tool) {
    case Tool::Calculator:
        manager.showCalculator();
        break;
    case Tool::Timer:
        manager.showTimer();
        break;
    case Tool::Nestra:
        manager.showInBoard();
        break;
    case Tool::Magnifier:
        manager.showZoom(picture);
        break;
    case Tool::ScreenShot:
        manager.showScreenShot();
        break;
    case Tool::Lumbo:
        manager.showLumbo();
        break;
    }
}

int popupClosesPerPress(Tool tool)
{
    // The magnifier's caller closes them; the overlay board only once it
    // takes the screen.
    return tool == Tool::Magnifier || tool == Tool::Lumbo ? 0 : 1;
}

QStringList journal(QString const &prefix)
{
    QStringList matching;
    const QStringList entries = StandInJournal::entries();
    for (QString const &entry : entries) {
        if (entry.startsWith(prefix))
            matching << entry;
    }
    return matching;
}

QList<QWidget *> visibleWidgetsBesides(QWidget *board)
{
    QList<QWidget *> shown;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // allWidgets() includes child widgets, and only the board itself is left out, so its
        // visible children would be listed too.
        if (widget != board && widget->isVisible())
            shown << widget;
    }
    return shown;
}

} // namespace ToolHost
