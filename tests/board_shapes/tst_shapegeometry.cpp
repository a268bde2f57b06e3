/*
 * Checks the geometry behind the board shapes without creating board items: closed outlines, path
 * text, built-in icons, arrow heads, brace and bracket handles, and scale factors. Most tests
 * build a painter path and then ask OutlineTestSupport whether chosen points lie on it, so they
 * fix where a shape runs rather than which elements draw it. The parser tests compare element ends
 * instead, because there the exact sequence matters. The last test is separate and checks which
 * media paths resolve to a file.
 */
#include "OutlineTestSupport.h"
#include "geometry/BraceBracketGeometry.h"
#include "geometry/ClosedShapeOutlines.h"
#include "geometry/IconPathStrings.h"
#include "geometry/LineArrowHeads.h"
#include "geometry/OutlineFitting.h"
#include "geometry/PptPathParser.h"
#include "shapes/CoursewareMediaFile.h"

#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <functional>

using namespace OutlineTestSupport;

using Outline = std::function<QPainterPath(const QRectF &)>;
using Points = QList<QPointF>;
// Lets a point list travel through the QVariant based test tables. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Points)

namespace {

// Names are matched exactly, case included: "halfroundrectangle" is all lower case but
// "roundCornerRectangle" is not. An unknown name gives an empty function, and calling that throws,
// so a new table row needs an entry here first.
Outline outlineByName(const QString &name)
{
    static const QMap<QString, Outline> outlines = {
        {"rectangle", ClosedShapeOutline::rectangle},
        {"roundCornerRectangle", ClosedShapeOutline::roundCornerRectangle},
        {"halfroundrectangle", ClosedShapeOutline::halfRoundRectangle},
        {"ellipse", ClosedShapeOutline::ellipse},
        {"pie", ClosedShapeOutline::pie},
        {"triangle", ClosedShapeOutline::triangle},
        {"righttriangle", ClosedShapeOutline::rightTriangle},
        {"parallelogram", ClosedShapeOutline::parallelogram},
        {"diamond", ClosedShapeOutline::diamond},
        {"arrow", ClosedShapeOutline::blockArrow},
        {"doublearrow", ClosedShapeOutline::doubleBlockArrow},
        {"rightarrow", ClosedShapeOutline::bentArrow},
        {"trapezoid", ClosedShapeOutline::trapezoid},
        {"pentagon", ClosedShapeOutline::pentagon},
        {"fivePointedStar", ClosedShapeOutline::fivePointedStar},
    };
    return outlines.value(name);
}

// Compares each axis on its own, so two points may be up to about 1.4 times the tolerance apart.
bool samePoint(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

} // namespace

// QtTest pairs each function ending in _data with the test of the same name and runs that test
// once for every row it adds.
class ShapeGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void outlines_data();
    void outlines();
    void roundCornerRadiusIsAbsolute_data();
    void roundCornerRadiusIsAbsolute();

    void parserSameOutline_data();
    void parserSameOutline();
    void parserIncompleteGroups_data();
    void parserIncompleteGroups();
    void builtinIcons();

    void arrowHeadGeometry_data();
    void arrowHeadGeometry();
    void headsOnMultiPointLines();

    void braceHandleLimits();
    void bracketHandleLimits();
    void handleOfFlatShapeDividesByNothing();

    void outlineFittingFactors();
    void mediaFileStaysInMediaFolder();
};

