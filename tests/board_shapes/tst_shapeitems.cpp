/*
 * Checks the shape items of the board by building real items, giving them an element and a
 * rectangle or a list of points, and then reading back their outline, element data and painted
 * pixels. Most tests follow the same path: make the item, attach an element, set its geometry,
 * finish the drawing, then render it to an image or place it in a scene. Table-driven tests take
 * their input from the slot of the same name ending in _data, and some rows carry a factory
 * because each run needs a fresh item. Dragging is simulated by mouse events sent straight to a
 * control point. The tests with long outlines also measure CPU time and the number of segments
 * kept, so that heavy input stays bounded.
 */
#include "BoardTestHelpers.h"
#include "OutlineTestSupport.h"
#include "ShapeFixture.h"
#include "canvas/PageBudget.h"
#include "geometry/ClosedShapeOutlines.h"
#include "geometry/IconPathStrings.h"
#include "geometry/OutlineSimplifier.h"
#include "geometry/PptPathParser.h"
#include "pages/LessonBounds.h"
#include "shapes/BPointItem.h"
#include "shapes/ControlPointShapeItem.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"

#include "AuthoredOutlines.h"
#include "MessageCapture.h"
#include "TestRegistry.h"
#include "TestTiming.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <ctime>
#include <functional>
#include <memory>

using namespace ShapeFixture;
using OutlineTestSupport::onOutline;

using ItemMaker = std::function<BaseGraphicsItem *()>;
using Points = QList<QPointF>;
// Qt Test keeps row values in QVariant, so a type must be declared here before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(ItemMaker)
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(QPainterPath)

namespace {

// Gives a data row a way to create an item instead of an item itself. Nothing is built until the
// test calls the function, and whoever calls it owns the new object.
template <typename T> ItemMaker maker()
{
    return [] { return new T; };
}

// Moves a control point as a mouse drag does, by delta in the scene.
void dragHandle(QGraphicsScene &scene, BPointItem *handle, const QPointF &delta, Qt::MouseButtons buttons)
{
    // No press event comes first and no item grabs the mouse. The handle therefore has to act on a
    // bare move event, judging it by the buttons and positions set here.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    // The start is read once, before the event goes out, because the last position and the new one
    // must both refer to where the handle stood before it moved.
    const QPointF from = handle->scenePos();
    event.setLastScenePos(from);
    event.setScenePos(from + delta);
    event.setPos(handle->mapFromScene(from + delta));
    event.setButtons(buttons);
    // sendEvent delivers synchronously, so the caller can check the new position on the next line
    // without running an event loop.
    scene.sendEvent(handle, &event);
}

} // namespace

class ShapeItemTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one named like it plus _data and runs it once for each row.
    // Renaming one of the two without the other leaves the test without its columns.
    void closedShapes_data();
    void closedShapes();
    void fillCoversInnerHalfOfBorder();
    void fillPicture_data();
    void fillPicture();
    void shapesShareOneFillPicture();
    void closedShapeRestyling();
    void closedShapeClone();

    void iconFitsItsRectangle();
    void iconKeepsOutlineAtZeroSize();
    void coursewareOutlineWithoutExtent_data();
    void coursewareOutlineWithoutExtent();
    void longOutlineDrawnWithinBound_data();
    void longOutlineDrawnWithinBound();
    void pageReadsOutlinesWithinBound();
    void iconOutlineIsStoredWhenFinished();

    void lineHeads_data();
    void lineHeads();
    void wideLineKeepsHeadLength();
    void straightLineCanBeClicked();
    void lineRestylingAndClone();

    void bracketHandle();
    void braceHandle();
    void handleOffItsLineStaysPut();

    void resizingLeavesNoTrail_data();
    void resizingLeavesNoTrail();

private:
    // Shared by the tests that need picture files, which work in separate subfolders, lesson and
    // shared. The directory is deleted together with the test object.
    QTemporaryDir m_media;
};

void ShapeItemTest::closedShapes_data()
{
    QTest::addColumn<ItemMaker>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flags");

    // The property flags expected of the closed shapes. The arrow row alone differs, and by a
    // single bit: 0x7F5EE against 0x6F5EE, which is 0x10000.
    const int closed = 0x7F5EE;
    QTest::newRow("rectangle") << maker<GeometryRectItem>() << "rectangle" << closed;
    QTest::newRow("roundCornerRectangle") << maker<GeometryRoundRectItem>() << "roundCornerRectangle" << closed;
    QTest::newRow("halfroundrectangle") << maker<GeometryHalfRoundRectItem>() << "halfroundrectangle" << closed;
    QTest::newRow("ellipse") << maker<GeometryEllipseItem>() << "ellipse" << closed;
    QTest::newRow("pie") << maker<GeometryPieItem>() << "pie" << closed;
    QTest::newRow("triangle") << maker<GeometryTriangleItem>() << "triangle" << closed;
    QTest::newRow("righttriangle") << maker<GeometryRightTriangleItem>() << "righttriangle" << closed;
    QTest::newRow("parallelogram") << maker<GeometryParallelogramItem>() << "parallelogram" << closed;
    QTest::newRow("diamond") << maker<GeometryDiamondItem>() << "diamond" << closed;
    QTest::newRow("arrow") << maker<GeometryArrowItem>() << "arrow" << 0x6F5EE;
    QTest::newRow("doublearrow") << maker<GeometryDoubleArrowItem>() << "doublearrow" << closed;
    QTest::newRow("rightarrow") << maker<GeometryRightArrowItem>() << "rightarrow" << closed;
    QTest::newRow("trapezoid") << maker<GeometryTrapezoidItem>() << "trapezoid" << closed;
    QTest::newRow("pentagon") << maker<GeometryPentagonItem>() << "pentagon" << closed;
    QTest::newRow("fivePointedStar") << maker<GeometryFivePointStarItem>() << "fivePointedStar" << closed;
}

