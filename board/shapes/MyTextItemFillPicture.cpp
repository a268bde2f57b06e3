// The pictures that fill a text item's glyphs: each file is decoded for the
// item at most at the size GlyphPainting asks, whatever number of characters
// it fills and however often the glyphs are drawn again, and shared with
// every other item drawing it.
#include "shapes/MyTextItem.h"

QPixmap MyTextItem::fillPictureOf(const QString &file, QSize size)
{
    return CachedPicture::toDraw(m_fillPictures[file], file, size, true);
}

QVariant MyTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the pictures are given back; the glyphs drawn stay.
    if (change == ItemSceneHasChanged && !scene())
        m_fillPictures.clear();
    return QGraphicsTextItem::itemChange(change, value);
}
