#include "shapes/MyTextItem.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/KeptEffects.h"
#include "canvas/PageBudget.h"
#include "canvas/SizeControl.h"
#include "geometry/ShadowGeometry.h"
#include "shapes/GlyphPainting.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"
#include "shapes/TextLineHeight.h"
#include "shapes/TextListMarker.h"
#include "shapes/TextPictureLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsEffect>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPair>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QVector>
#include <QtDebug>

// The rendering pass: every character of the transparent document becomes a
// picture drawn from its format, with its cast shadow, drop shadow and
// reflection, and every list paragraph gets its marker. Each pass throws the
// previous pictures away. A text larger than the picture bounds of
// TextPictureLimits.h has pictures for its first characters only; the item
// draws the rest plainly. Shadows and reflections are drawn once for the
// transform they are shown at and kept (KeptEffects.h).

namespace {

using namespace TextFormatProperty;

const QRectF BreakPlaceholder(0, 0, 0.01, 0.01);
// The pixels a glyph's shadow or reflection holds for each of its own: the
// picture it shows or draws from and what its effect keeps.
constexpr int KeptPixelsPerEffect = 2;
// Characters of a text without an owner that name it in the log.
constexpr int NamedTextCharacters = 16;

double castShadowHeightFraction(double skew)
{
    return BoardGeometry::castShadowLies(skew) ? TextConstants::LyingShadowHeight : TextConstants::StandingShadowHeight;
}

bool isPlaceholder(const QRectF &box)
{
    return box.width() == BreakPlaceholder.width() && box.height() == BreakPlaceholder.height();
}

double numberProperty(const QTextFormat &fmt, int property, double fallback)
{
    return fmt.hasProperty(property) ? fmt.property(property).toDouble() : fallback;
}

// The space a paragraph adds below single spacing before the next one: its
// line height (a percentage) applied to its last line; none for a line
// height that is not shown (0 among them).
double extraSpacingAfter(const QTextBlock &block)
{
    const double lineHeight = block.blockFormat().lineHeight();
    QTextLayout *layout = block.layout();
    if (!TextLineHeight::isShown(lineHeight) || layout->lineCount() == 0)
        return 0;
    return layout->lineAt(layout->lineCount() - 1).height() * (lineHeight / TextConstants::LineHeightPercent - 1);
}

// Whether the document's width breaks a line of its text: a paragraph laid
// out in more lines than its own line separators make.
bool widthBreaksLines(const QTextDocument *doc)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 1 + block.text().count(QChar::LineSeparator))
            return true;
    }
    return false;
}

// What is left of one rendering pass's picture bounds.
class PictureAllowance
{
public:
    PictureAllowance(int items, qint64 pixels)
        : m_items(items)
        , m_allowedItems(items)
        , m_pixels(pixels)
        , m_allowedPixels(pixels)
    {
    }

    // Whether one more character may be pictured when finding its box walks
    // a line of lineLength characters and its format asks for effects.
    bool allowsSearch(int lineLength, int effects)
    {
        if (m_items < 1 + effects) {
            m_spent = QStringLiteral("glyph items");
            return false;
        }
        if (m_steps < lineLength) {
            m_spent = QStringLiteral("layout steps");
            return false;
        }
        m_items -= 1 + effects;
        m_steps -= lineLength;
        return true;
    }

    // The items and pixels taken so far.
    int itemsTaken() const { return m_allowedItems - m_items; }
    qint64 pixelsTaken() const { return m_allowedPixels - m_pixels; }
    // Which bound ran out, empty while none did.
    QString spent() const { return m_spent; }

    // Whether the picture of a box still fits, with the pictures of its
    // effects: each effect a picture of the glyph's size and what it keeps
    // of it drawn (KeptEffects.h), counted as two more.
    bool allowsPicture(const QRectF &box, int effects)
    {
        const qint64 pixels =
            qint64(qMax(0, int(box.width()))) * qMax(0, int(box.height())) * (1 + KeptPixelsPerEffect * effects);
        if (pixels > m_pixels) {
            m_spent = QStringLiteral("glyph picture pixels");
            return false;
        }
        m_pixels -= pixels;
        return true;
    }

private:
    int m_items;
    int m_allowedItems;
    qint64 m_steps = TextPictureLimits::MaxBoxSearchSteps;
    qint64 m_pixels;
    qint64 m_allowedPixels;
    QString m_spent;
};

