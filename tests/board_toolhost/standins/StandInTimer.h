#pragma once

#include <QObject>

class QWidget;

// Timer stand-in. The timer has no interface: the board calls the first
// virtual function its root adds to QObject's, which must stay createWidget.
class StandInTimer : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "TimerStandIn_IID")

public:
    StandInTimer();
    virtual QWidget *createWidget(QWidget *parent);
    virtual void updateLanguage(bool chinese);
};
