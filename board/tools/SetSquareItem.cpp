/*
 * Paints a right-angled drawing triangle and turns drags on it into straight lines along its
 * edges, or into moving, turning, stretching or closing it. A subclass supplies the geometry
 * through layout(m_rect); paint() copies the bands, icons and move area into members, and the hit
 * test reads those members. getRectStyle() sets m_hitFlags, pressEvent() stores the starting
 * values for that hit, moveEvent() works from them, and releaseEvent() ends the gesture and clears
 * the flags. A press can hit two edge bands at once, which chooseEdge() later narrows to one.
 */
#include "tools/SetSquareItem.h"

#include "input/UIManager.h"
#include "tools/TeachingToolRules.h"
#include "tools/TeachingToolStyle.h"

#include <QCursor>
#include <QPainter>

#include <cmath>

namespace {
constexpr int EdgeMargin = 30;
constexpr int TickInset = 32; // ticks start 2 px inside the visible edge
constexpr int RimInner = 50;  // the inner triangle's legs
const QColor BodyColor(216, 216, 216, 150);
const QColor InnerColor(246, 246, 246, 150);
const QColor IconRing(216, 216, 216);
constexpr int UndecidedMoves = 5;
} // namespace

using namespace TeachingToolRules;
using namespace TeachingToolStyle;

// The millimetre step is a whole number of pixels, held as a float so that the divisions by it
// keep their fractions.
SetSquareItem::SetSquareItem(QString const &name, QSize designSize)
    : FlatTeachingTool(name)
    , m_rect(0, 0, TeachingToolRules::adapt(designSize.width()), TeachingToolRules::adapt(designSize.height()))
    , m_step(float(TeachingToolRules::adapt(MillimetreStep)))
{
    // The pivot lies 30 design pixels in from the left and bottom, on the corner where the two
    // visible legs meet, so a rotation of the item leaves that corner in place.
    setTransformOriginPoint(m_rect.left() + adapt(EdgeMargin), m_rect.bottom() - adapt(EdgeMargin));
}

int SetSquareItem::adapt(int n) const
{
    return TeachingToolRules::adapt(n);
}

QRectF SetSquareItem::boundingRect() const
{
    return QRectF(m_rect);
}

QPainterPath SetSquareItem::shape() const
{
    QPainterPath path;
    path.addPolygon(layout(m_rect).outline);
    path.closeSubpath();
    return path;
}

QPainterPath SetSquareItem::outDrawArea() const
{
    QPainterPath path;
    path.addPolygon(layout(m_rect).body);
    path.closeSubpath();
    return path;
}

QPainterPath SetSquareItem::inDrawArea() const
{
    QPainterPath path;
    path.addPolygon(layout(m_rect).inner);
    path.closeSubpath();
    return path;
}

QPointF SetSquareItem::getpoint(QPointF a, QPointF b, QPointF p) const
{
    return footOnLine(a, b, p);
}

namespace {
// Counts every i from 0 with i < limit / step, so a part step at the end still gets its tick:
// limit 10 and step 4 give 2.5 and thus 3 ticks, at 0, 4 and 8. A limit of 0 gives none. The step
// must be above 0 for the loop to end.
int ticksBelow(int limit, float step)
{
    int count = 0;
    while (count < float(limit) / step)
        ++count;
    return count;
}
} // namespace

int SetSquareItem::verticalTicks() const
{
    return ticksBelow(layout(m_rect).verticalTickLimit, m_step);
}

int SetSquareItem::bottomTicks() const
{
    return ticksBelow(layout(m_rect).bottomTickLimit, m_step);
}

int SetSquareItem::hypotenuseTicks() const
{
    return ticksBelow(layout(m_rect).hypotenuseTickLimit, m_step);
}

// Tens are tested first because they are multiples of five too: tick 20 gets 14 design pixels,
// tick 15 gets 10 and tick 13 gets 6.
int SetSquareItem::tickLength(int i) const
{
    if (i % 10 == 0)
        return adapt(14);
    if (i % 5 == 0)
        return adapt(10);
    return adapt(6);
}

QPainterPath SetSquareItem::dragGlyph(QRect const &icon) const
{
    const int side = icon.width();
    // Whole fiftieths are taken in integer pixels, the others as they are.
    auto unit = [side](qreal v) { return v == std::trunc(v) ? qreal(int(v) * side / 50) : v * side / 50; };
    const QPolygonF glyph = stretchGlyph();
    QPolygonF points;
    for (QPointF const &p : glyph)
        points << QPointF(icon.left() + unit(p.x()), icon.top() + unit(p.y()));
    QPainterPath path;
    path.addPolygon(points.mid(0, 3));
    path.closeSubpath();
    path.moveTo(points[3]);
    path.lineTo(points[4]);
    path.addPolygon(points.mid(5, 3));
    path.closeSubpath();
    return path;
}

