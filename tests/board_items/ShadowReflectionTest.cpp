// Shadow and reflection children built from an item's element.
#include "ShadowReflectionTest.h"

#include "BoardTestHelpers.h"
#include "ProbeItem.h"
#include "canvas/ImageItem.h"

#include "TestRegistry.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QtTest>

using Bralen::Kesh_Desktop::PPTData::PPTElement;

namespace {
// Builds an element with a working shadow. The eight-digit colour puts alpha first, so its RGB
// part is 0x33, 0x66, 0x99. A skew of 0 leads to the drop shadow effect, the non-zero skews used
// below to a sheared cast shadow. The tests compare colour and blur with literals, so change both
// places together.
PPTElement shadowElement(double direction, double distance, double skew = 0)
{
    PPTElement element;
    element.shadow.isWorking = true;
    element.shadow.color = QStringLiteral("#FF336699");
    element.shadow.direction = direction;
    element.shadow.distance = distance;
    element.shadow.horizontalSkew = skew;
    element.shadow.blur = 8;
    element.shadow.opacity = 0.5;
    return element;
}
} // namespace

// Directions run clockwise from straight up while y grows downwards, so the offset is (distance *
// sin, -distance * cos): 90 degrees at distance 10 gives (10, 0), 0 degrees gives (0, -10).
void ShadowReflectionTest::dropShadowOffset_data()
{
    QTest::addColumn<double>("direction");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("right") << 90.0 << QPointF(10, 0);
    QTest::newRow("up") << 0.0 << QPointF(0, -10);
    QTest::newRow("down") << 180.0 << QPointF(0, 10);
    QTest::newRow("left") << 270.0 << QPointF(-10, 0);
}

void ShadowReflectionTest::dropShadowOffset()
{
    QFETCH(double, direction);
    QFETCH(QPointF, offset);
    // Declared before the item so that it outlives it: the item goes on reading the element
    // through this pointer, which shadowFollowsElementSwitch relies on when it edits the element
    // in place.
    PPTElement element = shadowElement(direction, 10);
    ProbeItem item;
    item.setGeometry(QRectF(40, 30, 100, 60));
    item.setElementData(&element, true);

    QGraphicsPixmapItem *shadow = item.shadowItem();
    QVERIFY(shadow);
    QVERIFY(shadow->flags() & QGraphicsItem::ItemStacksBehindParent);
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(shadow->graphicsEffect());
    QVERIFY(effect);
    // Sine and cosine of these angles can leave remainders near 1e-16. QCOMPARE's relative test
    // would reject those against an expected 0, hence the absolute tolerance.
    QVERIFY(qAbs(effect->offset().x() - offset.x()) < 1e-9);
    QVERIFY(qAbs(effect->offset().y() - offset.y()) < 1e-9);
    QCOMPARE(effect->color(), QColor(0x33, 0x66, 0x99));
    QCOMPARE(effect->blurRadius(), 8.0);
    // A shape without outline width has a pen of width 0: margin 6, half 3.
    const int margin = item.pen().width() + 6;
    // With margin 6 the child sits at (37, 27) and its pixmap measures 104 by 64.
    QCOMPARE(shadow->pos(), QPointF(40 - margin / 2, 30 - margin / 2));
    QCOMPARE(shadow->pixmap().size(), QSize(100 + margin - 2, 60 + margin - 2));
}

// The child does not take the element's value as it stands: 0.5 becomes 0.68. An opacity of 0
// still creates the child, merely invisible.
void ShadowReflectionTest::shadowOpacity_data()
{
    QTest::addColumn<double>("shadowOpacity");
    QTest::addColumn<double>("childOpacity");
    QTest::newRow("half") << 0.5 << 0.68;
    QTest::newRow("off but present") << 0.0 << 0.0;
}

void ShadowReflectionTest::shadowOpacity()
{
    QFETCH(double, shadowOpacity);
    QFETCH(double, childOpacity);
    PPTElement element = shadowElement(90, 5);
    element.shadow.opacity = shadowOpacity;
    ProbeItem item;
    item.setGeometry(QRectF(0, 0, 50, 50));
    item.setElementData(&element, true);
    QVERIFY(item.shadowItem());
    // qFuzzyCompare is relative and fails against 0, so both sides are raised by 1 for the zero
    // row.
    QVERIFY(qFuzzyCompare(1 + item.shadowItem()->opacity(), 1 + childOpacity));
}

