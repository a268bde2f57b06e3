#include "LastWindowWatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr const char *WatchName = "lastWindowWatch";

} // namespace

LastWindowWatch::LastWindowWatch(QObject *owner)
    : QObject(owner)
{
    setObjectName(QLatin1String(WatchName));
    qApp->installEventFilter(this);
}

void LastWindowWatch::endWithLastWindow(QObject *owner)
{
    if (!windowOnScreen()) {
        QCoreApplication::quit();
        return;
    }
    if (!owner->findChild<LastWindowWatch *>(QLatin1String(WatchName), Qt::FindDirectChildrenOnly))
        new LastWindowWatch(owner);
}

bool LastWindowWatch::windowOnScreen()
{
    // A window on the screen has a native window; widgets drawn off the
    // screen never show theirs, and a Qt Quick widget's drawing surface is
    // made visible without one.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow *window) { return window->isVisible() && window->handle(); });
}

bool LastWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide && event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // A window, or a widget that is one.
    if (watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()))
        checkSoon();
    return QObject::eventFilter(watched, event);
}

void LastWindowWatch::checkSoon()
{
    if (m_checkDue)
        return;
    m_checkDue = true;
    QTimer::singleShot(0, this, &LastWindowWatch::check);
}

void LastWindowWatch::check()
{
    m_checkDue = false;
    if (windowOnScreen())
        return;
    qInfo() << "The last window of the program left the screen: the program ends.";
    // Once: a second quit after the event loop has ended would end every
    // event loop started later at once.
    qApp->removeEventFilter(this);
    m_checkDue = true;
    QCoreApplication::quit();
}
