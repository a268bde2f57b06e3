#pragma once

#include <QtGlobal>

class QIODevice;
class QNetworkRequest;
class QObject;

// The body of a request as libcurl sends it: read from the caller's device
// up to its stated length, and put back to its start for every hop or retry
// that sends it again.
class RequestBody
{
public:
    // No body.
    RequestBody() = default;
    // The body `device` holds from where it stands; its length is the
    // request's Content-Length, or else what the device holds. A device of
    // unknown size is taken whole first, into a buffer that `owner` keeps,
    // so that its length can be stated.
    RequestBody(QIODevice *device, const QNetworkRequest &request, QObject *owner);

    bool exists() const { return m_device; }
    qint64 size() const { return m_size; }
    // The next bytes, at most up to the stated length; 0 at its end, -1 when
    // the device ended before it.
    qint64 read(char *data, qint64 maxSize);
    // Goes to `offset` from the body's start; false when the device cannot.
    bool seek(qint64 offset);
    // A hop that turns into a GET sends no body.
    void drop() { *this = RequestBody(); }

private:
    QIODevice *m_device = nullptr;
    qint64 m_start = 0;
    qint64 m_size = 0;
    qint64 m_read = 0;
};
