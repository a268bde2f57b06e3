#pragma once

#include <QEasingCurve>
#include <QGraphicsPixmapItem>
#include <QList>
#include <QObject>
#include <QPixmap>

class QAbstractAnimation;
class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// Stands on the board in place of an animated item and shows its snapshot.
// Effects prepare property animations of it, which PlayAnimation starts.
class BaseAnimationPixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QRectF geometry READ geometry WRITE setGeometry)

public:
    explicit BaseAnimationPixmapItem(QObject *parent = nullptr);
    ~BaseAnimationPixmapItem() override;

    QPixmap sourcePixmap() const { return m_sourcePixmap; }
    void SetSourcePixmap(const QPixmap &pixmap) { m_sourcePixmap = pixmap; }

    // The rectangle the item shows, relative to its position.
    QRectF geometry() const;
    // Moves the item to the rectangle's corner and shows the source snapshot
    // stretched to the rectangle's whole-unit size.
    void setGeometry(const QRectF &rect);
    // Shows nothing until the next setPixmap. The item no longer shares the
    // picture it showed, so whoever holds it can paint on it in place,
    // without a copy of its pixels.
    void releasePixmap();

    void SetOpacityAnimation(double start, double end, double duration, QEasingCurve curve);
    QPropertyAnimation *SetPosAnimation(const QPointF &start, const QPointF &end, double duration, QEasingCurve curve);
    QPropertyAnimation *SetGeomAnimation(const QRectF &start, const QRectF &end, double duration, QEasingCurve curve);
    void AddAnimationGroup(QSequentialAnimationGroup *group);

    // Starts the prepared animations (each deletes itself when it stops) and
    // forgets them.
    void PlayAnimation();
    // Drops the prepared animations; none of them has ever run.
    void cleaarAnimation();

private:
    QGraphicsOpacityEffect *m_opacityEffect = nullptr;
    QList<QAbstractAnimation *> m_animations;
    QPixmap m_sourcePixmap;
};
