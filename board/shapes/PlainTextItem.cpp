#include "shapes/PlainTextItem.h"

#include "canvas/PageBudget.h"
#include "canvas/SizeControl.h"
#include "shapes/CoursewareRunFormat.h"
#include "shapes/GlyphPainting.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"
#include "shapes/TextLineHeight.h"
#include "shapes/TextPictureLimits.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The glyph pixels a text takes from its page, as a share of its
// characters' squared pixel sizes: a box a line high (up to twice the size
// at large line heights) and a little wider for italics.
constexpr qint64 GlyphPixelsRoom = 3;

// The margin a text document keeps around its text.
constexpr double DocumentMargin = 4;
// How far a text document indents the paragraphs of a list.
constexpr double ListIndent = 40;
// The line width of a text without a width.
constexpr double Unbounded = 1e7;
// Finding a character's box walks its whole line (3 to 9 ns a character):
// lines longer than this, which no real box holds (a page-wide box of the
// smallest font holds some 360 characters a line), are drawn by their layout
// in their fill colours instead, so that the page's 15,000 glyph items cost
// at most some 70 ms.
constexpr int MaxPicturedLineLength = 512;

// The font a rich text's document resolves its characters' fonts against.
const QFont &documentFont()
{
    static const QFont font = [] {
        QFont f;
        f.setPointSize(TextConstants::DefaultPointSize);
        return f;
    }();
    return font;
}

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
    CoursewareRunFormat::setFill(format, style.fill);
    CoursewareRunFormat::setOutline(format, style.outline);
    // The layout draws the backgrounds only; the glyph pictures show the
    // characters.
    format.setForeground(Qt::transparent);
    if (!style.background.isEmpty())
        format.setBackground(QColor(style.background));
    return format;
}

// How far a run's glyph pictures may reach past its line.
QMarginsF overhangOf(const QTextCharFormat &format)
{
    const double size = GlyphPainting::pixelSizeOf(format.font());
    QMarginsF reach;
    if (format.fontItalic())
        reach.setLeft(-TextConstants::ItalicGlyphShift);
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        reach.setTop(size / 2);
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        reach.setBottom(size / 4);
    return reach;
}

// Colours characters `from` to `to` of a paragraph in their fill colours,
// for its layout to draw.
void colourCharacters(const QVector<QTextLayout::FormatRange> &formats, int from, int to,
                      QVector<QTextLayout::FormatRange> &coloured)
{
    for (const QTextLayout::FormatRange &format : formats) {
        const int start = qMax(format.start, from);
        const int end = qMin(format.start + format.length, to);
        if (start >= end)
            continue;
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = end - start;
        range.format.setForeground(GlyphPainting::fillColour(format.format));
        coloured.append(range);
    }
}

QMarginsF largest(const QMarginsF &a, const QMarginsF &b)
{
    return QMarginsF(qMax(a.left(), b.left()), qMax(a.top(), b.top()), qMax(a.right(), b.right()),
                     qMax(a.bottom(), b.bottom()));
}

} // namespace

