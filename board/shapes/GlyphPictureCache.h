#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

// Glyph pictures shared by every rich text of the board, on any thread.
// Lessons repeat a few characters in a few formats on page after page, and
// the page on show and the thumbnail worker draw the same texts: a picture
// drawn once serves them all. The key holds everything a plain glyph picture
// is drawn from; pictures filled from a file stay out (the file may change).
// Bounded by the bytes of the pictures it holds (TextPictureLimits.h).
namespace GlyphPictureCache {

struct Key
{
    QString text;
    // Resolved against the document's default font, as drawn.
    QFont font;
    QColor fill;
    QColor outline;
    int outlineWidth = 0;
    // The picture's width and the exact height its baseline stands on.
    int width = 0;
    double height = 0;

    bool operator==(const Key &o) const
    {
        return text == o.text && width == o.width && height == o.height && outlineWidth == o.outlineWidth &&
               fill == o.fill && outline == o.outline && font == o.font;
    }
};

// The picture kept for the key, or a null one.
QPixmap find(const Key &key);
void insert(const Key &key, const QPixmap &picture);

} // namespace GlyphPictureCache