// The expected shear is tan(360 - skew) in the upright rows and tan(skew) in the mirrored ones:
// skew 30 gives tan 330 = -0.577, skew 120 gives tan 120 = -1.732.
void ShadowReflectionTest::castShadowShear_data()
{
    QTest::addColumn<double>("skew");
    QTest::addColumn<double>("shear");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("30: leans without mirror") << 30.0 << std::tan(qDegreesToRadians(330.0)) << false;
    QTest::newRow("180: mirrored, no shear") << 180.0 << 0.0 << true;
    QTest::newRow("120: mirrored") << 120.0 << std::tan(qDegreesToRadians(120.0)) << true;
    QTest::newRow("300") << 300.0 << std::tan(qDegreesToRadians(60.0)) << false;
}

void ShadowReflectionTest::castShadowShear()
{
    QFETCH(double, skew);
    QFETCH(double, shear);
    QFETCH(bool, mirrored);
    PPTElement element = shadowElement(0, 0, skew);
    ProbeItem item;
    item.setGeometry(QRectF(20, 10, 100, 200));
    item.setElementData(&element, true);

    QGraphicsPixmapItem *shadow = item.shadowItem();
    QVERIFY(shadow);
    const double height = shadow->boundingRect().height();
    QCOMPARE(height, 40.0); // a fifth of the item
    const QTransform t = shadow->transform();
    // m21 shifts x in proportion to y, which makes the lean; an m22 of -1 turns the picture upside
    // down.
    QVERIFY(qAbs(t.m21() - shear) < 1e-6);
    QCOMPARE(t.m22(), mirrored ? -1.0 : 1.0);
    // The bottom edge stays where it is, half a pen width below the item.
    QCOMPARE(t.map(QPointF(0, height)), QPointF(0, height));
    const QRectF bounds = item.boundingRect();
    const int margin = item.pen().width() + 6;
    // For a pen of width 0 this is 3 left of the bounds and 40 above their bottom, so the shadow's
    // lower edge meets that of the bounds.
    QCOMPARE(shadow->pos(), QPointF(bounds.left() - margin * 0.5, bounds.bottom() + item.pen().width() * 0.5 - height));
    auto *blur = qobject_cast<QGraphicsBlurEffect *>(shadow->graphicsEffect());
    QVERIFY(blur);
    // The blur scales with the shadow's height: 8 * 40 / 50 = 6.4.
    QCOMPARE(blur->blurRadius(), 8 * height / 50);
}

// The picture is opaque on its left half and clear on its right. With an image fill the shadow
// render keeps that alpha but turns the colour black; with a solid fill the same picture keeps its
// own colours.
void ShadowReflectionTest::pictureFillCastsBlackSilhouette()
{
    PPTElement element = shadowElement(90, 10);
    element.shape.fill.type = QStringLiteral("image");
    ImageItem item;
    QPixmap picture(40, 20);
    picture.fill(Qt::transparent);
    {
        // The braces destroy the painter, and so finish the drawing, before setImg receives the
        // picture.
        QPainter painter(&picture);
        painter.fillRect(0, 0, 20, 20, QColor(255, 200, 0));
    }
    item.setImg(picture);
    item.setDataBound(QRectF(0, 0, 40, 20));
    item.setElementData(&element, false);

    const QImage silhouette = item.getShadowRender().toImage();
    // The render starts half a margin outside the item, so item point (5, 10) is found at (half +
    // 5, half + 10).
    const int half = (item.pen().width() + 6) / 2;
    QCOMPARE(silhouette.pixelColor(half + 5, half + 10), QColor(Qt::black));
    QCOMPARE(silhouette.pixelColor(half + 30, half + 10).alpha(), 0);

    // No initElement follows: getShadowRender has to look at the fill type at the moment it is
    // called.
    element.shape.fill.type = QStringLiteral("solid");
    const QImage plain = item.getShadowRender().toImage();
    QCOMPARE(plain.pixelColor(half + 5, half + 10), QColor(255, 200, 0));
}