// Box A is wide (300 x 100), box B tall (60 x 200); both start at (10, 20).
void ShapeGeometryTest::outlines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<Points>("onOutline");
    QTest::addColumn<Points>("offOutline");
    QTest::addColumn<bool>("closed");

    // Box A therefore ends at (310,120) and box B at (70,220). The two proportions show whether a
    // measure follows the width, the height or the shorter side.
    const QRectF a(10, 20, 300, 100), b(10, 20, 60, 200);
    QTest::newRow("rectangle A") << "rectangle" << a << Points{{10, 20}, {310, 20}, {310, 120}, {10, 120}}
                                 << Points{{160, 70}} << true;
    QTest::newRow("rectangle B") << "rectangle" << b << Points{{10, 20}, {70, 220}, {10, 120}} << Points{{40, 120}}
                                 << true;
    // The last point is the middle of the top left arc. Its centre is (20,30) and its radius 10,
    // so at 45 degrees it lies 7.0711 from the centre on both axes, at about (12.93,22.93).
    QTest::newRow("roundCornerRectangle A")
        << "roundCornerRectangle" << a << Points{{20, 20}, {300, 20}, {10, 30}, {310, 110}, {20 - 7.0711, 30 - 7.0711}}
        << Points{{10, 20}, {310, 120}} << true;
    QTest::newRow("roundCornerRectangle B")
        << "roundCornerRectangle" << b
        << Points{{20, 20}, {60, 20}, {10, 30}, {70, 210}, {60, 220}, {20 - 7.0711, 30 - 7.0711}}
        << Points{{10, 20}, {70, 220}} << true;
    // The rounding starts a quarter of the shorter side from the corner: 25 here and 15 in box B.
    // The last point is the middle of a quadratic curve with the corner as control point: x is
    // (310 + 2 * 310 + 285) / 4 = 303.75. A circular arc would pass through about (302.68,112.68)
    // and miss it.
    QTest::newRow("halfroundrectangle A")
        << "halfroundrectangle" << a
        << Points{{310, 20}, {10, 120}, {310, 95}, {285, 120}, {10, 45}, {35, 20}, {303.75, 113.75}}
        << Points{{10, 20}, {310, 120}} << true;
    QTest::newRow("halfroundrectangle B")
        << "halfroundrectangle" << b << Points{{70, 20}, {10, 220}, {70, 205}, {25, 20}} << Points{{10, 20}, {70, 220}}
        << true;
    QTest::newRow("ellipse A") << "ellipse" << a << Points{{160, 20}, {10, 70}, {310, 70}, {160, 120}}
                               << Points{{10, 20}} << true;
    QTest::newRow("ellipse B") << "ellipse" << b << Points{{40, 20}, {10, 120}, {70, 120}, {40, 220}}
                               << Points{{10, 20}, {70, 220}} << true;
    // The outline has the radius from the centre up to the top and three quarters of the ellipse.
    // The right-hand radius is not drawn, so its middle (235,70) is off the outline and the path
    // is open.
    QTest::newRow("pie A") << "pie" << a << Points{{160, 70}, {160, 45}, {160, 20}, {10, 70}, {160, 120}, {310, 70}}
                           << Points{{235, 70}} << false;
    QTest::newRow("pie B") << "pie" << b << Points{{40, 120}, {40, 20}, {10, 120}, {40, 220}, {70, 120}}
                           << Points{{55, 120}} << false;
    QTest::newRow("triangle A") << "triangle" << a << Points{{160, 20}, {10, 120}, {310, 120}, {85, 70}}
                                << Points{{10, 20}} << true;
    QTest::newRow("triangle B") << "triangle" << b << Points{{40, 20}, {10, 220}, {70, 220}, {25, 120}}
                                << Points{{10, 20}, {70, 20}} << true;
    QTest::newRow("righttriangle A") << "righttriangle" << a << Points{{10, 20}, {10, 120}, {310, 120}, {160, 70}}
                                     << Points{{310, 20}} << true;
    QTest::newRow("righttriangle B") << "righttriangle" << b << Points{{10, 20}, {10, 220}, {70, 220}, {40, 120}}
                                     << Points{{70, 20}} << true;
    // The top edge starts at 5/11 of the width and the bottom edge ends at 6/11. For a width of
    // 300 these are 136.36 and 163.64, each measured from x = 10.
    QTest::newRow("parallelogram A") << "parallelogram" << a
                                     << Points{{10 + 1500.0 / 11, 20}, {10, 120}, {10 + 1800.0 / 11, 120}, {310, 20}}
                                     << Points{{10, 20}} << true;
    QTest::newRow("parallelogram B") << "parallelogram" << b
                                     << Points{{10 + 300.0 / 11, 20}, {10, 220}, {10 + 360.0 / 11, 220}, {70, 20}}
                                     << Points{{10, 20}, {70, 220}} << true;
    QTest::newRow("diamond A") << "diamond" << a << Points{{10, 70}, {160, 20}, {310, 70}, {160, 120}}
                               << Points{{10, 20}, {310, 120}} << true;
    QTest::newRow("diamond B") << "diamond" << b << Points{{10, 120}, {40, 20}, {70, 120}, {40, 220}}
                               << Points{{10, 20}} << true;
    // The head is half the shorter side long, 50 here and 30 in box B. The shaft takes the middle
    // half of the height, here from 45 to 95.
    QTest::newRow("arrow A") << "arrow" << a
                             << Points{{260, 20}, {310, 70}, {260, 120}, {260, 95}, {10, 95}, {10, 45}, {260, 45}}
                             << Points{{10, 20}, {10, 120}} << true;
    QTest::newRow("arrow B") << "arrow" << b
                             << Points{{40, 20}, {70, 120}, {40, 220}, {40, 170}, {10, 170}, {10, 70}, {40, 70}}
                             << Points{{10, 20}, {10, 220}} << true;
    QTest::newRow("doublearrow A") << "doublearrow" << a
                                   << Points{{260, 20}, {310, 70}, {260, 120}, {260, 95}, {60, 95},
                                             {60, 120}, {10, 70},  {60, 20},   {60, 45},  {260, 45}}
                                   << Points{{10, 20}} << true;
    // In the tall box both heads are 30 long and meet: no shaft is left.
    QTest::newRow("doublearrow B") << "doublearrow" << b
                                   << Points{{40, 20}, {70, 120}, {40, 220}, {10, 120}, {40, 70}, {40, 170}, {55, 70}}
                                   << Points{{10, 20}, {70, 220}, {25, 120}} << true;
    // Sizes follow a quarter of the shorter side, 25 here. The head's tip is that far below the
    // top, at y = 45, and the shaft is 25 thick around it, from 32.5 to 57.5. In box B the quarter
    // is 15, which puts the tip at (70,35).
    QTest::newRow("rightarrow A") << "rightarrow" << a
                                  << Points{{285, 20}, {310, 45}, {285, 70}, {285, 57.5}, {160, 57.5}, {35, 70},
                                            {35, 120}, {10, 120}, {10, 70},  {160, 32.5}, {285, 32.5}}
                                  << Points{{10, 20}} << true;
    QTest::newRow("rightarrow B") << "rightarrow" << b << Points{{55, 20}, {70, 35}, {55, 50}, {25, 220}, {10, 120}}
                                  << Points{{10, 20}} << true;
    // The top edge is set in by 30 percent of the width on each side: 90 of 300 gives x = 100, and
    // 18 of 60 gives x = 28.
    QTest::newRow("trapezoid A") << "trapezoid" << a << Points{{100, 20}, {220, 20}, {310, 120}, {10, 120}}
                                 << Points{{10, 20}} << true;
    QTest::newRow("trapezoid B") << "trapezoid" << b << Points{{28, 20}, {52, 20}, {70, 220}, {10, 220}}
                                 << Points{{10, 20}, {70, 20}} << true;
    // The side corners lie a third of the way down, and the base is set in by a sixth of the
    // width, 50 here and 10 in box B.
    QTest::newRow("pentagon A") << "pentagon" << a
                                << Points{{160, 20}, {310, 20 + 100.0 / 3}, {260, 120}, {60, 120}, {10, 20 + 100.0 / 3}}
                                << Points{{10, 20}} << true;
    QTest::newRow("pentagon B") << "pentagon" << b
                                << Points{{40, 20}, {70, 20 + 200.0 / 3}, {60, 220}, {20, 220}, {10, 20 + 200.0 / 3}}
                                << Points{{10, 20}, {70, 220}} << true;
    // The lower left tip lies at 0.206 of the width and 0.905 of the height, giving (30.6,110.5).
    // The next row uses the same fractions in the tall box, so the star stretches with its box.
    QTest::newRow("fivePointedStar square")
        << "fivePointedStar" << QRectF(10, 20, 100, 100)
        << Points{{60, 20}, {30.6, 110.5}, {89.4, 110.5}, {12.4, 54.5}, {60, 89.1}} << Points{{60, 70}} << true;
    QTest::newRow("fivePointedStar B") << "fivePointedStar" << b
                                       << Points{{40, 20}, {10 + 60 * 0.206, 20 + 200 * 0.905}} << Points{{40, 120}}
                                       << true;
}

