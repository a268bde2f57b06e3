/*
 * Keeps a viewport-sized image of the page, with m_valid telling which part of it is filled, and
 * tracks where pieces have been on the viewport. follow() fits the image to the view, a begin call
 * opens a painter on it, and endMirroring() closes either kind. copyTo() paints parts of the image
 * back onto the view.
 */
#include "scene/SettledPage.h"

#include <QPainter>

void SettledPage::follow(QTransform const &viewTransform, QSize viewportSize, QImage::Format format)
{
    if (viewTransform == m_transform && viewportSize == m_size && m_picture.format() == format && !m_picture.isNull())
        return;
    m_transform = viewTransform;
    m_size = viewportSize;
    if (m_picture.size() != viewportSize || m_picture.format() != format)
        m_picture = viewportSize.isEmpty() ? QImage() : QImage(viewportSize, format);
    // A new transform alone reuses the image, but its content no longer fits, so nothing counts as
    // filled.
    m_valid = QRegion();
}

QPainter *SettledPage::beginMirroring(QRegion const &exposed, QPainter const &viewPainter)
{
    // Only one painter may be open on the image at a time.
    if (m_picture.isNull() || m_painter)
        return nullptr;
    m_painter = new QPainter(&m_picture);
    // Set before the world transform, so that the region is taken in image pixels.
    m_painter->setClipRegion(exposed);
    m_painter->setRenderHints(viewPainter.renderHints());
    m_painter->setWorldTransform(viewPainter.worldTransform());
    m_mirrored = exposed;
    return m_painter;
}

QPainter *SettledPage::beginAdding(QRegion const &region)
{
    // Adds only where the image is already filled. m_mirrored stays empty, so endMirroring()
    // leaves m_valid unchanged.
    if (m_picture.isNull() || m_painter || !holds(region))
        return nullptr;
    m_painter = new QPainter(&m_picture);
    m_painter->setClipRegion(region);
    return m_painter;
}

void SettledPage::endMirroring()
{
    if (!m_painter)
        return;
    delete m_painter;
    m_painter = nullptr;
    m_valid |= m_mirrored & QRect(QPoint(), m_size);
    m_mirrored = QRegion();
}

void SettledPage::copyTo(QPainter *painter, QRegion const &region) const
{
    painter->save();
    painter->resetTransform();
    painter->setOpacity(1.0);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    for (QRect const &part : region &m_picture.rect())
        painter->drawImage(part.topLeft(), m_picture, part);
    painter->restore();
}

void SettledPage::notePieceAt(QGraphicsItem const *piece, QRect const &onViewport)
{
    m_pieces.insert(piece, onViewport);
    m_swept |= onViewport;
}

QRect SettledPage::pieceLeaves(QGraphicsItem const *piece, bool forGood)
{
    if (forGood)
        m_entered.remove(piece);
    const auto at = m_pieces.constFind(piece);
    if (at == m_pieces.constEnd())
        return QRect();
    const QRect place = *at;
    if (forGood)
        m_pieces.remove(piece);
    return place;
}

// Returns every place noted since the last call, also those of pieces that have since left.
QRegion SettledPage::endWriting()
{
    const QRegion places = m_swept;
    m_swept = QRegion();
    for (auto piece = m_pieces.cbegin(); piece != m_pieces.cend(); ++piece)
        m_entered.remove(piece.key());
    m_pieces.clear();
    return places;
}
