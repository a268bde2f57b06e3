// The pictures that fill a text item's glyphs: each file is read once for the
// item, whatever number of characters it fills and however often the glyphs
// are drawn again.
#include "shapes/MyTextItem.h"

#include "PictureReader.h"

const QImage &MyTextItem::fillPictureOf(const QString &file)
{
    auto kept = m_fillPictures.constFind(file);
    if (kept == m_fillPictures.constEnd())
        kept = m_fillPictures.insert(file, PictureReader::read(file));
    return *kept;
}
