/*
 * Checks the text held inside closed shapes, braces and brackets, through the calls that a scene
 * makes on them. A test hands a shape an element, then a rectangle, then calls drawFinish and,
 * where needed, initElement, and looks at textItem() or at the rendered pixels. Rectangles take
 * their text from the element, or go without a text item until they are selected or edited. Other
 * tests cover the anchor, cloning, the edit flag, and braces, which ignore the element's text.
 */
#include "CpuTime.h"
#include "TextFixture.h"
#include "shapes/ControlPointShapeItem.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/MyTextItem.h"

#include "TestRegistry.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTest>
#include <QTextDocument>

using namespace TextFixture;

namespace {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

// The pale fill and the dark red text lie far apart in colour, so pixel counts can tell them from
// each other. An empty list gives the element of a shape without text.
PPTElement shapeWithText(const QStringList &lines)
{
    PPTElement element;
    element.type = "rectangle";
    element.shape.shapeType = "rectangle";
    element.shape.fill.isWorking = true;
    element.shape.fill.type = "solid";
    element.shape.fill.color = "#FFBBDEFB";
    element.shape.outline.style = "solid";
    element.shape.outline.width = 2;
    element.shape.outline.brush.color = "#FF0D47A1";
    PPTTextStyle style = runStyle(28);
    style.fill.color = "#FFB71C1C";
    element.text = paragraphs(lines, style);
    return element;
}

} // namespace

// The inner text of closed shapes, braces and brackets.
class InnerTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test; a slot ending in _data supplies rows to the slot
    // of the same name and is not run by itself.
    void shapeShowsCoursewareText();
    void shapeWithoutTextMakesTextForTyping_data();
    void shapeWithoutTextMakesTextForTyping();
    void pageOfShapesWithoutText();
    void anchorPlacesTextInShape_data();
    void anchorPlacesTextInShape();
    void selectionAndEditingSwitchEditFlag();
    void cloneRebuildsTextFromElement();
    void braceTextFollowsRectangleOnly();
};

// The text item exists as soon as the element is set, before the shape has a rectangle; the
// rectangle then places it.
void InnerTextTest::shapeShowsCoursewareText()
{
    GeometryRectItem shape;
    QVERIFY(!shape.textItem());

    PPTElement element = shapeWithText({"形状", "文字"});
    shape.setElementData(&element, false);
    QCOMPARE(shape.textItem()->parentItem(), &shape);
    QVERIFY(!shape.textItem()->hasFocus());
    QCOMPARE(shape.textItem()->toPlainText(), QString("形状\n文字"));
    shape.setDataBound(QRectF(20, 30, 300, 200));
    shape.drawFinish();
    shape.initElement();
    // The text starts at the rectangle's corner and takes its full width, with no margin added.
    QCOMPARE(shape.textItem()->pos(), QPointF(20, 30));
    QCOMPARE(shape.textItem()->textWidth(), 300.0);

    // The text is drawn above the fill.
    const QImage image = render(&shape, QSize(360, 260), Qt::white);
    // The rectangle covers 300 x 200 = 60,000 pixels, so a third of them in the fill colour is
    // enough; outline and text may cover the rest.
    QVERIFY(countPixels(image, QColor("#BBDEFB"), 8) > 20000);
    QVERIFY(countPixels(image, QColor("#B71C1C"), 40, QRect(20, 30, 300, 200)) > 100);
}

// A shape without text has no text document until it takes typing; then
// its text stands in the shape as one made with it would.
void InnerTextTest::shapeWithoutTextMakesTextForTyping_data()
{
    QTest::addColumn<bool>("bySelection");
    QTest::newRow("selected") << true;
    QTest::newRow("edited") << false;
}

void InnerTextTest::shapeWithoutTextMakesTextForTyping()
{
    QFETCH(bool, bySelection);
    GeometryRectItem plain;
    PPTElement noText = shapeWithText({});
    plain.setElementData(&noText, true);
    plain.setDataBound(QRectF(20, 30, 300, 200));
    plain.drawFinish();
    plain.initElement();
    // Neither the accessor nor the list of children may show a text item, so one that is made but
    // hidden would fail here too.
    QVERIFY(!plain.textItem());
    QVERIFY(plain.childItems().isEmpty());
    const QImage before = render(&plain, QSize(360, 260), Qt::white);

    // Selecting and editing are separate ways in, and each must make the text by itself.
    if (bySelection)
        plain.onSelectedChanged(true);
    else
        plain.onTextEditing(true);
    QVERIFY(plain.textItem());
    QCOMPARE(plain.textItem()->parentItem(), &plain);
    QVERIFY(plain.textItem()->getIsTextEditEnabel());
    QVERIFY(plain.textItem()->toPlainText().isEmpty());
    // The rectangle was set before this text existed, so making the text late must also apply the
    // stored position and width.
    QCOMPARE(plain.textItem()->pos(), QPointF(20, 30));
    QCOMPARE(plain.textItem()->textWidth(), 300.0);
    // The shape looks the same with its empty text.
    plain.onSelectedChanged(false);
    QCOMPARE(render(&plain, QSize(360, 260), Qt::white), before);
}