PlainTextItem::PlainTextItem(const PPTText &text)
{
    // A text naming a bullet is one list, as the rich text makes it.
    if (!text.style.bullet.isEmpty()) {
        m_listed = true;
        m_listStyle = MyTextItem::pptBullet2QTextListFormat(text.style.bullet);
        m_filledSquares = text.style.bullet == QLatin1String("Box");
    }
    int room = PageBudget::takeShownCharacters(text, TextPictureLimits::MaxShownCharacters);
    const int shownCharacters = room;
    // A list marker's label takes the size of the character before its
    // paragraph, the first one's for the first paragraph.
    int markerPixelSize = 0;
    // What the pictures of the shown characters may cover: a character's box
    // is at most its pixel size wide and a line high, with room for italics
    // and line heights.
    qint64 glyphPixels = 0;
    for (int p = 0; p < text.paragraphs.size() && room > 0; ++p) {
        if (p > 0)
            --room;
        const auto &paragraph = text.paragraphs.at(p);
        QString shown;
        QVector<QTextLayout::FormatRange> formats;
        bool hasBackground = false;
        for (const auto &run : paragraph.inlines) {
            if (room <= 0)
                break;
            const QString part = run.text.left(room);
            room -= part.size();
            if (part.isEmpty())
                continue;
            formats.append({int(shown.size()), int(part.size()), runFormat(run.style)});
            const qint64 pixelSize = GlyphPainting::pixelSizeOf(formats.last().format.font());
            glyphPixels += part.size() * pixelSize * pixelSize;
            shown += part;
            hasBackground = hasBackground || !run.style.background.isEmpty();
            m_overhang = largest(m_overhang, overhangOf(formats.last().format));
        }
        if (markerPixelSize == 0 && !formats.isEmpty())
            markerPixelSize = GlyphPainting::pixelSizeOf(formats.first().format.font());
        auto layout = std::make_unique<QTextLayout>(shown);
        if (!formats.isEmpty())
            layout->setFont(formats.first().format.font());
        layout->setFormats(formats);
        QTextOption option(MyTextItem::pptAlign2TextAlign(paragraph.style.align));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        m_paragraphs.push_back({std::move(layout), TextLineHeight::fromCourseware(paragraph.style.lineHeight),
                                paragraph.style.indent * TextConstants::CoursewareFontFactor, markerPixelSize,
                                hasBackground});
        if (!formats.isEmpty())
            markerPixelSize = GlyphPainting::pixelSizeOf(formats.last().format.font());
    }
    // The glyph pictures come from the page's glyph items, as a rich text's
    // do: the items are taken while the page is built, the pictures placed
    // when the text is first drawn.
    m_glyphItems = qMin(shownCharacters, TextPictureLimits::MaxGlyphItems);
    const SizeControl *size = SizeControl::getInstance();
    m_glyphPixels = qMin(glyphPixels * GlyphPixelsRoom, qint64(TextPictureLimits::MaxGlyphPicturePages) *
                                                            size->getNewSize(TextConstants::DesignScreenWidth) *
                                                            size->getNewSize(TextConstants::DesignScreenHeight));
    if (PageBudget *page = PageBudget::current()) {
        m_glyphItems = int(qBound<qint64>(0, page->left(PageBudget::Unit::GlyphItems, 0), m_glyphItems));
        page->hold(PageBudget::Unit::GlyphItems, 0, m_glyphItems);
        m_glyphPixels = qBound<qint64>(0, page->left(PageBudget::Unit::GlyphPixels, 0), m_glyphPixels);
        page->hold(PageBudget::Unit::GlyphPixels, 0, m_glyphPixels);
    }
}

PlainTextItem::~PlainTextItem() = default;

QVariant PlainTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the fill pictures are given back; the glyphs drawn stay.
    if (change == ItemSceneHasChanged && !scene())
        m_fills.clear();
    return QGraphicsItem::itemChange(change, value);
}

void PlainTextItem::fillArrived(const QString &file)
{
    for (auto glyph = m_standingIn.begin(); glyph != m_standingIn.end();) {
        if (glyph->fmt.stringProperty(TextFormatProperty::FillPicture) != file) {
            ++glyph;
            continue;
        }
        m_glyphs[glyph->glyph].picture = QPixmap::fromImage(GlyphPainting::paintGlyph(
            glyph->path, glyph->fmt, glyph->box, m_fills.picture(file, GlyphPainting::fillPictureSize(glyph->box))));
        glyph = m_standingIn.erase(glyph);
    }
    update();
}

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
        return m_textBounds.height();
    m_width = width;
    const double listIndent = m_listed ? ListIndent : 0;
    const double lineWidth = width < 0 ? Unbounded : qMax(0.0, width - 2 * DocumentMargin - listIndent);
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
            line.setPosition(QPointF(listIndent + indent, y));
            // Lines follow each other by their leading, as in a text document.
            y += line.ascent() + line.descent() + line.leading();
            right = qMax(right, line.x() + line.naturalTextWidth());
        }
        layout.endLayout();
        if (i > 0)
            top += previousExtra;
        paragraph.top = top;
        paragraph.colouredLines.clear();
        top += layout.boundingRect().height();
        // A paragraph's line height adds to its last line before the next.
        previousExtra = 0;
        if (TextLineHeight::isShown(paragraph.lineHeight) && layout.lineCount() > 0)
            previousExtra = layout.lineAt(layout.lineCount() - 1).height() *
                            (paragraph.lineHeight / TextConstants::LineHeightPercent - 1);
    }
    prepareGeometryChange();
    m_standingIn.clear();
    m_textBounds = QRectF(0, 0, qMax(width, right + 2 * DocumentMargin), 2 * DocumentMargin + top);
    m_bounds = m_textBounds.marginsAdded(m_overhang);
    placeMarkers();
    m_glyphs.clear();
    m_placed = false;
    return m_textBounds.height();
}

