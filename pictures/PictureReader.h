#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Every picture the program decodes goes through here: the size its header
// declares is read first and nothing is decoded past the budget of
// PictureLimits.h. A raster picture declaring more pixels is refused; an SVG
// declaring more is drawn at the size it is shown (`drawn`), within the
// budget; a compressed SVG is inflated only up to its limit. A refused or
// unreadable picture gives a null image and a line in the log that names
// `origin` and the reason.
namespace PictureReader {

// At the picture's own size, as QImage would read it. `drawn`: the size it is
// shown at, for an SVG past the budget (an invalid size: as large as the
// budget allows).
QImage read(const QString &path, QSize drawn = QSize());
QImage read(const QByteArray &bytes, const QString &origin, QSize drawn = QSize());

// At most `drawn` in each direction, scaled while decoding, for pictures
// painted small (thumbnails, exports).
QImage readScaled(const QString &path, QSize drawn);

// Why the picture on `device` would be refused, read from its first bytes
// and its header without decoding it; empty when it may be decoded. For
// bodies another decoder takes (QML's pictures, QMovie's frames).
QString refusalOf(QIODevice &device);

} // namespace PictureReader
