#pragma once

#include <QByteArray>
#include <QImage>

namespace TestSupport {

// The image as the bytes of a PNG file, as a server would send it.
QByteArray pngBytes(const QImage &image);

} // namespace TestSupport
