#include "shapes/GeometryTextItem.h"

#include "canvas/PageBudget.h"
#include "shapes/MyTextItem.h"
#include "shapes/PlainTextItem.h"
#include "shapes/TextConstants.h"

#include <QGraphicsScene>
#include <QtDebug>

#include <utility>

namespace {
const QString Horizontal = QStringLiteral("horizontal");
const QString MongolianVertical = QStringLiteral("mongolianVertical");
} // namespace

GeometryTextItem::GeometryTextItem()
    : BaseGraphicsItem(GIT_Text, QStringLiteral("text"))
    , m_verticalType(Horizontal)
    , m_anchor(QStringLiteral("top"))
{
    // The page's budget is asked once, here. A refused box makes no child yet and only remembers
    // that it may need a rich text later.
    if (PageBudget::takeRichText())
        makeTextItem();
    else
        m_defersRichText = true;
}

// Makes no rich text and does not mark the box as deferred, so setPPTText takes only the anchor
// and direction here, and setTextProperties returns early.
GeometryTextItem::GeometryTextItem(int z)
    : BaseGraphicsItem(z, GIT_Text, GS_Rect)
    , m_verticalType(Horizontal)
    , m_anchor(QStringLiteral("top"))
{
    m_name = QStringLiteral("text");
}

void GeometryTextItem::makeTextItem()
{
    m_textItem = MyTextItem::makeInnerText(this, QString(), TextConstants::DefaultPointSize);
    // The direct connection resizes the box before the emitting call returns, so code after a
    // layout already sees the new height. The text item is also the context object, which ends the
    // connection when it is destroyed.
    QObject::connect(
        m_textItem, &MyTextItem::sigTextHeight, m_textItem, [this](double h) { onTextHeight(h); },
        Qt::DirectConnection);
}

QPainterPath GeometryTextItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

QRectF GeometryTextItem::boundingRect() const
{
    return m_rect;
}

void GeometryTextItem::Render(QPixmap *)
{
}

void GeometryTextItem::Render(QPixmap *, int, int)
{
}

void GeometryTextItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void GeometryTextItem::onPropertyChanged()
{
}

void GeometryTextItem::takeBoxStyle(PPTText const &text)
{
    qDebug() << "GeometryTextItem::setPPTText"
             << "anchor" << text.anchor << "verticalType" << text.verticalType << "align" << text.style.align;
    m_anchor = text.anchor;
    // Stored only: courseware boxes are shown unturned.
    m_verticalType = text.verticalType;
}

void GeometryTextItem::setPPTText(PPTText text)
{
    takeBoxStyle(text);
    if (m_textItem) {
        m_textItem->setPPTParagraphs(text);
    } else if (m_defersRichText) {
        // Kept because makeDeferredRichText builds the rich text from it.
        m_coursewareText = text;
        m_plainText = PlainTextItem::replace(m_plainText, text, this);
        // Like an empty rich text, one without characters reports no height.
        if (!m_plainText)
            return;
        // Measured before the box has its width, as the rich text is.
        m_reportedPlainHeight = m_plainText->layOut(-1);
        onTextHeight(m_reportedPlainHeight);
    }
}

void GeometryTextItem::setPPTTextToPlace(PPTText text)
{
    // Only a rich text can wait for its place; any other box takes the text at once.
    if (!m_textItem) {
        setPPTText(text);
        return;
    }
    takeBoxStyle(text);
    m_coursewareText = text;
    // The next onShapeChanged picks the text up; until then only the anchor and direction are in
    // effect.
    m_textAwaitsPlace = true;
}

void GeometryTextItem::onShapeChanged()
{
    if (m_plainText) {
        // Reported as the rich text reports its height: when it changed.
        const double height = m_plainText->layOut(m_rect.width());
        if (height != m_reportedPlainHeight) {
            m_reportedPlainHeight = height;
            onTextHeight(height);
        }
        m_minHeight = m_rect.height();
        verticalPositionChanged();
        return;
    }
    if (!m_textItem)
        return;
    if (m_textAwaitsPlace) {
        m_textAwaitsPlace = false;
        // Comes before placeInRect, so the text already has the box's width and setRect does not
        // set it a second time.
        m_textItem->setPPTParagraphsAtWidth(std::exchange(m_coursewareText, PPTText()), m_rect.width());
    }
    m_textItem->placeInRect(m_rect);
    // Read after the layout, whose height report may already have enlarged the box. Later reports
    // cannot shrink the box below this value.
    m_minHeight = m_rect.height();
    // The text keeps its anchor when the box moves or is scaled.
    verticalPositionChanged();
}