// A page of many shapes without text builds them as shapes alone: no text
// document each.
void InnerTextTest::pageOfShapesWithoutText()
{
    constexpr int Shapes = 28000;
    // Declared before the scene, the element is destroyed after it, so it still exists while the
    // scene deletes the shapes that were given its address.
    PPTElement element = shapeWithText({});
    QGraphicsScene scene;
    TestSupport::CpuTimer clock;
    clock.start();
    for (int i = 0; i < Shapes; ++i) {
        auto *shape = new GeometryRectItem;
        shape->setElementData(&element, false);
        // The steps wrap around to spread the shapes over the page: shape 300 lands at (300, 900).
        // The right edge is at most 1799 + 60 and the bottom edge at most 999 + 40, so no shape
        // leaves the 1920 x 1080 page.
        shape->setDataBound(QRectF((i * 7) % 1800, (i * 13) % 1000, 60, 40));
        shape->drawFinish();
        shape->initElement();
        scene.addItem(shape);
    }
    // Read before the page is painted, so the limit covers building alone.
    const qint64 built = clock.elapsed();
    // items() also lists child items, so an extra text item in a single shape would raise the
    // count.
    QCOMPARE(scene.items().size(), Shapes);
    QVERIFY2(built < 4000, qPrintable(QString::number(built)));
    QImage page(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    scene.render(&painter, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080));
    painter.end();
    QVERIFY(countPixels(page, QColor("#BBDEFB"), 8) > 100000);
}

// The share is the part of the free height that lies above the text. Names are matched by case, so
// "Center" falls back to the top.
void InnerTextTest::anchorPlacesTextInShape_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("height");
    QTest::newRow("center") << "center" << 0.5 << 200.0;
    QTest::newRow("bottom") << "bottom" << 1.0 << 200.0;
    QTest::newRow("top") << "top" << 0.0 << 200.0;
    QTest::newRow("unknown") << "Center" << 0.0 << 200.0;
    QTest::newRow("text taller than shape stays at top") << "center" << 0.0 << 10.0;
}

void InnerTextTest::anchorPlacesTextInShape()
{
    QFETCH(QString, anchor);
    QFETCH(double, share);
    QFETCH(double, height);
    GeometryRectItem shape;
    PPTElement element = shapeWithText({"文字"});
    shape.setElementData(&element, false);
    shape.setDataBound(QRectF(0, 0, 300, height));
    shape.drawFinish();

    QTextCursor all(shape.textItem()->document());
    // The whole text is selected first, so that the bold setting has characters to apply to.
    all.select(QTextCursor::Document);
    shape.textItem()->setTextCursor(all);
    shape.setTextProperties({{"anchor", anchor}, {"bold", true}});
    // An unknown name is kept as given, even though it places the text like "top".
    QCOMPARE(shape.anchor(), anchor);
    // Measured after the restyling, since bold text may differ in height. With 200 of height and
    // text 50 high, the slack is 150: centre puts the text at 75 and bottom at 150. Text taller
    // than the shape gives 0, not a negative offset.
    const double slack = qMax(0.0, height - shape.textItem()->boundingRect().height());
    QCOMPARE(shape.textItem()->pos(), QPointF(0, slack * share));
    // The map also restyles the text.
    QCOMPARE(shape.textItem()->PPTTextCursorToVarMap(QTextCursor(shape.textItem()->document())).value("bold"),
             QVariant(true));

    // A shape change puts the text back at the top-left corner.
    shape.move(10, 10, true);
    QCOMPARE(shape.textItem()->pos(), QPointF(10, 10));
}

// The ellipse gets neither element nor rectangle, yet selecting it makes its text. Deselecting
// clears the edit flag but keeps the text item.
void InnerTextTest::selectionAndEditingSwitchEditFlag()
{
    GeometryEllipseItem shape;
    shape.onSelectedChanged(true);
    QVERIFY(shape.textItem()->getIsTextEditEnabel());
    shape.onSelectedChanged(false);
    QVERIFY(!shape.textItem()->getIsTextEditEnabel());
    shape.onTextEditing(true);
    QVERIFY(shape.isTextEditing());
    QVERIFY(shape.textItem()->getIsTextEditEnabel());
    shape.onTextEditing(false);
    QVERIFY(!shape.textItem()->getIsTextEditEnabel());
}

void InnerTextTest::cloneRebuildsTextFromElement()
{
    GeometryRectItem source;
    // The source takes ownership of this element, so no local variable has to outlive it.
    source.adoptElementData(std::make_unique<PPTElement>(shapeWithText({"克隆"})), false);
    source.setDataBound(QRectF(0, 0, 200, 100));
    GeometryRectItem clone;
    source.CloneTo(&clone);
    QCOMPARE(clone.textItem()->toPlainText(), QString("克隆"));
    // Each shape must have its own element; with a shared one, a change to the clone would reach
    // the source.
    QVERIFY(clone.data() != source.data());
}

void InnerTextTest::braceTextFollowsRectangleOnly()
{
    GeometryBraceItem brace;
    // Unlike a rectangle, a brace has its text item from construction.
    QVERIFY(brace.textItem());
    QCOMPARE(brace.textItem()->parentItem(), &brace);
    PPTElement element = shapeWithText({"括号"});
    brace.setElementData(&element, false);
    // Courseware text does not go into a brace.
    QVERIFY(brace.textItem()->toPlainText().isEmpty());
    brace.setDataBound(QRectF(40, 50, 80, 300));
    QCOMPARE(brace.textItem()->pos(), QPointF(40, 50));
    QCOMPARE(brace.textItem()->textWidth(), 80.0);
    brace.onSelectedChanged(true);
    QVERIFY(brace.textItem()->getIsTextEditEnabel());

    GeometryBracketItem bracket;
    bracket.setDataBound(QRectF(0, 0, 60, 200));
    QCOMPARE(bracket.textItem()->textWidth(), 60.0);
}

TAVLO_TEST_CLASS(InnerTextTest);

#include "tst_innertext.moc"