void ShapeGeometryTest::outlines()
{
    QFETCH(QString, name);
    QFETCH(QRectF, box);
    QFETCH(Points, onOutline);
    QFETCH(Points, offOutline);
    QFETCH(bool, closed);

    const QPainterPath path = outlineByName(name)(box);
    QVERIFY(!path.isEmpty());
    // Every outline fills its box, except the star whose points fall short.
    if (name == "fivePointedStar")
        QVERIFY(box.contains(path.boundingRect()));
    else
        QCOMPARE(path.boundingRect(), box);
    // The fetched list hides the function of the same name, so the call has to name its namespace.
    // On failure the message gives the point and its measured distance.
    for (const QPointF &p : onOutline)
        QVERIFY2(OutlineTestSupport::onOutline(path, p),
                 qPrintable(QString("(%1, %2) off by %3").arg(p.x()).arg(p.y()).arg(distanceToOutline(path, p))));
    // The margin of 1 is far above the 0.05 allowed for points on the outline, so a point that is
    // merely close to it fails both kinds of check.
    for (const QPointF &p : offOutline)
        QVERIFY2(distanceToOutline(path, p) > 1.0, qPrintable(QString("(%1, %2) on outline").arg(p.x()).arg(p.y())));
    // Closed means that the last drawn end returns to the first. The list cannot be empty here,
    // because an empty path has already failed above.
    const Points ends = elementEnds(path);
    QCOMPARE(samePoint(ends.first(), ends.last()), closed);
}

