/*
 * Draws a bar with a scale and turns each press into one gesture: stretch, close, rotate, draw
 * along the edge, or move. getRectStyle picks the hit area, pressEvent stores the starting values
 * for it, and moveEvent and releaseEvent act on that same area. The anchor is shared by the
 * gestures but means something different in each. Painting also places the icon squares that the
 * hit test reads, so the two depend on each other.
 */
#include "tools/CustomItem_ZhiChi.h"

#include "input/UIManager.h"
#include "tools/TeachingToolRules.h"
#include "tools/TeachingToolStyle.h"

#include <QCursor>
#include <QPainter>

#include <cmath>

namespace {
constexpr int RulerLength = 565;
constexpr int RulerBarHeight = 120;
constexpr int EdgeMargin = 30;
constexpr int ScaleDepth = 25;
constexpr int CornerRadius = 5;
constexpr int ShortestStretch = 300;
const QColor BarColor(0xF0, 0xF0, 0xF0);
const QColor StripColor(0xD8, 0xD8, 0xD8);
} // namespace

using namespace TeachingToolRules;
using namespace TeachingToolStyle;

CustomItem_ZhiChi::CustomItem_ZhiChi()
    : FlatTeachingTool(QStringLiteral("CustomItem_ZhiChi"))
    , m_step(float(TeachingToolRules::adapt(MillimetreStep)))
    , m_scaleDepth(TeachingToolRules::adapt(ScaleDepth))
    , m_edgeMargin(TeachingToolRules::adapt(EdgeMargin))
    , m_iconSize(TeachingToolRules::adapt(IconSize))
    , m_cornerRadius(TeachingToolRules::adapt(CornerRadius))
{
    // QRect corners are inclusive, hence the -1. The body includes an empty margin above the
    // visible bar, so the drawing edge lies at y = m_edgeMargin and not at 0.
    m_body = QRect(QPoint(0, 0), QPoint(adapt(RulerLength) - 1, adapt(RulerBarHeight) + m_edgeMargin - 1));
    // The band reaches one margin above the edge and one margin below it, and the move area begins
    // right under it.
    m_edgeBand = QRect(QPoint(0, 0), QPoint(width() - 1, 2 * m_edgeMargin - 1));
    m_moveArea = QRect(QPoint(0, 2 * m_edgeMargin), QPoint(width() - 1, height() - 1));
    // The left end of the drawing edge. rotationCentre() relies on this same point, so change both
    // together.
    setTransformOriginPoint(0, m_edgeMargin);
    setOpacity(0.9);
}

int CustomItem_ZhiChi::adapt(int n) const
{
    return TeachingToolRules::adapt(n);
}

QRectF CustomItem_ZhiChi::boundingRect() const
{
    return QRectF(adapt(-1), adapt(-1), width() + adapt(1), height() + adapt(1));
}

QPainterPath CustomItem_ZhiChi::shape() const
{
    QPainterPath path;
    path.addRect(0, 0, width(), height());
    return path;
}

int CustomItem_ZhiChi::tickCount() const
{
    int count = 0;
    // Rounds width / step - 1 up to a whole number: width 100 with step 8 gives 11.5, so 12 ticks.
    while (count < float(width()) / m_step - 1)
        ++count;
    return count;
}

