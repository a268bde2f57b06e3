#include "CheckedQmlNetworkAccess.h"

#include "CheckedNetworkAccess.h"

#include <QQmlEngine>

QNetworkAccessManager *CheckedQmlNetworkAccess::create(QObject *parent)
{
    return new CheckedNetworkAccess(parent);
}

void CheckedQmlNetworkAccess::install(QQmlEngine *engine)
{
    // Engines use it from their loader threads until they end; it keeps no state.
    static CheckedQmlNetworkAccess factory;
    engine->setNetworkAccessManagerFactory(&factory);
}
