/*
 * Turns one character and its format into a small picture. glyphPath makes the outline on the
 * baseline, and paintGlyph fills it, strokes it and lays a fill picture over it. Pictures::picture
 * stands in front of both and paints only on a miss, looking in the shared cache for plain glyphs
 * and in its own table for glyphs with a fill picture. placeGlyph may shrink the font it is given,
 * so it belongs before the picture is asked for.
 */
#include "shapes/GlyphPainting.h"

#include "shapes/GlyphPictureCache.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace GlyphPainting {

namespace {

using namespace TextFormatProperty;

// A picture fill drawn over the glyph outline it is clipped to.
void paintFillPicture(QPainter &painter, const QPainterPath &path, const QPixmap &fillPicture)
{
    // The clip stays on the painter, so this has to be the last thing drawn.
    painter.setClipPath(path);
    if (!fillPicture.isNull()) {
        const QRectF r = path.boundingRect();
        // A QRect made from two points includes both corners: edges at 2.4 and 10.6 round to 2 and
        // 11 and give 10 pixels of width.
        painter.drawPixmap(
            QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()), qRound(r.bottom()))),
            fillPicture);
    }
}

// The picture's width and the exact height its baseline stands on.
QString filledKey(const QString &text, const QRectF &box)
{
    // A box of 12.7 by 20.25 gives "A|12x20.25" for the text A. The width is cut as the picture's
    // is, but the height stays exact: 20.25 and 20.5 both give 20 rows, yet their baselines
    // differ.
    return text + QLatin1Char('|') + QString::number(int(box.width())) + QLatin1Char('x') +
           QString::number(box.height(), 'g', 17);
}

// What paintGlyph draws a picture without fill picture from.
GlyphPictureCache::Key sharedKey(const QString &text, const QTextCharFormat &fmt, const QFont &font, const QRectF &box)
{
    // Starts from the same defaults as paintGlyph, the fill colour as outline and width 0. The two
    // must change together, or the cache would return a picture drawn by other rules.
    GlyphPictureCache::Key shared{text, font, fillColour(fmt), fillColour(fmt), 0, int(box.width()), box.height()};
    if (fmt.hasProperty(OutlineWidth) && fmt.hasProperty(OutlineColor)) {
        shared.outline = QColor(fmt.stringProperty(OutlineColor));
        shared.outlineWidth = fmt.intProperty(OutlineWidth);
    }
    return shared;
}

} // namespace

