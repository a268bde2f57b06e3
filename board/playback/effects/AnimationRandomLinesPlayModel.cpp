/*
 * Prepares the lines that the random-lines effects draw or remove. AfterInit cuts the element into
 * equal groups of neighbouring lines, passes what is left over to SpliteRest, and derives the tick
 * interval from the lines per group. One pick per group and tick then works through the groups in
 * parallel. The picks come from a generator shared by the models of a thread.
 */
#include "playback/effects/AnimationRandomLinesPlayModel.h"

#include "playback/AnimationClock.h"
#include "playback/BaseAnimationPixmapItem.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>

namespace {
constexpr int kGroupCount = 5;
constexpr int kMostLinesPerGroup = 26;
constexpr int kShortestForGroups = 5;      // shorter: one-line groups
constexpr int kLongestWithThinLines = 135; // from here on: kMostLinesPerGroup

// The effects' pseudo-random sequence, one per thread; reseeded by every
// new random-lines model.
QRandomGenerator &randomLines()
{
    thread_local QRandomGenerator generator;
    return generator;
}

quint32 secondsSinceMidnight()
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(AnimationClock::current()->nowMs());
    return quint32(now.time().msecsSinceStartOfDay() / 1000);
}
} // namespace

AnimationRandomLinesPlayModel::AnimationRandomLinesPlayModel(AnimationType type)
    : BaseAnimationPlayModel(QStringLiteral("line"), type)
{
    randomLines().seed(secondsSinceMidnight());
}

// The group must hold at least one line. A single line is returned without using up a random
// number.
int AnimationRandomLinesPlayModel::pickLine(const QList<DrawData> &group)
{
    if (group.size() == 1)
        return 0;
    return int(randomLines().bounded(quint32(group.size())));
}

void AnimationRandomLinesPlayModel::cutGroup(int count, int thickness, int start)
{
    const int wi = int(m_curBound.width());
    const int hi = int(m_curBound.height());
    QList<DrawData> group;
    group.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int s = start + i * thickness;
        const QRect rect = m_horizontal ? QRect(0, s, wi, thickness) : QRect(s, 0, thickness, hi);
        group.append(DrawData{rect, sourcePart(rect)});
    }
    m_groups.append(group);
}

void AnimationRandomLinesPlayModel::AfterInit()
{
    const int wi = int(m_curBound.width());
    const int hi = int(m_curBound.height());
    m_horizontal = m_data.record.direction.isEmpty() || m_data.record.direction == QLatin1String("horizontal");
    const int length = m_horizontal ? hi : wi;

    int count = 1; // lines per group
    int groupCount = 0;
    int thickness = 0;
    int remainder = 0;
    if (length > 0) {
        if (length < kShortestForGroups) {
            count = 1;
            groupCount = length;
        } else {
            groupCount = kGroupCount;
            // For lengths from 5 up this gives at least one line per group, and the thickness
            // below comes out at 1 or more.
            count = length < kLongestWithThinLines ? length / kGroupCount : kMostLinesPerGroup;
        }
        thickness = int((double(length) / groupCount) / count);
        // A length of 700 gives 5 groups of 26 lines, each 5 thick: 650 is covered and 50 remains.
        // A length of 123 gives 5 groups of 24 lines, each 1 thick, and 3 remain.
        remainder = length - count * thickness * groupCount;
        for (int g = 0; g < groupCount; ++g)
            cutGroup(count, thickness, g * count * thickness);
        if (remainder > 0)
            SpliteRest(remainder, count, groupCount * count * thickness);
    }
    // An element without length has nothing to cut: no groups, nothing drawn.

    const int ticks = 1000 % count == 0 ? count : count + 1;
    // The extra tick leaves slack when 1000 does not divide evenly: 26 lines give 27 ticks of 37
    // ms per second of duration, so 26 picks take 962 ms. Groups cut from the remainder hold no
    // more lines than count and fit as well.
    m_interval = int((1000 / ticks) * m_data.record.duration);

    // An entrance starts from an empty picture, so nothing shows before the first lines are drawn.
    if (m_type == AnimationEntrance && m_playItem) {
        m_frame = transparentPixmap(wi, hi);
        m_playItem->setPixmap(m_frame);
    }
    qDebug() << "random lines: lines per group" << count << "length per group"
             << (groupCount ? double(length) / groupCount : 0.0) << "thickness" << thickness << "remainder" << remainder
             << "ticks" << ticks << "interval" << m_interval;
}

int AnimationRandomLinesPlayModel::SpliteRest(int remainder, int count, int start)
{
    // Never more lines than units left, so each is at least 1 thick.
    const int lines = qMin(remainder, count);
    if (lines <= 0)
        return start;
    const int thickness = remainder / lines;
    const int rest = remainder - thickness * lines;
    cutGroup(lines, thickness, start);
    const int end = start + lines * thickness;
    // The rest is smaller than the number of lines just cut, so the recursion ends. A remainder of
    // 50 with count 26 gives 26 lines, then 24.
    if (rest > 0)
        return SpliteRest(rest, lines, end);
    return end;
}