void ShadowReflectionTest::shadowFollowsElementSwitch()
{
    PPTElement element = shadowElement(90, 10);
    ProbeItem item;
    item.setGeometry(QRectF(0, 0, 30, 30));
    item.setElementData(&element, true);
    QGraphicsPixmapItem *first = item.shadowItem();
    QVERIFY(first);
    item.initElement();
    // A repeated initElement must reuse the child, not build a second one.
    QCOMPARE(item.shadowItem(), first);

    element.shadow.isWorking = false;
    item.initElement();
    QVERIFY(!item.shadowItem());
    QVERIFY(item.childItems().isEmpty());

    element.shadow.isWorking = true;
    item.initElement();
    QVERIFY(item.shadowItem());
    QCOMPARE(item.childItems().size(), 1);

    // A move renders and places the shadow anew.
    item.drawFinish();
    item.move(15, 5, false);
    QCOMPARE(item.shadowItem()->pos(), QPointF(15 - 3, 5 - 3));
}

void ShadowReflectionTest::reflectionPlacement_data()
{
    QTest::addColumn<bool>("depth");
    QTest::addColumn<double>("top");
    QTest::newRow("below the item") << false << 100.0;
    QTest::newRow("deep: overlaps the lowest tenth") << true << 90.0;
}

void ShadowReflectionTest::reflectionPlacement()
{
    QFETCH(bool, depth);
    QFETCH(double, top);
    PPTElement element;
    element.reflection.isWorking = true;
    element.reflection.isDepth = depth;
    element.reflection.offset = 0.5;
    element.reflection.opacity = 0.6;
    element.opacity = 0.5;
    ProbeItem item;
    item.setGeometry(QRectF(10, 0, 80, 100));
    item.setElementData(&element, true);

    QGraphicsPixmapItem *reflection = item.reflectItem();
    QVERIFY(reflection);
    // The margin is halved as a floating value here, unlike the shadow's integer half: 10 - 5 *
    // 0.5 = 7.5 for pen width 0.
    QCOMPARE(reflection->pos(), QPointF(10 - (item.pen().width() + 5) * 0.5, top));
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(reflection->graphicsEffect());
    QVERIFY(effect);
    QVERIFY(qFuzzyCompare(effect->opacity(), 0.3));
    QVERIFY(qFuzzyCompare(reflection->opacity(), 0.6));

    item.drawFinish();
    item.move(0, 50, true);
    // The pointer fetched before the move is still in use, so the move has to shift the same
    // child: 100 to 150, or 90 to 140.
    QCOMPARE(reflection->pos().y(), top + 50);

    element.reflection.isWorking = false;
    item.initElement();
    QVERIFY(!item.reflectItem());
}

void ShadowReflectionTest::reflectionFadesDownwards()
{
    PPTElement element;
    element.reflection.isWorking = true;
    element.reflection.offset = 1.0;
    ProbeItem item;
    item.fill = Qt::red;
    item.setGeometry(QRectF(0, 0, 60, 100));
    item.setElementData(&element, true);

    // The reflection picture is the item upside down.
    const QImage flipped = item.getReflectRender().toImage();
    QCOMPARE(flipped.size(), QSize(60 + 5, 100 + 5));
    QCOMPARE(flipped.pixelColor(30, 50), QColor(Qt::red));
    // Row 1 lies in the empty border around the item's picture.
    QCOMPARE(flipped.pixelColor(30, 1).alpha(), 0);

    QGraphicsScene scene;
    scene.addItem(&item);
    // The strip right below the item, so the reflection is seen without the item itself; row 10 is
    // scene y 110, row 90 is 190.
    const QImage shown = renderScene(scene, QRectF(0, 100, 60, 100));
    // The scene is destroyed before the item and deletes the items it still holds, so this stack
    // object must leave it first.
    scene.removeItem(&item);
    const int nearTop = qAlpha(shown.pixel(30, 10));
    const int nearBottom = qAlpha(shown.pixel(30, 90));
    QVERIFY2(nearTop > 150, qPrintable(QString::number(nearTop)));
    QVERIFY2(nearBottom < nearTop / 3, qPrintable(QString::number(nearBottom)));
}

TAVLO_TEST_CLASS(ShadowReflectionTest);
