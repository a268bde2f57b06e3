/*
 * Journals the creation and calls of this plug-in, with no widget behind it.
 */
#include "StandInDorvan.h"

#include "StandInJournal.h"

StandInDorvan::StandInDorvan()
{
    StandInJournal::record(QStringLiteral("Dorvan.created"));
}

QWidget *StandInDorvan::createWidget(QWidget *)
{
    StandInJournal::record(QStringLiteral("Dorvan.createWidget()"));
    return nullptr;
}

void StandInDorvan::updateLanguage(bool chinese)
{
    // arg() writes the bool as 1 or 0.
    StandInJournal::record(QStringLiteral("Dorvan.updateLanguage(%1)").arg(chinese));
}