// The narrow sides of 30 and 25 still leave room for two radii of 10, while a radius taken as a
// share of the box would differ between the rows.
void ShapeGeometryTest::roundCornerRadiusIsAbsolute_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::newRow("wide") << QRectF(0, 0, 400, 30);
    QTest::newRow("tall") << QRectF(5, 5, 25, 500);
    QTest::newRow("square") << QRectF(-50, -50, 100, 100);
}

void ShapeGeometryTest::roundCornerRadiusIsAbsolute()
{
    QFETCH(QRectF, box);
    const QPainterPath path = ClosedShapeOutline::roundCornerRectangle(box);
    // Every corner arc ends 10 pixels from its corner on both sides.
    QVERIFY(onOutline(path, box.topLeft() + QPointF(10, 0)));
    QVERIFY(onOutline(path, box.topLeft() + QPointF(0, 10)));
    QVERIFY(onOutline(path, box.bottomRight() - QPointF(10, 0)));
    QVERIFY(onOutline(path, box.bottomRight() - QPointF(0, 10)));
    // The middle of the top right arc. In the square box the corner is (50,-50) and the arc's
    // centre (40,-40), so the point is about (47.07,-47.07).
    QVERIFY(onOutline(path, box.topRight() + QPointF(-10 + 10 * M_SQRT1_2, 10 - 10 * M_SQRT1_2)));
    // The corner is 10 * sqrt(2) from the arc's centre and the arc is 10 from it, which leaves
    // about 4.14. A square corner would give 0.
    QVERIFY(qAbs(distanceToOutline(path, box.topLeft()) - 10 * (M_SQRT2 - 1)) < 0.05);
}

// The rows write one triangle in different notations. Lower case m and l start at the origin or
// repeat absolute points, so they must be read like the capitals.
void ShapeGeometryTest::parserSameOutline_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("upper case") << "M0,0L10,0 10,10z";
    QTest::newRow("lower case") << "m0,0l10,0 10,10z";
    QTest::newRow("F1 prefix") << "F1M0,0L10,0 10,10z";
    QTest::newRow("F1 suffix") << "M0,0L10,0 10,10zF1";
    QTest::newRow("spaces before commands") << "M0,0 L10,0 10,10 z";
    QTest::newRow("spaces after commands") << "M 0,0 L 10,0 10,10 Z";
    QTest::newRow("one line command per point") << "M0,0L10,0L10,10z";
}