// The shadow and reflection a format gives each of its characters: 0 to 2.
int effectsOf(const QTextCharFormat &fmt)
{
    const bool shadow = fmt.hasProperty(ShadowNull) && !fmt.boolProperty(ShadowNull);
    const bool reflection = fmt.hasProperty(ReflectionNull) && !fmt.boolProperty(ReflectionNull);
    return int(shadow) + int(reflection);
}

// Appends the boxes of a block's characters, at origin, one line at a time,
// while the allowance lasts; false when it ran out before the block's end.
bool appendGlyphBoxes(const QTextBlock &block, const QPointF &origin, PictureAllowance &allowance, QList<QRectF> &boxes)
{
    QTextLayout *layout = block.layout();
    const int length = block.length() - 1;
    int lineIndex = 0;
    QTextBlock::iterator fragment = block.begin();
    for (int j = 0; j < length; ++j) {
        while (lineIndex < layout->lineCount() &&
               j >= layout->lineAt(lineIndex).textStart() + layout->lineAt(lineIndex).textLength())
            ++lineIndex;
        while (!fragment.atEnd() &&
               block.position() + j >= fragment.fragment().position() + fragment.fragment().length())
            ++fragment;
        const int effects = fragment.atEnd() ? 0 : effectsOf(fragment.fragment().charFormat());
        QRectF r;
        if (lineIndex < layout->lineCount()) {
            const QTextLine line = layout->lineAt(lineIndex);
            if (!allowance.allowsSearch(line.textLength(), effects))
                return false;
            if (j >= line.textStart())
                r = GlyphPainting::characterBox(line, j);
        } else if (!allowance.allowsSearch(0, effects)) {
            return false;
        }
        if (!allowance.allowsPicture(r, effects))
            return false;
        boxes.append(QRectF(origin.x() + r.x(), origin.y() + r.y(), r.width(), r.height()));
    }
    return true;
}

} // namespace

namespace {

template <typename Item> void deleteAll(QList<Item *> &items)
{
    for (Item *item : qAsConst(items)) {
        item->setParentItem(nullptr);
        delete item;
    }
    items.clear();
}

} // namespace

void MyTextItem::clearResourse()
{
    deleteAll(m_glyphItems);
    deleteAll(m_shadowItems);
    deleteAll(m_reflectItems);
    deleteAll(m_bulletItems);
    m_charBoxes.clear();
    m_standingIn.clear();
    m_plainFrom = -1;
    m_lastPass.reset();
}

qint64 MyTextItem::pictureBytes() const
{
    qint64 bytes = 0;
    for (const auto *items : {&m_glyphItems, &m_shadowItems, &m_reflectItems}) {
        for (const QGraphicsPixmapItem *item : *items)
            bytes += KeptPictures::bytesOf(item);
    }
    return bytes;
}

void MyTextItem::releasePictures()
{
    if (m_glyphItems.isEmpty())
        return;
    clearResourse();
    m_picturesReleased = true;
}

void MyTextItem::restorePictures()
{
    if (!m_picturesReleased)
        return;
    m_picturesReleased = false;
    setReflectAndShadow();
}

MyTextItem::CharBoxes MyTextItem::calculateCharBoundRect()
{
    QTextDocument *doc = document();
    doc->documentLayout()->documentSize(); // finishes the layout
    const double margin = doc->rootFrame()->frameFormat().toFrameFormat().margin();

    CharBoxes boxes;
    // The page being built lends its glyph items and pixels: what this text
    // held of them goes back first.
    const qint64 ownPixels = qint64(TextPictureLimits::MaxGlyphPicturePages) * PageBudget::pagePixels();
    PictureAllowance allowance(int(m_glyphItemsHold.room(TextPictureLimits::MaxGlyphItems)),
                               m_glyphPixelsHold.room(ownPixels));
    bool allowed = true;
    m_plainFrom = -1;
    QTextBlock block = doc->begin();
    m_textHeight = block.isValid() ? block.layout()->boundingRect().height() : 0;
    double offset = 0;
    for (int i = 0; block.isValid(); block = block.next(), ++i) {
        QTextLayout *layout = block.layout();
        if (i > 0) {
            const QTextBlock previous = block.previous();
            const double extra = extraSpacingAfter(previous);
            offset += previous.layout()->boundingRect().height() + extra;
            m_textHeight += layout->boundingRect().height() + extra;
        }
        if (!allowed)
            continue;
        QList<QRectF> paragraph;
        if (i > 0)
            paragraph.append(BreakPlaceholder);
        allowed = appendGlyphBoxes(block, QPointF(margin, offset + margin), allowance, paragraph);
        if (!allowed)
            m_plainFrom = block.position() + paragraph.size() - (i > 0 ? 1 : 0);
        boxes.append(paragraph);
    }

    m_glyphItemsHold.settle(allowance.itemsTaken());
    m_glyphPixelsHold.settle(allowance.pixelsTaken());
    if (m_plainFrom >= 0)
        tellDrawnPlainly(allowance.spent());

    const bool changed = !m_hasReportedHeight || m_textHeight != m_lastReportedHeight;
    // A text filled at its width stands for one whose first report was of
    // the text unbroken: as high as now unless the width broke a line.
    const bool reportedUnbroken = !m_hasReportedHeight && m_firstHeightUnbroken && !widthBreaksLines(doc);
    m_hasReportedHeight = true;
    m_lastReportedHeight = m_textHeight;
    if (changed && !reportedUnbroken)
        emit sigTextHeight(2 * margin + m_textHeight);
    return boxes;
}

