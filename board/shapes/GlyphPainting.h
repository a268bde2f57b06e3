#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>
#include <QVector>

#include <functional>

class QTextLine;

// How the board's texts draw a character: one small picture from the
// character's format (fill colour, outline, picture fill), laid over the
// character's box. The rich text (MyTextItem) and the plain text
// (PlainTextItem) draw their characters alike through it.
namespace GlyphPainting {

// The pixel size a font is drawn at.
int pixelSizeOf(const QFont &font);

// The colour a format fills its glyphs with: its fill colour, else black.
QColor fillColour(const QTextFormat &fmt);

// The text the picture of character `position` of `text` shows: the
// character, a character outside the basic plane whole at its first half
// and nothing at its second.
QString characterText(const QString &text, int position);

// The box of character `position` of a laid-out line, in its layout's
// coordinates: the union of the glyph runs the line draws for that character
// alone (an empty box for a character the line draws nothing for).
QRectF characterBox(const QTextLine &line, int position);

// Where the picture of a character with this box stands; `font` becomes the
// font it is drawn in (smaller for superscript and subscript).
QPointF placeGlyph(const QTextCharFormat &fmt, QFont &font, const QRectF &box);

// The outline of `text` in `font` for a box of this size, on the baseline
// at the box's height less the font's descent.
QPainterPath glyphPath(const QString &text, const QFont &font, const QSizeF &box);

// The picture of `text` for a box of this size: its outline (above),
// filled and stroked in the format's colours, then filled with
// `fillPicture` (null: none) when the format names one.
QImage paintGlyph(const QString &text, const QTextCharFormat &fmt, const QFont &font, const QSizeF &box,
                  const QPixmap &fillPicture);
// The same from the outline made for it: a glyph drawn with a fill's
// stand-in is drawn again from the outline it had, whatever the font's
// engine gives later.
QImage paintGlyph(const QPainterPath &path, const QTextCharFormat &fmt, const QSizeF &box, const QPixmap &fillPicture);

// The size a fill picture is read at for a glyph of this box (Pictures).
QSize fillPictureSize(const QSizeF &box);

// The glyph pictures of one pass over texts, by character, format and size:
// a text repeats its characters, and each such picture is drawn once and
// shared by every character that shows it. Plain pictures are kept for the
// whole board (GlyphPictureCache.h); pictures filled from a file for the
// pass.
class Pictures
{
public:
    // Reads the picture of a fill file at most at `size` in each direction
    // (null when it cannot be read).
    using FillPictureReader = std::function<QPixmap(const QString &file, QSize size)>;
    // A fill picture is stretched over each glyph: it is read at most at the
    // largest glyph's size, or at this size where that is smaller, so that a
    // texture of up to a screen's height fills the glyphs as it always did,
    // from its own pixels, and a large scan is never held whole.
    static constexpr int FillPictureSide = 1024;

    explicit Pictures(FillPictureReader readFillPicture);

    // The picture of `text` in `font` for a character of this format and box.
    QPixmap picture(const QString &text, const QTextCharFormat &fmt, const QFont &font, const QRectF &box);

private:
    static constexpr int MaxFormatsPerCharacter = 8;
    struct Entry
    {
        QTextCharFormat format;
        QPixmap picture;
    };
    FillPictureReader m_readFillPicture;
    QHash<QString, QVector<Entry>> m_filled;
};

} // namespace GlyphPainting