int pixelSizeOf(const QFont &font)
{
    // A font sized in points reports a pixel size of -1, so its real size is taken from the
    // resolved font.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QColor fillColour(const QTextFormat &fmt)
{
    return fmt.hasProperty(FillColor) ? QColor(fmt.stringProperty(FillColor)) : QColor(Qt::black);
}

QString characterText(const QString &text, int position)
{
    const QChar c = text.at(position);
    // For a letter followed by one surrogate pair, position 1 gives both halves and position 2 an
    // empty string, so each position still has one result. A high half at the end of the text is
    // returned alone.
    if (c.isHighSurrogate() && position + 1 < text.size())
        return QString(c) + text.at(position + 1);
    return c.isLowSurrogate() ? QString() : QString(c);
}

QRectF characterBox(const QTextLine &line, int position)
{
    QRectF r;
    const QList<QGlyphRun> runs = line.glyphRuns(position, 1);
    for (const QGlyphRun &run : runs)
        r = r.isNull() ? run.boundingRect() : r.united(run.boundingRect());
    return r;
}

QPointF placeGlyph(const QTextCharFormat &fmt, QFont &font, const QRectF &box)
{
    const double h = box.height();
    switch (fmt.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        // A 30 pixel font becomes 20, and a box at y 100 with height 40 moves up to y 80. At least
        // 1 is kept because setPixelSize does not accept 0.
        font.setPixelSize(qMax(1, int(pixelSizeOf(font) * 2.0 / 3.0)));
        return QPointF(box.x(), box.y() - 0.5 * h);
    case QTextCharFormat::AlignSubScript:
        font.setPixelSize(qMax(1, int(pixelSizeOf(font) * 2.0 / 3.0)));
        // The net shift is 0.1875 of the height: a box at y 100 with height 40 puts the picture at
        // 107.5.
        return QPointF(box.x(), box.y() + 0.25 * h - 0.0625 * h);
    default:
        return box.topLeft();
    }
}

QPainterPath glyphPath(const QString &text, const QFont &font, const QSizeF &box)
{
    const double startX = font.style() == QFont::StyleNormal ? 0 : TextConstants::ItalicGlyphShift;
    QPainterPath path;
    // addText takes the baseline as its y: a box 40 high and a descent of 8 put it at 32, counted
    // from the box's own top.
    if (!text.isEmpty())
        path.addText(QPointF(startX, box.height() - QFontMetricsF(font).descent()), font, text);
    return path;
}

QSize fillPictureSize(const QSizeF &box)
{
    const QSize glyph(qMax(0, int(box.width())), qMax(0, int(box.height())));
    // Each direction takes the larger value: a 30 by 40 box reads at 1024 by 1024, a 1500 by 40
    // box at 1500 by 1024.
    return glyph.expandedTo(QSize(Pictures::FillPictureSide, Pictures::FillPictureSide));
}

QImage paintGlyph(const QString &text, const QTextCharFormat &fmt, const QFont &font, const QSizeF &box,
                  const QPixmap &fillPicture)
{
    // Skips building an outline that could not show. An empty text in a real box still gives a
    // transparent picture of the box's size.
    if (text.isEmpty() || int(box.width()) <= 0 || int(box.height()) <= 0)
        return paintGlyph(QPainterPath(), fmt, box, fillPicture);
    return paintGlyph(glyphPath(text, font, box), fmt, box, fillPicture);
}

QImage paintGlyph(const QPainterPath &path, const QTextCharFormat &fmt, const QSizeF &box, const QPixmap &fillPicture)
{
    QImage picture(qMax(0, int(box.width())), qMax(0, int(box.height())), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Must stay ahead of the QPainter, which cannot paint on the null image that a zero width or
    // height gives.
    if (picture.isNull() || path.isEmpty())
        return picture;
    const QColor fill = fillColour(fmt);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor outline = fill;
    int outlineWidth = 0;
    if (fmt.hasProperty(OutlineWidth) && fmt.hasProperty(OutlineColor)) {
        outline = QColor(fmt.stringProperty(OutlineColor));
        outlineWidth = fmt.intProperty(OutlineWidth);
    }
    painter.fillPath(path, fill);
    // Width 0 does not mean no stroke: QPen(outline) has its own default width, so a glyph without
    // outline is also stroked in its fill colour.
    const QPen pen =
        outlineWidth == 0 ? QPen(outline) : QPen(outline, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.strokePath(path, pen);

    // Comes after the stroke and is clipped to the path, so the picture lies over the inner half
    // of the outline while the outer half stays visible.
    if (fmt.hasProperty(FillPicture))
        paintFillPicture(painter, path, fillPicture);
    return picture;
}

Pictures::Pictures(FillPictureReader readFillPicture)
    : m_readFillPicture(std::move(readFillPicture))
{
}

QPixmap Pictures::picture(const QString &text, const QTextCharFormat &fmt, const QFont &font, const QRectF &box)
{
    if (!fmt.hasProperty(FillPicture)) {
        const GlyphPictureCache::Key key = sharedKey(text, fmt, font, box);
        QPixmap picture = GlyphPictureCache::find(key);
        if (picture.isNull()) {
            // Painted outside the cache's lock. Two threads that miss the same key both paint it,
            // and the later insert replaces the earlier one.
            picture = QPixmap::fromImage(paintGlyph(text, fmt, font, box.size(), QPixmap()));
            GlyphPictureCache::insert(key, picture);
        }
        return picture;
    }
    QVector<Entry> &entries = m_filled[filledKey(text, box)];
    for (const Entry &entry : qAsConst(entries)) {
        if (entry.format == fmt)
            return entry.picture;
    }
    // A null fill picture leaves the glyph in its plain fill colour, and that result is stored
    // like any other.
    const QPixmap picture = QPixmap::fromImage(paintGlyph(
        text, fmt, font, box.size(), m_readFillPicture(fmt.stringProperty(FillPicture), fillPictureSize(box.size()))));
    // A character in many formats is drawn again past the first few.
    if (entries.size() < MaxFormatsPerCharacter)
        entries.append({fmt, picture});
    return picture;
}

} // namespace GlyphPainting
