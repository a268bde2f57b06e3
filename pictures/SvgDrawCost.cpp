/*
 * Estimates what rasterizing an SVG costs by rendering it through a QPainter onto a device that
 * keeps no pixels. The painter takes its engine from the device, hands it changes of transform,
 * pen and brush, and then the shapes drawn with them. Each path, polygon or piece of text adds to
 * one running sum of rows crossed, weighted by how crowded the rows are. Once painting has ended,
 * the sum is compared with the limit, and a text is returned only when it is past it.
 */
#include "SvgDrawCost.h"

#include "PictureLimits.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextItem>

#include <cmath>

namespace SvgDrawCost {

namespace {

// Edges of one path crossing a row beyond which the rasterizer's work for
// each of them grows no more (measured: about 5 to 8 microseconds a crossing
// from a hundred crossings on, 0.2 for two).
constexpr qint64 CrossingsCounted = 160;
// The base work of each crossing, in the same units.
constexpr qint64 CrossingBase = 2;
// A glyph: as if a few edges crossed each of its rows.
constexpr qint64 GlyphEdges = 8;

class MeasuringEngine : public QPaintEngine
{
public:
    explicit MeasuringEngine(QSize size)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_size(size)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts marked dirty are taken over; the others keep their last value, so a draw
        // call can rely on all three members.
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }

    // The polygons are flattened and already in device coordinates, so their y values are rows.
    // The path goes along untransformed, for its length.
    void drawPath(const QPainterPath &path) override { addPolygons(path.toSubpathPolygons(m_transform), path); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QVector<QPointF>(points, points + count)));
        drawPath(path);
    }

    // Pixmaps and images add nothing to the sum.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}

    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        // Points become pixels at 96 dpi, so 12 points are 16 rows; a font sized in pixels has no
        // positive point size. The root of the determinant is the mean scale of the transform.
        const qreal rows =
            std::abs(item.font().pointSizeF() > 0 ? item.font().pointSizeF() * 4 / 3 : qreal(item.font().pixelSize())) *
            std::sqrt(std::abs(m_transform.determinant()));
        // Ten characters of 16 rows give 10 * 8 * 17 = 1360 edge rows. Passing 0 rows selects the
        // base weight of 2, hence 2720 units.
        add(qint64(item.text().size()) * GlyphEdges * qint64(qMin<qreal>(rows, m_size.height()) + 1), 0);
    }

    qint64 work() const { return m_work; }

private:
    // The rows the edges of `polygons` cross, within the picture, and the
    // rows they span together.
    void addPolygons(const QList<QPolygonF> &polygons, const QPainterPath &path)
    {
        qint64 edgeRows = 0;
        qreal top = m_size.height();
        qreal bottom = 0;
        qint64 edges = 0;
        for (const QPolygonF &polygon : polygons) {
            for (int n = 1; n < polygon.size(); ++n) {
                // Clamping makes an edge wholly above or below the picture count as one row,
                // however long it is.
                const qreal from = qBound<qreal>(0, polygon.at(n - 1).y(), m_size.height());
                const qreal to = qBound<qreal>(0, polygon.at(n).y(), m_size.height());
                edgeRows += qint64(std::abs(to - from)) + 1;
                top = qMin(top, qMin(from, to));
                bottom = qMax(bottom, qMax(from, to));
            }
            edges += polygon.size();
        }
        // At least 1, also for a flat line or for no edges at all, where bottom - top is negative.
        const qint64 rows = qMax<qint64>(1, qint64(bottom - top));
        if (m_brush.style() != Qt::NoBrush)
            add(edgeRows, rows);
        if (m_pen.style() != Qt::NoPen) {
            // The outline of a stroke: both sides of every edge, and a join at
            // each point; a dash pattern strokes each dash.
            const qreal width = qMax<qreal>(1, m_pen.widthF() * std::sqrt(std::abs(m_transform.determinant())));
            // A line of two points from row 0 to row 100 with a pen of width 3 gives 2 * 101 + 2 *
            // 3 = 208 edge rows over 100 rows.
            add(2 * edgeRows + edges * qint64(width), rows);
            if (m_pen.style() != Qt::SolidLine) {
                // A dash and its gap are taken as one pen width each. A length of 1000 at width 5
                // makes 100 dashes, which add 500 edge rows to those of the solid outline.
                const qreal period = qMax<qreal>(1, width) * 2;
                add(qint64(path.length() * std::sqrt(std::abs(m_transform.determinant())) / period) * qint64(width),
                    rows);
            }
        }
    }

    // Weights edge rows by the average number of edges on a row. Filling one path of 1000 lines
    // over 1000 rows gives 1001000 edge rows at the capped weight 160, about 160 million; a path
    // of two such lines gives 2002 at weight 4, about 8000.
    void add(qint64 edgeRows, qint64 rows)
    {
        const qint64 crossings = rows > 0 ? qMin(CrossingsCounted, CrossingBase + edgeRows / rows) : CrossingBase;
        // Stops growing well below overflow.
        m_work = qMin(m_work + edgeRows * crossings, PictureLimits::SvgRasterWork + 1);
    }

    QSize m_size;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    qint64 m_work = 0;
};

class MeasuringDevice : public QPaintDevice
{
public:
    explicit MeasuringDevice(QSize size)
        : m_engine(size)
        , m_size(size)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    qint64 work() const { return m_engine.work(); }

protected:
    // Describes a 96 dpi screen at pixel ratio 1, in line with the 4/3 used for text: 960 pixels
    // are 254 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        default:
            return 96;
        }
    }

private:
    // Mutable because paintEngine() is const but must hand out an engine that the painter can
    // change.
    mutable MeasuringEngine m_engine;
    QSize m_size;
};

} // namespace

QString refusalOf(const QByteArray &document, QSize size)
{
    QSvgRenderer renderer(document);
    // An empty size also counts as not refused.
    if (!renderer.isValid() || size.isEmpty())
        return QString();
    MeasuringDevice device(size);
    QPainter painter(&device);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // Work equal to the limit still passes. The sum stops at the limit plus one, which is enough
    // to be past it here.
    if (device.work() > PictureLimits::SvgRasterWork)
        return QStringLiteral("drawing it at %1 x %2 takes more than the work of %3 million crossings of rows")
            .arg(size.width())
            .arg(size.height())
            .arg(PictureLimits::SvgRasterWork / 1000000);
    return QString();
}

} // namespace SvgDrawCost
