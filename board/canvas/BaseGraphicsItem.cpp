/*
 * Ties an element's data to a scene item and carries every later change of geometry, turn or style
 * through one shared set of members. setElementData() or adoptElementData() attaches the element,
 * and initElement() then reads pen, brush, opacity and angle from it before the shape and effects
 * are refreshed. Edits pick the rect, the points or the path by m_source, work from the committed
 * copy, and call prepareGeometryChange() before touching anything. drawFinish() takes the first
 * committed copy of a drawn item and opens it to selection. Along the way itemChange() and
 * prepareGeometryChange() report to the board scene, if the item is in one.
 */
#include "canvas/BaseGraphicsItem.h"

#include "canvas/BoardSceneInterface.h"
#include "geometry/TransformAbout.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <QtDebug>

#include <cmath>

namespace {
// Qt neither paints an item of opacity 0 nor sends it mouse events, so an element with opacity 0
// is shown at 0.01 instead.
constexpr double MinimumOpacity = 0.01;
} // namespace

BaseGraphicsItem::BaseGraphicsItem(GraphicsItemType type, const QString &name)
    : m_type(type)
    , m_name(name)
    , m_property(ItemProperty::flags(ItemProperty::DrawnItem))
{
    initItemFlags();
    setAcceptedMouseButtons(Qt::LeftButton);
    setZValue(0);
}

BaseGraphicsItem::BaseGraphicsItem(int z, GraphicsItemType type)
    : BaseGraphicsItem(z, type, GS_Rect)
{
}

BaseGraphicsItem::BaseGraphicsItem(int z, GraphicsItemType type, GraphicsSource source)
    : m_type(type)
    , m_source(source)
{
    initItemFlags();
    // Mouse presses pass this item by until drawFinish() accepts the left button.
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(z);
}

BaseGraphicsItem::~BaseGraphicsItem()
{
    // The subclass part is already destroyed here, so whoever handles this notice may use the
    // pointer to forget the item but must not call its pure virtuals, such as boundingRect().
    // QGraphicsItem's own destructor runs later and can no longer reach this class's itemChange().
    if (BoardSceneInterface *board = boardScene())
        board->itemPlacementChanged(this, BoardSceneInterface::ItemPlacement::Leaving);
}

QVariant BaseGraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    using Placement = BoardSceneInterface::ItemPlacement;
    switch (change) {
    case ItemSceneChange:
        // Sent before the switch, so scene() is still the scene being left; ItemSceneHasChanged
        // below already sees the new one, and reports nothing when the item was merely removed.
        if (BoardSceneInterface *board = boardScene())
            board->itemPlacementChanged(this, Placement::Leaving);
        break;
    case ItemSceneHasChanged:
        if (BoardSceneInterface *board = boardScene())
            board->itemPlacementChanged(this, Placement::Entered);
        break;
    // Qt sends these five only because initItemFlags() sets ItemSendsGeometryChanges.
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemTransformOriginPointHasChanged:
        if (BoardSceneInterface *board = boardScene())
            board->itemPlacementChanged(this, Placement::BoundsChanged);
        break;
    case ItemParentHasChanged:
        if (BoardSceneInterface *board = boardScene())
            board->itemPlacementChanged(this, Placement::Restacked);
        break;
    case ItemZValueHasChanged:
        if (BoardSceneInterface *board = boardScene())
            board->itemPlacementChanged(this, Placement::ZValueChanged);
        break;
    default:
        break;
    }
    return QGraphicsItem::itemChange(change, value);
}

void BaseGraphicsItem::prepareGeometryChange()
{
    // Must run while boundingRect() still gives the old bounds, so callers change geometry only
    // afterwards. The board's notice goes out at the same moment: a receiver that reads the bounds
    // at once gets the old ones.
    QGraphicsItem::prepareGeometryChange();
    if (BoardSceneInterface *board = boardScene())
        board->itemPlacementChanged(this, BoardSceneInterface::ItemPlacement::BoundsChanged);
}

void BaseGraphicsItem::updateEvenHidden(QRectF const &rect)
{
    if (isVisible()) {
        update(rect);
        return;
    }
    // A null rect means the whole item, as it does for update().
    if (BoardSceneInterface *board = boardScene())
        board->hiddenItemRepaintWanted(this, mapRectToScene(rect.isNull() ? boundingRect() : rect));
}

void BaseGraphicsItem::repaintingItself()
{
    if (BoardSceneInterface *board = boardScene())
        board->itemRepaintingItself(this);
}

void BaseGraphicsItem::initItemFlags()
{
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    // Replaces the whole flag set, so the item is not selectable until drawFinish() adds that
    // flag.
    setFlags(QGraphicsItem::ItemSendsGeometryChanges);
}

int BaseGraphicsItem::type() const
{
    return BoardItemType::Base;
}

