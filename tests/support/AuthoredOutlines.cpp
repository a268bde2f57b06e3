/*
 * Builds large vector outlines with QPainterPath, writes them as path text, draws them with Qt and
 * measures how far another picture is from that drawing. A test takes one of the paths, hands its
 * text form to the board and passes the same path to reference() for the expected picture.
 * edgeDifference() then compares the two. The paths are computed from fixed formulas without
 * random input, and no state is kept between calls.
 */
#include "AuthoredOutlines.h"

#include <QFont>
#include <QPainter>
#include <QtMath>

#include <limits>

namespace TestSupport::AuthoredOutlines {

namespace {

// The opening of a copybook of classical prose, repeated to fill the page.
const QString CopybookText =
    QStringLiteral("永和九年歲在癸丑暮春之初會於會稽山陰之蘭亭修禊事也群賢畢至少長咸集此地有崇山峻嶺茂林修竹又有清流"
                   "激湍映帶左右引以為流觴曲水列坐其次雖無絲竹管弦之盛一觴一詠亦足以暢敘幽情");

QString number(double value)
{
    return QString::number(value, 'f', 3);
}

QString pair(const QPointF &point)
{
    return number(point.x()) + QLatin1Char(',') + number(point.y());
}

// A border point between grid corners a and b, at `t` along: bent off the
// straight line by an amount that depends on the border alone, so that the
// two regions beside it share it.
QPointF borderPoint(const QPointF &a, const QPointF &b, double t)
{
    // Two neighbouring regions walk their common border in opposite directions. Starting from the
    // corner with the smaller coordinate sum gives both the same curve; t = 0.25 seen from the far
    // corner becomes along = 0.75.
    const QPointF from = a.x() + a.y() < b.x() + b.y() ? a : b;
    const QPointF to = from == a ? b : a;
    const double along = from == a ? t : 1 - t;
    const QPointF straight = from + (to - from) * along;
    // The normal is as long as the border itself, so bend is a fraction of that length, at most
    // 0.08. Its first sine is zero at both ends, which keeps the corners in place.
    const QPointF normal(-(to - from).y(), (to - from).x());
    const double bend = 0.08 * std::sin(along * M_PI) * std::sin(3 * along * M_PI + from.x() * 0.7 + from.y() * 1.3);
    return straight + normal * bend;
}

} // namespace

QPainterPath copybook()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(48);
    QPainterPath page;
    // Thirty characters go in a row and the text starts again when it runs out: i = 31 is column 1
    // of row 1, with its baseline starting at (82, 112).
    for (int i = 0; i < 600; ++i)
        page.addText(20 + (i % 30) * 62, 60 + (i / 30) * 52, font, CopybookText.at(i % CopybookText.size()));
    return page;
}

QPainterPath dots()
{
    QPainterPath pattern;
    // Dots 6 wide at a distance of 12 leave gaps of 6, so they never touch; i = 151 is column 1 of
    // row 1, at (12, 12).
    for (int i = 0; i < 12000; ++i)
        pattern.addEllipse(QRectF((i % 150) * 12.0, (i / 150) * 12.0, 6, 6));
    return pattern;
}

QPainterPath map()
{
    constexpr int Cells = 10;
    constexpr int PointsASide = 11;
    // Grid corners, a little off a square grid.
    const auto corner = [](int column, int row) {
        return QPointF(column * 100 + 12 * std::sin(row * 2.1 + column), row * 60 + 8 * std::cos(column * 1.7 + row));
    };
    QPainterPath regions;
    for (int row = 0; row < Cells; ++row) {
        for (int column = 0; column < Cells; ++column) {
            const QPointF corners[] = {corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                                       corner(column, row + 1)};
            // Each region drawn a little inside its borders, apart from its
            // neighbours as on a political map.
            const QPointF centre = (corners[0] + corners[2]) / 2;
            const auto inside = [&centre](const QPointF &point) { return centre + (point - centre) * 0.94; };
            regions.moveTo(inside(corners[0]));
            for (int side = 0; side < 4; ++side) {
                // Starts at 1 because the corner at step 0 is already the current point, from
                // moveTo or from the side before. Step 11 lands on the next corner.
                for (int step = 1; step <= PointsASide; ++step)
                    regions.lineTo(
                        inside(borderPoint(corners[side], corners[(side + 1) % 4], double(step) / PointsASide)));
            }
            regions.closeSubpath();
        }
    }
    return regions;
}

