/*
 * Paints a photo-like picture in memory and turns images into file bytes through a memory buffer,
 * without touching the disk.
 */
#include "TeacherPictures.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace TestSupport {
namespace TeacherPictures {

QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(30, 90, 200));
    sky.setColorAt(0.6, QColor(240, 200, 120));
    sky.setColorAt(1, QColor(40, 120, 40));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(Qt::black, 9));
    for (int i = 0; i < 40; ++i)
        painter.drawLine(i * size.width() / 40, 0, size.width() - i * 53, size.height());
    // Painting must end before the pixels are changed directly through scanLine.
    painter.end();
    // The fixed seed gives the same noise for the same size in every run.
    QRandomGenerator noise(4000);
    for (int y = 0; y < size.height(); y += 3) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The noise stays below 0x00101010, so the XOR leaves the top byte of the pixel as it was.
        for (int x = 0; x < size.width(); x += 2)
            line[x] ^= noise.bounded(0x00101010);
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return buffer.data();
}

} // namespace TeacherPictures
} // namespace TestSupport