void ShapeItemTest::closedShapes()
{
    QFETCH(ItemMaker, make);
    QFETCH(QString, name);
    QFETCH(int, flags);

    std::unique_ptr<BaseGraphicsItem> item(make());
    QCOMPARE(item->name(), name);
    QCOMPARE(item->type(), QGraphicsItem::UserType + 5);
    QCOMPARE(item->itemType(), GIT_Shape);
    QCOMPARE(item->source(), GS_Rect);
    QCOMPARE(int(item->propertyFlags()), flags);
    // Before it gets a rectangle an item has no outline at all, so nothing can be hit or painted
    // by accident.
    QVERIFY(item->shape().isEmpty());

    attachDefaultElement(item.get());
    const QRectF box(40, 30, 120, 80);
    item->setDataBound(box);
    item->drawFinish();
    const QRectF outline = item->shape().boundingRect();
    // Containment is asked for, not equality, so that an outline which does not touch all four
    // sides of its box also passes.
    QVERIFY(!outline.isEmpty() && box.contains(outline));

    // Moving and scaling recompute the outline from the new rectangle.
    item->move(30, 10, true);
    QCOMPARE(item->shape().boundingRect(), outline.translated(30, 10));
    // The origin is the corner of the box after the move, (70, 40). Scaling 120 x 80 by 2 and 0.5
    // about it gives 240 x 40, ending at (310, 80), which still fits the 400 x 200 picture
    // rendered below.
    item->scale(2, 0.5, box.topLeft() + QPointF(30, 10), true);
    QCOMPARE(item->shape().boundingRect().width(), outline.width() * 2);
    QCOMPARE(item->shape().boundingRect().height(), outline.height() * 0.5);
    QVERIFY(item->boundingRect().contains(item->shape().boundingRect()));

    // The drawn default shape is filled with the default blue and has no border.
    const QImage image = render(item.get(), QSize(400, 200));
    QVERIFY(countPixels(image, QColor("#4E85D6")) > 500);
}

