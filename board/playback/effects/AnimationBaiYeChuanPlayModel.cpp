#include "playback/effects/AnimationBaiYeChuanPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

#include <QPainter>

namespace {
constexpr int kStripCount = 7;
constexpr double kStepShare = 0.05;     // of a strip, per tick
constexpr double kTickMsPerSecond = 50; // 20 ticks fill the duration
} // namespace

AnimationBaiYeChuanPlayModel::AnimationBaiYeChuanPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("blinds"), AnimationEntrance)
{
}

void AnimationBaiYeChuanPlayModel::AfterInit()
{
    m_horizontal = m_data.record.direction.isEmpty() || m_data.record.direction == QLatin1String("horizontal");
    m_strips.clear();

    const double w = m_curBound.width();
    const double h = m_curBound.height();
    const int wi = int(w);
    const int hi = int(h);
    const double length = m_horizontal ? w : h;
    const int n = int(length / kStripCount);
    for (int i = 0; i < kStripCount; ++i) {
        const int t = i == kStripCount - 1 ? int(length - (kStripCount - 1) * n) : n;
        const int s = i * n;
        const QRect part = m_horizontal ? QRect(s, 0, t, hi) : QRect(0, s, wi, t);
        DrawRect strip;
        strip.step = kStepShare * t;
        strip.visible = m_horizontal ? QRectF(s, 0, strip.step, hi) : QRectF(0, s, wi, strip.step);
        strip.position = part.topLeft();
        strip.pixmap = sourcePart(part);
        m_strips.append(strip);
    }
    m_interval = int(kTickMsPerSecond * m_data.record.duration);
    // One frame for the whole pass, painted over on every tick.
    m_frame = transparentPixmap(wi, hi);
}

void AnimationBaiYeChuanPlayModel::Play()
{
    if (!m_playItem)
        return;
    for (DrawRect &strip : m_strips) {
        if (m_horizontal)
            strip.visible.setWidth(strip.visible.width() + strip.step);
        else
            strip.visible.setHeight(strip.visible.height() + strip.step);
    }
    if (m_frame.isNull())
        return;
    // The strips only grow and do not overlap: copying each strip's visible
    // part over the last frame, in place, gives the whole new frame.
    m_playItem->releasePixmap();
    QPainter painter(&m_frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const DrawRect &strip : qAsConst(m_strips)) {
        painter.setClipRect(strip.visible);
        painter.drawPixmap(strip.position, strip.pixmap);
        painter.setClipping(false);
    }
    painter.end();
    m_playItem->setPixmap(m_frame);
}