void GeometryTextItem::onTextHeight(double h)
{
    // A box whose committed geometry is its current one grows for good; during
    // an uncommitted move or scale only the preview grows.
    const bool committed = m_rect == m_originRect;
    // With m_minHeight at 40, a text of 60 makes the box 60 high, and a later text of 25 brings it
    // back to 40, not 25. Before the first geometry change the current height serves as the
    // minimum, so the box can only grow.
    const double minimum = m_minHeight < 0 ? m_rect.height() : m_minHeight;
    // Has to come before m_rect changes, because boundingRect returns m_rect and the scene must be
    // told while the old bounds still hold.
    prepareGeometryChange();
    m_rect.setHeight(qMax(h, minimum));
    // The comparison was made before the height changed; made here, the growth itself would make
    // the two rectangles differ.
    if (committed)
        m_originRect = m_rect;
    verticalPositionChanged();
    if (scene())
        scene()->update();
}

double GeometryTextItem::textTop(double textHeight) const
{
    // For a box with top 10 and height 100 and a text 40 high, 60 is free: the text starts at 40
    // for center, 70 for bottom and 10 for any other anchor. A text taller than its box leaves
    // nothing free and starts at the top whatever the anchor.
    const double free = qMax(0.0, m_rect.height() - textHeight);
    if (m_anchor == QLatin1String("center"))
        return m_rect.top() + free * 0.5;
    if (m_anchor == QLatin1String("bottom"))
        return m_rect.top() + free;
    return m_rect.top();
}

void GeometryTextItem::verticalPositionChanged()
{
    if (m_plainText)
        m_plainText->setPos(m_rect.left(), textTop(m_plainText->height()));
    if (!m_textItem)
        return;
    m_textItem->setPos(m_rect.left(), textTop(m_textItem->boundingRect().height()));
}

void GeometryTextItem::onSelectedChanged(bool selected)
{
    qDebug() << " GeometryTextItem::onSelectedChanged " << (selected ? "true" : "false");
    // A selected box takes typing.
    if (selected)
        makeDeferredRichText();
    if (m_textItem)
        m_textItem->setIsTextEditEnabel(selected);
}

void GeometryTextItem::makeDeferredRichText()
{
    // m_defersRichText stays set after the switch, so the check on m_textItem is what stops a
    // second one.
    if (!m_defersRichText || m_textItem)
        return;
    delete m_plainText;
    // Cleared before the rich text is filled, because onShapeChanged and verticalPositionChanged
    // both test this pointer and would otherwise work on the deleted item.
    m_plainText = nullptr;
    makeTextItem();
    m_textItem->setPPTParagraphs(m_coursewareText);
    m_coursewareText = PPTText();
    // Gives the new rich text the box's position, width and anchor.
    onShapeChanged();
}

void GeometryTextItem::setTextProperties(QMap<QString, QVariant> map)
{
    // Restyling works on the rich text.
    makeDeferredRichText();
    if (!m_textItem)
        return;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Keys match by substring, so a longer key that contains the word is accepted too.
        if (it.key().contains(QLatin1String("anchor"))) {
            m_anchor = it.value().toString();
            verticalPositionChanged();
        } else if (it.key().contains(QLatin1String("verticalType"))) {
            m_verticalType = it.value().toString();
            if (m_verticalType == Horizontal) {
                setRotation(0);
            } else if (m_verticalType == MongolianVertical) {
                // The origin is set to the centre the box has now, so the quarter turn keeps it in
                // place. A direction other than these two is stored and leaves the rotation as it
                // is.
                setTransformOriginPoint(m_rect.center());
                setRotation(90);
            }
        }
    }
    m_textItem->setTextProperties(map);
}

void GeometryTextItem::CloneTo(BaseGraphicsItem *target)
{
    if (!target)
        return;
    BaseGraphicsItem::CloneTo(target);
    // A target of another type gets only what the base class copies. The text itself is not copied
    // in this block.
    if (auto *box = dynamic_cast<GeometryTextItem *>(target)) {
        box->m_verticalType = m_verticalType;
        box->m_anchor = m_anchor;
        box->m_minHeight = m_minHeight;
    }
}