// While a page is built its texts drawn plainly are logged together with
// the page; a text alone says so itself.
void MyTextItem::tellDrawnPlainly(const QString &spent) const
{
    if (PageBudget *page = PageBudget::current()) {
        const auto *owner = dynamic_cast<const BaseGraphicsItem *>(parentItem());
        const QString name = owner && !owner->uid().isEmpty()
                                 ? owner->uid()
                                 : QStringLiteral("\"%1\"").arg(toPlainText().left(NamedTextCharacters));
        page->cut(PageBudget::Cut::GlyphPictures, this,
                  QStringLiteral("%1 from character %2").arg(name).arg(m_plainFrom));
        return;
    }
    qInfo().noquote() << QStringLiteral("text drawn plainly from character %1 on, without glyph pictures: the %2 that "
                                        "one text may have ran out")
                             .arg(m_plainFrom)
                             .arg(spent);
}

void MyTextItem::alignParagraphSpacing()
{
    QTextDocument *doc = document();
    doc->documentLayout()->documentSize();
    // The margins leave the line heights alone: every paragraph's spacing is
    // read from the one layout, then all of them are set in one edit, which
    // lays the document out once.
    QList<QPair<QTextBlock, double>> changes;
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        const QTextBlock previous = block.previous();
        const double extra = extraSpacingAfter(previous);
        // The layout keeps the larger of the two margins between blocks.
        const double previousBottom = qMin(0.0, extra);
        if (block.blockFormat().topMargin() != extra || previous.blockFormat().bottomMargin() != previousBottom)
            changes.append(qMakePair(block, extra));
    }
    if (changes.isEmpty())
        return;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (const auto &change : qAsConst(changes)) {
        QTextBlockFormat top;
        top.setTopMargin(change.second);
        QTextCursor(change.first).mergeBlockFormat(top);
        QTextBlockFormat bottom;
        bottom.setBottomMargin(qMin(0.0, change.second));
        QTextCursor(change.first.previous()).mergeBlockFormat(bottom);
    }
    edit.endEditBlock();
}

void MyTextItem::paintPlainText(QPainter *painter, const QRectF &exposedRect)
{
    if (m_plainFrom < 0)
        return;
    // What the painter can reach: the exposed part of a tall text may be
    // all of it.
    QRectF exposed = exposedRect;
    if (painter->device())
        exposed &= painter->worldTransform().inverted().mapRect(
            QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        exposed &= painter->clipBoundingRect();
    if (exposed.isEmpty())
        return;
    QTextDocument *doc = document();
    QAbstractTextDocumentLayout *documentLayout = doc->documentLayout();
    painter->save();
    painter->setPen(Qt::transparent);
    for (QTextBlock block = doc->findBlock(m_plainFrom); block.isValid(); block = block.next()) {
        const QRectF bounds = documentLayout->blockBoundingRect(block);
        if (bounds.top() > exposed.bottom())
            break;
        if (!bounds.intersects(exposed))
            continue;
        // Only the lines in sight are coloured: a range over lines out of
        // sight costs the layout's drawing as much as lines in sight.
        QTextLayout *layout = block.layout();
        int from = -1;
        int to = -1;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (!line.rect().translated(layout->position()).intersects(exposed))
                continue;
            if (from < 0)
                from = line.textStart();
            to = line.textStart() + line.textLength();
        }
        from = qMax(from, m_plainFrom - block.position());
        if (from < 0 || from >= to)
            continue;
        QVector<QTextLayout::FormatRange> ranges;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(fragment.position() - block.position(), from);
            const int end = qMin(fragment.position() - block.position() + fragment.length(), to);
            if (start >= end)
                continue;
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format.setForeground(GlyphPainting::fillColour(fragment.charFormat()));
            ranges.append(range);
        }
        layout->draw(painter, QPointF(), ranges, exposed);
    }
    painter->restore();
}

