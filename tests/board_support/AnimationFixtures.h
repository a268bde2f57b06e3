#pragma once

#include "SteppedAnimationClock.h"
#include "canvas/BaseGraphicsItem.h"
#include "pages/AnimationData.h"

#include <QGraphicsScene>
#include <QPixmap>
#include <memory>

class BaseAnimationPlayModel;
class BaseAnimationPixmapItem;
class PlayItem;

// A plain rectangle board item.
class TestBoardItem : public BaseGraphicsItem
{
    Q_OBJECT
public:
    explicit TestBoardItem(const QRectF &rect = QRectF(0, 0, 100, 50));

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
};

AnimationData makeAnimation(AnimationType type, const QString &effect, double seconds,
                            const QString &direction = QString(), double delay = 0, int frequency = 1);

// An opaque snapshot of the given size.
QPixmap opaqueSnapshot(int width, int height, const QColor &colour = Qt::darkCyan);

// One effect model set up the way the player sets it up: its target stands
// in a 1920 x 1080 scene, Init has put the snapshot over it and AfterInit
// has prepared the effect; the pixmap item is in the scene, and a play that
// owns the model is ready to start.
struct EffectFixture
{
    EffectFixture(BaseAnimationPlayModel *model, const AnimationData &data,
                  const QRectF &bounds = QRectF(0, 0, 100, 50), const QPointF &targetPos = QPointF(),
                  const QRectF &mainBounds = QRectF());
    ~EffectFixture();

    BaseAnimationPixmapItem *playItem() const;
    // Item pixels of the shown frame: 0 where transparent.
    int alphaAt(int x, int y) const;
    int opaqueCount() const;
    // The rotation of the play item's transform, in degrees.
    double rotation() const;
    // Opacity of the play item's opacity effect; 1 without one.
    double opacity() const;

    SteppedAnimationClock clock;
    QGraphicsScene scene;
    TestBoardItem *target = nullptr;
    BaseAnimationPlayModel *model;
    std::unique_ptr<PlayItem> play;
};

// Where the pixmap item shows its picture, in scene coordinates.
QRectF shownRect(const BaseAnimationPixmapItem *item);
