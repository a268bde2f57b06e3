#pragma once

#include "PPTData/PPTText.h"

#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

// A courseware text drawn plainly: one text layout a paragraph, in its runs'
// fonts and plain colours, placed as the rich text places its paragraphs
// (document margin, first-line indent, alignment, line heights), without a
// text document, a text control, glyph pictures, list markers or effects.
// Its characters are taken from the page budget like a rich text's
// (TextPageBudget.h).
class PlainTextLayout
{
public:
    using PPTText = Bralen::Kesh_Desktop::PPTData::PPTText;

    explicit PlainTextLayout(const PPTText &text);
    ~PlainTextLayout();
    PlainTextLayout(const PlainTextLayout &) = delete;
    PlainTextLayout &operator=(const PlainTextLayout &) = delete;

    // Lays the text out at this width (the box's; below 0, lines break at
    // paragraph ends only); returns its height with the margins, as the rich
    // text reports it.
    double layOut(double width);
    double height() const { return m_height; }
    // Draws the lines that meet `exposed`, the text's top-left corner at
    // origin.
    void draw(QPainter *painter, const QPointF &origin, const QRectF &exposed) const;

private:
    struct Paragraph
    {
        std::unique_ptr<QTextLayout> layout;
        double lineHeight;
        double indent;
        double top = 0;
    };
    std::vector<Paragraph> m_paragraphs;
    std::optional<double> m_width;
    double m_height = 0;
};