void PlainTextItem::placeMarkers()
{
    m_markers.clear();
    if (!m_listed)
        return;
    for (size_t p = 0; p < m_paragraphs.size(); ++p) {
        const Paragraph &paragraph = m_paragraphs[p];
        const QTextLayout &layout = *paragraph.layout;
        if (layout.text().isEmpty() || layout.lineCount() == 0)
            continue;
        const QRectF anchor =
            GlyphPainting::characterBox(layout.lineAt(0), 0).translated(DocumentMargin, DocumentMargin + paragraph.top);
        TextListMarker::Marker marker =
            TextListMarker::marker(m_listStyle, m_filledSquares, int(p), anchor, paragraph.markerPixelSize);
        if (marker.path.isEmpty())
            continue;
        const double pen = TextListMarker::pen().widthF();
        m_bounds |= marker.path.boundingRect().translated(marker.position).adjusted(-pen, -pen, pen, pen);
        m_markers.push_back(std::move(marker));
    }
}

void PlainTextItem::placeGlyphs()
{
    m_placed = true;
    GlyphPainting::Pictures pictures([this](const QString &file, QSize size) { return m_fills.picture(file, size); });
    // Pictures are placed in text order while the text's glyph items and
    // pixels last, as the rich text makes its pictures; the characters after
    // that are drawn by their layout.
    int items = m_glyphItems;
    qint64 pixels = m_glyphPixels;
    bool pictured = true;
    for (Paragraph &paragraph : m_paragraphs) {
        const QTextLayout &layout = *paragraph.layout;
        const QString &text = layout.text();
        const QVector<QTextLayout::FormatRange> formats = layout.formats();
        const QPointF origin(DocumentMargin, DocumentMargin + paragraph.top);
        int range = 0;
        for (int l = 0; l < layout.lineCount(); ++l) {
            const QTextLine line = layout.lineAt(l);
            const int end = line.textStart() + line.textLength();
            if (!pictured || line.textLength() > MaxPicturedLineLength) {
                colourCharacters(formats, line.textStart(), end, paragraph.colouredLines);
                continue;
            }
            for (int j = line.textStart(); j < end; ++j) {
                while (range < formats.size() && j >= formats.at(range).start + formats.at(range).length)
                    ++range;
                const QString shown = GlyphPainting::characterText(text, j);
                if (range >= formats.size() || shown.isEmpty())
                    continue;
                const QRectF box = GlyphPainting::characterBox(line, j).translated(origin);
                if (int(box.width()) <= 0 || int(box.height()) <= 0)
                    continue;
                const qint64 area = qint64(box.width()) * qint64(box.height());
                if (items == 0 || area > pixels) {
                    pictured = false;
                    colourCharacters(formats, j, end, paragraph.colouredLines);
                    break;
                }
                --items;
                pixels -= area;
                const QTextCharFormat &format = formats.at(range).format;
                QFont font = format.font().resolve(documentFont());
                const QPointF position = GlyphPainting::placeGlyph(format, font, box);
                m_glyphs.push_back({position, pictures.picture(shown, format, font, box)});
                if (format.hasProperty(TextFormatProperty::FillPicture) &&
                    m_fills.standingIn(format.stringProperty(TextFormatProperty::FillPicture)))
                    m_standingIn.push_back(
                        {m_glyphs.size() - 1, GlyphPainting::glyphPath(shown, font, box.size()), format, box.size()});
            }
        }
    }
}

QRectF PlainTextItem::boundingRect() const
{
    return m_bounds;
}

void PlainTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_placed)
        placeGlyphs();
    const QRectF &exposed = option->exposedRect;
    painter->save();
    for (const Paragraph &paragraph : m_paragraphs) {
        if (!paragraph.hasBackground && paragraph.colouredLines.isEmpty())
            continue;
        const QPointF at(DocumentMargin, DocumentMargin + paragraph.top);
        if (paragraph.layout->boundingRect().translated(at).intersects(exposed))
            paragraph.layout->draw(painter, at, paragraph.colouredLines, exposed);
    }
    painter->setPen(TextListMarker::pen());
    for (const TextListMarker::Marker &marker : m_markers) {
        painter->setBrush(marker.filled ? QBrush(Qt::black) : QBrush());
        painter->translate(marker.position);
        painter->drawPath(marker.path);
        painter->translate(-marker.position);
    }
    // Drawn as a pixmap item draws them.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Glyph &glyph : m_glyphs) {
        if (exposed.intersects(QRectF(glyph.position, glyph.picture.size())))
            painter->drawPixmap(glyph.position, glyph.picture);
    }
    painter->restore();
}