void ShapeGeometryTest::parserSameOutline()
{
    QFETCH(QString, text);
    const PptPathParser::Result result = PptPathParser::parse(text);
    QVERIFY(result.closesSubpath);
    // The fourth end comes from closing: Qt adds a line back to the start when the current point
    // is elsewhere.
    QCOMPARE(elementEnds(result.path), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
}

void ShapeGeometryTest::parserIncompleteGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("ends");
    QTest::addColumn<int>("curves");

    // A Q group needs four numbers. A shorter group draws nothing, and numbers left over after a
    // full group are dropped, as the row with seven numbers shows.
    QTest::newRow("Q with three numbers") << "M0,0Q5,5,10" << Points{{0, 0}} << 0;
    QTest::newRow("Q with four numbers") << "M0,0Q5,5,10,0" << Points{{0, 0}, {10, 0}} << 1;
    // The z adds no element either, because the current point is still the start of the sub-path.
    QTest::newRow("Q with three numbers and a space") << "M0,0Q5,5,10 z" << Points{{0, 0}} << 0;
    QTest::newRow("Q with seven numbers") << "M0,0Q5,5,10,0,15,5,20" << Points{{0, 0}, {10, 0}} << 1;
    QTest::newRow("C with five numbers") << "M0,0C1,1,2,2,3" << Points{{0, 0}} << 0;
    QTest::newRow("C with six numbers") << "M0,0C1,1 2,2 3,3" << Points{{0, 0}, {3, 3}} << 1;
    // L takes numbers in pairs, so the fifth one is left without a partner and ignored.
    QTest::newRow("L with five numbers") << "M0,0L1,1 2,2 3" << Points{{0, 0}, {1, 1}, {2, 2}} << 0;
    // The incomplete move is skipped. The line then has no start, and QPainterPath begins it at
    // (0,0), which is where the first end comes from.
    QTest::newRow("move with one number") << "M5L1,1" << Points{{0, 0}, {1, 1}} << 0;
    QTest::newRow("move without numbers") << "M" << Points{} << 0;
    // An unsupported command takes its numbers with it; if they were read as points for the
    // preceding M, more ends would appear. Lower case q counts as unsupported, although lower case
    // m, l and z are accepted.
    QTest::newRow("unknown commands") << "M0,0H10V10S1,2,3,4A1,1,0,0,1,5,5q1,1,2,2" << Points{{0, 0}} << 0;
    // Text that is not a number is read as 0, so the pair stays complete and becomes (0,1).
    QTest::newRow("not a number") << "M0,0L#,1" << Points{{0, 0}, {0, 1}} << 0;
    QTest::newRow("empty") << "" << Points{} << 0;
    QTest::newRow("only F1") << "F1" << Points{} << 0;
    QTest::newRow("separators only") << ",, ,|,," << Points{} << 0;
}

void ShapeGeometryTest::parserIncompleteGroups()
{
    QFETCH(QString, text);
    QFETCH(Points, ends);
    QFETCH(int, curves);

    const QPainterPath path = PptPathParser::parse(text).path;
    QCOMPARE(elementEnds(path), ends);
    // The ends alone cannot tell a curve from a line between the same points. Each curve has
    // exactly one CurveToElement, so counting those does.
    int curveCount = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curveCount += path.elementAt(i).type == QPainterPath::CurveToElement;
    QCOMPARE(curveCount, curves);
}

