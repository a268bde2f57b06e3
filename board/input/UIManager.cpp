/*
 * Creates the shared tool state on first use, with its eraser size scaled through SizeControl, and
 * passes panel requests on to the registered manager.
 */
#include "input/UIManager.h"

#include "canvas/SizeControl.h"
#include "input/ViewManagerInterface.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// Guards the pointer alone; the setters below change the object's fields without it.
QMutex instanceMutex;
UIManager *instance = nullptr;

const char *const SmartPenColor = "#E31C2D";
constexpr int SmartPenWidth = 5;
constexpr int EraserWidth = 202;
constexpr int EraserHeight = 312;
} // namespace

// Runs with instanceMutex held, so calling GetInstance() from here would deadlock.
UIManager::UIManager()
    : eraseSize(SizeControl::getInstance()->getNewSize(EraserWidth, EraserHeight))
{
}

UIManager *UIManager::GetInstance()
{
    QMutexLocker lock(&instanceMutex);
    if (!instance)
        instance = new UIManager;
    return instance;
}

void UIManager::ReleaseInstance()
{
    QMutexLocker lock(&instanceMutex);
    // Pointers handed out earlier dangle after this; a later GetInstance() builds a new object
    // with default state.
    delete instance;
    instance = nullptr;
}

void UIManager::setViewManager(ViewManagerInterface *manager)
{
    viewManager = manager;
    // The pen is reset even when the manager is null.
    penStyle.penKind = PenKind::Smart;
    penStyle.width = SizeControl::getInstance()->getNewSize(SmartPenWidth);
    penStyle.color = QColor(SmartPenColor);
}

void UIManager::writePenStyle(DrawPenStyle const &style)
{
    GetInstance()->penStyle = style;
}

void UIManager::hideAllPanel()
{
    if (viewManager)
        viewManager->hidePanel(nullptr);
}

void UIManager::addBtnHidePanel()
{
    if (viewManager)
        viewManager->addBtnHidePanel();
}

void UIManager::setVolumTool(AudioControlWidget *control)
{
    if (viewManager)
        viewManager->setVolumTool(control);
}

void UIManager::setVideoFullShow(QWidget *video, bool fullScreen, QRect rect)
{
    if (viewManager)
        viewManager->setVideoFullShow(video, fullScreen, rect);
}

void UIManager::setEraseSize(QSize const &size)
{
    // Stored as given, without the scaling the constructor applies.
    eraseSize = size;
}
