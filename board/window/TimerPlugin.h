#pragma once

#include <QObject>

class QWidget;

// The timer plug-in has no interface: the board asks its root for the timer
// window through the first virtual function that the root adds to QObject's
// own. createTimerWindow is the only place that makes this call.
class TimerPluginRoot : public QObject
{
public:
    virtual QWidget *createWidget(QWidget *parent) = 0;
};

// The timer window made with parent, or null when the root answers one of
// the other tools' interfaces (whose first own function is another one).
QWidget *createTimerWindow(QObject *timerRoot, QWidget *parent);
