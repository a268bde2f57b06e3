#include "shapes/MyTextItem.h"

#include "canvas/SizeControl.h"
#include "geometry/ShadowGeometry.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"
#include "shapes/TextLineHeight.h"
#include "shapes/TextListMarker.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsEffect>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QtDebug>

// The rendering pass: every character of the transparent document becomes a
// picture drawn from its format, with its cast shadow, drop shadow and
// reflection, and every list paragraph gets its marker. Each pass throws the
// previous pictures away.

namespace {

using namespace TextFormatProperty;

const QRectF BreakPlaceholder(0, 0, 0.01, 0.01);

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

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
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
}

MyTextItem::CharBoxes MyTextItem::calculateCharBoundRect()
{
    QTextDocument *doc = document();
    doc->documentLayout()->documentSize(); // finishes the layout
    const double margin = doc->rootFrame()->frameFormat().toFrameFormat().margin();

    CharBoxes boxes;
    QTextBlock block = doc->begin();
    m_textHeight = block.isValid() ? block.layout()->boundingRect().height() : 0;
    double offset = 0;
    for (int i = 0; block.isValid(); block = block.next(), ++i) {
        QList<QRectF> paragraph;
        QTextLayout *layout = block.layout();
        if (i > 0) {
            const QTextBlock previous = block.previous();
            const double extra = extraSpacingAfter(previous);
            offset += previous.layout()->boundingRect().height() + extra;
            m_textHeight += layout->boundingRect().height() + extra;
            paragraph.append(BreakPlaceholder);
        }
        const int length = block.length() - 1;
        for (int j = 0; j < length; ++j) {
            const QList<QGlyphRun> runs = layout->glyphRuns(j, 1);
            QRectF r;
            for (const QGlyphRun &run : runs)
                r = r.isNull() ? run.boundingRect() : r.united(run.boundingRect());
            paragraph.append(QRectF(margin + r.x(), offset + margin + r.y(), r.width(), r.height()));
        }
        boxes.append(paragraph);
    }

    if (!m_hasReportedHeight || m_textHeight != m_lastReportedHeight) {
        m_hasReportedHeight = true;
        m_lastReportedHeight = m_textHeight;
        emit sigTextHeight(2 * margin + m_textHeight);
    }
    return boxes;
}

void MyTextItem::alignParagraphSpacing()
{
    QTextDocument *doc = document();
    doc->documentLayout()->documentSize();
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        const QTextBlock previous = block.previous();
        const double extra = extraSpacingAfter(previous);
        // The layout keeps the larger of the two margins between blocks.
        const double previousBottom = qMin(0.0, extra);
        if (block.blockFormat().topMargin() == extra && previous.blockFormat().bottomMargin() == previousBottom)
            continue;
        QTextBlockFormat top;
        top.setTopMargin(extra);
        QTextCursor(block).mergeBlockFormat(top);
        QTextBlockFormat bottom;
        bottom.setBottomMargin(previousBottom);
        QTextCursor(previous).mergeBlockFormat(bottom);
    }
}

void MyTextItem::setReflectAndShadow()
{
    clearResourse();
    const QString plain = toPlainText();
    if (plain.isEmpty())
        return;
    // The pictures leave the extra line spacing between paragraphs; the
    // document leaves it too, so backgrounds and the selection highlight stay
    // under their characters.
    alignParagraphSpacing();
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
            // A character outside the basic plane is drawn whole by its first
            // half; its second half keeps an empty picture.
            QString text(plain.at(c));
            if (plain.at(c).isHighSurrogate() && c + 1 < plain.size())
                text += plain.at(c + 1);
            else if (plain.at(c).isLowSurrogate())
                text.clear();
            const QTextCharFormat fmt = walk.charFormat();
            QGraphicsPixmapItem *glyph = makeGlyph(text, fmt, box);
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
    const double x = anchor.x();
    const double y = anchor.y();
    const double h = anchor.height();
    const QTextListFormat listFormat = list->format();
    SizeControl *size = SizeControl::getInstance();

    auto *marker = new QGraphicsPathItem(this);
    marker->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QPainterPath path;
    const QPointF shapePos(x - size->getNewSize(TextConstants::ShapeMarkerDistance), y + h / 3);
    switch (listFormat.style()) {
    case QTextListFormat::ListDisc:
        path.addEllipse(QRectF(0, 0, h / 3, h / 3));
        marker->setBrush(Qt::black);
        marker->setPos(shapePos);
        break;
    case QTextListFormat::ListCircle:
        path.addEllipse(QRectF(0, 0, h / 3, h / 3));
        marker->setPos(shapePos);
        break;
    case QTextListFormat::ListSquare:
        qDebug() << "lll==================" << listFormat.properties();
        path.addRect(QRectF(0, 0, h / 3, h / 3));
        if (listFormat.stringProperty(ListMarker) == QLatin1String("Box"))
            marker->setBrush(Qt::black);
        marker->setPos(shapePos);
        break;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman: {
        QFont font;
        font.setPixelSize(qMax(1, pixelSizeOf(walk.charFormat().font().resolve(document()->defaultFont()))));
        const QString label = TextListMarker::label(listFormat.style(), paragraph);
        const QFontMetricsF metrics(font);
        path.addText(QPointF(0, 0), font, label);
        marker->setBrush(Qt::black);
        marker->setPos(x - size->getNewSize(TextConstants::LabelMarkerDistance) - metrics.horizontalAdvance(label),
                       y + h - metrics.descent());
        break;
    }
    default:
        break;
    }
    marker->setPath(path);
    m_bulletItems.append(marker);
}

