#include "playback/BaseAnimationPlayModel.h"

#include "playback/AnimationClock.h"
#include "playback/BaseAnimationPixmapItem.h"
#include "playback/effects/FlyDirection.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QPainter>

namespace {
// A negative duration stands for a very long play, in seconds.
constexpr double kDurationForNegative = 100;
} // namespace

BaseAnimationPlayModel::BaseAnimationPlayModel(const QString &name, AnimationType type)
    : m_data(type)
    , m_name(name)
    , m_type(type)
{
}

// The pixmap item is not deleted here; it outlives the model unless whoever took it from
// GetPlayItem frees it.
BaseAnimationPlayModel::~BaseAnimationPlayModel() = default;

void BaseAnimationPlayModel::Init(QGraphicsItem *target, const QPixmap &pixmap, const QRectF &rect,
                                  const AnimationData &data)
{
    m_target = target;
    m_data = data;
    m_waitingTime = 0;
    m_duration = 0;
    if (!target)
        return;

    if (m_data.record.triggerDelayTime < 0)
        m_data.record.triggerDelayTime = 0;
    if (m_data.record.duration < 0)
        m_data.record.duration = kDurationForNegative;

    m_curBound = rect;
    m_pixmap = pixmap;

    const qreal z = target->zValue();
    target->hide();
    qDebug() << " img rect : " << rect;

    // A repeated Init reuses the item, so a pointer obtained earlier from GetPlayItem stays valid.
    if (!m_playItem) {
        m_playItem = new BaseAnimationPixmapItem;
        m_playItem->setTransformationMode(Qt::SmoothTransformation);
    }
    m_playItem->SetSourcePixmap(pixmap);
    m_playItem->setPixmap(pixmap);
    m_playItem->setZValue(z);
    // Only the rectangle's corner is cut to whole units, not the target's position: a left of 10.7
    // on a target at 5.5 gives 15.5.
    m_playItem->setPos(int(rect.left()) + target->pos().x(), int(rect.top()) + target->pos().y());

    m_waitingTime = qint64(m_data.record.triggerDelayTime * 1000);
    m_duration = qint64(m_data.record.duration * 1000);
}

void BaseAnimationPlayModel::StartPlay()
{
    m_startTime = AnimationClock::current()->nowMs();
    if (m_useAnimations && m_playItem)
        m_playItem->PlayAnimation();
}

void BaseAnimationPlayModel::Play()
{
}

bool BaseAnimationPlayModel::IsFinish() const
{
    // The comparison is strict: a play of 500 ms is still running at 500 and finished at 501. The
    // waiting time is not counted here.
    return AnimationClock::current()->nowMs() - m_startTime > m_duration;
}

QGraphicsItem *BaseAnimationPlayModel::GetPlayItem() const
{
    return m_playItem;
}

bool BaseAnimationPlayModel::beginPropertyAnimations()
{
    if (!m_playItem)
        return false;
    m_useAnimations = true;
    m_playItem->cleaarAnimation();
    return true;
}

QPointF BaseAnimationPlayModel::playItemPos() const
{
    return m_playItem ? m_playItem->pos() : QPointF();
}

QPointF BaseAnimationPlayModel::targetPos() const
{
    return m_target ? m_target->pos() : QPointF();
}

QPointF BaseAnimationPlayModel::flyOffPage(const QPointF &p) const
{
    const QString &direction = m_data.record.direction;
    if (m_movingUnit.isNull())
        return flyOffPagePoint(direction, p, m_curBound.width(), m_sceneSize);
    const QPointF unit = m_movingUnit.topLeft();
    // The whole unit's shift is applied to p, so group members keep their spacing. With p at x
    // 300, the unit at 200 and its off-page point at -150, the shift is -350 and p goes to -50.
    return p + flyOffPagePoint(direction, unit, m_movingUnit.width(), m_sceneSize) - unit;
}

QPixmap BaseAnimationPlayModel::transparentPixmap(int width, int height)
{
    QPixmap pixmap(qMax(width, 0), qMax(height, 0));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap BaseAnimationPlayModel::sourcePart(const QRect &rect) const
{
    QPixmap part = transparentPixmap(rect.width(), rect.height());
    // An empty rectangle gives a null pixmap, which a painter cannot draw on.
    if (part.isNull() || !m_playItem)
        return part;
    QPainter painter(&part);
    painter.drawPixmap(QPoint(0, 0), m_playItem->sourcePixmap(), rect);
    return part;
}
