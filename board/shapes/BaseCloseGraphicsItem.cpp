/*
 * Paints a closed outline with its border and a brush or picture fill, and manages the text inside
 * it. A new rectangle passes through onShapeChanged, which rebuilds the outline first, because the
 * painted bounds and the picture's place are derived from it. Text is shown by a rich item or a
 * plain one, not both, and the plain one gives way once editing or restyling needs the rich one.
 * Fill pictures are decoded on painting and arrive through a waiter that asks for another paint.
 * Restyling edits the courseware element, with initElement as the callback.
 */
#include "shapes/BaseCloseGraphicsItem.h"

#include "canvas/PageBudget.h"
#include "geometry/PenBounds.h"
#include "shapes/CoursewareMediaFile.h"
#include "shapes/ElementRestyle.h"
#include "shapes/MyTextItem.h"
#include "shapes/PlainTextItem.h"
#include "shapes/TextConstants.h"

#include <QPainter>
#include <QtDebug>

namespace {
const QString ImageFill = QStringLiteral("image");
}

BaseCloseGraphicsItem::BaseCloseGraphicsItem(GraphicsItemType type, const QString &name)
    : BaseGraphicsItem(type, name)
    , m_fillWaiter([this](const QString &path, const CachedPicture::Held &decoded) {
        // A picture that arrives for a file since replaced is dropped.
        if (path != m_fillPictureFile)
            return;
        m_fillPicture = decoded;
        update();
    })
{
    m_property = ElementTool::GetBaseShapePropertyType();
}

// Creates the rich text on first need and returns the same item afterwards.
MyTextItem *BaseCloseGraphicsItem::ensureTextItem()
{
    if (m_textItem)
        return m_textItem;
    m_textItem = MyTextItem::makeInnerText(this, QString::fromLatin1(TextConstants::InnerTextFontFamily),
                                           TextConstants::InnerTextPointSize);
    m_textItem->clearFocus();
    // Without an outline there is no place for the text yet; onShapeChanged places it later.
    if (m_path.elementCount() > 0)
        m_textItem->placeInRect(m_rect);
    if (m_plainText) {
        // The text shown plainly becomes the rich text.
        delete m_plainText;
        m_plainText = nullptr;
        // The text is read again from the element, since the plain item that showed it is gone.
        if (m_element)
            m_textItem->setPPTParagraphs(m_element->text);
    }
    return m_textItem;
}

void BaseCloseGraphicsItem::setElementData(const PPTElement *element, bool init)
{
    BaseGraphicsItem::setElementData(element, init);
    if (!element || element->text.paragraphs.isEmpty())
        return;
    // The budget is asked only when there is no rich text yet, so new data for an existing one
    // takes nothing more from it.
    if (m_textItem || PageBudget::takeRichText())
        ensureTextItem()->setPPTParagraphs(element->text);
    else
        showPlainText(element->text);
}

void BaseCloseGraphicsItem::showPlainText(const Bralen::Kesh_Desktop::PPTData::PPTText &text)
{
    m_plainText = PlainTextItem::replace(m_plainText, text, this);
    if (!m_plainText)
        return;
    m_plainText->setPos(m_rect.topLeft());
    // Before an outline exists the width passed is -1; onShapeChanged lays the text out again with
    // the real width.
    m_plainText->layOut(m_path.elementCount() > 0 ? m_rect.width() : -1);
}

int BaseCloseGraphicsItem::type() const
{
    return BoardItemType::CloseShape;
}

QPainterPath BaseCloseGraphicsItem::shape() const
{
    return m_path;
}

QRectF BaseCloseGraphicsItem::boundingRect() const
{
    return m_paintBounds;
}

void BaseCloseGraphicsItem::updatePaintBounds()
{
    const QRectF bounds = m_path.isEmpty() ? QRectF() : PenBounds::around(m_path.boundingRect(), m_pen);
    if (bounds == m_paintBounds)
        return;
    // Qt must be told before the bounds change, or the scene keeps stale index data and may leave
    // traces of the old area.
    prepareGeometryChange();
    m_paintBounds = bounds;
}

void BaseCloseGraphicsItem::CloneTo(BaseGraphicsItem *target)
{
    // A target that is not a closed shape is left untouched, even by the base copy.
    auto *shape = dynamic_cast<BaseCloseGraphicsItem *>(target);
    if (!shape)
        return;
    BaseGraphicsItem::CloneTo(shape);
    shape->m_anchor = m_anchor;
    shape->m_fillPicture = m_fillPicture;
    // Copied along with the picture, so that reloadFillPicture on the copy sees the same file and
    // keeps the decoded picture.
    shape->m_fillPictureFile = m_fillPictureFile;
    shape->updatePaintBounds();
}

void BaseCloseGraphicsItem::onSelectedChanged(bool selected)
{
    qDebug() << " GeometryRectItem::onSelectedChanged " << selected;
    // A selected shape takes typing.
    if (selected)
        ensureTextItem();
    // A shape deselected before it ever had rich text has nothing to switch off.
    if (m_textItem)
        m_textItem->setIsTextEditEnabel(selected);
}

void BaseCloseGraphicsItem::onTextEditing(bool editing)
{
    BaseGraphicsItem::onTextEditing(editing);
    if (editing)
        ensureTextItem();
    if (m_textItem)
        m_textItem->setIsTextEditEnabel(editing);
}

void BaseCloseGraphicsItem::onPropertyChanged()
{
}

