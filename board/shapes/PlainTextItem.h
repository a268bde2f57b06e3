#pragma once

#include "PPTData/PPTText.h"

#include <QGraphicsItem>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

// A courseware text drawn plainly, the inner text of a text box past the
// rich texts of its page: one text layout a paragraph, in its runs' fonts
// and plain colours, placed as the rich text places its paragraphs (document
// margin, first-line indent, alignment, line heights), without a text
// document, a text control, glyph pictures, list markers or effects. Its
// characters are taken from the page budget like a rich text's
// (canvas/PageBudget.h).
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
    double height() const { return m_bounds.height(); }
    // Whether it has no paragraph to show: a text without characters, or
    // past the characters of its page.
    bool isEmpty() const { return m_paragraphs.empty(); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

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
    QRectF m_bounds;
};
