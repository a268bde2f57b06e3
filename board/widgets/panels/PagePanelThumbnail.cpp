#include "widgets/panels/PagePanelThumbnail.h"

#include <QtDebug>

#include <cstring>

namespace {

// Thumbnails are mostly flat paper and a few shapes: the fastest level
// already gains the most.
constexpr int CompressionLevel = 1;

} // namespace

bool PagePanelThumbnailBudget::take(qint64 bytes)
{
    if (m_used + bytes > PagePanelThumbnails::KeptBytes) {
        if (!m_fullReported)
            qWarning() << "page panel: no room for more thumbnails beyond" << PagePanelThumbnails::KeptBytes
                       << "bytes; pages past it show their number until they are shown";
        m_fullReported = true;
        return false;
    }
    m_used += bytes;
    return true;
}

PagePanelThumbnail::PagePanelThumbnail(QPixmap const &picture)
{
    if (picture.isNull())
        return;
    const QImage image = picture.toImage();
    m_size = image.size();
    m_format = image.format();
    m_bytesPerLine = image.bytesPerLine();
    m_pixels = qCompress(image.constBits(), int(image.sizeInBytes()), CompressionLevel);
    // The compressor leaves its result in a buffer of the worst case, the
    // size of the pixels themselves.
    m_pixels.squeeze();
}

QPixmap PagePanelThumbnail::picture() const
{
    if (isNull())
        return QPixmap();
    const QByteArray pixels = qUncompress(m_pixels);
    QImage image(m_size, m_format);
    if (image.isNull() || image.bytesPerLine() != m_bytesPerLine || pixels.size() != image.sizeInBytes()) {
        qWarning() << "page thumbnail: kept pixels do not fit their picture";
        return QPixmap();
    }
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return QPixmap::fromImage(image);
}
