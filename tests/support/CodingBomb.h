#pragma once

#include "FakeHttpServer.h"

#include <QByteArray>

namespace TestSupport {

// gzip data that inflates to `bytes` zero bytes (a whole number of MiB),
// made in about a thousandth of that: the deflate blocks of one MiB are
// made once and repeated.
QByteArray gzipOfZeros(qint64 bytes);

// A success whose body comes in "Transfer-Encoding: gzip, gzip, chunked" and
// inflates to `bytes` zero bytes once both codings are undone; a few KiB on
// the wire.
FakeResponse transferCodingBomb(qint64 bytes);

// The process's resident memory now, and its peak since the last
// resetPeakMemory() (Linux; -1 where the kernel does not say).
qint64 residentMemoryBytes();
qint64 peakMemoryBytes();
void resetPeakMemory();

} // namespace TestSupport
