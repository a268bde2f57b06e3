#include "AnimationXianTiaoFadePlayModel.h"

#include "BaseAnimationPixmapItem.h"

#include <QDebug>
#include <QPainter>

AnimationXianTiaoFadePlayModel::AnimationXianTiaoFadePlayModel()
    : AnimationRandomLinesPlayModel(AnimationExit)
{
}

void AnimationXianTiaoFadePlayModel::Play()
{
    if (!m_playItem)
        return;
    ++m_tick;
    QList<int> chosen;
    m_frame = transparentPixmap(int(m_curBound.width()), int(m_curBound.height()));
    if (m_frame.isNull())
        return;
    QPainter painter(&m_frame);
    for (QList<DrawData>& group : m_groups) {
        if (group.isEmpty())
            continue;
        const int r = pickLine(group);
        chosen.append(r);
        DrawOther(group, painter, r);
        group.removeAt(r);
    }
    painter.end();
    m_playItem->setPixmap(m_frame);
    qDebug() << "random lines out: tick" << m_tick << "lines" << chosen;
}

void AnimationXianTiaoFadePlayModel::DrawOther(const QList<DrawData>& group, QPainter& painter,
                                               int index)
{
    for (int i = 0; i < group.size(); ++i) {
        if (i != index)
            painter.drawPixmap(group.at(i).rect, group.at(i).pixmap);
    }
}