void ShapeGeometryTest::builtinIcons()
{
    // Sub-paths of heart, lightning, fire, sun, moon, cloud, face, dialog1,
    // wave, medal1, medal2, rightArrow, leftRightArrow, roundArrow, dialog2, dialog3.
    const int subpaths[IconPathStrings::IconCount] = {1, 1, 1, 7, 1, 1, 4, 1, 1, 3, 3, 1, 1, 1, 1, 1};
    for (int type = 0; type < IconPathStrings::IconCount; ++type) {
        const PptPathParser::Result icon = PptPathParser::parse(IconPathStrings::forType(type));
        QCOMPARE(subpathCount(icon.path), subpaths[type]);
        // Type 0, the heart, is the one icon whose text does not close its sub-path.
        QCOMPARE(icon.closesSubpath, type != 0);
        const QRectF bounds = icon.path.boundingRect();
        // Keeps all icons within one common area, so that they appear at similar places and sizes
        // before scaling.
        QVERIFY2(bounds.left() >= 7 && bounds.right() <= 50 && bounds.top() >= 10 && bounds.bottom() <= 47,
                 qPrintable(QString("icon %1").arg(type)));
        QVERIFY2(bounds.width() > 10 && bounds.height() > 10, qPrintable(QString("icon %1").arg(type)));
    }
    // Valid types run from 0 to 15. The values just outside on both sides give an empty text
    // instead of reading past the table.
    QVERIFY(IconPathStrings::forType(-1).isEmpty());
    QVERIFY(IconPathStrings::forType(16).isEmpty());
}

void ShapeGeometryTest::arrowHeadGeometry_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("right") << QPointF(0, 0) << QPointF(100, 0);
    QTest::newRow("left") << QPointF(100, 0) << QPointF(0, 0);
    QTest::newRow("down") << QPointF(5, 5) << QPointF(5, 80);
    QTest::newRow("diagonal up") << QPointF(0, 0) << QPointF(30, -40);
}

void ShapeGeometryTest::arrowHeadGeometry()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const double length = 16;
    // Runs from the tip back towards the other end, which is the direction the barbs lean, so
    // their angles can be measured against it.
    const QLineF segment(to, from);
    // The arguments of barbsAtStart are swapped so that its tip is also at "to", and the same
    // checks then hold for both functions.
    for (const LineArrowHeads::Barbs &barbs :
         {LineArrowHeads::barbsAtEnd(from, to, length), LineArrowHeads::barbsAtStart(to, from, length)}) {
        // Each barb is as long as the head and 30 degrees off the segment,
        // one on each side.
        const QLineF first(to, barbs.first), second(to, barbs.second);
        QVERIFY(qAbs(first.length() - length) < 1e-9);
        QVERIFY(qAbs(second.length() - length) < 1e-9);
        // angleTo returns 0 to 360 degrees, so 330 means 30 degrees the other way. The 60 degrees
        // between the barbs rule out both lying on the same side.
        QVERIFY(qAbs(segment.angleTo(first) - 30) < 1e-6 || qAbs(segment.angleTo(first) - 330) < 1e-6);
        QVERIFY(qAbs(first.angleTo(second) - 60) < 1e-6 || qAbs(first.angleTo(second) - 300) < 1e-6);
    }
    // The checks above accept the barbs in either order; this case fixes it. With length 16 the
    // barbs reach back 16 * cos(30) = 13.86 and out by 8, so the first is at (86.14,-8), above the
    // line on screen.
    if (from == QPointF(0, 0) && to == QPointF(100, 0)) {
        const LineArrowHeads::Barbs barbs = LineArrowHeads::barbsAtEnd(from, to, length);
        QVERIFY(samePoint(barbs.first, QPointF(100 - 8 * std::sqrt(3.0), -8)));
        QVERIFY(samePoint(barbs.second, QPointF(100 - 8 * std::sqrt(3.0), 8)));
    }
}

void ShapeGeometryTest::headsOnMultiPointLines()
{
    const Points polyline{{0, 0}, {100, 0}, {100, 100}};
    const QPainterPath single = LineArrowHeads::singleHead(polyline, 16);
    // The head sits on the last segment, pointing down at (100, 100).
    QVERIFY(onOutline(single, QPointF(100 - 8, 100 - 8 * std::sqrt(3.0))));
    QVERIFY(onOutline(single, QPointF(100 + 8, 100 - 8 * std::sqrt(3.0))));
    // The first segment does not appear in the result, so a head placed on it or a path that
    // included the line would fail.
    QVERIFY(!onOutline(single, QPointF(50, 0), 1));

    // With length 10 the barbs reach back 8.66 and out by 5, giving (91.34,5) at the segment's end
    // and (8.66,5) and (8.66,-5) at its start.
    const QPainterPath both = LineArrowHeads::doubleHead(polyline, 10);
    // Both heads sit on the first segment.
    QVERIFY(onOutline(both, QPointF(100 - 5 * std::sqrt(3.0), 5)));
    QVERIFY(onOutline(both, QPointF(5 * std::sqrt(3.0), -5)));
    QVERIFY(onOutline(both, QPointF(5 * std::sqrt(3.0), 5)));
    // The middle of the second segment stays empty, since this head style ignores later points.
    QVERIFY(!onOutline(both, QPointF(100, 50), 1));

    // One point or none gives no direction for a head, so the result is an empty path.
    QVERIFY(LineArrowHeads::singleHead({{1, 1}}, 16).isEmpty());
    QVERIFY(LineArrowHeads::doubleHead({}, 16).isEmpty());
}

