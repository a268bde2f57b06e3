/*
 * Sets up a single animation effect on a rectangle item and reads back what it shows.
 * makeAnimation supplies the data, and the EffectFixture constructor takes the model through its
 * setup calls and wraps it in a play. The reading methods then look at the model's current play
 * item on each call, so they report the frame as it is at that moment.
 */
#include "AnimationFixtures.h"

#include "playback/BaseAnimationPixmapItem.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/PlayItem.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QtMath>

TestBoardItem::TestBoardItem(const QRectF &rect)
    : BaseGraphicsItem(GIT_Shape, QStringLiteral("rect"))
{
    m_rect = rect;
    m_originRect = rect;
}

QPainterPath TestBoardItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

void TestBoardItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(m_rect, Qt::darkCyan);
}

AnimationData makeAnimation(AnimationType type, const QString &effect, double seconds, const QString &direction,
                            double delay, int frequency)
{
    // The record id and playID are kept equal; the fixture hands playID to its PlayItem.
    AnimationData data(effect, type);
    data.record.id = QStringLiteral("play-1");
    data.playID = data.record.id;
    data.record.effect = effect;
    data.record.duration = seconds;
    data.record.direction = direction;
    data.record.triggerDelayTime = delay;
    data.record.frequency = frequency;
    return data;
}

QPixmap opaqueSnapshot(int width, int height, const QColor &colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

EffectFixture::EffectFixture(BaseAnimationPlayModel *m, const AnimationData &data, const QRectF &bounds,
                             const QPointF &targetPos, const QRectF &mainBounds)
    : scene(0, 0, 1920, 1080)
    , target(new TestBoardItem(bounds))
    , model(m)
{
    // The target is in the scene and at its position before Init runs. A null mainBounds falls
    // back to bounds, and the snapshot size drops fractions, so a width of 100.7 gives 100 pixels.
    scene.addItem(target);
    target->setPos(targetPos);
    model->SetSceneSize(QSize(1920, 1080));
    model->setMainBount(mainBounds.isNull() ? bounds : mainBounds);
    model->Init(target, opaqueSnapshot(int(bounds.width()), int(bounds.height())), bounds, data);
    model->AfterInit();
    if (model->GetPlayItem())
        scene.addItem(model->GetPlayItem());
    play.reset(new PlayItem(data.playID, model, target));
}

EffectFixture::~EffectFixture()
{
    // Runs before the members are destroyed, while the model and scene still exist. Deleting the
    // item also takes it out of the scene, so the scene does not delete it again.
    delete model->GetPlayItem();
}

BaseAnimationPixmapItem *EffectFixture::playItem() const
{
    // An unchecked cast: the model's play item has to be a BaseAnimationPixmapItem.
    return static_cast<BaseAnimationPixmapItem *>(model->GetPlayItem());
}

int EffectFixture::alphaAt(int x, int y) const
{
    // x and y are pixmap pixels and must lie inside the image.
    return qAlpha(playItem()->pixmap().toImage().pixel(x, y));
}

int EffectFixture::opaqueCount() const
{
    const QImage image = playItem()->pixmap().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Only alpha 255 counts; a half faded pixel adds nothing.
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

double EffectFixture::rotation() const
{
    // Reads the angle from where the x axis ends up: m11 = 0 and m12 = 1 give 90. Results stay
    // within -180 to 180, so a turn of 270 reads as -90.
    const QTransform t = playItem()->transform();
    return qRadiansToDegrees(qAtan2(t.m12(), t.m11()));
}

double EffectFixture::opacity() const
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(playItem()->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

QRectF shownRect(const BaseAnimationPixmapItem *item)
{
    return item->sceneBoundingRect();
}
