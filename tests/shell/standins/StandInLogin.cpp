#include "StandInLogin.h"

#include "StandInJournal.h"

StandInLogin::StandInLogin()
{
    StandInJournal::record(QStringLiteral("Login.created"));
    StandInJournal::dismissModalsWhenAsked();
    setColor(QColor(QStringLiteral("#FFFFFF")));
    resize(480, 360);
}

StandInLogin::~StandInLogin()
{
    StandInJournal::record(QStringLiteral("Login.deleted"));
}

QString StandInLogin::token()
{
    return QString();
}
