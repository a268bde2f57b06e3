/*
 * Restarts an elapsed timer on every input event that the application-wide filter sees, and once
 * more from a zero timer when control is back in the event loop.
 */
#include "input/InputQuietClock.h"

#include "input/UserInput.h"

#include <QCoreApplication>
#include <QTimer>

InputQuietClock::InputQuietClock()
{
    m_sinceInput.start();
    qApp->installEventFilter(this);
}

bool InputQuietClock::eventFilter(QObject *watched, QEvent *event)
{
    if (UserInput::isInput(event->type())) {
        m_sinceInput.restart();
        // Queued behind the input: runs once its handling is over.
        if (!m_restartAfterHandling) {
            // One queued shot serves a whole burst of inputs.
            m_restartAfterHandling = true;
            QTimer::singleShot(0, this, [this] {
                m_restartAfterHandling = false;
                m_sinceInput.restart();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
