/*
 * Stands in for the personal-centre plug-in: each override only writes its name and arguments to
 * the journal, keeps no state and emits nothing by itself.
 */
#include "StandInSelvik.h"

#include "StandInJournal.h"

StandInSelvik::StandInSelvik()
{
    StandInJournal::record(QStringLiteral("Selvik.created"));
}

void StandInSelvik::setToken(const QString &token)
{
    StandInJournal::record(QStringLiteral("Selvik.setToken(%1)").arg(token));
}

void StandInSelvik::setVersionCode(const QString &code)
{
    StandInJournal::record(QStringLiteral("Selvik.setVersionCode(%1)").arg(code));
}

void StandInSelvik::setVersionName(const QString &name)
{
    StandInJournal::record(QStringLiteral("Selvik.setVersionName(%1)").arg(name));
}

void StandInSelvik::setParentRect(const QRect &rect)
{
    StandInJournal::record(QStringLiteral("Selvik.setParentRect(%1,%2 %3x%4)")
                               .arg(rect.x())
                               .arg(rect.y())
                               .arg(rect.width())
                               .arg(rect.height()));
}

void StandInSelvik::showMyDlgHandled(const int &x, const int &y)
{
    StandInJournal::record(QStringLiteral("Selvik.showMyDlgHandled(%1,%2)").arg(x).arg(y));
}
