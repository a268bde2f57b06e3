/*
 * Journals its calls and ties the newest window to the pixmap pointer that came with the request,
 * which capture() later fills.
 */
#include "StandInScreenShot.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInScreenShot::StandInScreenShot()
{
    StandInJournal::record(QStringLiteral("ScreenShot.created"));
}

QWidget *StandInScreenShot::createWidget(QPixmap *target, QWidget *parent)
{
    StandInJournal::record(QStringLiteral("ScreenShot.createWidget"));
    if (!StandInTools::GivesWindows)
        return nullptr;
    m_target = target;
    // An earlier window is no longer tracked but not deleted, so m_window and m_target belong to
    // the same request.
    m_window = new StandInTools::ToolWindow(this, QStringLiteral("screenShotWindow"), QColor(0x15, 0x65, 0xC0),
                                            QSize(560, 90), parent);
    return m_window;
}

void StandInScreenShot::updateLanguage(bool chinese)
{
    StandInJournal::record(QStringLiteral("ScreenShot.updateLanguage(%1)").arg(chinese));
}

void StandInScreenShot::capture(QColor const &colour, QSize const &size)
{
    // The target belongs to whoever asked for the window: gone with it.
    if (!m_window) {
        StandInJournal::record(QStringLiteral("ScreenShot.capture without window"));
        return;
    }
    StandInJournal::record(QStringLiteral("ScreenShot.capture"));
    *m_target = StandInTools::capturedPicture(colour, size);
    // Emitted after the write, so a directly connected slot finds the picture already in the
    // target.
    emit newPixmap();
}