void ShapeItemTest::fillCoversInnerHalfOfBorder()
{
    // The rectangle spans 20 to 120 across, and a border of 8 centred on its edge would cover 16
    // to 24. The samples on row 50 walk through that edge: 14 is outside, 17 and 19 lie in the
    // outer half, and 21 lies in the inner half, where the fill must win.
    GeometryRectItem rect;
    attachElement(&rect, shapeElement("#FFFF0000", "#FF0000FF", 8));
    rect.setDataBound(QRectF(20, 20, 100, 60));
    const QImage image = render(&rect, QSize(200, 120));
    // About four pixels of blue border stay visible outside the red fill.
    QCOMPARE(image.pixelColor(14, 50), QColor(Qt::white));
    QCOMPARE(image.pixelColor(17, 50), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(19, 50), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(21, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(70, 50), QColor(Qt::red));
    // The outer half of the border is the 108 x 68 frame minus the 100 x 60 fill: 7344 - 6000 =
    // 1344 pixels. The limits, 1280 and 1760, leave room for soft edges, yet a border drawn over
    // the fill on both sides of the edge would exceed the upper one.
    const int border = countPixels(image, Qt::blue, 8);
    QVERIFY2(border > 4 * 2 * (100 + 60) && border < 5 * 2 * (108 + 68), qPrintable(QString::number(border)));
}

void ShapeItemTest::fillPicture_data()
{
    QTest::addColumn<QString>("fillType");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("derivedPath");
    // The colour expected at the centre of the ellipse: the picture's green, the red of the
    // element's fill colour, or the white of the page when nothing is filled.
    QTest::addColumn<QColor>("inside");

    const QColor picture(0, 200, 0), brush("#FFFF0000");
    QTest::newRow("picture in the media folder") << "image"
                                                 << "green.png" << true << picture;
    // The fill type is matched with its case. "Image" does not count as a picture fill, so the
    // fill colour is used although the picture exists.
    QTest::newRow("fill type Image is a brush fill") << "Image"
                                                     << "green.png" << true << brush;
    // Here the element has a picture name but an empty path. The name alone must not be looked up,
    // although a file of that name lies in the current folder.
    QTest::newRow("bare name without media folder") << "image"
                                                    << "green.png" << false << QColor(Qt::white);
    // The path built from this name leads to a file that exists, so a white centre means the name
    // was refused and not merely that nothing was found there.
    QTest::newRow("name leading out of the media folder") << "image"
                                                          << "../outside.png" << true << QColor(Qt::white);
    QTest::newRow("missing picture") << "image"
                                     << "none.png" << true << QColor(Qt::white);
}

void ShapeItemTest::fillPicture()
{
    QFETCH(QString, fillType);
    QFETCH(QString, image);
    QFETCH(bool, derivedPath);
    QFETCH(QColor, inside);

    QVERIFY(m_media.isValid());
    const QString media = m_media.path() + "/lesson/media";
    // Every row passes here with the same temporary directory. mkpath also succeeds when the
    // folder is already there, and the pictures are simply written again.
    QDir().mkpath(media);
    QImage green(10, 10, QImage::Format_ARGB32);
    green.fill(QColor(0, 200, 0));
    QVERIFY(green.save(media + "/green.png"));
    // Magenta appears nowhere else in this test, so a single such pixel in the result would prove
    // that the file outside the media folder was read.
    QImage magenta(10, 10, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    QVERIFY(magenta.save(m_media.path() + "/lesson/outside.png"));
    // The working folder holds the picture too; it must not be used.
    QDir::setCurrent(media);

    // The fill colour stays red in every row. An item that fell back to its brush when the picture
    // is unusable would show a red centre instead of the expected white one.
    PPTElement element = shapeElement("#FFFF0000", "#FF000000", 2);
    element.shape.fill.type = fillType;
    element.shape.fill.image = image;
    element.shape.fill.imgPath = derivedPath ? media + "/" + image : QString();
    GeometryEllipseItem ellipse;
    attachElement(&ellipse, element);
    ellipse.setDataBound(QRectF(10, 10, 100, 80));

    // The ellipse is centred on (60, 50), where the fill is sampled. The point (12, 12) is inside
    // the bounding box but outside the curve, so a picture painted over the whole box would show
    // there.
    const QImage shown = render(&ellipse, QSize(120, 100));
    QCOMPARE(shown.pixelColor(60, 50), inside);
    QCOMPARE(countPixels(shown, Qt::magenta), 0);
    // The picture is clipped to the outline.
    QCOMPARE(shown.pixelColor(12, 12), QColor(Qt::white));
}

// Ten shapes filled by one large picture hold one picture between them,
// decoded at the size they are drawn; a shape off the board gives it back
// and shows it again when it comes back.
void ShapeItemTest::shapesShareOneFillPicture()
{
    QVERIFY(m_media.isValid());
    const QString media = m_media.path() + "/shared/media";
    QDir().mkpath(media);
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    QVERIFY(picture.save(media + "/large.png"));

    QGraphicsScene scene(0, 0, 1200, 100);
    // The drawing is kept as a function because the same scene is painted twice: once with its ten
    // shapes in place, and again after one was taken out and put back.
    const auto shown = [&scene] {
        return paintedSettled([&scene] {
            QImage page(1200, 100, QImage::Format_ARGB32_Premultiplied);
            page.fill(Qt::white);
            QPainter painter(&page);
            scene.render(&painter, QRectF(0, 0, 1200, 100), scene.sceneRect());
            return page;
        });
    };
    QList<GeometryRectItem *> shapes;
    for (int number = 0; number < 10; ++number) {
        PPTElement element = shapeElement("#FFFF0000", "#FF000000", 2);
        element.shape.fill.type = "image";
        element.shape.fill.image = "large.png";
        element.shape.fill.imgPath = media + "/large.png";
        // The raw pointer is passed on to the scene by addItem, and the scene deletes it. The list
        // only borrows the shapes.
        auto *shape = new GeometryRectItem;
        attachElement(shape, element);
        // Shapes are 100 wide and start every 110, so the last one covers 1000 to 1100 and fits
        // the page. Shape n has its centre at x = 60 + n * 110, the point sampled further down.
        shape->setDataBound(QRectF(10 + number * 110, 10, 100, 80));
        scene.addItem(shape);
        shapes << shape;
    }
    const QImage page = shown();

    const auto held = shapes.first()->fillPicture();
    QVERIFY(!held.isNull());
    // The file measures 4000 x 3000, but the shape only 100 x 80. One extra pixel each way is
    // allowed for rounding up; anything larger means the picture was held at more than its drawn
    // size.
    QVERIFY2(held.width() <= 101 && held.height() <= 81,
             qPrintable(QStringLiteral("%1 x %2").arg(held.width()).arg(held.height())));
    for (int number = 0; number < 10; ++number) {
        // Equal cache keys mean that the copies share the same pixel data. Comparing the pictures
        // by content would also pass for ten separate copies.
        QCOMPARE(shapes.at(number)->fillPicture().cacheKey(), held.cacheKey());
        QCOMPARE(page.pixelColor(60 + number * 110, 50), QColor(0, 200, 0));
    }

    GeometryRectItem *moved = shapes.last();
    // Taking an item out of the scene hands its ownership to the test until addItem gives it back.
    scene.removeItem(moved);
    QVERIFY(moved->fillPicture().isNull());
    scene.addItem(moved);
    // The page has to be painted again before the keys are compared, since the shape gave up its
    // picture on leaving. Getting the same key as before shows that no second copy was decoded for
    // it.
    QCOMPARE(shown().pixelColor(60 + 9 * 110, 50), QColor(0, 200, 0));
    QCOMPARE(moved->fillPicture().cacheKey(), held.cacheKey());
}

void ShapeItemTest::closedShapeRestyling()
{
    // Without an element there is nothing to restyle. The setters must then return an empty or
    // zero old value instead of reaching into missing data.
    GeometryTriangleItem bare;
    QCOMPARE(bare.onBorderColorChanged("#FF000000"), QString());
    QCOMPARE(bare.onBorderSizeChanged(4), 0);
    QCOMPARE(bare.onBorderTypeChanged("dash"), QString());
    QCOMPARE(bare.onFillColorChanged(Qt::red, "#FFFF0000"), QString());

    GeometryTriangleItem shape;
    PPTElement element = shapeElement("#FF112233", "#FF445566", 2.9);
    element.shape.outline.style = "dot";
    attachElement(&shape, element);
    shape.setDataBound(QRectF(0, 0, 100, 100));

    // Each restyling call returns the value it replaced, which is what an undo step needs. The
    // checks that follow look at the element and at the pen or brush, since both have to change
    // together.
    QCOMPARE(shape.onBorderColorChanged("#FF000000"), QString("#FF445566"));
    QCOMPARE(shape.data()->shape.outline.brush.color, QString("#FF000000"));
    QCOMPARE(shape.pen().color(), QColor(Qt::black));
    // The old width comes back exactly, for an undo that restores it.
    QCOMPARE(shape.onBorderSizeChanged(6), 2.9);
    QCOMPARE(shape.data()->shape.outline.width, 6.0);
    QCOMPARE(shape.pen().width(), 6);
    // A pen of 6 reaches 3 beyond the outline on each side, so the 100 x 100 rectangle needs at
    // least -3 to 103 both ways. A bounding rectangle left at the old width would be too small for
    // the new border.
    QVERIFY(shape.boundingRect().contains(QRectF(-3, -3, 106, 106)));
    QCOMPARE(shape.onBorderTypeChanged("dash"), QString("dot"));
    QCOMPARE(shape.pen().style(), Qt::DashLine);
    // The colour object passed here is invalid, yet the brush must turn green, so the string is
    // the argument that counts.
    QCOMPARE(shape.onFillColorChanged(QColor(), "#FF00FF00"), QString("#FF112233"));
    QCOMPARE(shape.brush().color(), QColor(Qt::green));

    // A fill colour on a shape whose fill is off stays invisible.
    PPTElement unfilled = shapeElement("#FF112233", "", 0);
    // Whether the fill is on is separate from its colour. The new colour is stored in the element,
    // ready for use, while painting still leaves the inside empty.
    unfilled.shape.fill.isWorking = false;
    GeometryRectItem hollow;
    attachElement(&hollow, unfilled);
    hollow.setDataBound(QRectF(10, 10, 80, 80));
    hollow.onFillColorChanged(QColor(), "#FFFF0000");
    QCOMPARE(hollow.data()->shape.fill.color, QString("#FFFF0000"));
    QCOMPARE(countPixels(render(&hollow, QSize(100, 100)), Qt::red), 0);
}

void ShapeItemTest::closedShapeClone()
{
    GeometryDiamondItem source;
    attachElement(&source, shapeElement("#FF00FF00", "#FF000000", 3));
    source.setAnchor("center");
    source.setDataBound(QRectF(5, 5, 60, 40));

    GeometryDiamondItem clone;
    source.CloneTo(&clone);
    // The clone needs an element of its own. If both items pointed to one element, restyling
    // either of them would change the other's data too.
    QVERIFY(clone.data() && clone.data() != source.data());
    QCOMPARE(clone.data()->shape.fill.color, QString("#FF00FF00"));
    QCOMPARE(clone.dataRect(), source.dataRect());
    QCOMPARE(clone.shape(), source.shape());
    QCOMPARE(clone.boundingRect(), source.boundingRect());
    QCOMPARE(clone.anchor(), QString("center"));

    GeometryLineItem line("line");
    // Cloning onto an item of another kind is ignored, and the target keeps neither element nor
    // rectangle. The line test below checks the opposite direction.
    source.CloneTo(&line);
    QVERIFY(!line.data());
    QVERIFY(line.dataRect().isNull());
}

void ShapeItemTest::iconFitsItsRectangle()
{
    const QRectF box(10, 20, 200, 100);
    // The loop casts plain numbers to icon types, so it relies on the types being numbered from
    // zero without gaps up to IconCount.
    for (int type = 0; type < IconPathStrings::IconCount; ++type) {
        GeometryCustomItem icon("custom");
        icon.setDrawShapeType(GeometryCustomItem::MyShapeType(type));
        QVERIFY(icon.shape().isEmpty());
        attachDefaultElement(&icon);
        icon.setDataBound(box);
        // The outline touches all four sides of its rectangle.
        const QRectF fitted = icon.shape().boundingRect();
        // Fitting scales floating point coordinates, so the sides are compared with a small
        // tolerance and not for exact equality.
        QVERIFY2(qAbs(fitted.left() - box.left()) < 1e-6 && qAbs(fitted.right() - box.right()) < 1e-6 &&
                     qAbs(fitted.top() - box.top()) < 1e-6 && qAbs(fitted.bottom() - box.bottom()) < 1e-6,
                 qPrintable(QString("icon %1").arg(type)));
        QCOMPARE(icon.dataRect(), fitted);
    }

    GeometryCustomItem heart("custom");
    // Icons report GIT_Line as their item type, unlike the closed shapes, although they share the
    // type number and the usual property flags with them.
    QCOMPARE(heart.itemType(), GIT_Line);
    QCOMPARE(heart.source(), GS_Icon);
    QCOMPARE(heart.type(), QGraphicsItem::UserType + 5);
    QCOMPARE(int(heart.propertyFlags()), 0x7F5EE);
    heart.setDrawShapeType(GeometryCustomItem::Heart);
    attachDefaultElement(&heart);
    // Each fit starts from the outline, whatever rectangle came before.
    heart.setDataBound(QRectF(0, 0, 50, 300));
    heart.setDataBound(box);
    QVERIFY(qAbs(heart.shape().boundingRect().width() - 200) < 1e-6);
    QVERIFY(countPixels(render(&heart, QSize(220, 130)), QColor("#4E85D6")) > 5000);
}

void ShapeItemTest::iconKeepsOutlineAtZeroSize()
{
    GeometryCustomItem icon("custom");
    icon.setDrawShapeType(GeometryCustomItem::Sun);
    attachDefaultElement(&icon);
    icon.setDataBound(QRectF(0, 0, 120, 90));
    const QPainterPath shown = icon.shape();
    // With no width there is no usable scale, and collapsing the outline would lose its
    // proportions for good. The item keeps the whole previous outline, position included, so the
    // new corner at (50, 50) has no effect either. The case with no height below works the same
    // way.
    icon.setDataBound(QRectF(50, 50, 0, 80));
    QCOMPARE(icon.shape(), shown);
    icon.setDataBound(QRectF(50, 50, 60, 0));
    QCOMPARE(icon.shape(), shown);
    // Dragged out again, it fits the new rectangle.
    icon.setDataBound(QRectF(50, 50, 60, 30));
    QCOMPARE(icon.shape().boundingRect(), QRectF(50, 50, 60, 30));
}

void ShapeItemTest::coursewareOutlineWithoutExtent_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QRectF>("expected");
    // Expected rectangles refer to the target box (20, 30, 100, 50). A horizontal line of length
    // 10 is stretched to the full width of 100 and has no height; a vertical one gets the full
    // height of 50 at the left edge.
    QTest::newRow("horizontal line") << "M0,0L10,0" << QRectF(20, 30, 100, 0);
    QTest::newRow("vertical line") << "M5,5L5,25" << QRectF(20, 30, 0, 50);
    QTest::newRow("a point") << "M5,5L5,5" << QRectF(20, 30, 0, 0);
    QTest::newRow("move with one number") << "M5" << QRectF();
    QTest::newRow("nothing recognised") << "H5V7" << QRectF();
}

void ShapeItemTest::coursewareOutlineWithoutExtent()
{
    QFETCH(QString, outline);
    QFETCH(QRectF, expected);

    PPTElement element = shapeElement("#FF00FF00", "#FF000000", 2);
    element.type = "custom";
    element.shape.path = outline;
    GeometryCustomItem custom("custom");
    // The element is created here and the test frees it: owned takes the pointer back from the
    // item right after it was set.
    custom.setElementData(new PPTElement(element), false);
    std::unique_ptr<const PPTElement> owned(custom.data());
    custom.setPath(QRectF(20, 30, 100, 50));
    custom.drawFinish();
    custom.initElement();

    const QRectF bounds = custom.shape().boundingRect();
    // Fitting an outline without width or height risks a division by zero, which would turn up
    // here as infinite or undefined coordinates.
    QVERIFY(qIsFinite(bounds.x()) && qIsFinite(bounds.y()) && qIsFinite(bounds.width()) && qIsFinite(bounds.height()));
    // QRectF::isNull looks at the size only, so the point at (20, 30) counts as null just like the
    // two rows without any outline. These three are asked for an empty shape, the two lines for
    // their exact bounds.
    if (expected.isNull())
        QVERIFY(custom.shape().isEmpty());
    else
        QCOMPARE(bounds, expected);
    // The picture itself is not checked. Painting an outline without area only has to finish
    // normally.
    render(&custom, QSize(150, 100));
}

namespace {

// A zigzag through rows of points, up to `length` characters (the reader's
// 4 MiB of a piece of text hold some 530,000 segments), and a coastline of 3,000 lines
// as real courseware draws one.
QString zigzagOutline(int length)
{
    QString outline = QStringLiteral("M0,0L");
    for (int point = 0;; ++point) {
        const int row = point / 1000;
        // Even rows run from left to right and odd rows back, so the line turns at the edge
        // instead of jumping across. Point 999 is (999, 1), point 1000 is (999, 2) and point 1001
        // is (998, 3).
        const int x = row % 2 == 0 ? point % 1000 : 999 - point % 1000;
        const QString pair = QStringLiteral("%1,%2 ").arg(x).arg(2 * row + point % 2);
        // The extra character keeps room for the closing z. Pairs are added whole or not at all,
        // so the text never ends in half a coordinate.
        if (outline.size() + pair.size() + 1 > length)
            break;
        outline += pair;
    }
    return outline + QLatin1Char('z');
}

QString coastlineOutline()
{
    QString outline = QStringLiteral("M0,300L");
    for (int i = 0; i <= 3000; ++i) {
        const double x = 400.0 * i / 3000;
        // The three waves add up to at most 59 around 120, so the coast stays between 61 and 179
        // and does not cross the base line at 300 that closes the shape.
        const double y = 120 + 40 * qSin(x / 23) + 15 * qSin(x / 3.1) + 4 * qSin(x * 1.7);
        outline += QStringLiteral("%1,%2 ").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    }
    return outline + QStringLiteral("400,300z");
}

// The pixels of the picture that are not white.
QRect inkOf(const QImage &shown)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. A completely
    // white picture therefore returns a null rectangle.
    QRect ink;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Any departure from pure white counts, so the faint pixels of a smoothed edge belong
            // to the ink as well.
            if (shown.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whether the ink reaches every side of the box, within two pixels.
bool inkFills(const QRect &ink, const QRectF &box)
{
    // The box is rounded outwards to whole pixels. Both rectangles then use the QRect convention
    // that right is left + width - 1: a box from 10 with width 400 ends at 409. The margin of two
    // pixels takes in the outer half of the border and its smoothing.
    const QRect expected = box.toAlignedRect();
    return std::abs(ink.left() - expected.left()) <= 2 && std::abs(ink.top() - expected.top()) <= 2 &&
           std::abs(ink.right() - expected.right()) <= 2 && std::abs(ink.bottom() - expected.bottom()) <= 2;
}

QString describeInk(const QRect &ink)
{
    return QStringLiteral("ink within (%1, %2) %3 x %4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height());
}

} // namespace

void ShapeItemTest::longOutlineDrawnWithinBound_data()
{
    using namespace TestSupport::AuthoredOutlines;
    QTest::addColumn<QString>("outline");
    // What the author drew, for Qt's own picture of it; empty where the
    // outline is denser than the pixels it is drawn on and the board draws
    // it at lower detail.
    QTest::addColumn<QPainterPath>("authored");
    QTest::addColumn<int>("border");
    // The coastline exists only as text, so the parser's full path for that text serves as its
    // reference picture.
    const QPainterPath coastline = PptPathParser::parse(coastlineOutline()).path;
    // The empty path sends this row to the branch that checks bounds and coverage instead of
    // comparing edges.
    QTest::newRow("zigzag of 4 MiB") << zigzagOutline(4 * 1024 * 1024) << QPainterPath() << 2;
    QTest::newRow("coastline of 3,000 lines") << coastlineOutline() << coastline << 2;
    const QList<QPair<const char *, QPainterPath>> authored{{"copybook of 600 characters", copybook()},
                                                            {"12,000 dots", dots()},
                                                            {"map of 100 regions", map()},
                                                            {"wave of 83 curves", wave()}};
    // A hairline border: Qt strokes a border of 2 pixels around 12,000 dots
    // in some 5 s, as it always has.
    for (const auto &outline : authored)
        QTest::newRow(outline.first) << written(outline.second) << outline.second << 1;
}

// The board draws a courseware outline of any length in its rectangle as
// Qt draws what was authored, within three seconds of CPU (0.4 s with three
// busy processes on every core; its page took the board 48 s before the
// outline was bounded), resized too; an outline denser than its pixels is
// drawn whole at lower detail, within the board's segments.
void ShapeItemTest::longOutlineDrawnWithinBound()
{
    QFETCH(QString, outline);
    QFETCH(QPainterPath, authored);
    QFETCH(int, border);

    // std::clock counts the processor time of this process, not the time on the wall, so waiting
    // for other processes adds nothing. The measured part runs from building the element to the
    // finished picture; drawing the reference later is left out.
    const std::clock_t start = std::clock();
    PPTElement element = shapeElement("#FF00FF00", "#FF000000", border);
    element.type = "custom";
    element.shape.path = outline;
    GeometryCustomItem custom("custom");
    attachElement(&custom, element);
    // The canvas is 10 pixels larger than the box on every side, so the border is not cut off and
    // the ink test can see where it ends.
    const QRectF box(10, 10, 1700, 900);
    custom.setPath(box);
    custom.drawFinish();
    custom.initElement();
    const QSize canvas(1720, 920);
    const QImage shown = render(&custom, canvas);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    QVERIFY2(seconds < 3.0 * TestSupport::Slowdown, qPrintable(QString::number(seconds)));

    qInfo() << "drawn in" << seconds << "s of CPU";
    // Remembered for the end of the test, where the resized outline must have exactly as many
    // segments.
    const int drawn = OutlineSimplifier::segmentCount(custom.shape());
    if (authored.isEmpty()) {
        QVERIFY2(drawn <= LessonBounds::MaxOutlineSegments && drawn > 0, qPrintable(QString::number(drawn)));
        QVERIFY(countPixels(shown, QColor("#00FF00")) > 1000);
        // Whole: its ink reaches every side of its rectangle.
        const QRect ink = inkOf(shown);
        QVERIFY2(inkFills(ink, box), qPrintable(describeInk(ink)));
    } else {
        // The reference is drawn with the item's own pen, so any difference found comes from the
        // outline and not from the border's style.
        const QImage qt =
            TestSupport::AuthoredOutlines::reference(authored, box, canvas, Qt::white, custom.pen(), QColor("#00FF00"));
        const double apart = TestSupport::AuthoredOutlines::edgeDifference(shown, qt);
        qInfo() << apart << "of the edge pixels apart";
        QVERIFY2(apart <= 0.05, qPrintable(QStringLiteral("%1 of the edge pixels apart").arg(apart)));
    }
    // Even an outline reduced in detail must fill its box exactly. Dropping the outermost points
    // would make it smaller.
    QCOMPARE(custom.shape().boundingRect(), box);
    // The element keeps the outline as written.
    QCOMPARE(custom.data()->shape.path, outline);

    // Resizing scales the outline that is already held. A changed segment count would mean that
    // the detail was reduced again, and that repeated resizing could wear the shape down.
    custom.setDataBound(QRectF(20, 20, 400, 300));
    QCOMPARE(custom.shape().boundingRect(), QRectF(20, 20, 400, 300));
    QCOMPARE(OutlineSimplifier::segmentCount(custom.shape()), drawn);
}

// The shapes of one page read no more outline as written than the page's
// bound: two outlines at the reader's bound are read as written, a third is
// drawn whole at lower detail from a bounded part of its points (its ink
// over its whole box, the page's log naming it once); a real one after them
// is read as written, and the next page reads its own.
void ShapeItemTest::pageReadsOutlinesWithinBound()
{
    const QString longest = zigzagOutline(4 * 1024 * 1024);
    const QRectF box(10, 10, 400, 300);
    // Stops after setPath, the step that reads the outline. A caller that wants to paint the
    // result still has to call drawFinish and initElement, as is done for the third shape.
    const auto placed = [&box](QString const &id, QString const &outline) {
        PPTElement element = shapeElement("#FF00FF00", "#FF000000", 2);
        element.type = "custom";
        element.id = id;
        element.shape.path = outline;
        auto custom = std::make_unique<GeometryCustomItem>("custom");
        attachElement(custom.get(), element);
        custom->setPath(box);
        return custom;
    };
    const auto linesNaming = [](MessageCapture const &log) {
        return log.messages().filter(QStringLiteral("drawn whole at lower detail, past the outline the page"));
    };
    // The log has to exist before the page does and outlive it, because the message about reduced
    // outlines is written when the page ends.
    const MessageCapture log;
    {
        // No shape is handed this object. Creating it starts the bound that the following outlines
        // count against, and leaving the block ends it.
        const PageBudget page;
        // The first two shapes are destroyed at the end of their own statements. What they read
        // still counts for the page, otherwise the third would be read in full as well.
        QVERIFY(!placed("first", longest)->shape().isEmpty());
        QVERIFY(!placed("second", longest)->shape().isEmpty());
        // Only the third shape is timed. It must be quick because it reads a limited sample of the
        // points instead of the whole text.
        const std::clock_t start = std::clock();
        const auto third = placed("third", longest);
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        qInfo() << "the third read in" << seconds << "s of CPU";
        QVERIFY2(seconds < 0.5 * TestSupport::Slowdown, qPrintable(QString::number(seconds)));
        QVERIFY(OutlineSimplifier::segmentCount(third->shape()) <= LessonBounds::SampledOutlinePoints + 1);
        QCOMPARE(third->shape().boundingRect(), box);
        third->drawFinish();
        third->initElement();
        const QImage shown = render(third.get(), QSize(420, 320));
        // Its rows, denser than the pixels, show their fill between the
        // border's lines over most of the box.
        int filled = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // A pixel counts as filled when green leads red and blue by more than 40. Green
                // darkened by the border, such as (0, 120, 0), still counts, while white, black
                // and grey do not.
                filled += pixel.green() > pixel.red() + 40 && pixel.green() > pixel.blue() + 40 ? 1 : 0;
            }
        }
        // The box has 120,000 pixels, so more than 60,000 of them must show the fill.
        QVERIFY2(filled > box.width() * box.height() / 2, qPrintable(QString::number(filled)));
        const QRect ink = inkOf(shown);
        QVERIFY2(inkFills(ink, box), qPrintable(describeInk(ink)));
        // An outline of ordinary length is still read in full although the page has used up its
        // share on long ones. The parser's own segment count for the same text is the measure of
        // that.
        const QString real = longest.left(40000) + "z";
        QCOMPARE(OutlineSimplifier::segmentCount(placed("real", real)->shape()),
                 OutlineSimplifier::segmentCount(PptPathParser::parse(real).path));
        // Nothing has been reported yet while the page is open. Exactly one line may follow after
        // the block, and it names the third shape alone.
        QVERIFY(linesNaming(log).isEmpty());
    }
    const QStringList lines = linesNaming(log);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("1 custom shapes") && lines.first().contains("third (one point in"),
             qPrintable(lines.first()));
    // A new page starts with a fresh share, so outlines that come after an exhausted page are read
    // again.
    const PageBudget nextPage;
    QVERIFY(!placed("coastline", coastlineOutline())->shape().isEmpty());
    QVERIFY(!placed("fourth", longest)->shape().isEmpty());
}

