/*
 * The call the constructor queues and abort() both end in fail(), and whichever runs first decides
 * the error the caller sees, as a finished reply ignores the other.
 */
#include "RefusedReply.h"

#include <QPointer>

RefusedReply::RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                           NetworkError error, const QString &text, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QMetaObject::invokeMethod(
        this, [this, error, text] { fail(error, text); }, Qt::QueuedConnection);
}

void RefusedReply::abort()
{
    fail(OperationCanceledError, tr("Operation canceled"));
}

void RefusedReply::fail(NetworkError error, const QString &text)
{
    if (isFinished())
        return;
    setError(error, text);
    setFinished(true);
    // A slot of errorOccurred may delete the reply, so finished is emitted only if it still
    // exists.
    const QPointer<RefusedReply> alive(this);
    emit errorOccurred(error);
    if (alive)
        emit finished();
}
