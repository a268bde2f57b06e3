#include "shapes/PlainTextItem.h"

#include "canvas/PageBudget.h"
#include "shapes/CoursewareRunFormat.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextConstants.h"
#include "shapes/TextLineHeight.h"
#include "shapes/TextPictureLimits.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The margin a text document keeps around its text.
constexpr double DocumentMargin = 4;
// The line width of a text without a width.
constexpr double Unbounded = 1e7;

QTextCharFormat runFormat(const Bralen::Kesh_Desktop::PPTData::PPTTextStyle &style)
{
    const double factor = TextConstants::CoursewareFontFactor;
    QTextCharFormat format;
    const QFont font = CoursewareRunFormat::font(style, factor);
    format.setFont(font);
    if (style.superscript || style.subscript) {
        format.setFont(CoursewareRunFormat::scriptFont(font, style, factor));
        format.setVerticalAlignment(style.superscript ? QTextCharFormat::AlignSuperScript
                                                      : QTextCharFormat::AlignSubScript);
    }
    format.setForeground(CoursewareRunFormat::plainColour(style));
    if (!style.background.isEmpty())
        format.setBackground(QColor(style.background));
    return format;
}

} // namespace

PlainTextItem::PlainTextItem(const PPTText &text)
{
    int room = PageBudget::takeShownCharacters(text, TextPictureLimits::MaxShownCharacters);
    for (int p = 0; p < text.paragraphs.size() && room > 0; ++p) {
        if (p > 0)
            --room;
        const auto &paragraph = text.paragraphs.at(p);
        QString shown;
        QVector<QTextLayout::FormatRange> formats;
        for (const auto &run : paragraph.inlines) {
            if (room <= 0)
                break;
            const QString part = run.text.left(room);
            room -= part.size();
            if (part.isEmpty())
                continue;
            formats.append({int(shown.size()), int(part.size()), runFormat(run.style)});
            shown += part;
        }
        auto layout = std::make_unique<QTextLayout>(shown);
        if (!formats.isEmpty())
            layout->setFont(formats.first().format.font());
        layout->setFormats(formats);
        QTextOption option(MyTextItem::pptAlign2TextAlign(paragraph.style.align));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        m_paragraphs.push_back({std::move(layout), TextLineHeight::fromCourseware(paragraph.style.lineHeight),
                                paragraph.style.indent * TextConstants::CoursewareFontFactor});
    }
}

PlainTextItem::~PlainTextItem() = default;

PlainTextItem *PlainTextItem::replace(PlainTextItem *shown, const PPTText &text, QGraphicsItem *parent)
{
    delete shown;
    auto plain = std::make_unique<PlainTextItem>(text);
    if (plain->isEmpty())
        return nullptr;
    plain->setParentItem(parent);
    return plain.release();
}

double PlainTextItem::layOut(double width)
{
    if (m_width && *m_width == width)
        return m_bounds.height();
    m_width = width;
    const double lineWidth = width < 0 ? Unbounded : qMax(0.0, width - 2 * DocumentMargin);
    double top = 0;
    double previousExtra = 0;
    double right = 0;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        Paragraph &paragraph = m_paragraphs[i];
        QTextLayout &layout = *paragraph.layout;
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const double indent = line.textStart() == 0 ? paragraph.indent : 0;
            line.setLineWidth(qMax(0.0, lineWidth - indent));
            line.setPosition(QPointF(indent, y));
            // Lines follow each other by their leading, as in a text document.
            y += line.ascent() + line.descent() + line.leading();
            right = qMax(right, line.x() + line.naturalTextWidth());
        }
        layout.endLayout();
        if (i > 0)
            top += previousExtra;
        paragraph.top = top;
        top += layout.boundingRect().height();
        // A paragraph's line height adds to its last line before the next.
        previousExtra = 0;
        if (TextLineHeight::isShown(paragraph.lineHeight) && layout.lineCount() > 0)
            previousExtra = layout.lineAt(layout.lineCount() - 1).height() *
                            (paragraph.lineHeight / TextConstants::LineHeightPercent - 1);
    }
    prepareGeometryChange();
    m_bounds = QRectF(0, 0, qMax(width, right + 2 * DocumentMargin), 2 * DocumentMargin + top);
    return m_bounds.height();
}

QRectF PlainTextItem::boundingRect() const
{
    return m_bounds;
}

void PlainTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF &exposed = option->exposedRect;
    for (const Paragraph &paragraph : m_paragraphs) {
        const QPointF at(DocumentMargin, DocumentMargin + paragraph.top);
        const QRectF bounds = paragraph.layout->boundingRect().translated(at);
        if (bounds.top() > exposed.bottom())
            break;
        if (bounds.intersects(exposed))
            paragraph.layout->draw(painter, at, {}, exposed);
    }
}