void ShapeItemTest::iconOutlineIsStoredWhenFinished()
{
    GeometryCustomItem icon("custom");
    icon.setDrawShapeType(GeometryCustomItem::Lightning);
    attachDefaultElement(&icon);
    icon.setDataBound(QRectF(0, 0, 40, 40));
    QVERIFY(icon.data()->shape.path.isEmpty());
    icon.drawFinish();
    // What gets stored is the icon's general outline from the table, not the one fitted to the 40
    // x 40 rectangle, so it does not depend on the size at which the icon was drawn.
    QCOMPARE(icon.data()->shape.path, IconPathStrings::forType(GeometryCustomItem::Lightning));

    // A courseware shape without an outline gets none invented.
    GeometryCustomItem courseware("custom");
    attachElement(&courseware, shapeElement("#FF00FF00", "", 0));
    courseware.setPath(QRectF(0, 0, 40, 40));
    courseware.drawFinish();
    QVERIFY(courseware.data()->shape.path.isEmpty());
    QVERIFY(courseware.shape().isEmpty());
}

void ShapeItemTest::lineHeads_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Points>("points");
    QTest::addColumn<Points>("barbEnds");
    QTest::addColumn<int>("elementCount");

    // Each barb lies at 30 degrees to its line. For a tip at (100, 0) and half width 8 it ends at
    // (100 - 8 * 1.732, 8), about (86.1, 8), which makes the barb 16 long. The other rows scale
    // the same triangle.
    const double r3 = std::sqrt(3.0);
    const Points straight{{0, 0}, {100, 0}};
    const Points bent{{0, 0}, {100, 0}, {100, 100}};
    // The element count is one per point of the line plus the head: 5 more for an arrow and 9 more
    // for a double arrow. Two points thus give 7 or 11, and three points give 8 or 12.
    QTest::newRow("arrow 1920") << 1920 << "arrow" << straight << Points{{100 - 8 * r3, -8}, {100 - 8 * r3, 8}} << 7;
    QTest::newRow("arrow 1280") << 1280 << "arrow" << straight << Points{{100 - 5 * r3, -5}, {100 - 5 * r3, 5}} << 7;
    QTest::newRow("doubleArrow 1920") << 1920 << "doubleArrow" << straight
                                      << Points{{100 - 5 * r3, -5}, {100 - 5 * r3, 5}, {5 * r3, -5}, {5 * r3, 5}} << 11;
    QTest::newRow("doubleArrow 1280") << 1280 << "doubleArrow" << straight
                                      << Points{{100 - 3 * r3, -3}, {100 - 3 * r3, 3}, {3 * r3, -3}, {3 * r3, 3}} << 11;
    QTest::newRow("arrow on a polyline") << 1920 << "arrow" << bent << Points{{92, 100 - 8 * r3}, {108, 100 - 8 * r3}}
                                         << 8;
    QTest::newRow("doubleArrow on a polyline")
        << 1920 << "doubleArrow" << bent << Points{{100 - 5 * r3, 5}, {5 * r3, -5}, {5 * r3, 5}} << 12;
    QTest::newRow("plain line") << 1920 << "line" << bent << Points{} << 3;
    // The name is matched with its case, so this item is drawn as a plain line of two points.
    QTest::newRow("name Arrow draws no head") << 1920 << "Arrow" << straight << Points{} << 2;
    // A single point has no direction in which a head could point, so only the starting element
    // remains.
    QTest::newRow("one point") << 1920 << "arrow" << Points{{5, 5}} << Points{} << 1;
}

