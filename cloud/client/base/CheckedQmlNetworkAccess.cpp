#include "CheckedQmlNetworkAccess.h"

#include "CheckedNetworkAccess.h"
#include "CheckedQmlReply.h"
#include "ClientSettings.h"

#include <QQmlEngine>

namespace {

// Every reply of an engine is judged before QML reads it: QML's picture
// loader decodes whatever body it is given at the size the body declares.
class QmlNetworkAccess : public CheckedNetworkAccess
{
public:
    using CheckedNetworkAccess::CheckedNetworkAccess;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        return new CheckedQmlReply(CheckedNetworkAccess::createRequest(operation, request, outgoingData), this);
    }
};

} // namespace

QNetworkAccessManager *CheckedQmlNetworkAccess::create(QObject *parent)
{
    const ClientSettings settings = ClientSettings::load();
    auto *manager = new QmlNetworkAccess(parent);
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
