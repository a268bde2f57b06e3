#include "shapes/GeometryCustomItem.h"

#include "canvas/PageBudget.h"
#include "geometry/IconPathStrings.h"
#include "geometry/OutlineFitting.h"
#include "geometry/OutlineSimplifier.h"
#include "geometry/PptPathParser.h"
#include "pages/LessonBounds.h"

#include <QPainter>
#include <QtDebug>

GeometryCustomItem::GeometryCustomItem(const QString &name)
    : BaseCloseGraphicsItem(GIT_Line, name)
{
    m_source = GS_Icon;
    m_property = ElementTool::GetBaseShapePropertyType();
    // Painted once at the size and turn it is shown, then from the picture
    // until it is moved on the screen's pixels, resized, turned or restyled.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void GeometryCustomItem::setDrawShapeType(const MyShapeType &type)
{
    m_originPath = pptPath2QpainterPath(getDrawShapeTypePathString(type));
    m_iconType = type;
    m_hasIconType = true;
    m_closed = true;
}

namespace {

// How many points of an outline of `length` characters the page being
// built on this thread, if any, leaves a shape to read; 0 when it reads the
// outline as written. Each page reads LessonBounds::PageOutlineCharacters
// as written, then LessonBounds::PageSampledOutlinePoints spread over the
// shapes past them.
int pointsLeftToRead(int length)
{
    thread_local quint64 page = 0;
    thread_local qint64 read = 0;
    thread_local qint64 pointsLeft = 0;
    const PageBudget *building = PageBudget::current();
    if (!building)
        return 0;
    if (building->serial() != page) {
        page = building->serial();
        read = 0;
        pointsLeft = LessonBounds::PageSampledOutlinePoints;
    }
    if (read + length <= LessonBounds::PageOutlineCharacters) {
        read += length;
        return 0;
    }
    const qint64 points =
        qBound<qint64>(LessonBounds::MinSampledOutlinePoints, pointsLeft, LessonBounds::SampledOutlinePoints);
    pointsLeft = qMax<qint64>(0, pointsLeft - points);
    return int(points);
}

// The outline thinned within the board's tolerance as drawn at `drawn`,
// coarser past the segments the board draws; the log says what was done.
QPainterPath thinnedOutline(const QPainterPath &written, const QSizeF &drawn, const QString &id)
{
    const QPointF factors = OutlineFitting::scaleFactors(written.boundingRect(), drawn);
    const QTransform toDrawn = QTransform::fromScale(factors.x(), factors.y());
    double tolerance = LessonBounds::OutlineTolerance;
    QPainterPath thinned = OutlineSimplifier::simplified(written, toDrawn, tolerance);
    while (OutlineSimplifier::segmentCount(thinned) > LessonBounds::MaxOutlineSegments &&
           tolerance < LessonBounds::MaxOutlineTolerance) {
        tolerance *= 4;
        thinned = OutlineSimplifier::simplified(written, toDrawn, tolerance);
    }
    const int segments = OutlineSimplifier::segmentCount(thinned);
    if (tolerance > LessonBounds::OutlineTolerance)
        qInfo() << "custom shape" << id << "has an outline of" << OutlineSimplifier::segmentCount(written)
                << "segments, past the board's" << LessonBounds::MaxOutlineSegments << "; drawn whole at lower detail,"
                << segments << "segments within" << tolerance << "pixels";
    else
        qInfo() << "custom shape" << id << "has an outline of" << OutlineSimplifier::segmentCount(written)
                << "segments; drawn thinned to" << segments << "within" << tolerance << "pixels";
    return thinned;
}

} // namespace

void GeometryCustomItem::setPath(QRectF rect)
{
    if (m_element) {
        const QString &written = m_element->shape.path;
        const int points = pointsLeftToRead(written.size());
        if (points > 0)
            m_originPath = sampledOutline(written, points, m_element->id);
        else
            m_originPath = pptPath2QpainterPath(written);
        // The element keeps its outline as written; the board draws a
        // thinned one past the bound.
        const int segments = OutlineSimplifier::segmentCount(m_originPath);
        if (segments > LessonBounds::OutlineSegments)
            m_originPath = thinnedOutline(m_originPath, rect.size(), m_element->id);
    }
    setDataBound(rect);
}

QPainterPath GeometryCustomItem::sampledOutline(const QString &written, int points, const QString &id)
{
    const PptPathParser::Result result = PptPathParser::parseSampled(written, points);
    if (result.closesSubpath)
        m_closed = true;
    if (result.keptEvery > 1) {
        if (PageBudget *page = PageBudget::current())
            page->cut(PageBudget::Cut::OutlineDetail, this,
                      QStringLiteral("%1 (one point in %2)").arg(id).arg(result.keptEvery));
    }
    return result.path;
}

QPainterPath GeometryCustomItem::pptPath2QpainterPath(QString path)
{
    const PptPathParser::Result result = PptPathParser::parse(path);
    if (result.closesSubpath)
        m_closed = true;
    return result.path;
}

QString GeometryCustomItem::getDrawShapeTypePathString(const MyShapeType &type) const
{
    return IconPathStrings::forType(type);
}

void GeometryCustomItem::setDataBound(const QRectF &rect)
{
    m_rect = rect;
    const QRectF outline = m_originPath.boundingRect();
    m_originPath.translate(rect.topLeft() - outline.topLeft());
    // A collapsed rectangle keeps the outline shown so far.
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const QPointF factors = OutlineFitting::scaleFactors(outline, rect.size());
    scale(factors.x(), factors.y(), rect.topLeft(), false);
    m_originPath = m_path;
}

void GeometryCustomItem::setDataList(const QList<QPointF> &points)
{
    m_points = points;
    m_originPoints = points;
    onShapeChanged();
}

void GeometryCustomItem::drawFinish()
{
    // From now on the element carries the icon's outline (saving, cloning).
    if (m_element && m_element->shape.path.isEmpty() && m_hasIconType)
        mutableElement()->shape.path = getDrawShapeTypePathString(m_iconType);
    BaseGraphicsItem::drawFinish();
}

void GeometryCustomItem::onSelectedChanged(bool)
{
}

void GeometryCustomItem::releaseOutlinePicture()
{
    setCacheMode(NoCache);
    m_outlinePictureBytes = 0;
}

void GeometryCustomItem::restoreOutlinePicture()
{
    setCacheMode(DeviceCoordinateCache);
}

void GeometryCustomItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Its item cache holds it as drawn on the screen: that part of the
    // device, 32 bits a pixel.
    if (const QPaintDevice *target = painter->device()) {
        const QRect drawn = painter->deviceTransform().mapRect(boundingRect()).toAlignedRect() &
                            QRect(0, 0, target->width(), target->height());
        m_outlinePictureBytes = qint64(drawn.width()) * drawn.height() * 4;
    }
    const double length = OutlineSimplifier::drawnLength(m_path, painter->deviceTransform());
    if (length <= LessonBounds::SmoothOutlinePixels) {
        painter->save();
        drawOutline(painter);
        painter->restore();
        return;
    }
    const double detail = LessonBounds::SmoothOutlinePixels / length;
    if (!m_toldLowerDetail) {
        m_toldLowerDetail = true;
        qInfo() << "custom shape" << (m_element ? m_element->id : QString()) << "has an outline of" << qint64(length)
                << "pixels as drawn, past the board's" << LessonBounds::SmoothOutlinePixels
                << "; drawn whole at lower detail," << detail << "of its size";
    }
    paintAtDetail(painter, detail);
}

void GeometryCustomItem::drawOutline(QPainter *painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->fillPath(m_path, m_brush);
}

void GeometryCustomItem::paintAtDetail(QPainter *painter, double detail) const
{
    const QTransform device = painter->deviceTransform();
    const qreal margin = m_pen.widthF() / 2 + 1;
    QRect shown = device.mapRect(m_path.boundingRect().adjusted(-margin, -margin, margin, margin)).toAlignedRect();
    if (const QPaintDevice *target = painter->device())
        shown &= QRect(0, 0, target->width(), target->height());
    if (shown.isEmpty())
        return;
    const QSize size = (QSizeF(shown.size()) * detail).toSize().expandedTo(QSize(1, 1));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter lower(&picture);
    lower.scale(qreal(size.width()) / shown.width(), qreal(size.height()) / shown.height());
    lower.translate(-shown.topLeft());
    lower.setTransform(device, true);
    drawOutline(&lower);
    lower.end();

    painter->save();
    // Drawn in the painter's device pixels, where the picture was made.
    painter->setWorldTransform(device.inverted() * painter->worldTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(shown), picture);
    painter->restore();
}

QPainterPath GeometryCustomItem::getDrawPath()
{
    return m_path;
}
