/*
 * Runs a local event loop around one reply: wait() hands the limits over, gathers or streams the
 * body on readyRead, and reads the outcome once the loop has quit. A CurlReply measures its own
 * head, body and stalls; for another reply the idle timer runs here. Giving up goes through
 * giveUp(), which marks the reason in the result and then aborts the reply.
 */
#include "ReplyWaiter.h"

#include "CurlReply.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QTimer>

namespace {

qint64 headerBytes(const QNetworkReply *reply)
{
    qint64 bytes = 0;
    // Each pair counts 4 bytes beyond its name and value, so "Age" with "10" counts 9.
    for (const QNetworkReply::RawHeaderPair &header : reply->rawHeaderPairs())
        bytes += header.first.size() + header.second.size() + 4;
    return bytes;
}

// The body's length as the server stated it, when the bytes read are the
// bytes sent (no content coding in between); -1 otherwise.
qint64 statedLength(const QNetworkReply *reply)
{
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity")
        return -1;
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok ? length : -1;
}

} // namespace

void ReplyWaiter::requestUncompressed(QNetworkRequest &request)
{
    request.setRawHeader("Accept-Encoding", "identity");
}

ReplyWaiter::Result ReplyWaiter::wait(QNetworkReply *reply) const
{
    Result result;
    auto *strict = qobject_cast<CurlReply *>(reply);
    if (strict) {
        strict->limitHead(m_maxHeaderBytes);
        // Measured as it arrives, before any of it is kept.
        if (m_sink && m_maxBodyBytes <= 0) {
            strict->limitBody(ReplyLimits::MaxFileBodyBytes);
            strict->takeAnyStatedLength();
        } else if (m_maxBodyBytes > 0) {
            strict->limitBody(m_sink ? m_maxBodyBytes : qMin(m_maxBodyBytes, ReplyLimits::MaxBodyInMemory));
        }
        if (m_totalMs > 0)
            strict->limitTotalTime(m_totalMs);
        // Kept by the reply, which knows when only the answer is awaited.
        strict->limitStall(m_idleMs);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    auto giveUp = [reply](bool &reason) {
        if (reply->isFinished())
            return;
        // Set before abort(), which may emit signals at once: readBody() then finds the result
        // failed and takes nothing more.
        reason = true;
        reply->abort();
    };
    auto expire = [&] { giveUp(result.timedOut); };

    auto readBody = [&] {
        if (!reply->isOpen() || result.failed())
            return;
        const QByteArray data = reply->readAll();
        // Counted before the check: with a limit of 100, 90 bytes read and 20 arriving, 110 is
        // over it and those 20 are neither written nor kept.
        result.bodyBytes += data.size();
        if (m_maxBodyBytes > 0 && result.bodyBytes > m_maxBodyBytes)
            giveUp(result.tooLarge);
        else if (m_sink && m_sink->write(data) != data.size())
            giveUp(result.incomplete);
        else if (!m_sink)
            result.body += data;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readBody);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (m_maxHeaderBytes > 0 && headerBytes(reply) > m_maxHeaderBytes)
            giveUp(result.tooLarge);
    });

    QElapsedTimer clock;
    clock.start();
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, &loop, expire);
    if (m_totalMs > 0)
        total.start(m_totalMs);

    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &loop, expire);
    // Progress in either direction starts the idle time anew, so a long upload is not taken for a
    // stall.
    if (m_idleMs > 0 && !strict) {
        auto restartIdle = [&idle, this](qint64, qint64) { idle.start(m_idleMs); };
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, restartIdle);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, restartIdle);
        idle.start(m_idleMs);
    }

    // A reply that has already finished does not emit finished again, and the loop would wait for
    // it without end.
    if (!reply->isFinished())
        loop.exec();
    readBody();
    QObject::disconnect(reply, nullptr, &loop, nullptr);

    if ((m_totalMs > 0 && clock.elapsed() > m_totalMs) || reply->error() == QNetworkReply::TimeoutError)
        result.timedOut = true;
    if (strict && (strict->headTooLarge() || strict->bodyTooLarge()))
        result.tooLarge = true;
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.errorText = reply->errorString();
    result.contentEncoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const qint64 length = statedLength(reply);
    // An earlier failure keeps its own reason. Otherwise 480 bytes read of a stated 500 are
    // incomplete, while a length of -1 (unstated, or a coded body) is not compared.
    if (!result.failed() && length >= 0 && length != result.bodyBytes)
        result.incomplete = true;
    return result;
}
