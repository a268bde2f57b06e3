/*
 * Draws a protractor with two movable arms and handles the pointer on it. pressEvent picks the
 * area under the pointer with getRectStyle, moveEvent acts on that area until releaseEvent clears
 * it, and m_pressed tells a drag from its final step. paint does more than draw: it places the
 * disc, the arm handles and the icons that getRectStyle tests, so hit testing relies on an earlier
 * paint. Arm angles grow clockwise from the right, so the upper half runs from -180 to 0.
 */
#include "tools/CustomItem_LiangJiaoQi.h"

#include "tools/TeachingToolRules.h"
#include "tools/TeachingToolStyle.h"

#include <QCursor>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
constexpr int FrameWidth = 600;
constexpr int FrameHeight = 300;
constexpr int HandleHalf = 10; // arm handles are 20 px squares around the ends
const QColor BandDark(210, 210, 210, 150);
const QColor BandLight(249, 249, 249, 150);
const QColor CentreDisc(245, 245, 245, 90);
const QColor SpokeColor(0xD4, 0xD4, 0xD5);
const QColor AngleColor(0x26, 0x7A, 0xB6);
} // namespace

using namespace TeachingToolRules;
using namespace TeachingToolStyle;

CustomItem_LiangJiaoQi::CustomItem_LiangJiaoQi()
    : FlatTeachingTool(QStringLiteral("CustomItem_LiangJiaoQi"))
{
    m_frame = QRectF(0, 0, adapt(FrameWidth), adapt(FrameHeight));
    m_disc = QRectF(adapt(75), adapt(75), adapt(450), adapt(450));
    // At scale 1 both ends lie about 290 from the centre (300, 300), the first 30 degrees above
    // the base line and the second on it.
    m_arm1End = QPointF(adapt(551), adapt(155));
    m_arm2End = QPointF(adapt(FrameWidth) - adapt(10), adapt(FrameHeight));
    setTransformOriginPoint(centre());
}

int CustomItem_LiangJiaoQi::adapt(int n) const
{
    // Needs the namespace: a bare adapt here would name this member and call itself without end.
    return TeachingToolRules::adapt(n);
}

QPointF CustomItem_LiangJiaoQi::centre() const
{
    // The disc rectangle is a square whose lower half is not drawn, so its width serves for both
    // axes and the centre falls on the base line.
    return QPointF(m_disc.x() + m_disc.width() / 2, m_disc.y() + m_disc.width() / 2);
}

double CustomItem_LiangJiaoQi::armLength() const
{
    // Ten short of half the frame, so that a handle still fits within the frame's width when its
    // arm lies flat.
    return m_frame.width() / 2 - adapt(10);
}

QRectF CustomItem_LiangJiaoQi::boundingRect() const
{
    // The extra margin takes in the lower half of a handle whose arm lies along the frame's bottom
    // edge.
    return QRectF(int(m_frame.x()), int(m_frame.y()), int(m_frame.width() + adapt(10)),
                  int(m_frame.height() + adapt(10)));
}

QPainterPath CustomItem_LiangJiaoQi::halfDisc(QRectF const &square) const
{
    QPainterPath path;
    path.arcMoveTo(square, 0);
    // Qt's arcs run counter-clockwise from the right, so 0 to 180 is the upper half; closing the
    // path adds the straight base.
    path.arcTo(square, 0, 180);
    path.closeSubpath();
    return path;
}

QPainterPath CustomItem_LiangJiaoQi::shape() const
{
    QPainterPath path = halfDisc(m_disc);
    // Keeps the two handle squares solid where they overlap; the default odd-even fill would leave
    // a hole there.
    path.setFillRule(Qt::WindingFill);
    const int side = 2 * adapt(HandleHalf);
    for (QPointF const &end : {m_arm1End, m_arm2End})
        path.addRect(int(end.x() - adapt(HandleHalf)), int(end.y() - adapt(HandleHalf)), side, side);
    return path;
}

QPainterPath CustomItem_LiangJiaoQi::outDrawArea() const
{
    return halfDisc(m_disc);
}

QPainterPath CustomItem_LiangJiaoQi::inDrawArea4() const
{
    const int inset = adapt(25);
    return halfDisc(m_disc.adjusted(inset, inset, -inset, -inset));
}

QPainterPath CustomItem_LiangJiaoQi::inDrawArea3() const
{
    const double side = m_disc.width() - adapt(90);
    return halfDisc(QRectF(m_disc.x() + adapt(45), m_disc.y() + adapt(42), side, side));
}

QPainterPath CustomItem_LiangJiaoQi::inDrawArea2() const
{
    const int inset = adapt(65);
    return halfDisc(m_disc.adjusted(inset, inset, -inset, -inset));
}

