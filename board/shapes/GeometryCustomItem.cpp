#include "shapes/GeometryCustomItem.h"

#include "canvas/PageBudget.h"
#include "geometry/IconPathStrings.h"
#include "geometry/OutlineFitting.h"
#include "geometry/OutlineSimplifier.h"
#include "geometry/PptPathParser.h"
#include "pages/LessonBounds.h"

#include <QPainter>
#include <QtDebug>

#include <cmath>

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

// Whether the page being built on this thread, if any, still reads an
// outline of `length` characters: each page reads at most
// LessonBounds::PageOutlineCharacters of them.
bool pageReadsOutline(int length)
{
    thread_local quint64 page = 0;
    thread_local qint64 read = 0;
    const PageBudget *building = PageBudget::current();
    if (!building)
        return true;
    if (building->serial() != page) {
        page = building->serial();
        read = 0;
    }
    if (read + length > LessonBounds::PageOutlineCharacters)
        return false;
    read += length;
    return true;
}

} // namespace

void GeometryCustomItem::setPath(QRectF rect)
{
    if (m_element && !pageReadsOutline(m_element->shape.path.size())) {
        qInfo() << "custom shape" << m_element->id << "not drawn: its page's outlines pass the board's"
                << LessonBounds::PageOutlineCharacters << "characters";
        m_originPath = QPainterPath();
    } else if (m_element) {
        m_originPath = pptPath2QpainterPath(m_element->shape.path);
        // The element keeps its outline as written; the board draws a
        // simplified one past the bound.
        const int segments = OutlineSimplifier::segmentCount(m_originPath);
        if (segments > LessonBounds::OutlineSegments) {
            m_originPath = OutlineSimplifier::simplified(m_originPath, rect.size(), LessonBounds::OutlineSegments);
            qInfo() << "custom shape" << m_element->id << "has an outline of" << segments
                    << "segments, past the board's" << LessonBounds::OutlineSegments << "; drawn simplified to"
                    << OutlineSimplifier::segmentCount(m_originPath) << "segments";
        }
    }
    setDataBound(rect);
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

void GeometryCustomItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // An outline of more pixels than real shapes have is drawn without
    // antialiasing, which costs seconds for it.
    const QTransform &device = painter->deviceTransform();
    const double pixels = OutlineSimplifier::travel(m_path) * std::sqrt(std::abs(device.determinant()));
    const bool smooth = pixels <= LessonBounds::SmoothOutlinePixels;
    if (!smooth && !m_toldRough) {
        m_toldRough = true;
        qInfo() << "custom shape" << (m_element ? m_element->id : QString()) << "has an outline of" << qint64(pixels)
                << "pixels, past the board's" << LessonBounds::SmoothOutlinePixels << "; drawn without antialiasing";
    }
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->fillPath(m_path, m_brush);
    painter->restore();
}

QPainterPath GeometryCustomItem::getDrawPath()
{
    return m_path;
}
