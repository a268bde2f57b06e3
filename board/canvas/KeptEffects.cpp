/*
 * Lets an effect draw on a device that only records, then puts the recorded pictures on the real
 * painter. draw() looks for an entry whose key equals the painter's state; on a miss it records,
 * stores the steps in front and replays them, so first and later paints take the same path. An
 * unfaithful recording is dropped and the effect draws directly. The key knows nothing of the
 * effect's settings or item, so forget() has to follow a change of either.
 */
#include "canvas/KeptEffects.h"

#include <QPaintDevice>
#include <QPaintEngine>

namespace {

// A paint engine that keeps the pictures drawn through it with the
// painter's state at the time. Anything else drawn, or a clip, makes the
// recording unfaithful: the effect is then drawn as Qt draws it.
class RecordingEngine : public QPaintEngine
{
public:
    // With all features claimed, QPainter hands over transformed or translucent pictures as they
    // are, instead of turning them into fills this engine could not keep.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(QPaintEngineState const &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(QRectF const &target, QPixmap const &pixmap, QRectF const &source) override
    {
        KeptEffectPicture::Step step = stepAt(target, source);
        step.pixmap = pixmap;
        steps.append(step);
    }
    void drawImage(QRectF const &target, QImage const &image, QRectF const &source,
                   Qt::ImageConversionFlags flags) override
    {
        KeptEffectPicture::Step step = stepAt(target, source);
        step.image = image;
        step.flags = flags;
        steps.append(step);
    }
    void drawRects(QRectF const *, int) override { faithful = false; }
    void drawLines(QLineF const *, int) override { faithful = false; }
    void drawEllipse(QRectF const &) override { faithful = false; }
    void drawPath(QPainterPath const &) override { faithful = false; }
    void drawPoints(QPointF const *, int) override { faithful = false; }
    void drawPolygon(QPointF const *, int, PolygonDrawMode) override { faithful = false; }
    void drawTextItem(QPointF const &, QTextItem const &) override { faithful = false; }
    void drawTiledPixmap(QRectF const &, QPixmap const &, QPointF const &) override { faithful = false; }

    QVector<KeptEffectPicture::Step> steps;
    bool faithful = true;

private:
    KeptEffectPicture::Step stepAt(QRectF const &target, QRectF const &source)
    {
        // A step has no field for a clip, so its replay would paint outside the clipped area.
        if (painter()->hasClipping())
            faithful = false;
        KeptEffectPicture::Step step;
        step.transform = state->transform();
        step.opacity = state->opacity();
        step.hints = state->renderHints();
        step.mode = state->compositionMode();
        step.target = target;
        step.source = source;
        return step;
    }
};

// A device of the painted device's size and resolution that records.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QPaintDevice const *like)
        : m_like(like)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() { return m_engine; }

protected:
    // An effect may size its pictures by the device it paints on, so the real device's answers are
    // passed on.
    int metric(PaintDeviceMetric metric) const override
    {
        if (!m_like)
            return QPaintDevice::metric(metric);
        switch (metric) {
        case PdmWidth:
            return m_like->width();
        case PdmHeight:
            return m_like->height();
        case PdmWidthMM:
            return m_like->widthMM();
        case PdmHeightMM:
            return m_like->heightMM();
        case PdmNumColors:
            return m_like->colorCount();
        case PdmDepth:
            return m_like->depth();
        case PdmDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
            return m_like->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like->physicalDpiY();
        case PdmDevicePixelRatio:
            return m_like->devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            // Metrics are whole numbers, so the ratio is scaled up first; 1.5 would otherwise
            // arrive as 1.
            return int(m_like->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    QPaintDevice const *m_like;
    mutable RecordingEngine m_engine;
};

} // namespace

namespace {
// The hints that change how a kept picture is put down; the others (text
// antialiasing among them) draw pictures alike.
constexpr QPainter::RenderHints PictureHints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
// A painter's transform, size, opacity and hints seen last and before: the
// board paints its page on the screen and, scaled, into its thumbnail.
constexpr int KeptPainters = 2;
} // namespace

// The transform has to match exactly: a page zoomed from 1.0 to 1.01 misses and is recorded anew.
bool KeptEffectPicture::Key::operator==(Key const &other) const
{
    return transform == other.transform && device == other.device && opacity == other.opacity && hints == other.hints &&
           mode == other.mode;
}

KeptEffectPicture::Key KeptEffectPicture::keyOf(QPainter const *painter)
{
    Key key;
    key.transform = painter->worldTransform();
    if (QPaintDevice const *device = painter->device())
        key.device = QSize(device->width(), device->height());
    key.opacity = painter->opacity();
    key.hints = painter->renderHints() & PictureHints;
    key.mode = painter->compositionMode();
    return key;
}

void KeptEffectPicture::draw(QPainter *painter, DrawEffect const &drawEffect)
{
    const Key key = keyOf(painter);
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).key == key) {
            // Moving the hit to the front keeps the list in order of use, so removeLast() below
            // drops the entry unused for longest. It now stands at index 0, hence first().
            m_kept.move(i, 0);
            replay(m_kept.first().steps, painter);
            return;
        }
    }
    RecordingDevice device(painter->device());
    {
        // The inner block ends this painter before the engine's steps are read and before the
        // device it paints on is destroyed.
        QPainter recorder(&device);
        recorder.setWorldTransform(key.transform);
        recorder.setOpacity(key.opacity);
        recorder.setRenderHints(painter->renderHints());
        recorder.setCompositionMode(key.mode);
        drawEffect(&recorder);
    }
    // The effect runs a second time here, now on the real painter. Nothing is stored, so the next
    // paint records again.
    if (!device.engine().faithful) {
        drawEffect(painter);
        return;
    }
    m_kept.prepend({key, device.engine().steps});
    // With A and B kept, in that order, a paint for C makes the list C, A, B, and B is dropped.
    if (m_kept.size() > KeptPainters)
        m_kept.removeLast();
    replay(m_kept.first().steps, painter);
}

