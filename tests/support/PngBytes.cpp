/*
 * Encodes an image as PNG in memory; a null image gives empty bytes.
 */
#include "PngBytes.h"

#include <QBuffer>

namespace TestSupport {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace TestSupport