QPainterPath CustomItem_LiangJiaoQi::inDrawArea1() const
{
    const QPointF c = centre();
    return halfDisc(QRectF(int(c.x() - adapt(45)), int(c.y() - adapt(45)), adapt(90), adapt(90)));
}

QPainterPath CustomItem_LiangJiaoQi::dragGlyph(QRect const &icon) const
{
    // A vertical double arrow.
    const int u = adapt(IconSize);
    const int x1 = icon.left();
    const int y1 = icon.top();
    QPainterPath path;
    path.moveTo(x1 + u / 2, y1 + u / 5);
    // Multiplying before dividing matters in whole numbers: u * 20 / 50 is two fifths of u, while
    // 20 / 50 alone is 0.
    path.lineTo(x1 + u * 20 / 50, y1 + u * 15 / 50);
    path.lineTo(x1 + u * 30 / 50, y1 + u * 15 / 50);
    path.closeSubpath();
    path.moveTo(x1 + u / 2, y1 + u * 15 / 50);
    path.lineTo(x1 + u / 2, y1 + u * 35 / 50);
    path.moveTo(x1 + u * 20 / 50, y1 + u * 35 / 50);
    path.lineTo(x1 + u / 2, y1 + u * 40 / 50);
    path.lineTo(x1 + u * 30 / 50, y1 + u * 35 / 50);
    path.closeSubpath();
    return path;
}

void CustomItem_LiangJiaoQi::paintScale(QPainter *painter) const
{
    const QPointF c = centre();
    const double r = m_disc.width() / 2;
    const int box = adapt(40);
    QFont font = painter->font();
    font.setPixelSize(adapt(9));
    painter->setFont(font);
    painter->setPen(QPen(scaleColor(), 1));
    // theta counts counter-clockwise from the right: at 0 the frame is turned so that its up
    // points right, at 180 so that it points left. The inner row of numbers shows theta, the outer
    // one 180 - theta. Saving and restoring in each pass keeps the turns from adding up.
    for (int theta = 0; theta <= 180; ++theta) {
        painter->save();
        painter->translate(c);
        // The frame's upward axis runs along the ray, numbers upright at the top.
        painter->rotate(90 - theta);
        const double inner = theta % 10 == 0 ? r - adapt(24) : r - adapt(11);
        painter->drawLine(QPointF(0, -inner), QPointF(0, -r));
        if (theta % 10 == 0) {
            int outerOffset = -adapt(20);
            int innerOffset = -adapt(20);
            // At both ends the numbers are pushed up off the base line. On the left, up on screen
            // is the frame's +x, so the offset rises from -20; on the right it is -x, so the
            // offset falls.
            if (theta == 180) {
                outerOffset = -adapt(16);
                innerOffset = -adapt(11);
            } else if (theta == 0) {
                outerOffset = -adapt(30);
                innerOffset = -adapt(25);
            }
            painter->drawText(QRectF(outerOffset, -(r - adapt(15)), box, box), Qt::AlignCenter,
                              QString::number(180 - theta));
            painter->drawText(QRectF(innerOffset, -(r - adapt(35)), box, box), Qt::AlignCenter, QString::number(theta));
        }
        painter->restore();
    }
}

