/*
 * Keeps a needle leg, a pen leg and a head in step with one opening angle, and sends the arc drawn
 * when the whole is turned. Every change of opening goes through mouseDraw, which works out the
 * hinge point anew and places the parts from it. A turn runs through startTurn, mouseRotate and
 * finishTurn: the sweep grows apart from the committed rotation and is added to it only at the
 * end.
 */
#include "tools/CustomItem_YuanGui.h"

#include "tools/CompassGeometry.h"
#include "tools/TeachingToolRules.h"
#include "tools/YuanGui_hinge.h"
#include "tools/YuanGui_leftFoot.h"
#include "tools/YuanGui_rightFoot.h"

#include <QGraphicsScene>
#include <QtMath>

#include <cmath>

using TeachingToolRules::adapt;
using namespace CompassGeometry;

CustomItem_YuanGui::CustomItem_YuanGui()
    : BaseGraphicsItem(GIT_Shape, QStringLiteral("CustomItem_YuanGui"))
    , m_hingeRect(0, adapt(HingeBoxY), adapt(HingeBoxWidth), adapt(HingeBoxHeight))
    , m_opening(InitialOpening)
{
    m_leftFoot = new YuanGui_leftFoot;
    m_rightFoot = new YuanGui_rightFoot;
    m_hinge = new YuanGui_hinge;
    m_leftFoot->setParentItem(this);
    m_rightFoot->setParentItem(this);
    m_hinge->setParentItem(this);

    const QRectF &h = m_hingeRect;
    // The left leg turns about a point at its lower end and the right leg about its own origin,
    // which sits on the hinge. So mouseDraw never has to move the left leg, only to rotate it.
    m_leftFoot->setTransformOriginPoint(adapt(LegWidth), adapt(LegLength));
    m_leftFoot->setPos(h.width() / 2 - adapt(LegWidth), h.y() + h.height() / 2);
    m_rightFoot->setTransformOriginPoint(0, 0);
    m_rightFoot->setPos(h.x() + h.width() / 2, h.y() + h.height() / 2);

    // Two equal points mean no travel: this lays the parts out for the initial opening.
    mouseDraw(QPointF(), QPointF());
    connectInit();
}

int CustomItem_YuanGui::type() const
{
    return BoardItemType::TeachingTool;
}

QRectF CustomItem_YuanGui::boundingRect() const
{
    // A negative width: centring the compass by it puts the needle near the
    // middle of the scene.
    return QRectF(0, 0, adapt(-100), adapt(100));
}

QPainterPath CustomItem_YuanGui::shape() const
{
    // An empty outline contains no point, so the pointer hits the child parts and not this item.
    return QPainterPath();
}

void CustomItem_YuanGui::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void CustomItem_YuanGui::connectInit()
{
    connect(m_rightFoot, &YuanGui_rightFoot::sendDragMoveMessage, this, &CustomItem_YuanGui::mouseDraw);
    connect(m_rightFoot, &YuanGui_rightFoot::sendRotatePressMessage, this, &CustomItem_YuanGui::startTurn);
    connect(m_rightFoot, &YuanGui_rightFoot::sendRotateMoveMessage, this, &CustomItem_YuanGui::mouseRotate);
    connect(m_rightFoot, &YuanGui_rightFoot::sendRotateReleaseMessage, this, &CustomItem_YuanGui::finishTurn);
    connect(m_hinge, &YuanGui_hinge::sendMoveMessage, this, &CustomItem_YuanGui::moveByOffset);
    connect(m_hinge, &YuanGui_hinge::sendCloseMessage, this, &CustomItem_YuanGui::close);
}

QPointF CustomItem_YuanGui::getMoveCenter() const
{
    return hingePoint(m_opening);
}

double CustomItem_YuanGui::radius() const
{
    // The legs lean equally to both sides of the hinge, so the pen is twice as far from the needle
    // as the hinge is.
    return 2 * std::abs(getMoveCenter().x() - adapt(NeedleX));
}

void CustomItem_YuanGui::mouseDraw(QPointF cur, QPointF prev)
{
    const float a = m_opening + float((cur.x() - prev.x()) / double(adapt(TravelPerDegree)));
    if (a < 0)
        m_opening = 0;
    else if (a <= LargestOpening)
        m_opening = a;
    else
        m_opening = LargestOpening;
    // Each leg takes half the opening, in opposite directions: an opening of 40 gives +20 here and
    // -20 for the pen leg.
    m_leftFoot->setRotation(m_opening / 2);
    const QPointF k = getMoveCenter();
    m_hingeRect.moveCenter(k);
    m_hinge->setPos(k.x() - adapt(36), k.y() - adapt(124));
    m_rightFoot->setPos(k);
    m_rightFoot->setRotation(-m_opening / 2);
    update();
}

bool CustomItem_YuanGui::getRotate(QPointF centre, QPointF cur, QPointF prev, double *degrees)
{
    const QPointF u = prev - centre;
    const QPointF v = cur - centre;
    // With prev or cur on the centre this divides zero by zero, and the NaN is what makes the
    // method return false.
    const double alpha =
        std::acos(QPointF::dotProduct(u, v) / (std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y()))) * 180.0 / M_PI;
    if (std::isnan(alpha))
        return false;
    // acos gives no direction, so the cross product supplies the sign. With centre (0,0), prev
    // (10,0) and cur (0,10) it is 100, giving +90, which is clockwise on screen as in setRotation.
    const double cross =
        (cur.x() - prev.x()) * (centre.y() - prev.y()) - (cur.y() - prev.y()) * (centre.x() - prev.x());
    *degrees = cross < 0 ? -alpha : alpha;
    return true;
}

void CustomItem_YuanGui::startTurn()
{
    m_sweep = 0;
}

void CustomItem_YuanGui::mouseRotate(QPointF cur, QPointF prev)
{
    const QPointF needle = needlePoint();
    double alpha = 0;
    if (!getRotate(mapToScene(needle), cur, prev, &alpha))
        return;
    // Adding up small steps lets the sweep pass 180 degrees, which a single acos could not report.
    m_sweep += alpha;
    setTransformOriginPoint(needle);
    setRotation(m_committedRotation + m_sweep);
    emit sendarc51(mapToScene(needle), radius(), -m_committedRotation, m_sweep);
}

void CustomItem_YuanGui::finishTurn()
{
    const int committed = int(m_committedRotation);
    // Drops whole turns and reverses the sign: 450 gives 360 - 450 = -90. It must be read before
    // the sweep is added below, as the arc starts at the old rotation.
    const double start = committed / 360 * 360 - committed;
    emit sendarc52(mapToScene(needlePoint()), radius(), start, m_sweep);
    m_committedRotation += m_sweep;
    m_sweep = 0;
}

void CustomItem_YuanGui::moveByOffset(QPointF offset)
{
    setPos(pos() + offset);
}

void CustomItem_YuanGui::close()
{
    emit deleteitem5(this);
    // This runs inside a signal from the head, a child of this item, so deletion has to wait for
    // the event loop.
    if (!scene())
        deleteLater();
}