void ShapeGeometryTest::braceHandleLimits()
{
    const QRectF r(0, 0, 40, 200);
    // Ratio 0 puts the handle on the centre line a quarter of the way down, here 200 / 4 = 50. A
    // higher ratio moves it up, reaching the top at 1.
    QCOMPARE(BraceGeometry::handlePosition(r, 0), QPointF(20, 50));
    // The handle moves between the top and that quarter: -30 is raised to 0 and 130 is lowered to
    // 50.
    QCOMPARE(BraceGeometry::clampHandleY(r, 50 - 80), 0.0);
    QCOMPARE(BraceGeometry::clampHandleY(r, 50 + 80), 50.0);
    QCOMPARE(BraceGeometry::clampHandleY(r, 30), 30.0);
    // Dragged to y = 25 the ratio is 0.5; at height 400 that is y = 50.
    const double ratio = BraceGeometry::ratioOf(r, QPointF(20, 25));
    QCOMPARE(ratio, 0.5);
    // The ratio is kept when the height changes, not the position: a quarter of 400 is 100, and at
    // 0.5 the handle stands halfway up that stretch.
    QCOMPARE(BraceGeometry::handlePosition(QRectF(0, 0, 40, 400), ratio), QPointF(20, 50));

    // With the handle at the top the arms run straight into the corners and
    // the tip is a straight horizontal stroke.
    const QPainterPath straight = BraceGeometry::outline(r, QPointF(20, 0));
    // These points trace the top arm, the upper spine, the tip stroke at half height and the lower
    // spine.
    QVERIFY(onOutline(straight, QPointF(30, 0)));
    QVERIFY(onOutline(straight, QPointF(20, 60)));
    QVERIFY(onOutline(straight, QPointF(10, 100)));
    QVERIFY(onOutline(straight, QPointF(20, 160)));
    // With full curls the brace bends away from the corner.
    const QPainterPath curled = BraceGeometry::outline(r, QPointF(20, 50));
    // The arm's end (40,0) and the tip (0,100) stay in place at any curl; what moves is the
    // stretch near (20,0).
    QVERIFY(onOutline(curled, QPointF(40, 0)) && onOutline(curled, QPointF(0, 100)));
    QVERIFY(!onOutline(curled, QPointF(20, 0), 1));
}

void ShapeGeometryTest::bracketHandleLimits()
{
    const QRectF r(10, 0, 30, 100);
    // A bracket's handle sits on the left edge and its lowest place is half the height, where a
    // brace stops at a quarter.
    QCOMPARE(BracketGeometry::handlePosition(r, 0), QPointF(10, 50));
    QCOMPARE(BracketGeometry::clampHandleY(r, -20), 0.0);
    QCOMPARE(BracketGeometry::clampHandleY(r, 70), 50.0);
    QCOMPARE(BracketGeometry::ratioOf(r, QPointF(10, 0)), 1.0);

    // Handle at the top: square corners; on the centre line: a round arc.
    const QPainterPath square = BracketGeometry::outline(r, QPointF(10, 0));
    QVERIFY(onOutline(square, QPointF(10, 0)) && onOutline(square, QPointF(10, 100)));
    QVERIFY(onOutline(square, QPointF(10, 50)));
    const QPainterPath round = BracketGeometry::outline(r, QPointF(10, 50));
    // The round form passes both left corners at more than 1 pixel, yet it still touches the
    // middle of the left edge, as the square form does.
    QVERIFY(!onOutline(round, QPointF(10, 0), 1) && !onOutline(round, QPointF(10, 100), 1));
    QVERIFY(onOutline(round, QPointF(10, 50)));
}