void ShapeItemTest::lineHeads()
{
    QFETCH(int, screenWidth);
    QFETCH(QString, name);
    QFETCH(Points, points);
    QFETCH(Points, barbEnds);
    QFETCH(int, elementCount);

    // The length of the head depends on the screen width, so the width has to be set before the
    // line gets its points.
    ScreenWidth screen(screenWidth);
    GeometryLineItem line(name);
    attachDefaultElement(&line);
    line.setDataList(points);
    const QPainterPath drawn = line.drawnPath();
    QCOMPARE(drawn.elementCount(), elementCount);
    for (const QPointF &end : barbEnds) {
        QVERIFY2(onOutline(drawn, end, 1e-3), qPrintable(QString("(%1, %2)").arg(end.x()).arg(end.y())));
        // Lying on the outline is not enough, since a point halfway along a longer barb would
        // pass. One of the path's own points has to coincide with the expected end.
        bool isEnd = false;
        for (int i = 0; i < drawn.elementCount(); ++i)
            isEnd |= QLineF(QPointF(drawn.elementAt(i)), end).length() < 1e-3;
        QVERIFY(isEnd);
    }
    QCOMPARE(line.dataRect(), drawn.boundingRect());
    if (points.size() > 1) {
        QVERIFY(line.boundingRect().contains(drawn.boundingRect().topLeft()));
        QVERIFY(line.boundingRect().contains(drawn.boundingRect().bottomRight()));
    }
}