void MyTextItem::setReflectAndShadow()
{
    const QString plain = toPlainText();
    if (plain.isEmpty()) {
        clearResourse();
        return;
    }
    // The pictures leave the extra line spacing between paragraphs; the
    // document leaves it too, so backgrounds and the selection highlight stay
    // under their characters.
    alignParagraphSpacing();
    // A pass over what the last one saw would make the same pictures again.
    const PassInputs inputs{m_contentEdits, textWidth(), opacity(), document()->defaultFont(),
                            SizeControl::getInstance()->getNewSize(TextConstants::DesignScreenWidth)};
    if (m_lastPass && *m_lastPass == inputs)
        return;
    clearResourse();
    m_lastPass = inputs;
    GlyphPainting::Pictures pictures([this](const QString &file, QSize size) { return fillPictureOf(file, size); });
    m_charBoxes = calculateCharBoundRect();

    QTextCursor walk(document());
    int c = 0;
    for (int p = 0; p < m_charBoxes.size(); ++p) {
        const QList<QRectF> &boxes = m_charBoxes.at(p);
        makeBullet(p, boxes, walk);
        for (const QRectF &box : boxes) {
            walk.setPosition(qMin(c + 1, document()->characterCount() - 1));
            if (c >= plain.size() || plain.at(c) == QLatin1Char('\n')) {
                m_glyphItems.append(new QGraphicsPixmapItem(this));
                ++c;
                continue;
            }
            const QTextCharFormat fmt = walk.charFormat();
            QGraphicsPixmapItem *glyph = makeGlyph(GlyphPainting::characterText(plain, c), fmt, box, pictures);
            if (fmt.hasProperty(ShadowNull) && !fmt.boolProperty(ShadowNull))
                makeShadow(glyph, fmt, box);
            if (fmt.hasProperty(ReflectionNull) && !fmt.boolProperty(ReflectionNull))
                makeReflection(glyph, fmt, box);
            ++c;
        }
    }
}

void MyTextItem::makeBullet(int paragraph, const QList<QRectF> &boxes, const QTextCursor &walk)
{
    QTextList *list = walk.currentList();
    if (!list || boxes.isEmpty())
        return;
    QRectF anchor = boxes.first();
    if (isPlaceholder(anchor)) {
        if (boxes.size() < 2)
            return;
        anchor = boxes.at(1);
    }
    const QTextListFormat listFormat = list->format();
    if (listFormat.style() == QTextListFormat::ListSquare)
        qDebug() << "lll==================" << listFormat.properties();
    const int pixelSize = GlyphPainting::pixelSizeOf(walk.charFormat().font().resolve(document()->defaultFont()));
    const TextListMarker::Marker made =
        TextListMarker::marker(listFormat.style(), listFormat.stringProperty(ListMarker) == QLatin1String("Box"),
                               paragraph, anchor, pixelSize);
    auto *marker = new QGraphicsPathItem(this);
    marker->setPen(TextListMarker::pen());
    if (made.filled)
        marker->setBrush(Qt::black);
    marker->setPos(made.position);
    marker->setPath(made.path);
    m_bulletItems.append(marker);
}

QGraphicsPixmapItem *MyTextItem::makeGlyph(const QString &text, const QTextCharFormat &fmt, const QRectF &box,
                                           GlyphPainting::Pictures &pictures)
{
    // Sizes and families the format leaves open are the document's.
    QFont font = fmt.font().resolve(document()->defaultFont());
    auto *glyph = new QGraphicsPixmapItem(this);
    glyph->setPos(GlyphPainting::placeGlyph(fmt, font, box));
    glyph->setPixmap(pictures.picture(text, fmt, font, box));
    if (fmt.hasProperty(FillPicture) && m_fills.standingIn(fmt.stringProperty(FillPicture)))
        m_standingIn.append(
            {glyph, nullptr, nullptr, GlyphPainting::glyphPath(text, font, box.size()), fmt, box.size()});
    m_glyphItems.append(glyph);
    return glyph;
}