void ShapeGeometryTest::handleOfFlatShapeDividesByNothing()
{
    // With no height the handle has no room to move, and the ratio would be a division by zero. It
    // is defined as 0, and any ratio puts the handle at the rectangle's y.
    const QRectF flat(0, 30, 50, 0);
    QCOMPARE(BraceGeometry::ratioOf(flat, QPointF(25, 30)), 0.0);
    QCOMPARE(BracketGeometry::ratioOf(flat, QPointF(0, 30)), 0.0);
    QCOMPARE(BraceGeometry::handlePosition(flat, 0.7), QPointF(25, 30));
    QCOMPARE(BracketGeometry::handlePosition(flat, 0.7), QPointF(0, 30));
}

void ShapeGeometryTest::outlineFittingFactors()
{
    // The result holds the x factor and the y factor: 40 / 10 = 4 and 10 / 20 = 0.5. The outline's
    // own position plays no part.
    QCOMPARE(OutlineFitting::scaleFactors(QRectF(5, 5, 10, 20), QSizeF(40, 10)), QPointF(4, 0.5));
    // A straight horizontal outline keeps its (absent) height.
    QCOMPARE(OutlineFitting::scaleFactors(QRectF(0, 0, 10, 0), QSizeF(40, 30)), QPointF(4, 1));
    // A side without extent gets the factor 1, since no factor could stretch it to the target.
    QCOMPARE(OutlineFitting::scaleFactors(QRectF(3, 3, 0, 0), QSizeF(40, 30)), QPointF(1, 1));
}

void ShapeGeometryTest::mediaFileStaysInMediaFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir(root.path()).mkpath("lesson/media");
    const QString media = root.path() + "/lesson/media";
    // One file lies in the media folder, one beside it and one at the top. All of them exist, so
    // an empty result for the outer ones is due to their place and not to a missing file.
    for (const QString &file : {media + "/a.png", root.path() + "/lesson/secret.png", root.path() + "/outside.png"}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The link's own path is inside the media folder but its target is not, so comparing path text
    // alone would accept it.
    QVERIFY(QFile::link(root.path() + "/outside.png", media + "/link.png"));

    // The temporary folder may itself be reached through a link, so the expected path has to be
    // made canonical before comparing.
    const QString canonicalMedia = QFileInfo(media).canonicalFilePath();
    QCOMPARE(CoursewareMediaFile::resolve("a.png", media + "/a.png"), canonicalMedia + "/a.png");
    QCOMPARE(CoursewareMediaFile::resolve("../secret.png", media + "/../secret.png"), QString());
    QCOMPARE(CoursewareMediaFile::resolve("..", media + "/.."), QString());
    QCOMPARE(CoursewareMediaFile::resolve("link.png", media + "/link.png"), QString());
    // A missing file gives the same empty text as a refused one, so a caller cannot tell the two
    // apart.
    QCOMPARE(CoursewareMediaFile::resolve("missing.png", media + "/missing.png"), QString());
    // A bare name without the reader's derived path is never looked up in
    // the working folder.
    QDir::setCurrent(media);
    // With the media folder as working folder a relative "a.png" would be found, so the empty
    // results show that no such lookup takes place.
    QCOMPARE(CoursewareMediaFile::resolve("a.png", QString()), QString());
    QCOMPARE(CoursewareMediaFile::resolve("a.png", "a.png"), QString());
    QCOMPARE(CoursewareMediaFile::resolve("a.png", "/elsewhere/b.png"), QString());
    // The path names the media folder itself, which exists, but an empty file name must not
    // resolve to a folder.
    QCOMPARE(CoursewareMediaFile::resolve(QString(), media + "/"), QString());
}

TAVLO_TEST_CLASS(ShapeGeometryTest);

#include "tst_shapegeometry.moc"
