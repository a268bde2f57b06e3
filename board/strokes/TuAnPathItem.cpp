/*
 * Builds a stroke out of evenly spaced picture stamps and moves, scales and turns it as a whole.
 * PntListChanged lays stamps as points arrive, and drawFinish keeps the resulting path and stamps
 * as a baseline. Move, scale and rotate work from that baseline, not from the last preview, and
 * make their result the new baseline when isRecord is set. The style has to be set before the
 * points come, and drawFinish has to run before a transform.
 */
#include "strokes/TuAnPathItem.h"

#include "geometry/PatternStampSpacing.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr int SizeWithoutStamps = 10;
} // namespace

TuAnPathItem::TuAnPathItem()
{
    m_property = ItemProperty::flags(ItemProperty::PenPiece);
}

int TuAnPathItem::type() const
{
    return BoardItemType::TuAnPath;
}

// Affects stamps laid from now on; those already in m_stamps keep their rectangles. A negative
// width counts as 0.
void TuAnPathItem::setStyle(const DrawPenStyle &style)
{
    PathItem::setStyle(style);
    m_stampPixmap = style.pixmap;
    m_stampSize = std::max(0, style.width);
    m_halfStampSize = m_stampSize * 0.5;
    m_stampGap = PatternStampSpacing::gap(m_stampSize);
}

QRect TuAnPathItem::stampRect(QPoint center, QSize size) const
{
    // int() cuts toward zero: a 21 pixel stamp centred at (100, 50) would start at (89.5, 39.5)
    // and so gets its corner at (89, 39).
    return QRect(int(center.x() - size.width() / 2.0), int(center.y() - size.height() / 2.0), size.width(),
                 size.height());
}

void TuAnPathItem::addStamp(QPoint center)
{
    TuAnImgData stamp;
    stamp.index = m_stamps.isEmpty() ? 0 : m_stamps.size() - 1;
    stamp.center = center;
    stamp.rect = stampRect(center, QSize(m_stampSize, m_stampSize));
    m_stamps.append(stamp);
}

void TuAnPathItem::PntListChanged()
{
    const int count = m_points.size();
    if (count < 1)
        return;
    prepareGeometryChange();
    if (count == 1) {
        addStamp(QPoint(int(m_points.first().x()), int(m_points.first().y())));
        m_lastCenter = m_stamps.last().center;
        m_path = QPainterPath();
        m_path.moveTo(m_stamps.last().rect.topLeft());
        m_path.addRect(m_stamps.last().rect);
    }
    // A second point restarts the path as a line and lays no stamp, so m_lastCenter still names
    // the first stamp and the next point's spacing is measured from there.
    if (count == 2) {
        m_path = QPainterPath(m_points.at(0));
        m_path.lineTo(m_points.at(1));
    } else {
        const QPointF newest = m_points.last();
        m_path.lineTo(newest);
        const QList<QPoint> centres = PatternStampSpacing::centresAlong(m_lastCenter, newest, m_stampSize + m_stampGap);
        for (const QPoint &centre : centres)
            addStamp(centre);
        // Moves on only when a stamp was laid, so a distance too short for one carries over to the
        // next point.
        if (!centres.isEmpty())
            m_lastCenter = m_stamps.last().center;
    }
    m_bound = m_path.boundingRect();
    update();
}

void TuAnPathItem::drawFinish()
{
    prepareGeometryChange();
    m_drawFinished = true;
    m_originPath = m_path;
    m_keptStamps = m_stamps;
    m_outerShapePath = QPainterPath();
    for (const TuAnImgData &stamp : qAsConst(m_stamps))
        m_outerShapePath.addRect(stamp.rect);
    m_bound = m_outerShapePath.boundingRect();
}

void TuAnPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const TuAnImgData &stamp : qAsConst(m_stamps)) {
        if (std::abs(m_tuanRotation) <= RotationEpsilon) {
            painter->drawPixmap(stamp.rect, m_stampPixmap);
            continue;
        }
        const int w = stamp.rect.width();
        const int h = stamp.rect.height();
        // The stamp turns about its own centre. Both steps are undone below in reverse order,
        // which restores the painter's transform for the next stamp without save and restore.
        painter->translate(stamp.rect.center());
        painter->rotate(m_tuanRotation);
        painter->drawPixmap(QRect(-int(w / 2.0), -int(h / 2.0), w, h), m_stampPixmap);
        painter->rotate(-m_tuanRotation);
        painter->translate(-stamp.rect.center());
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(Qt::red), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(m_outerShapePath);
}

// dx and dy are the whole distance since the last commit. The path takes the fractions, the stamps
// whole pixels: 3.7 and -2.4 shift the stamps by (3, -2).
void TuAnPathItem::move(double dx, double dy, bool isRecord)
{
    qDebug() << " TuAnPathItem::move " << QString::number(dx, 'g', 6) << " , dy " << QString::number(dy, 'g', 6);
    if (!m_stamps.isEmpty())
        qDebug() << " TuAnPathItem::pos1 ori " << QString::number(m_stamps.first().center.x(), 'f', 3) << " , dy "
                 << QString::number(m_stamps.first().center.y(), 'f', 3);
    prepareGeometryChange();
    m_path = m_originPath.translated(dx, dy);
    const QPoint offset{int(dx), int(dy)};
    // Stops at the shorter list, since a stamp laid after drawFinish has no kept counterpart.
    for (int i = 0; i < m_stamps.size() && i < m_keptStamps.size(); ++i) {
        m_stamps[i].center = m_keptStamps.at(i).center + offset;
        m_stamps[i].rect = m_keptStamps.at(i).rect.translated(offset);
    }
    if (!m_stamps.isEmpty())
        qDebug() << " TuAnPathItem::pos1 ori " << QString::number(m_stamps.first().center.x(), 'f', 3) << " , dy "
                 << QString::number(m_stamps.first().center.y(), 'f', 3);
    if (isRecord)
        drawFinish();
    if (scene())
        scene()->update();
}

void TuAnPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QTransform transform = scaleAbout(sx, sy, center);
    m_path = transform.map(m_originPath);
    for (int i = 0; i < m_stamps.size() && i < m_keptStamps.size(); ++i) {
        m_stamps[i].center = transform.map(m_keptStamps.at(i).center);
        m_stamps[i].rect = transform.mapRect(m_keptStamps.at(i).rect);
    }
    // The style width follows the first stamp's longer side: a 40 pixel stamp scaled by 2 and 1.5
    // becomes 80 by 60 and gives 80.
    m_style.width = m_stamps.isEmpty() ? SizeWithoutStamps
                                       : std::max(m_stamps.first().rect.width(), m_stamps.first().rect.height());
    if (isRecord)
        drawFinish();
    if (scene())
        scene()->update();
}

// Carries over the centres and keeps each size. Mapping the rectangle itself would grow it to the
// box around the turned one, about 57 pixels for a 40 pixel stamp at 45 degrees; paint does the
// turning.
void TuAnPathItem::placeStampsFromKept(const QTransform &transform)
{
    for (int i = 0; i < m_stamps.size() && i < m_keptStamps.size(); ++i) {
        const QPointF mapped = transform.map(QPointF(m_keptStamps.at(i).center));
        const QPoint center(int(mapped.x()), int(mapped.y()));
        m_stamps[i].center = center;
        m_stamps[i].rect = stampRect(center, m_keptStamps.at(i).rect.size());
    }
}

void TuAnPathItem::rotate(double angle, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QTransform transform = rotateAbout(angle, center);
    m_path = transform.map(m_originPath);
    // angle counts from the last commit: with 30 degrees kept, previews of 10 and then 15 give 40
    // and then 45.
    m_tuanRotation = m_keptRotation + angle;
    // A commit places the stamps too, so that the undo of a rotation, which
    // commits without previews, turns them back.
    placeStampsFromKept(transform);
    if (isRecord) {
        m_keptRotation = m_tuanRotation;
        drawFinish();
    }
    update();
}
