/*
 * Redraws the snapshot on every tick through a clip whose edge moves across it. AfterInit sets the
 * size, step and start offset; Play then lets either the subclass's clipStraight or clipDiagonal
 * move the edge and set the clip before the snapshot is painted into the shared frame. Straight
 * and diagonal wipes both need 20 ticks for the full way.
 */
#include "playback/effects/AnimationWipePlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr double kTinyExtent = 0.001;
constexpr double kStepShare = 0.05;        // of the distance, per tick
constexpr double kDiagonalStepShare = 0.1; // of half the diagonal, per tick
constexpr double kPi = 3.1415926;
constexpr double kTickMsPerSecond = 48; // 20 ticks fill 96 % of the duration

double degrees(double radians)
{
    return radians / kPi * 180;
}
} // namespace

// Turns a negative extent into 0, so an edge that has moved too far gives an empty rectangle.
QRect clampedRect(int x, int y, int width, int height)
{
    return QRect(x, y, qMax(width, 0), qMax(height, 0));
}

AnimationWipePlayModel::AnimationWipePlayModel(AnimationType type)
    : BaseAnimationPlayModel(QStringLiteral("wipe"), type)
{
}

bool AnimationWipePlayModel::isStraight() const
{
    return m_direction == QLatin1String("left") || m_direction == QLatin1String("right") ||
           m_direction == QLatin1String("top") || m_direction == QLatin1String("bottom");
}

bool AnimationWipePlayModel::isDiagonal() const
{
    return m_direction == QLatin1String("leftbottom") || m_direction == QLatin1String("righttop") ||
           m_direction == QLatin1String("lefttop") || m_direction == QLatin1String("rightbottom");
}

void AnimationWipePlayModel::AfterInit()
{
    m_clip = QRect();
    m_offset = 0;
    m_step = 0;
    m_angle = 0;
    const double w = m_curBound.width();
    const double h = m_curBound.height();
    // Without a real area the effect stays inactive, and Play returns at once.
    m_active = qAbs(w) > kTinyExtent && qAbs(h) > kTinyExtent;
    if (!m_active)
        return;

    m_direction = m_data.record.direction;
    m_width = int(qAbs(w));
    m_height = int(qAbs(h));
    const bool vertical = m_direction == QLatin1String("top") || m_direction == QLatin1String("bottom");
    // For corner directions startDiagonal replaces this step.
    m_step = vertical ? m_height * kStepShare : m_width * kStepShare;
    if (isStraight())
        m_offset = straightStartOffset();

    m_centre = QPointF(m_width / 2.0, m_height / 2.0);
    if (isDiagonal())
        startDiagonal();

    // A duration of 2 s gives 96 ms, so 20 ticks end at 1.92 s, before the time is up.
    m_interval = int(kTickMsPerSecond * m_data.record.duration);

    // One frame for the whole pass, painted over on every tick.
    m_frame = transparentPixmap(m_width, m_height);
    if (m_type == AnimationEntrance && m_playItem)
        m_playItem->setPixmap(m_frame);
}

void AnimationWipePlayModel::startDiagonal()
{
    const double W = m_width;
    const double H = m_height;
    const double S = W + H;
    // No corner is further than r from the centre, so an edge going from -r to r crosses the whole
    // element. S is at least 2r, so the square clip can cover it completely.
    const double r = qSqrt((W / 2) * (W / 2) + (H / 2) * (H / 2));
    const bool fromLeft = m_direction.startsWith(QLatin1String("left"));
    const bool risingEdge = m_direction == QLatin1String("leftbottom") || m_direction == QLatin1String("righttop");

    m_angle = risingEdge ? degrees(qAtan(H / W)) : -degrees(qAtan(W / H));
    m_step = (fromLeft ? 1 : -1) * kDiagonalStepShare * r;
    // For 300 by 400, r is 250, S is 700 and the step 25 either way. An entrance from the left
    // moves the clip's start from -950 to -450, where it spans -450 to 250 and covers everything.
    // An exit from the left moves it from -250 to 250, where nothing is left inside.
    if (m_type == AnimationEntrance)
        m_offset = fromLeft ? -r - S : r;
    else
        m_offset = fromLeft ? -r : r - S;
}

void AnimationWipePlayModel::clipDiagonal(QPainter &painter)
{
    const int S = m_width + m_height;
    painter.translate(m_centre);
    painter.rotate(-m_angle);
    m_offset += m_step;
    // The clip is fixed under the turned axes; undoing the rotation afterwards keeps the slanted
    // edge but lets the snapshot be drawn upright.
    painter.setClipRect(QRect(int(m_offset), int(-S / 2.0), S, S));
    painter.rotate(m_angle);
    painter.translate(-m_centre);
}

void AnimationWipePlayModel::Play()
{
    if (!m_active || !m_playItem)
        return;
    // The frame is painted in place. A straight edge that reveals only ever
    // adds to the visible part, so the last frame just needs painting over;
    // any other edge starts from an empty frame.
    m_playItem->releasePixmap();
    if (m_type != AnimationEntrance || !isStraight())
        m_frame.fill(Qt::transparent);
    QPainter painter(&m_frame);
    // A direction that is neither straight nor diagonal sets no clip, so the first tick shows the
    // whole snapshot.
    if (isStraight())
        clipStraight(painter);
    else if (isDiagonal())
        clipDiagonal(painter);
    // Copying the visible part equals drawing it over the frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(0, 0, m_width, m_height), m_playItem->sourcePixmap());
    // Painting has to be finished before the item gets the frame.
    painter.end();
    m_playItem->setPixmap(m_frame);
}