// Moves the icon squares without changing their size and puts the stretch icon halfway between the
// other two. After m_rect changes, the hit test still uses the old areas until the next paint has
// run this.
void SetSquareItem::placeAreas()
{
    const SetSquareLayout l = layout(m_rect);
    m_verticalBand = l.verticalBand;
    m_bottomBand = l.bottomBand;
    m_closeIcon.moveTopLeft(l.closeIcon);
    m_rotateIcon.moveTopLeft(l.rotateIcon);
    const QPointF middle = (QPointF(l.closeIcon) + QPointF(l.rotateIcon)) / 2;
    m_stretchIcon.moveTopLeft(middle.toPoint());
    m_hypotenuseBand = l.hypotenuseBand;
    m_moveArea = l.inner;
}

// Both leg scales have their zero 50 design pixels in from the corner, while their ticks start at
// 32 and grow inward. Unscaled, with left 0, bottom 399 and step 4, vertical tick 10 lies at y =
// 399 - 50 - 40 = 309 and runs from x 32 to 46.
void SetSquareItem::paintTicks(QPainter *painter) const
{
    const SetSquareLayout l = layout(m_rect);
    const int inset = adapt(TickInset);
    const int inner = adapt(RimInner);
    const int left = m_rect.left();
    const int bottom = m_rect.bottom();
    for (int i = 0, n = verticalTicks(); i < n; ++i) {
        const int d = int(i * m_step);
        painter->drawLine(left + inset, bottom - inner - d, left + inset + tickLength(i), bottom - inner - d);
    }
    for (int i = 0, n = bottomTicks(); i < n; ++i) {
        const int d = int(i * m_step);
        painter->drawLine(left + inner + d, bottom - inset, left + inner + d, bottom - inset - tickLength(i));
    }
    // In the turned frame the hypotenuse scale runs along the x axis, so its ticks are drawn like
    // those of a flat ruler. restore() brings back the item's own axes for the readout that
    // paint() draws next.
    painter->save();
    painter->translate(l.hypotenuseTickOrigin);
    painter->rotate(l.hypotenuseTickAngle);
    for (int i = 0, n = hypotenuseTicks(); i < n; ++i) {
        const int d = int(i * m_step);
        painter->drawLine(d, 0, d, tickLength(i));
    }
    painter->restore();
}

void SetSquareItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(BodyColor);
    painter->drawPath(outDrawArea());
    painter->setBrush(InnerColor);
    painter->drawPath(inDrawArea());

    painter->setPen(QPen(IconRing, 1));
    // Has to run before the ellipses are drawn, or the icons would appear where the previous
    // rectangle had them.
    placeAreas();
    painter->drawEllipse(m_closeIcon);
    painter->drawEllipse(m_rotateIcon);
    painter->drawEllipse(m_stretchIcon);
    paintHoveredIcon(painter);

    paintIconGlyphs(painter);

    painter->setPen(QPen(scaleColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    paintTicks(painter);

    const QString text = readoutText();
    if (!text.isEmpty()) {
        painter->setPen(QPen(glyphColor(), 1));
        QFont font;
        const int f = adapt(ReadoutFontSize);
        font.setPixelSize(f);
        painter->setFont(font);
        const QRect box(m_rect.left() + adapt(55), m_rect.bottom() - (adapt(55) + f), m_rect.width() / 2, f + adapt(5));
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// A length goes before the angle. An edge press sets mode 1 just as a rotate press does, so with a
// length of 0 it yields the angle; mode 2, set when a move starts, yields an empty text.
QString SetSquareItem::readoutText() const
{
    if (m_lengthReadout != 0)
        return lengthText(m_lengthReadout);
    if (m_readoutMode == 1)
        return degreesText(shownAngle(m_liveRotation));
    return QString();
}

// Adds bits to m_hitFlags without clearing it, so the caller has to zero it first, as
// getRectStyle() does. Where bands overlap the bits combine: vertical and bottom give 0x4 | 0x2 =
// 0x6.
bool SetSquareItem::getMousePos(QPoint p)
{
    if (m_hypotenuseBand.containsPoint(p, Qt::WindingFill))
        m_hitFlags |= HitHypotenuse;
    if (strictlyInside(m_bottomBand, p))
        m_hitFlags |= HitBottom;
    if (strictlyInside(m_verticalBand, p))
        m_hitFlags |= HitVertical;
    if (m_hitFlags & EdgeMask)
        setCursor(Qt::PointingHandCursor);
    return m_hitFlags & EdgeMask;
}

// Edges win over icons, and icons over the move area. The other areas are tested only when no edge
// was hit, so the result is either edge bits or one other flag, never a mix.
void SetSquareItem::getRectStyle(QPoint p)
{
    m_hitFlags = 0;
    if (!getMousePos(p)) {
        if (strictlyInside(m_stretchIcon, p))
            m_hitFlags = HitStretch;
        else if (strictlyInside(m_closeIcon, p))
            m_hitFlags = HitClose;
        else if (strictlyInside(m_rotateIcon, p))
            m_hitFlags = HitRotate;
        else if (m_moveArea.containsPoint(p, Qt::OddEvenFill))
            m_hitFlags = HitMove;
        showHitCursor(m_hitFlags == HitMove, m_hitFlags == 0);
    }
    update();
}

// Puts the middle of the stroke half a pen width outside the edge, so that the stroke runs beside
// the tool; a pen of 5 gives 2 by integer division. The margin alone serves as x because the
// rectangle's left stays 0.
QPointF SetSquareItem::verticalPoint(QPointF pos, int penWidth) const
{
    return QPointF(adapt(EdgeMargin) - penWidth / 2, pos.y());
}

QPointF SetSquareItem::bottomPoint(QPointF pos, int penWidth) const
{
    return QPointF(pos.x(), m_rect.bottom() - adapt(EdgeMargin) + penWidth / 2);
}

// The projection is not limited to the edge's two ends, so a drag past a corner continues the line
// beyond it.
QPointF SetSquareItem::hypotenusePoint(QPointF pos, int penWidth) const
{
    const SetSquareLayout l = layout(m_rect);
    return getpoint(l.hypotenuseA, l.hypotenuseB, pos) + hypotenuseShift(penWidth);
}

// Expects a single edge flag and takes any other value as the hypotenuse. The result is in scene
// coordinates, as are the stored start points.
QPointF SetSquareItem::lineEnd(int edge, QPointF pos) const
{
    const int penWidth = UIManager::GetInstance()->penStyle.width;
    if (edge == HitVertical)
        return mapToScene(verticalPoint(pos, penWidth));
    if (edge == HitBottom)
        return mapToScene(bottomPoint(pos, penWidth));
    return mapToScene(hypotenusePoint(pos, penWidth));
}

QPointF SetSquareItem::lineStart(int edge) const
{
    if (edge == HitVertical)
        return m_verticalStart;
    if (edge == HitBottom)
        return m_bottomStart;
    return m_hypotenuseStart;
}

void SetSquareItem::pressEvent(QPointF pos, QPointF scenePos)
{
    getRectStyle(pos.toPoint());
    m_pressed = true;
    switch (m_hitFlags & ~EdgeMask) {
    case HitStretch:
        // Item coordinates will do here because a stretch neither moves nor turns the item.
        // Turning and moving do change them, so those cases keep the scene position.
        m_pressPosition = pos;
        m_rectAtStretch = m_rect;
        m_widthAtStretch = m_rect.width();
        m_heightAtStretch = m_rect.height();
        break;
    case HitClose:
        emitClose();
        releaseAfterClose();
        return;
    case HitRotate:
        m_pressPosition = scenePos;
        m_lengthReadout = 0;
        m_readoutMode = 1;
        break;
    case HitMove:
        m_pressPosition = scenePos;
        m_pressPoint = this->pos();
        m_lengthReadout = 0;
        m_readoutMode = 2;
        break;
    default:
        break;
    }
    for (int edge : {HitVertical, HitBottom, HitHypotenuse}) {
        if (!(m_hitFlags & edge))
            continue;
        // With two bands hit, a start point is kept for each, because the edge is settled only
        // some moves later and lineStart() must then find the right one.
        const QPointF start = lineEnd(edge, pos);
        if (edge == HitVertical)
            m_verticalStart = start;
        else if (edge == HitBottom)
            m_bottomStart = start;
        else
            m_hypotenuseStart = start;
        // For an edge this is the pointer in item coordinates; for a move the same field holds the
        // item's own position.
        m_pressPoint = pos;
        m_readoutMode = 1;
    }
}

// Four calls only count, and the fifth picks the edge by the longer axis of the drag. From (100,
// 100) to (112, 105), 12 across beats 5 down, so vertical plus bottom becomes bottom; a tie counts
// as across. Drawing starts with the next move, once a single flag is left.
void SetSquareItem::chooseEdge(QPointF pos)
{
    if (++m_undecidedMoves < UndecidedMoves)
        return;
    m_undecidedMoves = 0;
    const bool alongX = std::abs(pos.y() - m_pressPoint.y()) <= std::abs(pos.x() - m_pressPoint.x());
    const int edges = m_hitFlags & EdgeMask;
    if (edges == (HitVertical | HitBottom))
        m_hitFlags = alongX ? HitBottom : HitVertical;
    else if (edges == (HitVertical | HitHypotenuse))
        m_hitFlags = alongX ? HitHypotenuse : HitVertical;
    else
        m_hitFlags = alongX ? HitBottom : HitHypotenuse;
}

void SetSquareItem::drawAlong(int edge, QPointF pos)
{
    float travel = 0;
    if (edge == HitVertical)
        travel = float(std::abs(pos.y() - m_pressPoint.y()));
    else if (edge == HitBottom)
        travel = float(std::abs(pos.x() - m_pressPoint.x()));
    else
        travel = float(QLineF(pos, m_pressPoint).length());
    // With a step of 4, a travel of 50 pixels gives 12.5, which rounds to 13 and reads as 1.3cm.
    m_lengthReadout = roundHalfUp(travel / m_step);
    const QPointF end = lineEnd(edge, pos);
    if (edge == HitHypotenuse)
        m_hypotenuseEnd = end;
    emitLine(lineStart(edge), end);
}

void SetSquareItem::moveEvent(QPointF pos, QPointF scenePos)
{
    switch (m_hitFlags & ~EdgeMask) {
    case HitStretch: {
        // An upward drag gives a positive d, which lowers the top and adds to the height, so the
        // bottom edge stays put: top 0, height 400 and d = 20 give top -20, height 420 and bottom
        // 399 as before. Starting from the rectangle at the press keeps rounding from adding up.
        const double d = m_pressPosition.y() - pos.y();
        if (!stretchKeepsSize(d))
            return;
        // The old place and the new one are repainted, nothing else.
        prepareGeometryChange();
        m_rect = QRect(m_rectAtStretch.left(), int(m_rectAtStretch.top() + pos.y() - m_pressPosition.y()),
                       stretchedWidth(d), int(m_heightAtStretch + d));
        emit refresh();
        break;
    }
    case HitRotate:
        getrotate(mapToScene(QPointF(m_rect.left(), m_rect.bottom())), scenePos, m_pressPosition);
        break;
    case HitMove:
        // The whole way since the press is added to the starting position, so a skipped move
        // causes no drift.
        setPos(m_pressPoint + (scenePos - m_pressPosition));
        break;
    default: {
        const int edges = m_hitFlags & EdgeMask;
        if (edges == HitVertical || edges == HitBottom || edges == HitHypotenuse)
            drawAlong(edges, pos);
        else if (edges)
            chooseEdge(pos);
        break;
    }
    }
    update();
}

void SetSquareItem::releaseEvent(QPointF pos, QPointF scenePos)
{
    const int kind = m_hitFlags & ~EdgeMask;
    const int edges = m_hitFlags & EdgeMask;
    if (kind == HitRotate) {
        if (scenePos != m_pressPosition) {
            // The closing turn runs with m_pressed already false, unlike the turns during the
            // drag. A release exactly at the press point makes no turn.
            m_pressed = false;
            getrotate(mapToScene(QPointF(m_rect.left(), m_rect.bottom())), scenePos, m_pressPosition);
        }
    } else if (kind == HitStretch) {
        setTransformOriginPoint(m_rect.left() + adapt(EdgeMargin), m_rect.bottom() - adapt(EdgeMargin));
        prepareGeometryChange();
    } else if (edges == HitVertical || edges == HitBottom || edges == HitHypotenuse) {
        // Needs a single edge, so a press released while two bands still compete finishes no line.
        const QPointF end = lineEnd(edges, pos);
        if (edges == HitHypotenuse)
            m_hypotenuseEnd = end;
        emitLineFinished(lineStart(edges), end);
    }
    m_pressed = false;
    // With no flag left, a later moveEvent() does nothing but repaint.
    m_hitFlags = 0;
    update();
}

// Closing and drawing along an edge give false, as they leave the tool's place and shape alone.
bool SetSquareItem::reshapesWhilePressed() const
{
    const int kind = m_hitFlags & ~EdgeMask;
    return kind == HitStretch || kind == HitRotate || kind == HitMove;
}

FlatTeachingTool::Icon SetSquareItem::iconUnderPointer() const
{
    switch (m_hitFlags) {
    case HitClose:
        return Icon::Close;
    case HitRotate:
        return Icon::Rotate;
    case HitStretch:
        return Icon::Stretch;
    default:
        return Icon::None;
    }
}
