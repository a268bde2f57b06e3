/*
 * Journals its calls and makes a window per request, or returns null in the no-window build. The
 * root keeps no pointer to the window, so a given parent owns it.
 */
#include "StandInTimer.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInTimer::StandInTimer()
{
    StandInJournal::record(QStringLiteral("Timer.created"));
}

QWidget *StandInTimer::createWidget(QWidget *parent)
{
    StandInJournal::record(QStringLiteral("Timer.createWidget"));
    if (!StandInTools::GivesWindows)
        return nullptr;
    return new StandInTools::ToolWindow(this, QStringLiteral("timerWindow"), QColor(0xEF, 0x6C, 0x00), QSize(480, 300),
                                        parent);
}

void StandInTimer::updateLanguage(bool chinese)
{
    StandInJournal::record(QStringLiteral("Timer.updateLanguage(%1)").arg(chinese));
}
