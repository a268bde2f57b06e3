// The pictures that fill a text item's glyphs: each file is decoded for the
// item at the size of its largest glyph, whatever number of characters it
// fills and however often the glyphs are drawn again, and shared with every
// other item drawing it. On the board it is decoded beside the board's
// thread: the glyphs show their fill colour until it arrives.
#include "shapes/MyTextItem.h"

QPixmap MyTextItem::fillPictureOf(const QString &file, QSize glyph)
{
    return CachedPicture::toDraw(m_fillPictures[file], file, glyph, true, &m_fillWaiter);
}

void MyTextItem::fillPictureArrived(const QString &file, const CachedPicture::Held &decoded)
{
    m_fillPictures[file] = decoded;
    m_lastPass.reset();
    setReflectAndShadow();
}

QVariant MyTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the pictures are given back; the glyphs drawn stay.
    if (change == ItemSceneHasChanged && !scene())
        m_fillPictures.clear();
    return QGraphicsTextItem::itemChange(change, value);
}