void ShapeItemTest::wideLineKeepsHeadLength()
{
    GeometryLineItem line("arrow");
    attachDefaultElement(&line);
    line.setDataList({{20, 50}, {180, 50}});
    QCOMPARE(line.onBorderSizeChanged(12), 2);
    QCOMPARE(line.pen().width(), 12);
    const double r3 = std::sqrt(3.0);
    // The barb ends 8 to the side of the line, just as it does with the thin default pen. The head
    // follows the screen and not the pen width.
    QVERIFY(onOutline(line.drawnPath(), QPointF(180 - 8 * r3, 42), 1e-3));
    QVERIFY(line.boundingRect().contains(line.drawnPath().boundingRect().adjusted(-6, -6, 6, 6)));

    // Everything the wide pen paints lies inside the bounding rectangle.
    const QImage image = render(&line, QSize(220, 100));
    const QRect inside = line.boundingRect().toAlignedRect();
    int outside = 0;
    // Counts painted pixels outside the bounding rectangle. A scene repaints an item by that
    // rectangle, so paint beyond it could stay behind when the line moves.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !inside.contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white);
    QCOMPARE(outside, 0);
    // The shaft, 12 wide around y = 50, covers 44 to 56. The area searched here ends at y = 41, so
    // blue found in it can only belong to the head.
    QVERIFY(countPixels(image, QColor(Qt::blue), 8, QRect(160, 36, 15, 6)) > 0);
}

