#pragma once

#include <QByteArray>
#include <QSize>

namespace TestSupport {

// Picture files whose header declares far more than their bytes hold, as a
// lesson, a server or a QML page could bring them, made at run time.
namespace HostilePictures {

// A whole 8-bit palette PNG, every row present (about 400 KB at 20000 x 20000).
QByteArray palettePng(QSize size);
// A whole 16-bit RGBA PNG, every row present (all zeros).
QByteArray deepPng(QSize size);
// A PNG declaring `size` whose image data inflates to `inflated` bytes, far
// more than its rows need.
QByteArray pngWithInflatingData(QSize size, qint64 inflated);
// A JPEG of 16 x 16 pixels whose frame header declares `size` (baseline or
// progressive).
QByteArray jpegDeclaring(QSize size, bool progressive);
// A GIF whose screen and one frame declare `size`, its data one pixel.
QByteArray gifDeclaring(QSize size);
// An SVG document of `size` whose top left quarter is red; `viewBox` as
// given, or none.
QByteArray svg(QSize size, const QByteArray &viewBox = QByteArray());
// zlib data of at least `bytes` zero bytes (whole MiB), made in moments.
QByteArray zlibOfZeros(qint64 bytes);
// A PNG chunk of `type` holding `data`, with its length and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// The bytes gzip-compressed, as an .svgz file holds an SVG.
QByteArray gzipped(const QByteArray &bytes);

} // namespace HostilePictures

} // namespace TestSupport
