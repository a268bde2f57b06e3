#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Every picture the program decodes goes through here: what its decoder will
// hold and the passes it will make are read from the picture's structure
// first (PictureLimits.h), and nothing is decoded past that budget whatever
// the file holds. A raster picture is turned upright as its Exif orientation
// says; one past the budget at its own size is decoded smaller where its
// decoder scales while reading (JPEG), else refused; a JPEG past it at every
// size (a progressive one's coefficients) is decoded by the picture decoder
// process (DecoderProcess.h), within that process's budget; an SVG declaring
// more is drawn at the size it is shown (`drawn`), within the budget, and
// draws no picture that it names by a file or that passes the budget; a
// compressed SVG is inflated only up to its limit. A refused or unreadable
// picture gives a null image and a line in the log that names `origin` and
// the reason.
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
// than its own size, scaled while decoding.
QImage readFitted(const QByteArray &bytes, const QString &origin, QSize bound);

// Why the picture on `device` would be refused, read from its first bytes
// and its header without decoding it; empty when it may be decoded. For
// bodies another decoder takes (QML's pictures, QMovie's frames).
// The device is left where it was. A picture that the reader decodes only
// rewritten (an SVG naming pictures it leaves out, a PNG with text chunks)
// is refused here too.
QString refusalOf(QIODevice &device);

// The bytes another decoder may be given for the picture in `bytes`, at its
// own size: the bytes themselves, or the picture as the reader decodes it
// (a PNG without its text chunks, an SVG without the pictures it leaves
// out); empty, with the reason in `refusal`, when the reader would refuse
// it at its own size. Bytes that are no picture come back as they are.
QByteArray checked(const QByteArray &bytes, QString &refusal);

} // namespace PictureReader