void CustomItem_LiangJiaoQi::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = m_disc.width();
    // Puts the square's centre on the middle of the frame's bottom edge: a 600 by 300 frame with a
    // 450 disc gives (75, 75). This comes first because the centre and the areas painted below are
    // read from m_disc.
    m_disc.moveTopLeft(
        QPointF(m_frame.x() + m_frame.width() / 2 - side / 2, m_frame.y() + m_frame.height() - side / 2));
    const QPointF c = centre();
    const double r = side / 2;
    const int half = adapt(HandleHalf);

    painter->setBrush(Qt::white);
    painter->setPen(QPen(Qt::blue, 1));
    painter->drawLine(c, m_arm1End);
    m_arm1Handle = QRect(int(m_arm1End.x() - half), int(m_arm1End.y() - half), 2 * half, 2 * half);
    painter->drawEllipse(m_arm1End, half, half);
    painter->drawLine(c, m_arm2End);
    m_arm2Handle = QRect(int(m_arm2End.x() - half), int(m_arm2End.y() - half), 2 * half, 2 * half);
    painter->drawEllipse(m_arm2End, half, half);

    painter->setPen(Qt::NoPen);
    // The bands are translucent and each smaller one is painted over the last, so the order,
    // outermost first, decides their shades.
    painter->setBrush(BandDark);
    painter->drawPath(outDrawArea());
    painter->setBrush(BandLight);
    painter->drawPath(inDrawArea4());
    painter->setBrush(BandDark);
    painter->drawPath(inDrawArea3());
    painter->setBrush(BandLight);
    painter->drawPath(inDrawArea2());

    painter->setPen(QPen(SpokeColor, 1));
    for (int theta = 10; theta < 180; theta += 10) {
        const double a = qDegreesToRadians(double(theta));
        // y grows downward, so the sine is negated to send the spokes up. They run from the rim of
        // inDrawArea1 to that of inDrawArea2, 45 to 160 at the initial size and scale 1.
        const QPointF direction(std::cos(a), -std::sin(a));
        painter->drawLine(c + direction * adapt(45), c + direction * (r - adapt(65)));
    }

    painter->setPen(Qt::NoPen);
    painter->setBrush(CentreDisc);
    painter->drawPath(inDrawArea1());

    // The icons move with the disc: placed before the highlight behind the
    // one under the pointer, which would otherwise trail a resize by a step.
    m_closeIcon.moveTopLeft(QPoint(int(m_disc.x() + adapt(90)), int(c.y() - adapt(70))));
    m_stretchIcon.moveTopLeft(QPoint(int(c.x() - m_stretchIcon.width() / 2), int(m_disc.y() + adapt(80))));
    m_rotateIcon.moveTopLeft(QPoint(int(m_disc.x() + side - adapt(140)), int(c.y() - adapt(70))));
    paintHoveredIcon(painter);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(highlightColor(), 1));
    QPainterPath rim;
    rim.arcMoveTo(m_disc, 0);
    rim.arcTo(m_disc, 0, 180);
    painter->drawPath(rim);
    for (QRect const &icon : {m_closeIcon, m_stretchIcon, m_rotateIcon})
        painter->drawEllipse(icon);

    paintIconGlyphs(painter);

    paintScale(painter);

    const QString text = readoutText();
    if (!text.isEmpty()) {
        QFont font = painter->font();
        font.setPixelSize(adapt(23));
        painter->setFont(font);
        painter->setPen(m_readoutMode == 2 ? AngleColor : scaleColor());
        painter->drawText(QRect(int(c.x() - adapt(45)), int(c.y() - adapt(45)), adapt(90), adapt(60)), Qt::AlignCenter,
                          text);
    }
}

QString CustomItem_LiangJiaoQi::readoutText() const
{
    if (m_readoutMode == 1)
        return degreesText(m_liveRotation);
    // The angle between the arms is the difference of their own angles: -30 and 0 read as 30.
    if (m_readoutMode == 2)
        return QStringLiteral("∠%1°").arg(std::abs(m_arm1Angle - m_arm2Angle));
    return QString();
}

void CustomItem_LiangJiaoQi::getRectStyle(QPoint p)
{
    // The icons lie on the disc, so they are tested before it; otherwise a press on one would
    // count as a move.
    if (strictlyInside(m_stretchIcon, p))
        m_hitArea = HitResize;
    else if (strictlyInside(m_closeIcon, p))
        m_hitArea = HitClose;
    else if (strictlyInside(m_rotateIcon, p))
        m_hitArea = HitRotate;
    else if (strictlyInside(m_arm1Handle, p))
        m_hitArea = HitArm1;
    else if (strictlyInside(m_arm2Handle, p))
        m_hitArea = HitArm2;
    else if (QLineF(p, centre()).length() > m_disc.width() / 2)
        m_hitArea = HitNothing;
    else
        m_hitArea = HitMove;
    showHitCursor(m_hitArea == HitMove, m_hitArea == HitNothing);
    update();
}

// As y grows downward, -90 puts the end straight above the centre, at (300, 10) for the initial
// size and scale 1.
void CustomItem_LiangJiaoQi::putArmEnd(int angle, QPointF &end)
{
    const double a = qDegreesToRadians(double(angle));
    end = centre() + armLength() * QPointF(std::cos(a), std::sin(a));
    update();
}

void CustomItem_LiangJiaoQi::getrotate3()
{
    putArmEnd(m_arm1Angle, m_arm1End);
}

void CustomItem_LiangJiaoQi::getrotate5()
{
    putArmEnd(m_arm2Angle, m_arm2End);
}

// While pressed, the angle is the one from before the drag plus the turn since the press, so
// successive moves do not add up. With m_pressed cleared, the current angle becomes the base of
// the next drag. When rotationStep returns false, nothing changes.
void CustomItem_LiangJiaoQi::armStep(int &baseAngle, int &angle, QPointF &end, QPointF c, QPointF p, QPointF q)
{
    int delta = 0;
    if (!rotationStep(c, p, q, &delta))
        return;
    int a = 0;
    if (m_pressed) {
        a = baseAngle + delta;
        angle = a;
    } else {
        a = angle;
        baseAngle = a;
    }
    // Handles a drag past the left end: -190 becomes 170, which the test below puts back on the
    // left end as -180.
    if (a < -180) {
        a += 360;
        angle = a;
    }
    // An arm below the base line lies on the nearer half of it.
    if (a >= 91 && a <= 179)
        angle = -180;
    else if (a >= 1 && a <= 89)
        angle = 0;
    putArmEnd(angle, end);
}

