/*
 * Lays picture stamps along a pen path as its points come in. addPnt and setDataList store points
 * and call PntListChanged, which picks the centres; addStampAt and addTuAnPathToScene turn each
 * centre into a finished stamp. m_lastStampPos carries the spacing from one call to the next.
 * Style and scene have to be set before the first point, since stamps already laid are not
 * revisited.
 */
#include "strokes/PenTuAnPathGroupItem.h"

#include "canvas/BoardSceneInterface.h"
#include "geometry/PatternStampSpacing.h"
#include "strokes/PenTuAnPathItem.h"

#include <algorithm>

PenTuAnPathGroupItem::PenTuAnPathGroupItem()
    : BaseGraphicsItem(GIT_PenPath, QStringLiteral("nodePath"))
{
}

int PenTuAnPathGroupItem::type() const
{
    return BoardItemType::PenTuAnPathGroup;
}

QPainterPath PenTuAnPathGroupItem::shape() const
{
    return QPainterPath();
}

QRectF PenTuAnPathGroupItem::boundingRect() const
{
    return QRectF(0, 0, 0, 0);
}

void PenTuAnPathGroupItem::onPropertyChanged()
{
}

void PenTuAnPathGroupItem::onShapeChanged()
{
}

void PenTuAnPathGroupItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void PenTuAnPathGroupItem::setStyle(const DrawPenStyle &style)
{
    m_style = style;
    m_stampPixmap = style.pixmap;
    m_stampSize = std::max(0, style.width);
    m_halfStampSize = m_stampSize * 0.5;
    m_stampGap = PatternStampSpacing::gap(m_stampSize);
}

void PenTuAnPathGroupItem::setScene(BoardSceneInterface *scene)
{
    m_boardScene = scene;
}

void PenTuAnPathGroupItem::setDataList(const QList<QPointF> &points)
{
    if (!m_strokePoints.isSharedWith(points))
        m_strokePoints = points;
    PntListChanged();
}

void PenTuAnPathGroupItem::addPnt(const QPointF &point)
{
    m_strokePoints.append(point);
    PntListChanged();
}

void PenTuAnPathGroupItem::PntListChanged()
{
    const int count = m_strokePoints.size();
    if (count < 1)
        return;
    // The one-point call has to come first: it lays the first stamp and sets m_lastStampPos for
    // the rest.
    if (count == 1) {
        const QPointF first = m_strokePoints.first();
        addStampAt(int(first.x()), int(first.y()));
        return;
    }
    if (count == 2)
        return; // the next stamp is measured from the first one

    // With a size of 40 and a gap of 10 the centres are asked for 50 apart. When none comes back,
    // m_lastStampPos stays put, so the next point is measured from the same stamp.
    const QList<QPoint> centres =
        PatternStampSpacing::centresAlong(m_lastStampPos, m_strokePoints.last(), m_stampSize + m_stampGap);
    for (const QPoint &centre : centres)
        addStampAt(centre.x(), centre.y());
}

void PenTuAnPathGroupItem::addStampAt(int x, int y)
{
    // At size 25 and centre x 100, 87.5 is cut to 87; the next spacing still starts from 100, so
    // the rounding does not build up.
    addTuAnPathToScene(QRect(int(x - m_halfStampSize), int(y - m_halfStampSize), m_stampSize, m_stampSize));
    m_lastStampPos = QPoint(x, y);
}

PenTuAnPathItem *PenTuAnPathGroupItem::addTuAnPathToScene(QRect rect)
{
    auto *stamp = new PenTuAnPathItem(nullptr);
    // The scaled picture replaces the kept one, so later stamps of the same size skip the scaling.
    if (!m_stampPixmap.isNull() && m_stampPixmap.size() != rect.size())
        m_stampPixmap = m_stampPixmap.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    stamp->setPixmap(m_stampPixmap);
    stamp->setDataBound(QRectF(rect));
    // Comes after the picture and the bounds are set, because it copies picture and shape as the
    // stamp's starting state.
    stamp->drawFinish();
    stamp->groupItem = this;
    stamp->setZValue(zValue());
    stamp->setVisible(!m_hiddenWhileWritten);
    m_penTuAnPathItemList.append(stamp);
    if (m_boardScene)
        m_boardScene->addNewItem(stamp, false, true);
    return stamp;
}

void PenTuAnPathGroupItem::appendPenPathItem(PenTuAnPathItem *stamp)
{
    stamp->groupItem = this;
    stamp->setZValue(zValue());
    m_penTuAnPathItemList.append(stamp);
}

void PenTuAnPathGroupItem::setHiddenWhileWritten(bool hidden)
{
    if (hidden == m_hiddenWhileWritten)
        return;
    m_hiddenWhileWritten = hidden;
    for (PenTuAnPathItem *stamp : qAsConst(m_penTuAnPathItemList))
        stamp->setVisible(!hidden);
}
