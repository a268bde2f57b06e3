/*
 * Shows a snapshot on the board and lets property animations move, stretch or fade it. The Set and
 * Add methods only collect animations in one list; PlayAnimation starts them together and empties
 * the list, while cleaarAnimation deletes those still waiting. Geometry animations write through
 * setGeometry, which changes the item's transform and leaves the source snapshot's pixels alone.
 */
#include "playback/BaseAnimationPixmapItem.h"

#include "playback/AnimationLog.h"
#include "playback/PropertyAnimation.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

BaseAnimationPixmapItem::BaseAnimationPixmapItem(QObject *parent)
    : QObject(parent)
{
    setTransformationMode(Qt::SmoothTransformation);
}

BaseAnimationPixmapItem::~BaseAnimationPixmapItem()
{
    cleaarAnimation();
}

QRectF BaseAnimationPixmapItem::geometry() const
{
    return transform().mapRect(boundingRect());
}

void BaseAnimationPixmapItem::setGeometry(const QRectF &rect)
{
    if (animationDebugEnabled())
        qDebug() << "set geom " << rect;
    setPos(rect.topLeft());
    // The snapshot is stretched by the item's transform rather than by a new
    // picture per frame: the same sight without copying pixels every frame.
    if (pixmap().cacheKey() != m_sourcePixmap.cacheKey())
        setPixmap(m_sourcePixmap);
    // The casts drop the fraction, so the size changes in whole units: a 100 by 50 snapshot given
    // a 50.9 by 25.4 rectangle is scaled by 0.5 both ways. A side below 1 or an empty snapshot
    // takes the zero scale instead, which also avoids a division by zero.
    const int width = int(rect.width());
    const int height = int(rect.height());
    const QSize source = m_sourcePixmap.size();
    const bool shown = width > 0 && height > 0 && !source.isEmpty();
    setTransform(shown ? QTransform::fromScale(double(width) / source.width(), double(height) / source.height())
                       : QTransform::fromScale(0, 0));
}

void BaseAnimationPixmapItem::releasePixmap()
{
    setPixmap(QPixmap());
}

void BaseAnimationPixmapItem::SetOpacityAnimation(double start, double end, double duration, QEasingCurve curve)
{
    m_opacityEffect = new QGraphicsOpacityEffect(this);
    m_opacityEffect->setOpacity(qBound(0.0, start, 1.0));
    setGraphicsEffect(m_opacityEffect);
    m_animations.append(makePropertyAnimation(m_opacityEffect, "opacity", start, end, duration, curve, this));
}

// The returned pointer is for adjusting the animation before PlayAnimation. The list still holds
// it, so the caller must not delete it.
QPropertyAnimation *BaseAnimationPixmapItem::SetPosAnimation(const QPointF &start, const QPointF &end, double duration,
                                                             QEasingCurve curve)
{
    QPropertyAnimation *animation = makePropertyAnimation(this, "pos", start, end, duration, curve);
    m_animations.append(animation);
    return animation;
}

QPropertyAnimation *BaseAnimationPixmapItem::SetGeomAnimation(const QRectF &start, const QRectF &end, double duration,
                                                              QEasingCurve curve)
{
    QPropertyAnimation *animation = makePropertyAnimation(this, "geometry", start, end, duration, curve);
    m_animations.append(animation);
    return animation;
}

void BaseAnimationPixmapItem::AddAnimationGroup(QSequentialAnimationGroup *group)
{
    if (group)
        m_animations.append(group);
}

void BaseAnimationPixmapItem::PlayAnimation()
{
    const QList<QAbstractAnimation *> animations = m_animations;
    // Emptied before the first start because a started animation deletes itself when it stops; a
    // pointer left in the list would be deleted a second time by cleaarAnimation.
    m_animations.clear();
    for (QAbstractAnimation *animation : animations)
        animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BaseAnimationPixmapItem::cleaarAnimation()
{
    // Started animations left the list in PlayAnimation; what is left here
    // never ran, and nothing else would free the ones without a parent.
    const QList<QAbstractAnimation *> animations = m_animations;
    m_animations.clear();
    qDeleteAll(animations);
}