void ShapeItemTest::straightLineCanBeClicked()
{
    QGraphicsScene scene(0, 0, 300, 200);
    auto *line = new GeometryLineItem("line");
    attachDefaultElement(line);
    // A horizontal line has an outline without height, which by itself contains no point to click.
    // The hits on the line and 3 below it show that the item widens its shape for picking; 30
    // below, or 15 before its start, must miss.
    line->setDataList({{20, 100}, {280, 100}});
    line->drawFinish();
    scene.addItem(line);
    QVERIFY(scene.items(QPointF(150, 100)).contains(line));
    QVERIFY(scene.items(QPointF(150, 103)).contains(line));
    QVERIFY(!scene.items(QPointF(150, 130)).contains(line));
    QVERIFY(!scene.items(QPointF(5, 100)).contains(line));
}

void ShapeItemTest::lineRestylingAndClone()
{
    GeometryLineItem bare("line");
    QCOMPARE(bare.type(), QGraphicsItem::UserType + 4);
    QCOMPARE(int(bare.propertyFlags()), 0x6F5C4);
    QCOMPARE(bare.source(), GS_Points);
    QCOMPARE(bare.onBorderColorChanged("#FF000000"), QString());
    QCOMPARE(bare.onBorderSizeChanged(5), 0);
    QCOMPARE(bare.onBorderTypeChanged("dot"), QString());

    GeometryLineItem line("doubleArrow");
    attachDefaultElement(&line);
    line.setDataList({{0, 0}, {60, 80}});
    // A drawn line's element has no border colour; the pen rule made it "blue".
    QCOMPARE(line.onBorderColorChanged("#FFFF0000"), QString("blue"));
    QCOMPARE(line.pen().color(), QColor(Qt::red));
    // The default element names no border style, so the old value handed back for undo is an empty
    // string.
    QCOMPARE(line.onBorderTypeChanged("dash"), QString());
    QCOMPARE(line.pen().style(), Qt::DashLine);

    GeometryLineItem clone("doubleArrow");
    line.CloneTo(&clone);
    QCOMPARE(clone.drawnPath(), line.drawnPath());
    QCOMPARE(clone.boundingRect(), line.boundingRect());
    QCOMPARE(clone.data()->shape.outline.brush.color, QString("#FFFF0000"));

    GeometryRectItem rect;
    // A line cloned onto a rectangle leaves the target untouched, without element or outline.
    line.CloneTo(&rect);
    QVERIFY(!rect.data());
    QVERIFY(rect.shape().isEmpty());
}