QGraphicsPixmapItem *MyTextItem::makeGlyph(const QString &text, const QTextCharFormat &fmt, const QRectF &box)
{
    const double x = box.x();
    const double y = box.y();
    const double h = box.height();
    QImage picture(qMax(0, int(box.width())), qMax(0, int(h)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Sizes and families the format leaves open are the document's.
    QFont font = fmt.font().resolve(document()->defaultFont());
    const QColor fill = fmt.hasProperty(FillColor) ? QColor(fmt.stringProperty(FillColor)) : QColor(Qt::black);

    auto *glyph = new QGraphicsPixmapItem(this);
    switch (fmt.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        font.setPixelSize(qMax(1, int(pixelSizeOf(font) * 2.0 / 3.0)));
        glyph->setPos(x, y - 0.5 * h);
        break;
    case QTextCharFormat::AlignSubScript:
        font.setPixelSize(qMax(1, int(pixelSizeOf(font) * 2.0 / 3.0)));
        glyph->setPos(x, y + 0.25 * h - 0.0625 * h);
        break;
    default:
        glyph->setPos(x, y);
        break;
    }

    if (!picture.isNull() && !text.isEmpty()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const double startX = font.style() == QFont::StyleNormal ? 0 : TextConstants::ItalicGlyphShift;
        QPainterPath path;
        path.addText(QPointF(startX, h - QFontMetricsF(font).descent()), font, text);

        QColor outline = fill;
        int outlineWidth = 0;
        if (fmt.hasProperty(OutlineWidth) && fmt.hasProperty(OutlineColor)) {
            outline = QColor(fmt.stringProperty(OutlineColor));
            outlineWidth = fmt.intProperty(OutlineWidth);
        }
        painter.fillPath(path, fill);
        const QPen pen = outlineWidth == 0 ? QPen(outline)
                                           : QPen(outline, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.strokePath(path, pen);

        if (fmt.hasProperty(FillPicture)) {
            painter.setClipPath(path);
            const QImage &fillPicture = fillPictureOf(fmt.stringProperty(FillPicture));
            if (!fillPicture.isNull()) {
                const QRectF r = path.boundingRect();
                painter.drawImage(
                    QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()), qRound(r.bottom()))),
                    fillPicture);
            }
        }
    }
    glyph->setPixmap(QPixmap::fromImage(picture));
    m_glyphItems.append(glyph);
    return glyph;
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
        const QPixmap picture = glyph->pixmap();
        const int height = int(picture.height() * castShadowHeightFraction(skew));
        auto *cast = new QGraphicsPixmapItem(this);
        if (picture.width() > 0 && height > 0)
            cast->setPixmap(picture.scaled(picture.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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
        auto *blurEffect = new QGraphicsBlurEffect;
        blurEffect->setBlurRadius(blur * sh / 50);
        cast->setGraphicsEffect(blurEffect);
        m_shadowItems.append(cast);
    }

    auto *drop = new QGraphicsDropShadowEffect;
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
    const QPixmap picture = glyph->pixmap();
    if (!picture.isNull())
        reflection->setPixmap(picture.transformed(QTransform::fromScale(1, -1), Qt::FastTransformation));

    const QRectF glyphBox = glyph->boundingRect();
    QLinearGradient mask(glyphBox.width() / 2, 0, glyphBox.width() / 2, glyphBox.height());
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(offset, Qt::transparent); // an offset of 0 replaces the black stop
    auto *effect = new QGraphicsOpacityEffect;
    effect->setOpacity(this->opacity() * opacity);
    effect->setOpacityMask(QBrush(mask));
    reflection->setGraphicsEffect(effect);
    reflection->setOpacity(opacity);

    const double h = box.height();
    reflection->setPos(box.x(), box.y() + (depth ? 0.9 * h : h) - 0.4 * h);
    m_reflectItems.append(reflection);
}
