/*
 * Wraps a network reply for QML and passes its result on in two steps. When the inner reply has
 * finished, takeInner copies its address, attributes, headers and body, then either ends with its
 * error or gives the body to a pool thread for PictureReader::checked. The worker posts the
 * outcome to takeChecked, which ends the reply through finish. The two threads share Alive, and
 * the worker may reach the reply only through it, with its lock held.
 */
#include "CheckedQmlReply.h"

#include "PictureReader.h"

#include <QThreadPool>
#include <QtDebug>

#include <cstring>

CheckedQmlReply::CheckedQmlReply(QNetworkReply *inner, QObject *parent)
    : QNetworkReply(parent)
    , m_inner(inner)
    , m_alive(std::make_shared<Alive>())
{
    m_alive->reply = this;
    inner->setParent(this);
    setOperation(inner->operation());
    setRequest(inner->request());
    setUrl(inner->url());
    open(QIODevice::ReadOnly);
    connect(inner, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
    connect(inner, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
    connect(inner, &QNetworkReply::finished, this, &CheckedQmlReply::takeInner);
    // An inner reply that is already finished may not signal again. The call is queued so that the
    // creator can connect its slots first; should the signal come as well, m_taken stops the
    // second run.
    if (inner->isFinished())
        QMetaObject::invokeMethod(this, &CheckedQmlReply::takeInner, Qt::QueuedConnection);
}

CheckedQmlReply::~CheckedQmlReply()
{
    // Waits for a worker that is just posting its answer; one that comes later finds null and
    // drops its result.
    QMutexLocker locked(&m_alive->lock);
    m_alive->reply = nullptr;
}

void CheckedQmlReply::takeInner()
{
    if (!m_inner || m_taken || isFinished())
        return;
    m_taken = true;
    QNetworkReply &inner = *m_inner;
    setUrl(inner.url());
    for (int attribute = 0; attribute < QNetworkRequest::User; ++attribute) {
        const QVariant value = inner.attribute(QNetworkRequest::Attribute(attribute));
        if (value.isValid())
            setAttribute(QNetworkRequest::Attribute(attribute), value);
    }
    for (const RawHeaderPair &header : inner.rawHeaderPairs())
        setRawHeader(header.first, header.second);
    m_body = inner.readAll();
    if (inner.error() != NoError) {
        finish(inner.error(), inner.errorString());
        return;
    }
    // The picture is decoded beside the reply's thread (the engine's picture
    // loader); the answer is posted to the reply while it lives, and a
    // posted answer goes with it.
    std::shared_ptr<Alive> alive = m_alive;
    // The worker gets its own reference to the bytes, as it must not touch members of a reply that
    // may be gone.
    const QByteArray body = m_body;
    QThreadPool::globalInstance()->start([alive, body] {
        QString refusal;
        const QByteArray handedOn = PictureReader::checked(body, refusal);
        QMutexLocker locked(&alive->lock);
        // The lock is held over both the test and the posting, so the reply cannot be destroyed
        // between them.
        if (alive->reply)
            QMetaObject::invokeMethod(
                alive->reply, [reply = alive->reply, handedOn, refusal] { reply->takeChecked(handedOn, refusal); },
                Qt::QueuedConnection);
    });
}

void CheckedQmlReply::takeChecked(const QByteArray &handedOn, const QString &refusal)
{
    if (isFinished())
        return;
    m_body = handedOn;
    if (refusal.isEmpty()) {
        finish(NoError, QString());
        return;
    }
    const QString errorText = tr("The picture at %1 is not shown: %2")
                                  .arg(url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), refusal);
    qWarning().noquote() << "CheckedQmlReply:" << errorText;
    // With the body empty, finish emits no readyRead and a read returns -1.
    m_body.clear();
    finish(UnknownContentError, errorText);
}

// The order matters to slots: the error is set before errorOccurred, and the finished state before
// readyRead, so that a slot reading to the end gets -1 rather than 0.
void CheckedQmlReply::finish(NetworkError error, const QString &errorText)
{
    emit metaDataChanged();
    if (error != NoError) {
        setError(error, errorText);
        emit errorOccurred(error);
    }
    setFinished(true);
    if (!m_body.isEmpty())
        emit readyRead();
    emit finished();
}

void CheckedQmlReply::abort()
{
    if (m_inner)
        m_inner->abort();
}

qint64 CheckedQmlReply::bytesAvailable() const
{
    return m_body.size() - m_read + QNetworkReply::bytesAvailable();
}

qint64 CheckedQmlReply::readData(char *data, qint64 maxSize)
{
    // With a body of 1000 bytes, 900 of them read, a request for 400 gets the last 100.
    const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_read);
    if (count <= 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_body.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}