void ShapeItemTest::bracketHandle()
{
    QGraphicsScene scene(0, 0, 200, 200);
    auto *bracket = new GeometryBracketItem;
    QCOMPARE(bracket->type(), QGraphicsItem::UserType + 2);
    QCOMPARE(bracket->name(), QString("bracket"));
    // The control point does not exist from the start, so code that uses the handle has to expect
    // a null pointer before the bracket is set up.
    QVERIFY(!bracket->handle());
    attachDefaultElement(bracket);
    scene.addItem(bracket);
    bracket->setDataBound(QRectF(20, 0, 30, 100));

    // New: a parenthesis, the control point on the centre line.
    BPointItem *handle = bracket->handle();
    QVERIFY(handle);
    QCOMPARE(handle->parentItem(), bracket);
    // The handle sits on the left edge, x = 20, and may travel between the top and the centre
    // line. Its ratio is the distance from the centre line divided by half the height: 0 at y = 50
    // and 1 at y = 0.
    QCOMPARE(handle->pos(), QPointF(20, 50));
    // At ratio 0 the bracket is fully rounded, so its outline stays clear of the corner. At ratio
    // 1 it runs through that corner, as checked after the drag to the top.
    QVERIFY(!onOutline(bracket->outline(), QPointF(20, 0), 1));

    // Only the left button alone drags. The right button, or both together, leaves the handle
    // where it is.
    dragHandle(scene, handle, QPointF(0, -30), Qt::RightButton);
    dragHandle(scene, handle, QPointF(0, -30), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(handle->pos(), QPointF(20, 50));

    // The drag asks for (35, -30). The sideways part is dropped and the height stops at the top
    // edge, giving (20, 0).
    dragHandle(scene, handle, QPointF(15, -80), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(20, 0));
    QVERIFY(onOutline(bracket->outline(), QPointF(20, 0)));
    QCOMPARE(bracket->ratio(), 1.0);
    dragHandle(scene, handle, QPointF(0, 200), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(20, 50));
    dragHandle(scene, handle, QPointF(0, -25), Qt::LeftButton);
    QCOMPARE(bracket->ratio(), 0.5);

    // Scaled and moved, the control point keeps its relative height.
    bracket->scale(1, 2, QPointF(20, 0), true);
    // The height has doubled to 200, so ratio 0.5 now means 50 above the centre line at 100. The
    // position reads (20, 50) and only looks unchanged beside the centre line of the smaller
    // bracket.
    QCOMPARE(handle->pos(), QPointF(20, 50));
    bracket->move(10, 10, true);
    QCOMPARE(handle->pos(), QPointF(30, 60));
    dragHandle(scene, handle, QPointF(0, -100), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(30, 10));
}

void ShapeItemTest::braceHandle()
{
    QGraphicsScene scene(0, 0, 200, 500);
    auto *brace = new GeometryBraceItem;
    attachDefaultElement(brace);
    scene.addItem(brace);
    brace->setDataBound(QRectF(0, 0, 40, 200));

    BPointItem *handle = brace->handle();
    // A brace has its handle in the middle of its width, and the travel is the top quarter of the
    // height: from 0 to 50 for a height of 200.
    QCOMPARE(handle->pos(), QPointF(20, 50));
    dragHandle(scene, handle, QPointF(0, -80), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(20, 0));
    dragHandle(scene, handle, QPointF(0, 80), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(20, 50));
    dragHandle(scene, handle, QPointF(0, -25), Qt::LeftButton);
    QCOMPARE(brace->ratio(), 0.5);

    brace->scale(1, 2, QPointF(0, 0), true);
    // The height is now 400 and the travel 0 to 100, so ratio 0.5 puts the handle at 50. The next
    // drag runs into the new lower limit of 100.
    QCOMPARE(handle->pos(), QPointF(20, 50));
    dragHandle(scene, handle, QPointF(0, 200), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(20, 100));

    // The default element leaves the border transparent: only the handle shows.
    scene.removeItem(brace);
    // Once out of the scene the brace belongs to the test, and the pointer frees it at the end.
    std::unique_ptr<GeometryBraceItem> owned(brace);
    const QImage image = render(brace, QSize(60, 420));
    // The two counts add up to the whole picture only if every pixel is white or belongs to the
    // dark handle, within the 11 x 11 square around (20, 100). A stray border pixel would make the
    // sum fall short.
    QCOMPARE(countPixels(image, Qt::white, 8) + countPixels(image, Qt::black, 100, QRect(15, 95, 11, 11)), 60 * 420);
}

void ShapeItemTest::handleOffItsLineStaysPut()
{
    QGraphicsScene scene(0, 0, 200, 200);
    auto *bracket = new GeometryBracketItem;
    scene.addItem(bracket);
    bracket->setDataBound(QRectF(0, 0, 40, 100));
    BPointItem *handle = bracket->handle();
    // Puts the handle 5 beside the left edge, where a drag could not have left it. Dragging from
    // there is ignored, and the next recalculation returns it to the edge.
    handle->setPos(5, 50);
    dragHandle(scene, handle, QPointF(0, -30), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(5, 50));
    // Even a move by nothing recomputes the handle's position, and that brings it back on its
    // line.
    bracket->move(0, 0, true);
    QCOMPARE(handle->pos(), QPointF(0, 50));

    // A flat bracket keeps its handle on the centre line, no division.
    bracket->setDataBound(QRectF(0, 20, 40, 0));
    // With no height, top and centre line are the same, so the handle has no room to travel. The
    // ratio must come out as 0 and not as the result of dividing by zero.
    QCOMPARE(handle->pos(), QPointF(0, 20));
    dragHandle(scene, handle, QPointF(0, -10), Qt::LeftButton);
    QCOMPARE(handle->pos(), QPointF(0, 20));
    QCOMPARE(bracket->ratio(), 0.0);
}

void ShapeItemTest::resizingLeavesNoTrail_data()
{
    QTest::addColumn<ItemMaker>("make");
    QTest::addColumn<Points>("points");

    QTest::newRow("rectangle with a wide border") << maker<GeometryRectItem>() << Points{};
    QTest::newRow("star with a wide border") << maker<GeometryFivePointStarItem>() << Points{};
    // An icon needs its type set after construction, which maker cannot do. The lambda is wrapped
    // in ItemMaker because a row value must have exactly the type of its column.
    QTest::newRow("icon with a wide border") << ItemMaker([] {
        auto *icon = new GeometryCustomItem("custom");
        icon->setDrawShapeType(GeometryCustomItem::Lightning);
        return icon;
    }) << Points{};
    QTest::newRow("wide arrow") << ItemMaker([] { return new GeometryLineItem("arrow"); })
                                << Points{{100, 300}, {400, 100}};
    QTest::newRow("wide double arrow") << ItemMaker([] { return new GeometryLineItem("doubleArrow"); })
                                       << Points{{100, 100}, {400, 300}};
}

void ShapeItemTest::resizingLeavesNoTrail()
{
    QFETCH(ItemMaker, make);
    QFETCH(Points, points);

    // Scene and view have the same size, and frame and scroll bars are switched off, so a pixel of
    // the grabbed view has the same coordinates as the scene. The search for leftovers below
    // depends on this.
    QGraphicsScene scene(0, 0, 500, 400);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    BaseGraphicsItem *item = make();
    // The wide border makes leftovers easy to see: 12 pixels of red lie outside the outline on
    // every side.
    attachElement(item, shapeElement("#FF4E85D6", "#FFFF0000", 24));
    // Items made from a rectangle have an empty list in their row, while lines are given their
    // points.
    if (points.isEmpty())
        item->setDataBound(QRectF(100, 100, 300, 200));
    else
        item->setDataList(points);
    item->drawFinish();
    scene.addItem(item);
    QTest::qWait(100);
    // Makes sure that the item was really shown. Without this, a view that painted nothing would
    // pass the check for leftovers.
    QVERIFY(countPixels(view.grab().toImage(), Qt::red, 30) > 0);

    // Shrunk towards its top-left corner, the item must leave nothing behind.
    item->scale(0.3, 0.3, QPointF(100, 100), true);
    // Waiting runs the event loop, so the repaint caused by the scaling can take place before the
    // view is grabbed.
    QTest::qWait(100);
    const QImage after = view.grab().toImage();
    const QRect shrunk = item->boundingRect().toAlignedRect();
    int stale = 0;
    // Whatever is not white outside the shrunken bounding rectangle was left by the larger
    // drawing.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            stale += !shrunk.contains(x, y) && after.pixelColor(x, y) != QColor(Qt::white);
    QCOMPARE(stale, 0);
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
TAVLO_TEST_CLASS(ShapeItemTest);

#include "tst_shapeitems.moc"
