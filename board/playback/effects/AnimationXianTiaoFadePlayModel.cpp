/*
 * Builds a frame holding every line, then on each tick takes one line out of every group that
 * still has some. AfterInit has to run first, as it fills both the frame and the per-place counts
 * that Play decrements. Once the groups run out, further ticks show the same frame.
 */
#include "playback/effects/AnimationXianTiaoFadePlayModel.h"

#include "playback/AnimationLog.h"
#include "playback/BaseAnimationPixmapItem.h"

#include <QDebug>
#include <QPainter>

namespace {
int lineStart(const QRect &rect, bool horizontal)
{
    return horizontal ? rect.top() : rect.left();
}
} // namespace

AnimationXianTiaoFadePlayModel::AnimationXianTiaoFadePlayModel()
    : AnimationRandomLinesPlayModel(AnimationExit)
{
}

void AnimationXianTiaoFadePlayModel::AfterInit()
{
    AnimationRandomLinesPlayModel::AfterInit();
    m_linesAt.clear();
    m_frame = transparentPixmap(int(m_curBound.width()), int(m_curBound.height()));
    if (m_frame.isNull())
        return;
    QPainter painter(&m_frame);
    // Two groups with a line at top 40 give that place a count of 2: the first removal leaves 1
    // and the pixels stay, the second reaches 0 and clears them.
    for (const QList<DrawData> &group : qAsConst(m_groups)) {
        DrawOther(group, painter, -1);
        for (const DrawData &line : group)
            ++m_linesAt[lineStart(line.rect, m_horizontal)];
    }
}

void AnimationXianTiaoFadePlayModel::Play()
{
    if (!m_playItem || m_frame.isNull())
        return;
    ++m_tick;
    QList<int> chosen;
    m_playItem->releasePixmap();
    QPainter painter(&m_frame);
    // In Clear mode the fill erases pixels; in the default mode a transparent fill would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (QList<DrawData> &group : m_groups) {
        if (group.isEmpty())
            continue;
        const int r = pickLine(group);
        chosen.append(r);
        const QRect rect = group.at(r).rect;
        if (--m_linesAt[lineStart(rect, m_horizontal)] == 0)
            painter.fillRect(rect, Qt::transparent);
        group.removeAt(r);
    }
    painter.end();
    m_playItem->setPixmap(m_frame);
    if (animationDebugEnabled())
        qDebug() << "random lines out: tick" << m_tick << "lines" << chosen;
}

void AnimationXianTiaoFadePlayModel::DrawOther(const QList<DrawData> &group, QPainter &painter, int index)
{
    for (int i = 0; i < group.size(); ++i) {
        if (i != index)
            painter.drawPixmap(group.at(i).rect, group.at(i).pixmap);
    }
}
