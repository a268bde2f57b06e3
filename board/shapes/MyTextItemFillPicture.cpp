// The pictures that fill a text item's glyphs (TextFillPictures.h). The
// glyphs drawn with a fill's stand-in are drawn again once it arrives, each
// from the outline it was drawn with, and so are their cast shadows and
// reflections, and what their effects keep is let go: the text looks as if
// the fill had been there when it was drawn.
#include "shapes/MyTextItem.h"

#include "canvas/KeptEffects.h"
#include "shapes/GlyphPainting.h"
#include "shapes/TextFormatProperty.h"

#include <QGraphicsPixmapItem>

namespace {

void forgetKept(QGraphicsPixmapItem *item)
{
    if (auto *kept = dynamic_cast<KeptPictures *>(item->graphicsEffect()))
        kept->forget();
}

} // namespace

QPixmap MyTextItem::fillPictureOf(const QString &file, QSize size)
{
    return m_fills.picture(file, size);
}

void MyTextItem::fillArrived(const QString &file)
{
    for (auto glyph = m_standingIn.begin(); glyph != m_standingIn.end();) {
        if (glyph->fmt.stringProperty(TextFormatProperty::FillPicture) != file) {
            ++glyph;
            continue;
        }
        const QPixmap picture = QPixmap::fromImage(GlyphPainting::paintGlyph(
            glyph->path, glyph->fmt, glyph->box, m_fills.picture(file, GlyphPainting::fillPictureSize(glyph->box))));
        glyph->glyph->setPixmap(picture);
        forgetKept(glyph->glyph);
        if (glyph->cast) {
            glyph->cast->setPixmap(castShadowPicture(picture, glyph->skew));
            forgetKept(glyph->cast);
        }
        if (glyph->reflection) {
            glyph->reflection->setPixmap(reflectionPicture(picture));
            forgetKept(glyph->reflection);
        }
        glyph = m_standingIn.erase(glyph);
    }
}

QVariant MyTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the pictures are given back; the glyphs drawn stay.
    if (change == ItemSceneHasChanged && !scene())
        m_fills.clear();
    return QGraphicsTextItem::itemChange(change, value);
}