void BaseCloseGraphicsItem::onShapeChanged()
{
    if (m_textItem)
        m_textItem->placeInRect(m_rect);
    if (m_plainText) {
        m_plainText->setPos(m_rect.topLeft());
        m_plainText->layOut(m_rect.width());
    }
    m_path = getDrawPath();
    updatePaintBounds();
    // reloadFillPicture reads the element without checking it, so it may run only when there is
    // one.
    if (m_element)
        reloadFillPicture();
    placeFillPicture();
    update();
}

void BaseCloseGraphicsItem::placeFillPicture()
{
    if (m_fillPictureFile.isEmpty())
        m_fillPlaced.leave();
    else
        m_fillPlaced.place(*this, fillTarget());
}

void BaseCloseGraphicsItem::reloadFillPicture()
{
    const auto &fill = m_element->shape.fill;
    // Only an "image" fill paints the picture; it lies in the courseware's
    // media folder under the bare name the element gives, or it is one of
    // the board's own pictures (the icons that stand for audio and video).
    QString file;
    if (fill.type == ImageFill)
        file = fill.image.startsWith(QLatin1String(":/")) ? fill.image
                                                          : CoursewareMediaFile::resolve(fill.image, fill.imgPath);
    // With the file unchanged, the decoded picture survives a resize.
    if (file == m_fillPictureFile)
        return;
    m_fillPictureFile = file;
    // Decoded when drawn, at the size drawn.
    m_fillPicture.reset();
}

// Each edge is rounded by itself: bounds from 10.4 to 50.6 become 10 to 51, a width of 41.
QRectF BaseCloseGraphicsItem::fillTarget() const
{
    const QRectF r = m_path.boundingRect();
    return QRectF(QPointF(qRound(r.left()), qRound(r.top())), QPointF(qRound(r.right()), qRound(r.bottom())));
}

QVariant BaseCloseGraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the fill is given back; it is decoded again when drawn.
    if (change == ItemSceneHasChanged) {
        // This change is sent after the switch, so scene() is already the new one, or null when
        // the item was removed.
        placeFillPicture();
        if (!scene())
            m_fillPicture.reset();
    }
    return BaseGraphicsItem::itemChange(change, value);
}

void BaseCloseGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    m_pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    // The border is centred on the outline, so with a pen 4 wide 2 units show outside the fill. It
    // has to be drawn before the clip is set, which would cut that outer half away.
    painter->drawPath(m_path);

    // The fill covers the inner half of the border.
    painter->setClipPath(m_path, Qt::IntersectClip);
    if (!m_element || m_element->shape.fill.type != ImageFill) {
        painter->fillPath(m_path, m_brush);
    } else if (!m_fillPictureFile.isEmpty()) {
        const QRectF target = fillTarget();
        // The result can be null while the file is still being decoded; the area is then painted
        // as arriving until the waiter triggers a repaint.
        const QPixmap picture = CachedPicture::toDraw(m_fillPicture, m_fillPictureFile,
                                                      m_fillPlaced.toDecode(*this, target, painter->worldTransform()),
                                                      scene(), &m_fillWaiter);
        if (!picture.isNull())
            painter->drawPixmap(target, picture, QRectF(picture.rect()));
        else if (CachedPicture::arriving(m_fillPictureFile))
            PagePictures::paintArriving(*painter, target);
    }
    painter->restore();
}

QString BaseCloseGraphicsItem::onBorderColorChanged(const QString &color)
{
    return ElementRestyle::borderColor(mutableElement(), color, [this] { initElement(); });
}

double BaseCloseGraphicsItem::onBorderSizeChanged(double width)
{
    return ElementRestyle::borderWidth(mutableElement(), width, [this] { initElement(); });
}

QString BaseCloseGraphicsItem::onBorderTypeChanged(const QString &style)
{
    return ElementRestyle::borderStyle(mutableElement(), style, [this] { initElement(); });
}

// Only the text form of the colour is used, which is why restoreFillColor can pass an empty
// QColor.
QString BaseCloseGraphicsItem::onFillColorChanged(const QColor &, const QString &colorStr)
{
    return ElementRestyle::fillColor(mutableElement(), colorStr, [this] { initElement(); });
}

void BaseCloseGraphicsItem::setTextProperties(const QMap<QString, QVariant> &map)
{
    // Must come first, because m_textItem is used below without a check.
    ensureTextItem();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.key().contains(QLatin1String("anchor"))) {
            m_anchor = it.value().toString();
            verticalPositionChanged();
        }
    }
    m_textItem->setTextProperties(map);
}

void BaseCloseGraphicsItem::verticalPositionChanged()
{
    if (!m_textItem)
        return;
    const QRectF bounds = shape().boundingRect();
    // The free height above or below the text. Bounds 100 high with text 40 high leave 60, so
    // "center" moves the text down 30 and "bottom" 60. Text taller than the shape starts at the
    // top, as does any other anchor.
    const double slack = qMax(0.0, bounds.height() - m_textItem->boundingRect().height());
    QPointF position = bounds.topLeft();
    if (m_anchor == QLatin1String("center"))
        position.ry() += slack * 0.5;
    else if (m_anchor == QLatin1String("bottom"))
        position.ry() += slack;
    m_textItem->setPos(position);
}

// The restore methods go through the same restyling calls as the tool bar, drop the replaced value
// and always return true.
bool BaseCloseGraphicsItem::restoreBorderColor(const QString &colorText)
{
    onBorderColorChanged(colorText);
    return true;
}

bool BaseCloseGraphicsItem::restoreBorderStyle(const QString &style)
{
    onBorderTypeChanged(style);
    return true;
}

bool BaseCloseGraphicsItem::restoreBorderWidth(double width)
{
    onBorderSizeChanged(width);
    return true;
}

bool BaseCloseGraphicsItem::restoreFillColor(const QString &colorText)
{
    onFillColorChanged(QColor(), colorText);
    return true;
}
