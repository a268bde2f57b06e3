#pragma once

#include <QByteArray>

class QIODevice;

// A gzip stream from `device`, inflated through zlib as it is read and
// stopped as soon as it would pass `limit` bytes.
namespace GzipInflate {

enum class Outcome { Whole, PastLimit, Broken };

Outcome inflate(QIODevice &device, qint64 limit, QByteArray &out);

bool startsWithGzip(const QByteArray &firstBytes);

} // namespace GzipInflate
