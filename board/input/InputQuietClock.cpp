#include "input/InputQuietClock.h"

#include "input/UserInput.h"

#include <QCoreApplication>

InputQuietClock::InputQuietClock()
{
    m_sinceInput.start();
    qApp->installEventFilter(this);
}

bool InputQuietClock::eventFilter(QObject *watched, QEvent *event)
{
    if (UserInput::isInput(event->type()))
        m_sinceInput.restart();
    return QObject::eventFilter(watched, event);
}
