#include "StandInLogin.h"

#include "StandInJournal.h"

#include <QTimer>

StandInLogin::StandInLogin()
{
    StandInJournal::record(QStringLiteral("Login.created"));
    StandInJournal::dismissModalsWhenAsked();
    setColor(QColor(QStringLiteral("#FFFFFF")));
    resize(480, 360);
    // For a look at the signed-in shell: sign in by itself once the shell runs.
    const QString token = qEnvironmentVariable("TAVLO_STANDIN_LOGIN_TOKEN");
    if (!token.isEmpty())
        QTimer::singleShot(500, this, [this, token] { emit login(token); });
}

StandInLogin::~StandInLogin()
{
    StandInJournal::record(QStringLiteral("Login.deleted"));
}

QString StandInLogin::token()
{
    return QString();
}
