#include "CheckedQmlNetworkAccess.h"

#include "CheckedNetworkAccess.h"
#include "ClientSettings.h"

#include <QQmlEngine>

QNetworkAccessManager *CheckedQmlNetworkAccess::create(QObject *parent)
{
    const ClientSettings settings = ClientSettings::load();
    auto *manager = new CheckedNetworkAccess(parent);
    manager->limitReplies(settings.maxReplyBytes, settings.maxHeaderBytes);
    manager->setTransferTimeout(settings.idleTimeoutMs);
    // QML's picture loader follows a redirect that its reply names by itself,
    // to any scheme; the manager follows them instead, within its policy.
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager;
}

void CheckedQmlNetworkAccess::install(QQmlEngine *engine)
{
    // Engines use it from their loader threads until they end; it keeps no state.
    static CheckedQmlNetworkAccess factory;
    engine->setNetworkAccessManagerFactory(&factory);
}