void CustomItem_LiangJiaoQi::getrotate2(QPointF c, QPointF p, QPointF q)
{
    armStep(m_arm1BaseAngle, m_arm1Angle, m_arm1End, c, p, q);
}

void CustomItem_LiangJiaoQi::getrotate4(QPointF c, QPointF p, QPointF q)
{
    armStep(m_arm2BaseAngle, m_arm2Angle, m_arm2End, c, p, q);
}

void CustomItem_LiangJiaoQi::pressEvent(QPointF pos, QPointF scenePos)
{
    getRectStyle(pos.toPoint());
    m_pressed = true;
    switch (m_hitArea) {
    case HitResize:
        // Item coordinates, as the frame is resized within the item. The other drags keep scene
        // coordinates, which stay put while the item itself turns or moves.
        m_pressPoint = pos;
        m_readoutMode = 1;
        m_frameAtPress = m_frame;
        m_widthAtPress = int(m_frame.width());
        m_heightAtPress = int(m_frame.height());
        break;
    case HitClose:
        emit deleteitem4(this);
        // Still runs on this object, so a receiver of the signal must not destroy it at once.
        releaseAfterClose();
        return;
    case HitRotate:
        m_readoutMode = 1;
        m_pressPoint = scenePos;
        break;
    case HitArm1:
    case HitArm2:
        m_readoutMode = 2;
        m_pressPoint = scenePos;
        break;
    case HitMove:
        m_pressPoint = scenePos;
        // Clears the readout, which releaseEvent leaves showing after a turn.
        m_readoutMode = 0;
        m_posAtPress = this->pos();
        break;
    default:
        break;
    }
}

void CustomItem_LiangJiaoQi::moveEvent(QPointF pos, QPointF scenePos)
{
    switch (m_hitArea) {
    case HitResize: {
        const double h0 = m_heightAtPress;
        const double y0 = m_pressPoint.y();
        // Dragging up enlarges. A step that would take the height below the design height is
        // skipped, which leaves the last accepted size.
        if (h0 + y0 - pos.y() < adapt(FrameHeight))
            break;
        const double g = y0 - pos.y();
        // The old place and the new one are repainted, nothing else.
        prepareGeometryChange();
        // The width gains twice the drag and the height once, which keeps the 2 to 1 shape and the
        // centre. From 600 by 300 at the origin, 40 up gives 680 by 340 at (-40, -40), then a 510
        // disc at (45, 45), whose centre is still (300, 300).
        m_frame =
            QRectF(int(m_frameAtPress.x() - g), int(m_frameAtPress.y() - g), int(m_widthAtPress + 2 * g), int(h0 + g));
        const double x = m_frame.x(), y = m_frame.y(), w = m_frame.width(), h = m_frame.height();
        m_disc = QRectF(int(x + w * 0.125), int(y + w * 0.125), int(w - w * 0.25), int(w * 0.25 + h));
        // Has to follow the new frame and disc, since the arm length and the centre come from
        // them.
        getrotate3();
        getrotate5();
        emit refresh();
        break;
    }
    case HitRotate:
        if (scenePos != m_pressPoint)
            getrotate(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    case HitMove:
        setPos(scenePos - m_pressPoint + m_posAtPress);
        break;
    case HitArm1:
        getrotate2(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    case HitArm2:
        getrotate4(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    default:
        break;
    }
    update();
}

void CustomItem_LiangJiaoQi::releaseEvent(QPointF, QPointF scenePos)
{
    switch (m_hitArea) {
    case HitRotate:
        m_pressed = false;
        getrotate(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    case HitResize:
        prepareGeometryChange();
        setTransformOriginPoint(centre());
        break;
    case HitArm1:
        // Cleared before the call, which makes armStep store the angle as the base of the next
        // drag.
        m_pressed = false;
        getrotate2(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    case HitArm2:
        m_pressed = false;
        getrotate4(mapToScene(centre()), scenePos, m_pressPoint);
        break;
    default:
        break;
    }
    m_pressed = false;
    m_hitArea = HitNothing;
    update();
}

bool CustomItem_LiangJiaoQi::reshapesWhilePressed() const
{
    // The arms turn on the tool itself; nothing is drawn on the page.
    switch (m_hitArea) {
    case HitResize:
    case HitRotate:
    case HitMove:
    case HitArm1:
    case HitArm2:
        return true;
    default:
        return false;
    }
}

FlatTeachingTool::Icon CustomItem_LiangJiaoQi::iconUnderPointer() const
{
    switch (m_hitArea) {
    case HitClose:
        return Icon::Close;
    case HitRotate:
        return Icon::Rotate;
    case HitResize:
        return Icon::Stretch;
    default:
        return Icon::None;
    }
}