QPixmap MyTextItem::castShadowPicture(const QPixmap &glyph, double skew)
{
    const int height = int(glyph.height() * castShadowHeightFraction(skew));
    if (glyph.width() <= 0 || height <= 0)
        return QPixmap();
    return glyph.scaled(glyph.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap MyTextItem::reflectionPicture(const QPixmap &glyph)
{
    return glyph.isNull() ? QPixmap() : glyph.transformed(QTransform::fromScale(1, -1), Qt::FastTransformation);
}

void MyTextItem::makeShadow(QGraphicsPixmapItem *glyph, const QTextCharFormat &fmt, const QRectF &box)
{
    QColor colour = fmt.hasProperty(ShadowColor) ? QColor(fmt.stringProperty(ShadowColor)) : QColor();
    const double opacity = numberProperty(fmt, ShadowOpacity, 1);
    const double blur = numberProperty(fmt, ShadowBlur, 0);
    const double distance = numberProperty(fmt, ShadowDistance, 0);
    const double direction = numberProperty(fmt, ShadowDirection, 0);
    const double skew = numberProperty(fmt, ShadowHorizontalSkew, 0);
    const bool skewed = fmt.hasProperty(ShadowHorizontalSkew) && skew != 0;
    const double x = box.x();
    const double y = box.y();
    const double h = box.height();

    if (skewed) {
        auto *cast = new QGraphicsPixmapItem(this);
        cast->setPixmap(castShadowPicture(glyph->pixmap(), skew));
        if (!m_standingIn.isEmpty() && m_standingIn.last().glyph == glyph) {
            m_standingIn.last().cast = cast;
            m_standingIn.last().skew = skew;
        }
        cast->setOpacity(opacity);
        double top = BoardGeometry::castShadowLies(skew) ? y : y - 0.2 * h;
        if (fmt.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            top -= 0.5 * h;
        cast->setPos(x, top);
        const QRectF glyphBox = glyph->boundingRect();
        const QRectF castBox = cast->boundingRect();
        cast->moveBy(glyphBox.left() - castBox.left(), glyphBox.bottom() - castBox.bottom());
        const double sh = castBox.height();
        cast->setTransform(BoardGeometry::castShadowTransform(skew, sh));
        auto *blurEffect = new KeptBlurEffect;
        blurEffect->setBlurRadius(blur * sh / 50);
        cast->setGraphicsEffect(blurEffect);
        m_shadowItems.append(cast);
    }

    auto *drop = new KeptDropShadowEffect;
    if (!skewed) {
        colour.setAlpha(int(opacity * 255));
        drop->setBlurRadius(blur);
    }
    drop->setColor(colour);
    drop->setOffset(BoardGeometry::dropShadowOffset(direction, distance));
    glyph->setGraphicsEffect(drop);
}

void MyTextItem::makeReflection(QGraphicsPixmapItem *glyph, const QTextCharFormat &fmt, const QRectF &box)
{
    const bool depth = fmt.hasProperty(ReflectionDepth) && fmt.boolProperty(ReflectionDepth);
    const double offset = numberProperty(fmt, ReflectionOffset, 0);
    const double opacity = numberProperty(fmt, ReflectionOpacity, 0);

    auto *reflection = new QGraphicsPixmapItem(this);
    reflection->setPixmap(reflectionPicture(glyph->pixmap()));
    if (!m_standingIn.isEmpty() && m_standingIn.last().glyph == glyph)
        m_standingIn.last().reflection = reflection;

    const QRectF glyphBox = glyph->boundingRect();
    QLinearGradient mask(glyphBox.width() / 2, 0, glyphBox.width() / 2, glyphBox.height());
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(offset, Qt::transparent); // an offset of 0 replaces the black stop
    auto *effect = new KeptOpacityEffect;
    effect->setOpacity(this->opacity() * opacity);
    effect->setOpacityMask(QBrush(mask));
    reflection->setGraphicsEffect(effect);
    reflection->setOpacity(opacity);

    const double h = box.height();
    reflection->setPos(box.x(), box.y() + (depth ? 0.9 * h : h) - 0.4 * h);
    m_reflectItems.append(reflection);
}
