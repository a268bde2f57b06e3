/*
 * Keeps a window on the caller's device, from where it stood at construction to the body's length;
 * read() counts what has gone out and seek() sets that count back together with the device.
 */
#include "RequestBody.h"

#include <QBuffer>
#include <QNetworkRequest>

RequestBody::RequestBody(QIODevice *device, const QNetworkRequest &request, QObject *owner)
    : m_device(device)
{
    if (!m_device)
        return;
    if (m_device->isSequential()) {
        auto *copy = new QBuffer(owner);
        copy->setData(m_device->readAll());
        copy->open(QIODevice::ReadOnly);
        m_device = copy;
    }
    bool stated = false;
    m_size = request.header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
    if (!stated)
        m_size = m_device->size() - m_device->pos();
    // seek() counts from here: with the device standing at 100, seek(20) goes to 120.
    m_start = m_device->pos();
}

qint64 RequestBody::read(char *data, qint64 maxSize)
{
    // With 10 bytes stated and 8 read, a call for 64 asks for 2.
    const qint64 wanted = qMin(maxSize, m_size - m_read);
    if (wanted <= 0)
        return 0;
    const qint64 read = m_device ? m_device->read(data, wanted) : -1;
    if (read <= 0)
        return -1;
    m_read += read;
    return read;
}

// A multipart form's device moves back to its start only through reset():
// its seek(0) succeeds and leaves it where it was.
bool RequestBody::seek(qint64 offset)
{
    if (!m_device)
        return offset == 0;
    const bool moved =
        offset == 0 && m_start == 0 ? m_device->reset() && m_device->pos() == 0 : m_device->seek(m_start + offset);
    if (moved)
        m_read = offset;
    return moved;
}
