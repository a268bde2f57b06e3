#include "strokes/PiecePicture.h"

#include <QHash>
#include <QTransform>
#include <QVector>

namespace {
// The item cache keeps this many pixels around an item's aligned bounds.
constexpr int CacheMargin = 2;
constexpr int Coverages = 256;

// Per opaque colour, the colour at each coverage (as a colour table, not
// premultiplied), filled in as pictures meet the coverages. Pictures share
// the table they were made with.
QHash<QRgb, QVector<QRgb>> &coverageTables()
{
    // Never destroyed: pictures may still go while the process's statics are
    // torn down.
    static auto *tables = new QHash<QRgb, QVector<QRgb>>;
    return *tables;
}

// The opaque colour of picture, or 0 when no pixel is opaque.
QRgb opaqueColour(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) == 255)
                return line[x];
        }
    }
    return 0;
}

// picture (premultiplied) as coverages of one opaque colour with that
// colour's table, or a null image when some pixel is not the colour at its
// coverage.
QImage asCoverages(const QImage &picture)
{
    const QRgb colour = opaqueColour(picture);
    if (!colour)
        return {};
    QVector<QRgb> &table = coverageTables()[colour];
    if (table.isEmpty())
        table = QVector<QRgb>(Coverages, 0);
    QImage coverages(picture.size(), QImage::Format_Indexed8);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = coverages.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            const int coverage = qAlpha(pixel);
            if (coverage == 0 && pixel != 0)
                return {};
            if (coverage > 0 && qAlpha(table.at(coverage)) != coverage)
                table[coverage] = qUnpremultiply(pixel);
            if (qPremultiply(table.at(coverage)) != pixel)
                return {};
            out[x] = uchar(coverage);
        }
    }
    coverages.setColorTable(table);
    return coverages;
}
} // namespace

QRect PiecePicture::areaOf(const QRectF &bounds)
{
    // As the graphics scene widens an empty side before it aligns the bounds.
    QRectF widened = bounds;
    if (widened.width() == 0)
        widened.adjust(-0.00001, 0, 0.00001, 0);
    if (widened.height() == 0)
        widened.adjust(0, -0.00001, 0, 0.00001);
    return widened.toAlignedRect().adjusted(-CacheMargin, -CacheMargin, CacheMargin, CacheMargin);
}

void PiecePicture::paint(QPainter *painter, const QRect &area, const Draw &draw)
{
    if (m_image.isNull() || m_area != area)
        build(area, painter->renderHints(), draw);
    // No memory for a picture of this size: the piece is drawn as it is.
    if (m_image.isNull()) {
        draw(painter);
        return;
    }
    // A turned or scaled painter samples the picture: it samples the same
    // pixels in the item cache's own format.
    if (isCompact() && painter->worldTransform().type() > QTransform::TxTranslate)
        painter->drawImage(area.topLeft(), m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    else
        painter->drawImage(area.topLeft(), m_image);
}

void PiecePicture::build(const QRect &area, QPainter::RenderHints hints, const Draw &draw)
{
    m_area = area;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        m_image = QImage();
        return;
    }
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints, true);
    painter.translate(-area.topLeft());
    draw(&painter);
    painter.end();
    const QImage coverages = asCoverages(picture);
    m_image = coverages.isNull() ? picture : coverages;
}