QPainterPath CustomItem_ZhiChi::getCalibrationrect() const
{
    const int w = width();
    const int m = m_edgeMargin;
    const int r = m_cornerRadius;
    QPainterPath path;
    path.moveTo(r, m);
    path.lineTo(w - r, m);
    // Positive angles run counterclockwise in arcTo, so the negative sweep rounds the corner
    // clockwise, from the top of the circle to its right side.
    path.arcTo(QRectF(w - 2 * r, m, 2 * r, 2 * r), 90, -90);
    // The strip reaches slightly past the scale depth and overlaps the bar, which is painted
    // before it.
    path.lineTo(w, m + m_scaleDepth + adapt(2));
    path.lineTo(0, m + m_scaleDepth + adapt(2));
    path.lineTo(0, m + r);
    path.arcTo(QRectF(0, m, 2 * r, 2 * r), -180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath CustomItem_ZhiChi::dragGlyph(QRect const &icon) const
{
    // A horizontal double arrow.
    const int u = m_iconSize;
    const int x1 = icon.left();
    const int y1 = icon.top();
    const int x2 = icon.right();
    const QPointF right(x2 - u / 5, y1 + u / 2);
    const QPointF left(x1 + u / 5, y1 + u / 2);
    QPainterPath path;
    path.moveTo(left);
    path.lineTo(right);
    // The barbs lie a little further in than the tip, above and below it. With u = 50 the tip is
    // 10 from the side and 25 down, and the barbs are 14 from the side and 20 and 30 down.
    path.lineTo(x2 - u * 14 / 50, y1 + (u / 2) * 8 / 10);
    path.lineTo(x2 - u * 14 / 50, y1 + (u / 2) * 12 / 10);
    path.lineTo(right);
    path.moveTo(x1 + u * 14 / 50, y1 + (u / 2) * 8 / 10);
    path.lineTo(left);
    path.lineTo(x1 + u * 14 / 50, y1 + (u / 2) * 12 / 10);
    path.lineTo(x1 + u * 14 / 50, y1 + (u / 2) * 8 / 10);
    return path;
}

QPointF CustomItem_ZhiChi::getpoint(QPointF a, QPointF b, QPointF p) const
{
    return footOnLine(a, b, p);
}

void CustomItem_ZhiChi::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int w = width();
    const int h = height();
    const int m = m_edgeMargin;
    const int s = m_scaleDepth;
    painter->setRenderHint(QPainter::Antialiasing);

    painter->setPen(Qt::NoPen);
    painter->setBrush(BarColor);
    painter->drawRect(QRect(QPoint(0, m + s), QPoint(w - 1, h - 1)));

    const int iconTop = (h - m_iconSize) / 2 + m;
    // The squares follow the current width, so the right-hand icons move with the end of the
    // ruler. Until the first paint they all lie at the item's origin, where the base class created
    // them.
    m_stretchIcon.moveTopLeft(QPoint(w - adapt(60), iconTop));
    m_closeIcon.moveTopLeft(QPoint(adapt(20), iconTop));
    m_rotateIcon.moveTopLeft(QPoint(w - adapt(120), iconTop));

    painter->setPen(QPen(StripColor, 1));
    for (QRect const &icon : {m_stretchIcon, m_closeIcon, m_rotateIcon})
        painter->drawEllipse(icon);
    // The highlight goes over the circles but under the glyphs painted later, so the symbols stay
    // visible.
    paintHoveredIcon(painter);

    painter->setPen(Qt::NoPen);
    painter->setBrush(StripColor);
    painter->drawPath(getCalibrationrect());

    painter->setPen(QPen(scaleColor(), adapt(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int ticks = tickCount();
    for (int i = 0; i < ticks; ++i) {
        const int x = int(adapt(2) + i * m_step);
        int bottom = int(s * 0.5 + m - adapt(2));
        // Multiples of ten are also multiples of five, so they must be tested first. With s = 25,
        // m = 30 and adapt() leaving sizes unchanged, the ticks start at 32 and end at 53, 45 or
        // 40.
        if (i % 10 == 0)
            bottom = m + s - adapt(2);
        else if (i % 5 == 0)
            bottom = int(s * 0.7 + m - adapt(2));
        painter->drawLine(x, m + adapt(2), x, bottom);
    }

    paintIconGlyphs(painter);

    const QString text = readoutText();
    if (!text.isEmpty()) {
        QFont font = painter->font();
        font.setPixelSize(adapt(ReadoutFontSize));
        painter->setFont(font);
        // The rectangle starts at the edge, so the text is centred on the visible bar and not on
        // the whole body.
        painter->drawText(QRect(0, m, w, h - m), Qt::AlignCenter, text);
    }
}

QString CustomItem_ZhiChi::readoutText() const
{
    // A length hides the angle, which is why a rotate press sets it back to 0. In mode 2, during
    // and after a move, neither is shown.
    if (m_lengthReadout != 0)
        return lengthText(m_lengthReadout);
    if (m_readoutMode == 1)
        return degreesText(shownAngle(m_liveRotation));
    return QString();
}

void CustomItem_ZhiChi::getRectStyle(QPoint p)
{
    // The icons lie within the larger areas, so they are tested first; otherwise a press on one
    // would start a move.
    if (strictlyInside(m_stretchIcon, p))
        m_hitArea = HitStretch;
    else if (strictlyInside(m_closeIcon, p))
        m_hitArea = HitClose;
    else if (strictlyInside(m_rotateIcon, p))
        m_hitArea = HitRotate;
    else if (strictlyInside(m_edgeBand, p))
        m_hitArea = HitEdge;
    else if (strictlyInside(m_moveArea, p))
        m_hitArea = HitMove;
    else
        m_hitArea = HitNothing;
    showHitCursor(m_hitArea == HitMove, m_hitArea == HitNothing);
    update();
}

QPointF CustomItem_ZhiChi::edgeLinePoint(QPointF pos) const
{
    const int penWidth = UIManager::GetInstance()->penStyle.width;
    const QPointF foot =
        getpoint(QPointF(m_edgeBand.left(), m_edgeMargin), QPointF(m_edgeBand.right(), m_edgeMargin), pos);
    // The shift is made in item coordinates before mapping, so it turns with the ruler. The
    // halving is integer division: a pen width of 5 moves the line up by 2.
    return mapToScene(foot - QPointF(0, penWidth / 2));
}

QPointF CustomItem_ZhiChi::rotationCentre() const
{
    // Rotation leaves the transform origin where it is, so position plus origin gives the centre
    // at every angle.
    return pos() + QPointF(0, m_edgeMargin);
}

void CustomItem_ZhiChi::pressEvent(QPointF pos, QPointF scenePos)
{
    // A touch may come without any hover before it, so the hit area is worked out again here.
    getRectStyle(pos.toPoint());
    m_pressed = true;
    switch (m_hitArea) {
    case HitStretch:
        // Keeps the distance from the pointer to the right end so the end does not jump. Pressed
        // at 530 on a width of 565 it is 35, and a move to 600 gives a width of 635.
        m_anchor.setX(width() - pos.x());
        break;
    case HitClose:
        emit deleteitem(this);
        releaseAfterClose();
        return;
    case HitRotate:
        m_anchor = scenePos;
        m_lengthReadout = 0;
        m_readoutMode = 1;
        break;
    case HitEdge:
        // The start of the line is kept in scene coordinates, while m_edgePress keeps the item
        // position needed to measure its length.
        m_anchor = edgeLinePoint(pos);
        m_edgePress = pos;
        m_readoutMode = 1;
        break;
    case HitMove:
        m_anchor = scenePos;
        m_posAtPress = this->pos();
        m_lengthReadout = 0;
        m_readoutMode = 2;
        break;
    default:
        break;
    }
}

void CustomItem_ZhiChi::moveEvent(QPointF pos, QPointF scenePos)
{
    switch (m_hitArea) {
    case HitStretch:
        // The limit applies to the pointer's position, not to the width. Moves at or below it are
        // ignored and the last size stays.
        if (pos.x() > adapt(ShortestStretch)) {
            // Must come before the rectangles change, because the scene still needs the old
            // bounds.
            prepareGeometryChange();
            const int right = int(m_anchor.x() + pos.x()) - 1;
            m_body.setRight(right);
            m_edgeBand.setRight(right);
            m_moveArea.setRight(right);
        }
        break;
    case HitRotate:
        if (scenePos != m_anchor)
            getrotate(rotationCentre(), scenePos, m_anchor);
        break;
    case HitEdge:
        m_lengthReadout = roundHalfUp(std::abs(float((pos.x() - m_edgePress.x()) / m_step + 1)));
        m_lineEnd = edgeLinePoint(pos);
        // Each move sends the same start with the newest end; the release sends the final pair
        // through sendline12.
        emit sendline11(m_anchor, m_lineEnd);
        break;
    case HitMove:
        // Worked out from the press position each time, so rounding does not build up over a long
        // drag.
        setPos(scenePos - m_anchor + m_posAtPress);
        break;
    default:
        break;
    }
    update();
}

void CustomItem_ZhiChi::releaseEvent(QPointF pos, QPointF scenePos)
{
    if (m_hitArea == HitRotate && scenePos != m_anchor) {
        // getrotate commits the angle only when m_pressed is false. Cleared later, the turn would
        // stay live only and the next one would start from the old angle.
        m_pressed = false;
        getrotate(rotationCentre(), scenePos, m_anchor);
    } else if (m_hitArea == HitEdge) {
        m_lineEnd = edgeLinePoint(pos);
        emit sendline12(m_anchor, m_lineEnd);
    }
    m_pressed = false;
    m_hitArea = HitNothing;
    update();
}

FlatTeachingTool::Icon CustomItem_ZhiChi::iconUnderPointer() const
{
    switch (m_hitArea) {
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
