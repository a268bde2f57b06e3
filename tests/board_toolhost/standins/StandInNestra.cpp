/*
 * Journals its calls and keeps its one window behind a QPointer.
 */
#include "StandInNestra.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInNestra::StandInNestra()
{
    StandInJournal::record(QStringLiteral("Nestra.created"));
}

void StandInNestra::updateLanguage(bool chinese)
{
    StandInJournal::record(QStringLiteral("Nestra.updateLanguage(%1)").arg(chinese));
}

QWidget *StandInNestra::createWidget(QWidget *parent)
{
    StandInJournal::record(QStringLiteral("Nestra.createWidget"));
    // The QPointer turns null when the window is deleted, for instance with its parent, so the
    // next request makes a new one.
    if (!m_window && StandInTools::GivesWindows)
        m_window = new StandInTools::ToolWindow(this, QStringLiteral("nestraWindow"), QColor(0x37, 0x47, 0x4F),
                                                QSize(1920, 1080), parent);
    return m_window;
}
