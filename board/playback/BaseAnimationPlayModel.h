#pragma once

#include "pages/AnimationData.h"

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class BaseAnimationPixmapItem;
class QGraphicsItem;

// Base of the effect models: knows how one effect changes the snapshot of an
// animated item over time. Init puts a pixmap item over the item, AfterInit
// prepares the effect, StartPlay starts it and Play draws one tick.
class BaseAnimationPlayModel
{
public:
    BaseAnimationPlayModel(const QString &name, AnimationType type);
    virtual ~BaseAnimationPlayModel();

    virtual void Init(QGraphicsItem *target, const QPixmap &pixmap, const QRectF &rect, const AnimationData &data);
    virtual void AfterInit() = 0;
    virtual void StartPlay();
    virtual void Play() = 0;

    // True once more than the duration has passed since StartPlay.
    bool IsFinish() const;

    void SetSceneSize(const QSize &size) { m_sceneSize = size; }
    void setMainBount(const QRectF &rect) { m_mainBound = rect; }
    void setCurBount(const QRectF &rect) { m_curBound = rect; }
    // The scene rectangle that moves as one with the target (the box of the
    // group the animation was authored on); null for the target alone.
    void setMovingUnit(const QRectF &rect) { m_movingUnit = rect; }

    QGraphicsItem *GetPlayItem() const;
    int GetInterval() const { return m_interval; }
    qint64 GetWaitingTimeMs() const { return m_waitingTime; }
    int playCount() const { return m_data.record.frequency; }
    QString GetName() const { return m_name; }
    AnimationType GetType() const { return m_type; }

protected:
    // For effects carried by property animations of the pixmap item: flags
    // them for StartPlay and drops what an earlier pass prepared. False when
    // there is no pixmap item to animate.
    bool beginPropertyAnimations();
    // Where the pixmap item stands now, in scene coordinates.
    QPointF playItemPos() const;
    // The target's position: the bounds are in the target's own coordinates.
    QPointF targetPos() const;
    // Where the snapshot standing at p starts (fly in) or ends (fly out) off
    // the page in the record's direction: moved as its moving unit moves
    // when it has one.
    QPointF flyOffPage(const QPointF &p) const;
    static QPixmap transparentPixmap(int width, int height);
    // A transparent picture of the rectangle's size holding that part of the
    // pixmap item's source snapshot.
    QPixmap sourcePart(const QRect &rect) const;

    AnimationData m_data;
    QString m_name;
    AnimationType m_type;
    QSize m_sceneSize{-1, -1};
    QRectF m_mainBound;
    int m_interval = 20;
    qint64 m_startTime = 0;
    qint64 m_waitingTime = 0;
    qint64 m_duration = 0;
    QGraphicsItem *m_target = nullptr;
    QRectF m_curBound;
    QRectF m_movingUnit;
    QPixmap m_pixmap;
    BaseAnimationPixmapItem *m_playItem = nullptr;
    bool m_useAnimations = false;
};
