/*
 * Brings mouse and touch input to one path: press(), the tool's moveEvent(), then release().
 * press() and release() wrap the tool's own handlers and report reshaping drags by a pair of
 * signals. The rotation is kept as a committed angle plus a live one, and m_pressed decides which
 * of them getrotate writes. Tools supply the hit test, and the icon helpers here paint from its
 * result.
 */
#include "tools/FlatTeachingTool.h"

#include "tools/TeachingToolRules.h"
#include "tools/TeachingToolStyle.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

FlatTeachingTool::FlatTeachingTool(QString const &name)
    : BaseGraphicsItem(GIT_Shape, name)
{
    setAcceptHoverEvents(true);
    // Without this Qt delivers no touch events to sceneEvent().
    setAcceptTouchEvents(true);
    const int icon = TeachingToolRules::adapt(TeachingToolStyle::IconSize);
    // Only the size is settled here; the position is left to the tool.
    m_stretchIcon = m_closeIcon = m_rotateIcon = QRect(0, 0, icon, icon);
}

int FlatTeachingTool::type() const
{
    return BoardItemType::TeachingTool;
}

QPainterPath FlatTeachingTool::getIconrect(QString const &name) const
{
    if (name == QLatin1String("close_rect"))
        return TeachingToolRules::closeGlyph(m_closeIcon);
    if (name == QLatin1String("rotate_rect"))
        return TeachingToolRules::rotateGlyph(m_rotateIcon);
    if (name == QLatin1String("drag_rect"))
        return dragGlyph(m_stretchIcon);
    return QPainterPath();
}

void FlatTeachingTool::paintHoveredIcon(QPainter *painter) const
{
    const Icon icon = iconUnderPointer();
    if (icon == Icon::None)
        return;
    painter->setBrush(TeachingToolStyle::highlightColor());
    painter->drawEllipse(icon == Icon::Close ? m_closeIcon : icon == Icon::Rotate ? m_rotateIcon : m_stretchIcon);
}

void FlatTeachingTool::paintIconGlyphs(QPainter *painter) const
{
    QPainterPath glyphs = getIconrect(QStringLiteral("close_rect"));
    glyphs.addPath(getIconrect(QStringLiteral("drag_rect")));
    glyphs.addPath(getIconrect(QStringLiteral("rotate_rect")));
    TeachingToolRules::paintGlyphs(painter, glyphs, m_rotateIcon);
}

void FlatTeachingTool::showHitCursor(bool moveArea, bool nothing)
{
    if (moveArea)
        setCursor(Qt::SizeAllCursor);
    else if (nothing)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::PointingHandCursor);
}

void FlatTeachingTool::getrotate(QPointF c, QPointF p, QPointF q)
{
    int delta = 0;
    if (!TeachingToolRules::rotationStep(c, p, q, &delta))
        return;
    // The step is measured from the press point, so it is added to the committed angle, which
    // stays fixed during the drag. From 30, steps of 10 and then 15 show 40 and then 45, and the
    // release commits 45.
    const int rotation = m_committedRotation + delta;
    if (m_pressed)
        m_liveRotation = rotation;
    else
        m_committedRotation = rotation;
    setRotation(rotation);
}

void FlatTeachingTool::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    getRectStyle(QPoint(int(event->pos().x()), int(event->pos().y())));
}

void FlatTeachingTool::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setCursor(Qt::ArrowCursor);
}

void FlatTeachingTool::press(QPointF pos, QPointF scenePos)
{
    // A gesture that never saw its release (a touch cancelled) ends here.
    endReshape();
    pressEvent(pos, scenePos);
    // Asked only after pressEvent(), which sets the hit area and m_pressed. A press that closes
    // the tool has cleared m_pressed by then, so no reshape starts.
    if (m_pressed && reshapesWhilePressed()) {
        m_reshaping = true;
        emit reshapeStarted();
    }
}

void FlatTeachingTool::release(QPointF pos, QPointF scenePos)
{
    // The tool finishes first, so listeners to reshapeEnded find its final state.
    releaseEvent(pos, scenePos);
    endReshape();
}

void FlatTeachingTool::endReshape()
{
    // Called from several places, so the flag makes sure each start is answered by just one end.
    if (!m_reshaping)
        return;
    m_reshaping = false;
    emit reshapeEnded();
}

void FlatTeachingTool::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler is not called, so Qt's own item dragging and selection stay out of the
    // gesture.
    press(event->pos(), event->scenePos());
}

void FlatTeachingTool::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    moveEvent(event->pos(), event->scenePos());
}

void FlatTeachingTool::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    release(event->pos(), event->scenePos());
}

bool FlatTeachingTool::sceneEvent(QEvent *event)
{
    const bool touch =
        m_touch.handle(event, [this](ToolTouchTracker::Phase phase, QTouchEvent::TouchPoint const &point) {
            switch (phase) {
            case ToolTouchTracker::Phase::Press:
                press(point.pos(), point.scenePos());
                break;
            case ToolTouchTracker::Phase::Move:
                moveEvent(point.pos(), point.scenePos());
                break;
            case ToolTouchTracker::Phase::Release:
                release(point.pos(), point.scenePos());
                break;
            }
        });
    if (touch)
        return true;
    // The mouse taken away before its release ends the gesture's reshape.
    if (event->type() == QEvent::UngrabMouse)
        endReshape();
    // The base class passes the remaining events on to the mouse and hover handlers above; without
    // this call they would never run.
    return BaseGraphicsItem::sceneEvent(event);
}

void FlatTeachingTool::releaseAfterClose()
{
    m_pressed = false;
    // A tool still in a scene is left to that scene. Deletion is deferred because press() still
    // reads members after pressEvent() returns.
    if (!scene())
        deleteLater();
}
