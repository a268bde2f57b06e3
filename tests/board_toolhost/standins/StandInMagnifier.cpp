/*
 * Journals its calls and keeps the lens behind a QPointer, through which later pictures reach it.
 */
#include "StandInMagnifier.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInMagnifier::StandInMagnifier()
{
    StandInJournal::record(QStringLiteral("Magnifier.created"));
}

void StandInMagnifier::updateLanguage(bool chinese)
{
    StandInJournal::record(QStringLiteral("Magnifier.updateLanguage(%1)").arg(chinese));
}

QWidget *StandInMagnifier::createWidget(QWidget *parent)
{
    StandInJournal::record(QStringLiteral("Magnifier.createWidget"));
    if (!m_lens && StandInTools::GivesWindows)
        m_lens = new StandInTools::ToolWindow(this, QStringLiteral("lensWindow"), Qt::black, QSize(400, 300), parent);
    return m_lens;
}

void StandInMagnifier::setPixmap(QPixmap pixmap)
{
    StandInJournal::record(QStringLiteral("Magnifier.setPixmap(%1x%2)").arg(pixmap.width()).arg(pixmap.height()));
    // Without a lens the picture is dropped once its size is journalled. The cast holds because
    // createWidget() stores nothing but a ToolWindow in m_lens.
    if (m_lens)
        static_cast<StandInTools::ToolWindow *>(m_lens.data())->setPicture(pixmap);
}
