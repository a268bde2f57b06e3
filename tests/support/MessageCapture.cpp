#include "MessageCapture.h"

#include <QMutex>

namespace {

QMutex mutex;
QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&mutex);
        captured << message;
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

MessageCapture::MessageCapture()
{
    QMutexLocker lock(&mutex);
    captured.clear();
    previous = qInstallMessageHandler(capture);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(previous);
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

QStringList MessageCapture::containing(const QStringList &secrets) const
{
    QStringList hits;
    for (const QString &message : messages()) {
        for (const QString &secret : secrets) {
            if (!secret.isEmpty() && message.contains(secret))
                hits << message;
        }
    }
    return hits;
}
