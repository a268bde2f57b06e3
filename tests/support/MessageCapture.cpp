/*
 * Keeps one process-wide list of messages under a mutex, filled by a Qt message handler that
 * passes each message on. Captures hold only their start index.
 */
#include "MessageCapture.h"

#include <QMutex>

namespace {

QMutex mutex;
QStringList captured;
int depth = 0;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // Released before the previous handler runs, so slow printing keeps no other thread
        // waiting.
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
    m_start = captured.size();
    if (depth++ == 0)
        previous = qInstallMessageHandler(capture);
}

MessageCapture::~MessageCapture()
{
    QMutexLocker lock(&mutex);
    // Clearing any earlier would invalidate the start indices of outer captures.
    if (--depth == 0) {
        qInstallMessageHandler(previous);
        captured.clear();
    }
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&mutex);
    return captured.mid(m_start);
}

QStringList MessageCapture::containing(const QStringList &secrets) const
{
    QStringList hits;
    for (const QString &message : messages()) {
        for (const QString &secret : secrets) {
            // A message matching two texts is listed twice.
            if (!secret.isEmpty() && message.contains(secret))
                hits << message;
        }
    }
    return hits;
}