QPainterPath wave()
{
    constexpr int UpperCurves = 42;
    constexpr int LowerCurves = 41;
    constexpr double Width = 1000;
    constexpr double Thickness = 60;
    // Steep crests, one every two curves of the upper edge.
    const auto crest = [](double x) { return 380 - 330 * std::cos(M_PI * x * UpperCurves / Width); };
    QPainterPath band;
    // Each curve's control points at a third and two thirds of its span, on
    // the tangents at its ends: a smooth wave.
    const auto curves = [&band](int count, double from, double to, const auto &y) {
        // Negative when the edge runs from right to left. The formulas below hold for both
        // directions, since x0 + span / 3 and x1 - span / 3 still lie between the two ends.
        const double span = (to - from) / count;
        constexpr double h = 1e-3;
        for (int i = 0; i < count; ++i) {
            const double x0 = from + i * span;
            const double x1 = x0 + span;
            // The slope is taken from two points h to either side, so any smooth function can be
            // passed as y. Neighbouring curves use the same slope at their common end, which keeps
            // the joint smooth.
            const double slope0 = (y(x0 + h) - y(x0 - h)) / (2 * h);
            const double slope1 = (y(x1 + h) - y(x1 - h)) / (2 * h);
            band.cubicTo(x0 + span / 3, y(x0) + slope0 * span / 3, x1 - span / 3, y(x1) - slope1 * span / 3, x1, y(x1));
        }
    };
    band.moveTo(0, crest(0));
    // Each upper curve spans half a period of the cosine, so it runs from one extreme to the
    // other: y is 50 at x = 0, 710 at x = 1000 / 42, then 50 again.
    curves(UpperCurves, 0, Width, crest);
    band.lineTo(Width, crest(Width) + Thickness);
    // Runs back from right to left so that closing the path only adds the left side. With 41
    // curves instead of 42, the joints inside this edge do not lie under those of the upper one.
    curves(LowerCurves, Width, 0, [&crest](double x) { return crest(x) + Thickness; });
    band.closeSubpath();
    return band;
}

QString written(const QPainterPath &path)
{
    QString text;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF at(element.x, element.y);
        if (element.isMoveTo()) {
            text += QLatin1Char('M') + pair(at);
            start = at;
        } else if (element.isLineTo()) {
            text += QLatin1Char('L') + pair(at);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements: the first control point, then the second
            // one and the end point as data elements.
            const QPainterPath::Element second = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            text += QLatin1Char('C') + pair(at) + QLatin1Char(' ') + pair(QPointF(second.x, second.y)) +
                    QLatin1Char(' ') + pair(QPointF(end.x, end.y));
            // Leaves i on the curve's end point, which the check for the end of the subpath below
            // relies on.
            i += 2;
        }
        // QPainterPath has no element for closing, so a subpath counts as closed when its last
        // point equals its first.
        const bool subPathEnds = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
        const QPainterPath::Element last = path.elementAt(i);
        if (subPathEnds && QPointF(last.x, last.y) == start)
            text += QLatin1Char('z');
    }
    return text;
}

QImage reference(const QPainterPath &path, const QRectF &box, const QSize &canvas, const QColor &background,
                 const QPen &pen, const QColor &fill)
{
    // The path must have a width and a height, as both are divisors below.
    const QRectF bounds = path.boundingRect();
    QTransform fit;
    // QTransform applies the last call first: the path moves to the origin, is scaled, then moves
    // to the box. With bounds from 10 to 110 and a box from 20 to 220, x = 60 becomes 50, then
    // 100, then 120.
    fit.translate(box.x(), box.y());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.x(), -bounds.y());
    const QPainterPath fitted = fit.map(path);

    QImage picture(canvas, QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    // The painter has no brush, so this draws the border alone. The fill comes after it and covers
    // the half of the border that lies inside the outline.
    painter.drawPath(fitted);
    painter.fillPath(fitted, fill);
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB32);
}

double edgeDifference(const QImage &seen, const QImage &reference, int levels)
{
    if (seen.size() != reference.size())
        return std::numeric_limits<double>::infinity();
    // One format for both pictures lets the rows below be read as QRgb.
    const QImage got = seen.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = reference.convertToFormat(QImage::Format_RGB32);
    // A channel has to differ by more than levels: with 40, values of 100 and 140 still match, 100
    // and 141 do not.
    const auto apart = [levels](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > levels || std::abs(qGreen(a) - qGreen(b)) > levels ||
               std::abs(qBlue(a) - qBlue(b)) > levels;
    };
    qint64 edges = 0;
    qint64 differing = 0;
    for (int y = 0; y < wanted.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(wanted.constScanLine(y));
        const auto *below = reinterpret_cast<const QRgb *>(wanted.constScanLine(qMin(y + 1, wanted.height() - 1)));
        const auto *seenLine = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        for (int x = 0; x < wanted.width(); ++x) {
            const QRgb right = line[qMin(x + 1, wanted.width() - 1)];
            // Any difference from the pixel to the right or below makes an edge, however small. In
            // the last column and row qMin compares the pixel with itself, which adds nothing.
            edges += line[x] != right || line[x] != below[x];
            // Counts pixels anywhere, not just on edges, so the result can exceed 1.
            differing += apart(seenLine[x], line[x]);
        }
    }
    // A reference of one flat colour has no edges to divide by: the result is 0 when nothing
    // differs and infinity otherwise. Otherwise 50 differing pixels against 100 edge pixels give
    // 0.5.
    return edges == 0 ? (differing == 0 ? 0 : std::numeric_limits<double>::infinity()) : double(differing) / edges;
}

} // namespace TestSupport::AuthoredOutlines
