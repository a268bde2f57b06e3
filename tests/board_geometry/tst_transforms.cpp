// Transforms about a point and the shadow geometry shared by items and text.

#include "geometry/ShadowGeometry.h"
#include "geometry/TransformAbout.h"

#include "TestRegistry.h"

#include <QtMath>
#include <QtTest>

using namespace BoardGeometry;

namespace {
// Compares by distance, so rounding from sine and cosine passes even where a coordinate should be
// exactly 0; a NaN coordinate fails.
bool near(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 1e-9;
}
} // namespace

class TransformsTest : public QObject
{
    Q_OBJECT

private slots:
    void transformsKeepTheirCentre()
    {
        const QPointF centre(120, -40);
        const QTransform quarter = rotationAbout(90, centre);
        QVERIFY(near(quarter.map(centre), centre));
        // With y growing downwards, a positive quarter turn carries (130, -40), right of the
        // centre, to (120, -30), below it.
        QVERIFY(near(quarter.map(centre + QPointF(10, 0)), centre + QPointF(0, 10)));
        QVERIFY(quarter.isAffine());

        const QTransform scaling = scalingAbout(2, 0.5, centre);
        QVERIFY(near(scaling.map(centre), centre));
        // The offset is scaled per axis, so (130, -30) lands on (140, -35).
        QVERIFY(near(scaling.map(centre + QPointF(10, 10)), centre + QPointF(20, 5)));

        // A translation already in the transform is replaced, not added.
        const QTransform shifted = QTransform::fromTranslate(500, 500).scale(3, 3);
        // Three times the centre is (360, -120), so the translation has to become (-240, 80);
        // (121, -38) then goes to (123, -34).
        const QTransform fixed = keepingPointFixed(shifted, centre);
        QVERIFY(near(fixed.map(centre), centre));
        QVERIFY(near(fixed.map(centre + QPointF(1, 2)), centre + QPointF(3, 6)));
    }

    // Directions run clockwise in degrees from 0 at the top, and y grows downwards, hence -10 for
    // up.
    void dropShadowOffset_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("up") << 0.0 << QPointF(0, -10);
        QTest::newRow("right") << 90.0 << QPointF(10, 0);
        QTest::newRow("down") << 180.0 << QPointF(0, 10);
        QTest::newRow("left") << 270.0 << QPointF(-10, 0);
    }

    void dropShadowOffset()
    {
        QFETCH(double, direction);
        QFETCH(QPointF, offset);
        // Qualified because the slot of the same name hides the function that the using directive
        // brings in.
        QVERIFY(near(BoardGeometry::dropShadowOffset(direction, 10), offset));
    }

    void castShadowLiesStrictlyBetween90And270()
    {
        QVERIFY(!castShadowLies(90));
        QVERIFY(castShadowLies(90.5));
        QVERIFY(castShadowLies(269.5));
        QVERIFY(!castShadowLies(270));
        QVERIFY(!castShadowLies(0));
    }

    void castShadow_data()
    {
        QTest::addColumn<double>("skew");
        QTest::addColumn<bool>("lies");
        QTest::addColumn<double>("shear");
        // The expected shear is tan(360 - skew) for a standing shadow and tan(skew) for a lying
        // one. Skew 30 gives about -0.577, so at height 40 the top slides right by about 23.1.
        QTest::newRow("30 stands") << 30.0 << false << std::tan(qDegreesToRadians(330.0));
        QTest::newRow("89 stands") << 89.0 << false << std::tan(qDegreesToRadians(271.0));
        QTest::newRow("90.5 lies") << 90.5 << true << std::tan(qDegreesToRadians(90.5));
        QTest::newRow("120 lies") << 120.0 << true << std::tan(qDegreesToRadians(120.0));
        QTest::newRow("180 lies, no slant") << 180.0 << true << 0.0;
        QTest::newRow("269 lies") << 269.0 << true << std::tan(qDegreesToRadians(269.0));
        QTest::newRow("271 stands") << 271.0 << false << std::tan(qDegreesToRadians(89.0));
        QTest::newRow("300 stands") << 300.0 << false << std::tan(qDegreesToRadians(60.0));
    }

    void castShadow()
    {
        QFETCH(double, skew);
        QFETCH(bool, lies);
        QFETCH(double, shear);
        const double height = 40;
        QCOMPARE(castShadowLies(skew), lies);
        const QTransform transform = castShadowTransform(skew, height);
        // The bottom edge stays where it is.
        QVERIFY(near(transform.map(QPointF(0, height)), QPointF(0, height)));
        QVERIFY(near(transform.map(QPointF(75, height)), QPointF(75, height)));
        // The top edge slides by the slant and, lying, folds below the bottom.
        const QPointF top = transform.map(QPointF(0, 0));
        // The top's x should be -shear * height, which makes this sum 0. Close to 90 degrees the
        // slide runs into thousands (about 4583 at 90.5), so the tolerance grows with it; the
        // floor of 1 leaves some tolerance when the slant is 0.
        QVERIFY(qAbs(top.x() + shear * height) < 1e-6 * qMax(1.0, qAbs(shear * height)));
        QCOMPARE(top.y(), lies ? 2 * height : 0.0);
    }
};

TAVLO_TEST_CLASS(TransformsTest);

#include "tst_transforms.moc"
