#pragma once

#include "DecoderAnswer.h"
#include "PictureRefusal.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

class QIODevice;

// Every picture the program decodes goes through here. A picture from
// outside the program (any file but its own `:/` resources, any bytes) is
// checked and decoded in a picture decoder process (DecoderProcess.h), whose
// address space, processor time and wait bound whatever the picture holds;
// the program maps the pixels it hands back. There, and for the program's
// own pictures here, what its decoder will hold and the passes it will make
// are read from the picture's structure first (PictureLimits.h), a fast
// refusal. A raster picture is turned upright as its Exif orientation says;
// one past the budget at its own size is decoded smaller where its decoder
// scales while reading (JPEG), else refused; an SVG declaring more is drawn
// at the size it is shown (`drawn`), within the budget, and draws only the
// pictures it holds as data, each as the PNG the check decoded and wrote
// again; a compressed SVG is inflated only up to its limit. A refused or
// unreadable picture gives a null image and a line in the log that names
// `origin` and the reason. Every function is synchronous and may be called
// from any thread, several at once.
namespace PictureReader {

// At the picture's own size, as QImage would read it, within the budget:
// past it, a JPEG at the largest fraction of its size (1/2 to 1/8) within it.
// `drawn`: the size it is shown at, for an SVG past the budget (an invalid
// size: as large as the budget allows).
QImage read(const QString &path, QSize drawn = QSize());
QImage read(const QByteArray &bytes, const QString &origin, QSize drawn = QSize());

// At most `drawn` in each direction, scaled while decoding, for pictures
// painted small (thumbnails, exports).
QImage readScaled(const QString &path, QSize drawn);
// At most `bound` in each direction, its sides in proportion, never larger
// than its own size (upright), scaled while decoding.
QImage readFitted(const QByteArray &bytes, const QString &origin, QSize bound);
QImage readFitted(const QString &path, QSize bound);

// Every frame of the animated picture in the file `path`, each as Qt's
// reader composites it, with its time and the picture's loops, within
// PictureLimits::AnimationPixels (past it at less detail, the log says
// how). No frames when it is refused, or once `stop` is set (from another
// thread), which ends its decoding at once.
DecoderAnswer::Animation readFrames(const QString &path, const std::atomic_bool *stop = nullptr);

// Why the picture on `device` would be refused at its own size, read from
// its structure in a decoder process without decoding it; empty when it may
// be decoded or is no picture. The device is left where it was. A PNG whose
// text chunks the reader drops is refused here too.
QString refusalOf(QIODevice &device);

// The bytes another decoder (QML's) may be given for the picture in
// `bytes`: the picture as a decoder process decoded it at its own size (at
// most PictureLimits::HandedOnSide a side, its sides in proportion),
// written again as a PNG, which that decoder reads in time and memory in
// proportion to its pixels; empty, with the reason in `refusal`, when the
// reader refuses it at its own size. Bytes that are no picture come back as
// they are.
QByteArray checked(const QByteArray &bytes, QString &refusal);

// Why the last read of `origin` (a file's path, or the origin given with
// bytes) gave no picture; no refusal when it gave one or was not read.
PictureRefusal lastRefusal(const QString &origin);

} // namespace PictureReader
