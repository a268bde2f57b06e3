// The pictures that fill a text item's glyphs: each file is read once for the
// item, whatever number of characters it fills and however often the glyphs
// are drawn again, and shared with every other item drawing it.
#include "shapes/MyTextItem.h"

QPixmap MyTextItem::fillPictureOf(const QString &file)
{
    auto kept = m_fillPictures.find(file);
    if (kept == m_fillPictures.end())
        kept = m_fillPictures.insert(file, CachedPicture::hold(file, QSize()));
    return (*kept)->picture;
}

QVariant MyTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the pictures are given back; the glyphs drawn stay.
    if (change == ItemSceneHasChanged && !scene())
        m_fillPictures.clear();
    return QGraphicsTextItem::itemChange(change, value);
}