void KeptEffectPicture::replay(QVector<Step> const &steps, QPainter *painter)
{
    painter->save();
    for (Step const &step : steps) {
        // The recorder began with the painter's own transform, so a step's transform is complete
        // and replaces the current one.
        painter->setWorldTransform(step.transform);
        painter->setOpacity(step.opacity);
        // Two calls set both picture hints and leave the painter's others alone: for a step with
        // smooth transform only, the first turns antialiasing off and the second turns smoothing
        // on.
        painter->setRenderHints(PictureHints & ~step.hints, false);
        painter->setRenderHints(PictureHints & step.hints, true);
        painter->setCompositionMode(step.mode);
        // Drawn by the same call as the effect drew: a picture put down at a
        // point is blended by another path than one stretched into a box.
        const bool whole =
            !step.image.isNull() ? step.source == QRectF(step.image.rect()) : step.source == QRectF(step.pixmap.rect());
        // A 200 x 100 source in a 200 x 100 target goes down at a point; in a 100 x 50 target it
        // is stretched.
        const bool unscaled = step.target.size() == step.source.size();
        if (!step.image.isNull()) {
            // The call that takes a point is given no conversion flags, so a step with other flags
            // needs the longer one.
            if (whole && unscaled && step.flags == Qt::AutoColor)
                painter->drawImage(step.target.topLeft(), step.image);
            else
                painter->drawImage(step.target, step.image, step.source, step.flags);
        } else if (!step.pixmap.isNull()) {
            if (whole && unscaled)
                painter->drawPixmap(step.target.topLeft(), step.pixmap);
            else
                painter->drawPixmap(step.target, step.pixmap, step.source);
        }
    }
    painter->restore();
}

void KeptEffectPicture::forget()
{
    m_kept.clear();
}

namespace {
qint64 bytesOf(QPixmap const &picture)
{
    // Widened before multiplying: 16384 x 8192 at 32 bits is 2^32 bits, too many for an int, and
    // gives 536,870,912 bytes.
    return qint64(picture.width()) * picture.height() * qMax(1, picture.depth()) / 8;
}
} // namespace

qint64 KeptPictures::bytesOf(QGraphicsPixmapItem const *item)
{
    if (!item)
        return 0;
    qint64 bytes = ::bytesOf(item->pixmap());
    // QGraphicsEffect and KeptPictures are unrelated bases, so this takes a dynamic_cast; it gives
    // null for a plain effect or none at all.
    if (auto const *kept = dynamic_cast<KeptPictures const *>(item->graphicsEffect()))
        bytes += kept->keptBytes();
    return bytes;
}

qint64 KeptEffectPicture::bytes() const
{
    qint64 total = 0;
    for (Kept const &kept : m_kept) {
        for (Step const &step : kept.steps)
            total += step.image.sizeInBytes() + bytesOf(step.pixmap);
    }
    return total;
}
