#include "StandInNubra.h"

#include "StandInJournal.h"

#include <QUrl>

StandInNubra::StandInNubra()
{
    StandInJournal::record(QStringLiteral("Nubra.created"));
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setSource(QUrl(QStringLiteral("qrc:/standin/NubraPage.qml")));
}

void StandInNubra::setToken(const QString &token)
{
    StandInJournal::record(QStringLiteral("Nubra.setToken(%1)").arg(token));
}
