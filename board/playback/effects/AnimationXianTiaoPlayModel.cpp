/*
 * Builds the picture up on a frame kept between ticks, so each Play adds only the newly picked
 * lines and passes over empty groups.
 */
#include "playback/effects/AnimationXianTiaoPlayModel.h"

#include "playback/AnimationLog.h"
#include "playback/BaseAnimationPixmapItem.h"

#include <QDebug>
#include <QPainter>

AnimationXianTiaoPlayModel::AnimationXianTiaoPlayModel()
    : AnimationRandomLinesPlayModel(AnimationEntrance)
{
}

void AnimationXianTiaoPlayModel::Play()
{
    if (!m_playItem || m_frame.isNull())
        return;
    ++m_tick;
    QList<int> chosen;
    m_playItem->releasePixmap();
    QPainter painter(&m_frame);
    for (QList<DrawData> &group : m_groups) {
        if (group.isEmpty())
            continue;
        const int r = pickLine(group);
        chosen.append(r);
        painter.drawPixmap(group.at(r).rect, group.at(r).pixmap);
        // Removal keeps a line from being picked twice and shifts later ones down, so a logged
        // number indexes what was left at that tick.
        group.removeAt(r);
    }
    painter.end();
    m_playItem->setPixmap(m_frame);
    if (animationDebugEnabled())
        qDebug() << "random lines in: tick" << m_tick << "lines" << chosen;
}
