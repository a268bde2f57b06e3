#include "StandInLumbo.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInLumbo::StandInLumbo()
{
    StandInJournal::record(QStringLiteral("Lumbo.created"));
}

QWidget *StandInLumbo::createWidget(QWidget *parent)
{
    StandInJournal::record(parent ? QStringLiteral("Lumbo.createWidget(parent)")
                                  : QStringLiteral("Lumbo.createWidget(no parent)"));
    if (!m_window && StandInTools::GivesWindows)
        m_window = new StandInTools::ToolWindow(this, QStringLiteral("lumboWindow"), QColor(0x6A, 0x1B, 0x9A),
                                                QSize(1920, 1080), nullptr);
    return m_window;
}

void StandInLumbo::showLumbo()
{
    StandInJournal::record(QStringLiteral("Lumbo.showLumbo"));
    if (m_window)
        m_window->showFullScreen();
}

void StandInLumbo::close()
{
    if (m_window)
        m_window->hide();
    emit sigLumboClose();
}

void StandInLumbo::capture(QColor const &colour, QSize const &size)
{
    if (m_window)
        m_window->hide();
    emit sigScreenShotPixmap(StandInTools::capturedPicture(colour, size));
}
