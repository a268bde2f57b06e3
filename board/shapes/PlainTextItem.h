#pragma once

#include "PPTData/PPTText.h"
#include "shapes/TextFillPictures.h"
#include "shapes/TextListMarker.h"

#include <QGraphicsItem>
#include <QMarginsF>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QTextLayout>
#include <QTextListFormat>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

// A courseware text drawn plainly, the inner text of a text box past the
// rich texts of its page: one text layout a paragraph, in its runs' fonts,
// placed as the rich text places its paragraphs (document margin, list
// indent, first-line indent, alignment, line heights), without a text
// document, a text control or graphics items of its own. Its characters
// look as the rich text's do: each is drawn as the same glyph picture
// (GlyphPainting.h: fill colour, outline, picture fill) at the same box, and
// list paragraphs get the same markers; shadows and reflections are left
// out. Its characters, glyph items and their pixels are taken from the page budget like a
// rich text's (canvas/PageBudget.h); past its glyph items, and on lines too
// long to picture, characters are drawn by their layout in their fill
// colours.
class PlainTextItem : public QGraphicsItem
{
public:
    using PPTText = Bralen::Kesh_Desktop::PPTData::PPTText;

    explicit PlainTextItem(const PPTText &text);
    ~PlainTextItem() override;

    // Deletes `shown` (may be null) and puts the plain text of `text` under
    // `parent` in its place; null, and nothing put there, when the text has
    // no paragraph to show.
    static PlainTextItem *replace(PlainTextItem *shown, const PPTText &text, QGraphicsItem *parent);

    // Lays the text out at this width (the box's; below 0, lines break at
    // paragraph ends only); returns its height with the margins, as the rich
    // text reports it.
    double layOut(double width);
    double height() const { return m_textBounds.height(); }
    // Whether it has no paragraph to show: a text without characters, or
    // past the characters of its page.
    bool isEmpty() const { return m_paragraphs.empty(); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    struct Paragraph
    {
        std::unique_ptr<QTextLayout> layout;
        double lineHeight;
        double indent;
        // The pixel size of the label of its list marker.
        int markerPixelSize;
        bool hasBackground;
        double top = 0;
        // Its lines too long to picture, coloured for the layout to draw.
        QVector<QTextLayout::FormatRange> colouredLines = {};
    };
    // A character's picture where it stands.
    struct Glyph
    {
        QPointF position;
        QPixmap picture;
    };
    void placeMarkers();
    // Draws the characters' pictures of the laid-out text once, and again
    // when a fill picture they were drawn without arrives.
    void placeGlyphs();
    void fillArrived(const QString &file);

    std::vector<Paragraph> m_paragraphs;
    QTextListFormat::Style m_listStyle = QTextListFormat::ListStyleUndefined;
    bool m_listed = false;
    bool m_filledSquares = false;
    // How far glyph pictures may reach past the laid-out text (raised
    // superscripts, lowered subscripts, italics drawn left of their box).
    QMarginsF m_overhang;
    std::optional<double> m_width;
    QRectF m_textBounds;
    QRectF m_bounds;
    std::vector<TextListMarker::Marker> m_markers;
    // Glyph items, and pixels of their pictures, this text may picture its
    // characters with.
    int m_glyphItems = 0;
    qint64 m_glyphPixels = 0;
    std::vector<Glyph> m_glyphs;
    bool m_placed = false;
    TextFillPictures m_fills{[this](const QString &file) { fillArrived(file); }};
    // The glyphs drawn with a fill's stand-in: drawn again from the outline
    // they had once the fill arrives.
    struct StandingIn
    {
        size_t glyph;
        QPainterPath path;
        QTextCharFormat fmt;
        QSizeF box;
    };
    std::vector<StandingIn> m_standingIn;
};
