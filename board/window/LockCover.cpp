/*
 * Hides what would stand above the lock page and filters the whole application's events until
 * uncover is called. The hidden widgets are remembered in order, and the same board pointer tells
 * both whether the cover is on and whose input to refuse.
 */
#include "window/LockCover.h"

#include "input/UserInput.h"
#include "window/QuickPanel.h"

#include <QApplication>
#include <QEvent>

LockCover::LockCover(QObject *parent)
    : QObject(parent)
{
}

LockCover::~LockCover()
{
    // The board goes with its cover: nothing is shown again.
    qApp->removeEventFilter(this);
}

void LockCover::cover(QWidget *board, QWidget *lockPage)
{
    // A second call while covering would find the first call's widgets hidden already, so it
    // changes nothing.
    if (!board || isCovering())
        return;
    m_board = board;
    m_lockPage = lockPage;
    // Collected before anything is hidden, so each widget is judged by its visibility before the
    // cover touched it.
    QList<QWidget *> above;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != board && window->isVisible() && belongsToBoard(window))
            above.append(window);
    }
    for (QWidget *child : board->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != lockPage && !child->isWindow() && child->isVisible() &&
            (child->testAttribute(Qt::WA_AlwaysStackOnTop) || qobject_cast<QuickPanel *>(child)))
            above.append(child);
    }
    for (QWidget *widget : qAsConst(above)) {
        m_hidden.append(widget);
        widget->hide();
    }
    qApp->installEventFilter(this);
}

void LockCover::uncover()
{
    if (!isCovering())
        return;
    qApp->removeEventFilter(this);
    m_board = nullptr;
    m_lockPage = nullptr;
    // The state is cleared before the first show, so handlers that run then find the cover off.
    // Widgets deleted meanwhile have become null and are skipped.
    const QList<QPointer<QWidget>> hidden = m_hidden;
    m_hidden.clear();
    for (QWidget *widget : hidden) {
        if (widget)
            widget->show();
    }
}

bool LockCover::belongsToBoard(QWidget const *widget) const
{
    // parentWidget also leads out of a window to its owner, so a dialog opened from another dialog
    // of the board counts too.
    for (QWidget const *w = widget; w; w = w->parentWidget()) {
        if (w == m_board)
            return true;
    }
    return false;
}

bool LockCover::eventFilter(QObject *watched, QEvent *event)
{
    if (!UserInput::isInput(event->type()) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (m_lockPage && (widget == m_lockPage || m_lockPage->isAncestorOf(widget)))
        return false;
    // True swallows the event; widgets outside the board keep their input.
    return belongsToBoard(widget);
}