// The item only borrows the element, which must outlive its use here. Null detaches, and an
// element with an empty id leaves the present uid alone.
void BaseGraphicsItem::setElementData(const PPTElement *element, bool init)
{
    m_element = element;
    if (!element)
        return;
    if (!element->id.isEmpty())
        m_uid = element->id;
    if (init)
        initElement();
}

void BaseGraphicsItem::adoptElementData(std::unique_ptr<PPTElement> element, bool init)
{
    // An element the item already shows is only taken over: attaching it
    // again would hand a shape's text to its text item a second time.
    const bool attached = element && element.get() == m_element;
    // Frees the element owned before, to which m_element may still point until setElementData()
    // replaces it. That is why the comparison above comes first.
    m_ownedElement = std::move(element);
    if (!attached)
        setElementData(m_ownedElement.get(), init);
    else if (init)
        initElement();
}

void BaseGraphicsItem::clearIdentity()
{
    m_uid.clear();
    // A borrowed element is page data and keeps its id; only the item's own copy loses it.
    if (m_ownedElement && m_element == m_ownedElement.get())
        m_ownedElement->id.clear();
}

void BaseGraphicsItem::assignIdentity(const QString &uid)
{
    m_uid = uid;
    if (PPTElement *element = mutableElement())
        element->id = uid;
}

BaseGraphicsItem::PPTElement *BaseGraphicsItem::mutableElement() const
{
    return const_cast<PPTElement *>(m_element);
}

void BaseGraphicsItem::initElement()
{
    if (!m_element)
        return;
    ElementTool::GetPenStyle(this, m_pen);
    ElementTool::GetBrushStyle(this, m_brush);
    setOpacity(m_element->opacity == 0 ? MinimumOpacity : m_element->opacity);
    // Becomes the committed angle to which setCenterRotate() adds.
    m_rotation = m_element->rotate;
    // A turned element turns about its own centre, as moving, scaling and
    // turning it on the board do; the page corner would swing it away from
    // its box. An unturned one keeps the pivot its class chose (the teaching
    // tools turn about an edge or a corner).
    if (!qFuzzyIsNull(m_rotation))
        setTransformOriginPoint(boundingRect().center());
    setRotation(m_rotation);
    onShapeChanged();
    setShadowItem();
    setReflectItem();
    update();
}

void BaseGraphicsItem::setDataBound(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    // Setting the committed rect too makes the next move or scale start from here.
    m_originRect = rect;
    onShapeChanged();
}

void BaseGraphicsItem::setDataList(const QList<QPointF> &)
{
}

void BaseGraphicsItem::drawFinish()
{
    m_drawFinished = true;
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    switch (m_source) {
    case GS_Rect:
        m_originRect = m_rect;
        break;
    case GS_Points:
        m_originPoints = m_points;
        break;
    default:
        m_originPath = m_path;
        break;
    }
}

// The offset counts from the committed geometry, not from the last preview: a rect at x 100
// previewed by 5 and then 8 stands at 108, not 113. Committing with 8 makes 108 the new start.
void BaseGraphicsItem::move(double dx, double dy, bool isRecord)
{
    prepareGeometryChange();
    switch (m_source) {
    case GS_Rect:
        m_rect = m_originRect.translated(dx, dy);
        if (isRecord)
            m_originRect = m_rect;
        break;
    case GS_Points:
        for (int i = 0; i < m_points.size() && i < m_originPoints.size(); ++i)
            m_points[i] = m_originPoints.at(i) + QPointF(dx, dy);
        if (isRecord)
            m_originPoints = m_points;
        break;
    default:
        m_path = m_originPath.translated(dx, dy);
        m_rect = m_path.boundingRect();
        if (isRecord)
            m_originPath = m_path;
        break;
    }
    onShapeChanged();
    setShadowItem();
    updateReflectPos();
    // The geometry moves inside the item's own coordinates, so the pivot has to follow. With a 90
    // degree turn left about (50, 50), a centre moved to (150, 50) would appear at (50, 150).
    if (std::abs(rotation()) > RotationEpsilon)
        setTransformOriginPoint(boundingRect().center());
    if (scene())
        scene()->update();
}

QTransform BaseGraphicsItem::scaleAbout(double sx, double sy, const QPointF &center)
{
    return BoardGeometry::scalingAbout(sx, sy, center);
}

QTransform BaseGraphicsItem::rotateAbout(double angle, const QPointF &center)
{
    return BoardGeometry::rotationAbout(angle, center);
}

void BaseGraphicsItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QTransform t = scaleAbout(sx, sy, center);
    switch (m_source) {
    case GS_Rect:
        // Factors also count from the committed geometry: 1.5 and then 2 on a width of 100 gives
        // 200, not 300. mapRect() returns a normalised rect, so a negative factor mirrors points
        // and paths but not a rect.
        m_rect = t.mapRect(m_originRect);
        if (isRecord)
            m_originRect = m_rect;
        break;
    case GS_Points:
        for (int i = 0; i < m_points.size() && i < m_originPoints.size(); ++i)
            m_points[i] = t.map(m_originPoints.at(i));
        if (isRecord)
            m_originPoints = m_points;
        break;
    default:
        m_path = t.map(m_originPath);
        m_rect = m_path.boundingRect();
        if (isRecord)
            m_originPath = m_path;
        break;
    }
    onShapeChanged();
    // The resized box has a new centre to turn about. Restoring the element's angle also drops a
    // turn that was only previewed.
    if (m_element && std::abs(m_element->rotate) > RotationEpsilon) {
        setTransformOriginPoint(boundingRect().center());
        setRotation(m_element->rotate);
    }
    setShadowItem();
    setReflectItem();
    update();
}

void BaseGraphicsItem::setCenterRotate(double angle, bool isRecord)
{
    setTransformOriginPoint(boundingRect().center());
    // On a committed 30 degrees, previews of 10 and 25 show 40 and 55. Committing 25 stores 55, so
    // committing the same angle twice turns the item twice.
    setRotation(m_rotation + angle);
    if (isRecord) {
        m_rotation += angle;
        if (m_element)
            mutableElement()->rotate = rotation();
    }
    if (m_element)
        qDebug() << "  setCenterRotate after is " << m_element->rotate;
}

void BaseGraphicsItem::rotate(double, const QPointF &, bool)
{
}

void BaseGraphicsItem::Render(QPixmap *)
{
}

// The size arguments are ignored: the item is painted at its own scale with its bounds' top left
// at the pixmap's corner, and whatever exceeds the pixmap is cut off. The item's rotation and
// opacity are not applied.
void BaseGraphicsItem::Render(QPixmap *pixmap, int, int)
{
    if (!pixmap || pixmap->isNull())
        return;
    pixmap->fill(Qt::transparent);
    QPainter painter(pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(-boundingRect().topLeft());
    // Every subclass's paint() must therefore cope with a null option and widget.
    paint(&painter, nullptr, nullptr);
}

void BaseGraphicsItem::CloneTo(BaseGraphicsItem *target)
{
    if (!target)
        return;
    target->m_type = m_type;
    target->m_source = m_source;
    target->m_name = m_name;
    target->m_property = m_property;
    // The target owns a deep copy, so restyling it leaves the original's element alone. The copy
    // still carries the original's id, which also becomes the target's uid until clearIdentity()
    // or assignIdentity() is called.
    if (m_element)
        target->adoptElementData(std::make_unique<PPTElement>(*m_element), false);
    target->m_textEditing = m_textEditing;
    target->m_pen = m_pen;
    target->m_brush = m_brush;
    target->m_rect = m_rect;
    target->m_originRect = m_originRect;
    target->m_points = m_points;
    target->m_originPoints = m_originPoints;
    target->m_path = m_path;
    target->m_originPath = m_originPath;
    target->m_MousePressed = false;
    // The clone needs its own drawFinish() before it can be dragged.
    target->m_drawFinished = false;
}

void BaseGraphicsItem::onSelectedChanged(bool)
{
}

void BaseGraphicsItem::onTextEditing(bool editing)
{
    m_textEditing = editing;
}

// Lock, mask and rotation live in the element; without one an item is
// unrotated, unlocked and no mask, and setting them has nowhere to go.
double BaseGraphicsItem::centerRotate() const
{
    return m_element ? m_element->rotate : 0.0;
}

void BaseGraphicsItem::setLock(bool lock, bool)
{
    if (m_element)
        mutableElement()->isLock = lock;
}

bool BaseGraphicsItem::isLock() const
{
    return m_element && m_element->isLock;
}

void BaseGraphicsItem::setMask(bool mask, bool)
{
    if (m_element)
        mutableElement()->isMask = mask;
}

bool BaseGraphicsItem::isMask() const
{
    return m_element && m_element->isMask;
}

void BaseGraphicsItem::setZIndex(int z, bool)
{
    // The board hears of the new order through itemChange().
    setZValue(z);
}

// The element tool's item forms read the item's kind, source, name, flags and
// element.
void ElementTool::GetPenStyle(BaseGraphicsItem *item, QPen &pen)
{
    // Gets the writable element because pen defaults may be written back into it; the brush form
    // below only reads.
    if (item)
        GetPenStyle(item->mutableElement(), item->m_type, item->m_source, pen);
}

void ElementTool::GetBrushStyle(BaseGraphicsItem *item, QBrush &brush)
{
    if (item)
        GetBrushStyle(item->m_element, item->m_type, brush);
}

ElementTool::PPTElement *ElementTool::FillDefaultElementData(BaseGraphicsItem *item)
{
    if (!item)
        return nullptr;
    // The element is made from the item's traits but not attached to it; adoptElementData() does
    // that.
    return FillDefaultElementData(item->m_type, item->m_source, item->m_name, item->m_property);
}
