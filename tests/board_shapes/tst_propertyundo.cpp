/*
 * Checks that undoing and redoing a property change writes the right value into an item's element
 * and into its pen, brush or stroke style. Each test sets up an item, builds a record with
 * RecordToolkit from an old and a new value, and passes both to ShapePropertyUndo or
 * ShapePropertyRedo. Undo writes the record's old value and redo its new one, whatever the item
 * holds at that moment. The remaining tests pass records or items that the dispatch has to leave
 * alone.
 */
#include "ShapeFixture.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"
#include "strokes/CustomPathItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordToolkit.h"

#include "TestRegistry.h"

#include <QTest>
#include <memory>

using namespace ShapeFixture;

namespace {

using Record = std::unique_ptr<RecordShapePropertyData>;

// Takes ownership of the record. The cast is unchecked, so pass only what the RecordToolkit
// functions for shape properties return.
Record record(BaseRecord *made)
{
    return Record(static_cast<RecordShapePropertyData *>(made));
}

// A board item that shares the closed shapes' type() without being one, as
// the rich text item does; the dispatch must leave it alone.
class SameTypeAsClosedShape : public BaseGraphicsItem
{
public:
    SameTypeAsClosedShape()
        : BaseGraphicsItem(GIT_Shape, QStringLiteral("text"))
    {
    }
    // A dispatch that looked at this number alone would treat the item as a closed shape and write
    // to its element.
    int type() const override { return UserType + 5; }
    QPainterPath shape() const override { return QPainterPath(); }
    QRectF boundingRect() const override { return QRectF(); }
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace

// QtTest runs each private slot as a test with its own items. Because the Q_OBJECT class is
// declared in a source file, the moc output has to be included at the end of it.
class PropertyUndoTest : public QObject
{
    Q_OBJECT

private slots:
    void borderColourOfClosedShape();
    void borderWidthOfLine();
    void lineStyleOfClosedShape();
    void fillColourReachesOnlyClosedShapes();
    void emptyRecordIsIgnored();
    void penStrokesRecolouredFromText();
    void sameTypeButNotAShape();
};

// Covers opaque and translucent colours on a rectangle, then reuses the first record on an icon
// shape.
void PropertyUndoTest::borderColourOfClosedShape()
{
    GeometryRectItem rect;
    attachElement(&rect, shapeElement("#FF4E85D6", "#FF000000", 2));
    rect.setDataBound(QRectF(0, 0, 50, 50));

    // The setter applies the new colour and returns the one it replaced, here #FF000000, which is
    // what the record needs as its old value.
    const QString old = rect.onBorderColorChanged("#FF4E85D6");
    Record change = record(RecordToolkit::CreateBorderColorRecord("page", rect.uid(), old, "#FF4E85D6"));
    RecordToolkit::ShapePropertyUndo(change.get(), &rect);
    QCOMPARE(rect.data()->shape.outline.brush.color, QString("#FF000000"));
    // The pen is checked as well as the element, because a restored element alone would not change
    // what is painted.
    QCOMPARE(rect.pen().color(), QColor(Qt::black));
    RecordToolkit::ShapePropertyRedo(change.get(), &rect);
    QCOMPARE(rect.data()->shape.outline.brush.color, QString("#FF4E85D6"));

    // A translucent colour comes back exactly, alpha included.
    const QString translucent = "#804E85D6";
    // The record is built by hand here, so this colour has to be set first and named as the old
    // value before white replaces it.
    rect.onBorderColorChanged(translucent);
    Record second = record(RecordToolkit::CreateBorderColorRecord("page", rect.uid(), translucent, "#FFFFFFFF"));
    rect.onBorderColorChanged("#FFFFFFFF");
    RecordToolkit::ShapePropertyUndo(second.get(), &rect);
    QCOMPARE(rect.data()->shape.outline.brush.color, translucent);
    QCOMPARE(rect.pen().color().alpha(), 0x80);

    // The icon shape is a closed shape too.
    GeometryCustomItem icon("custom");
    icon.setDrawShapeType(GeometryCustomItem::Moon);
    attachElement(&icon, shapeElement("#FF4E85D6", "#FF000000", 2));
    icon.setDataBound(QRectF(0, 0, 40, 40));
    // This record was made with the rectangle's uid. Undo and redo act on the item passed in, so
    // it works on the icon too.
    RecordToolkit::ShapePropertyRedo(change.get(), &icon);
    QCOMPARE(icon.data()->shape.outline.brush.color, QString("#FF4E85D6"));
}

void PropertyUndoTest::borderWidthOfLine()
{
    GeometryLineItem line("arrow");
    attachDefaultElement(&line);
    line.setDataList({{0, 0}, {100, 0}});
    // Sets a known starting width, so that the next call has 3 to return as the old value.
    line.onBorderSizeChanged(3);
    Record change = record(RecordToolkit::CreateBorderSizeRecord("page", line.uid(), line.onBorderSizeChanged(5), 5));
    RecordToolkit::ShapePropertyUndo(change.get(), &line);
    QCOMPARE(line.data()->shape.outline.width, 3.0);
    QCOMPARE(line.pen().width(), 3);

    // A stored width of 2.9 comes back exactly; the pen draws it 2 wide.
    Record fractional = record(RecordToolkit::CreateBorderSizeRecord("page", line.uid(), 2.9, 7));
    // The new width 7 was never applied and the line is still at 3, yet undo writes the record's
    // 2.9. The pen width of 2 shows that the fraction is cut off, as rounding would give 3.
    RecordToolkit::ShapePropertyUndo(fractional.get(), &line);
    QCOMPARE(line.data()->shape.outline.width, 2.9);
    QCOMPARE(line.pen().width(), 2);
    RecordToolkit::ShapePropertyRedo(fractional.get(), &line);
    QCOMPARE(line.pen().width(), 7);

    // A courseware outline of 0.75 survives a width change and its undo.
    GeometryRectItem rect;
    attachElement(&rect, shapeElement("#FF4E85D6", "#FF000000", 2));
    rect.setDataBound(QRectF(0, 0, 40, 40));
    // This first call stores the fraction and the second returns it. An integer anywhere on the
    // way through setter, record and undo would turn 0.75 into 0 or 1.
    rect.onBorderSizeChanged(0.75);
    const double old = rect.onBorderSizeChanged(8);
    QCOMPARE(old, 0.75);
    Record widened = record(RecordToolkit::CreateBorderSizeRecord("page", rect.uid(), old, 8));
    RecordToolkit::ShapePropertyUndo(widened.get(), &rect);
    QCOMPARE(rect.data()->shape.outline.width, 0.75);
}

void PropertyUndoTest::lineStyleOfClosedShape()
{
    GeometryEllipseItem ellipse;
    attachElement(&ellipse, shapeElement("#FF4E85D6", "#FF000000", 2));
    ellipse.setDataBound(QRectF(0, 0, 50, 30));
    // Puts a style other than solid in place, so the following change returns "dash" and undo has
    // a visible effect on the pen.
    ellipse.onBorderTypeChanged("dash");
    const QString old = ellipse.onBorderTypeChanged("solid");
    Record solidRecord = record(RecordToolkit::CreateBorderTypeRecord("page", ellipse.uid(), old, QString("solid")));
    QCOMPARE(solidRecord->getProperName(), QString("borderTypeStr"));
    RecordToolkit::ShapePropertyUndo(solidRecord.get(), &ellipse);
    QCOMPARE(ellipse.data()->shape.outline.style, QString("dash"));
    QCOMPARE(ellipse.pen().style(), Qt::DashLine);

    // An empty old style comes back empty.
    Record fromNothing =
        record(RecordToolkit::CreateBorderTypeRecord("page", ellipse.uid(), QString(), QString("dot")));
    // An empty text that was stored as the old value is still a value and gets written. This
    // differs from a record with no property name, which emptyRecordIsIgnored covers.
    RecordToolkit::ShapePropertyUndo(fromNothing.get(), &ellipse);
    QCOMPARE(ellipse.data()->shape.outline.style, QString());

    // A style stored as a pen-style number reaches the element by its name.
    Record byNumber =
        record(RecordToolkit::CreateBorderTypeRecord("page", ellipse.uid(), Qt::DotLine, Qt::DashDotLine));
    // Redo takes the new value, Qt::DashDotLine, and stores "dashDot"; undo takes Qt::DotLine and
    // stores "dot". The element holds names only, so the numbers have to be translated on the way.
    RecordToolkit::ShapePropertyRedo(byNumber.get(), &ellipse);
    QCOMPARE(ellipse.data()->shape.outline.style, QString("dashDot"));
    RecordToolkit::ShapePropertyUndo(byNumber.get(), &ellipse);
    QCOMPARE(ellipse.data()->shape.outline.style, QString("dot"));
}

// Applies one fill record to a pentagon, which must take it, and then to a line, which must ignore
// it.
void PropertyUndoTest::fillColourReachesOnlyClosedShapes()
{
    GeometryPentagonItem pentagon;
    attachElement(&pentagon, shapeElement("#FF4E85D6", "", 0));
    pentagon.setDataBound(QRectF(0, 0, 60, 60));
    Record fill = record(RecordToolkit::CreateFillColorRecord("page", pentagon.uid(), "#FF4E85D6", "#FFFF0000"));
    RecordToolkit::ShapePropertyRedo(fill.get(), &pentagon);
    QCOMPARE(pentagon.data()->shape.fill.color, QString("#FFFF0000"));
    QCOMPARE(pentagon.brush().color(), QColor(Qt::red));
    RecordToolkit::ShapePropertyUndo(fill.get(), &pentagon);
    QCOMPARE(pentagon.data()->shape.fill.color, QString("#FF4E85D6"));

    GeometryLineItem line("line");
    attachDefaultElement(&line);
    line.setDataList({{0, 0}, {10, 10}});
    // A copy is needed, because data() points to the live element and would show any change on
    // both sides of the comparison.
    const PPTElement before = *line.data();
    const QPen pen = line.pen();
    // The border colour and pen are compared too, so a fill colour that ended up in the line's
    // stroke would also fail.
    RecordToolkit::ShapePropertyRedo(fill.get(), &line);
    RecordToolkit::ShapePropertyUndo(fill.get(), &line);
    QCOMPARE(line.data()->shape.fill.color, before.shape.fill.color);
    QCOMPARE(line.data()->shape.outline.brush.color, before.shape.outline.brush.color);
    QCOMPARE(line.pen(), pen);
}

void PropertyUndoTest::emptyRecordIsIgnored()
{
    GeometryRectItem rect;
    attachElement(&rect, shapeElement("#FF4E85D6", "#FF000000", 2));
    RecordShapePropertyData empty(26);
    // Only old data is set, and the property name stays empty. Without a name neither direction
    // knows what to write, so the red must not reach the border.
    empty.setOldData("borderColorStr", "#FFFF0000");
    QCOMPARE(empty.getProperName(), QString());
    RecordToolkit::ShapePropertyUndo(&empty, &rect);
    RecordToolkit::ShapePropertyRedo(&empty, &rect);
    QCOMPARE(rect.data()->shape.outline.brush.color, QString("#FF000000"));

    RecordShapePropertyData unknown(26);
    // Here the record has a name and both values, but it is not a property that undo handles for
    // this item, so the border stays black.
    unknown.setNewData("opacity", 0.5);
    unknown.setOldData("opacity", 1.0);
    RecordToolkit::ShapePropertyUndo(&unknown, &rect);
    QCOMPARE(rect.data()->shape.outline.brush.color, QString("#FF000000"));
    // A null record or a null item has to be tolerated; these two calls pass if they return.
    RecordToolkit::ShapePropertyUndo(nullptr, &rect);
    RecordToolkit::ShapePropertyRedo(&unknown, nullptr);
}

void PropertyUndoTest::penStrokesRecolouredFromText()
{
    PenPathItem piece;
    DrawPenStyle style;
    style.color = Qt::red;
    style.width = 4;
    piece.setStyle(style);
    QPainterPath path(QPointF(0, 0));
    path.lineTo(40, 40);
    piece.setPath(path);
    piece.drawFinish();

    // The alpha comes first in the text: #8000FF00 is green at alpha 0x80, which is 128 of 255.
    // Pen strokes keep a colour object in their style, so the text has to be converted with its
    // alpha intact.
    Record change = record(RecordToolkit::CreateBorderColorRecord("page", "piece", "#8000FF00", "#FF0000FF"));
    RecordToolkit::ShapePropertyUndo(change.get(), &piece);
    QCOMPARE(piece.style().color, QColor(0, 255, 0, 0x80));
    RecordToolkit::ShapePropertyRedo(change.get(), &piece);
    QCOMPARE(piece.style().color, QColor(Qt::blue));
    // Border width and line style have no handler for pen pieces.
    Record width = record(RecordToolkit::CreateBorderSizeRecord("page", "piece", 9, 12));
    // A handled width would show as 9, the old value in the record, so 4 proves that nothing was
    // written.
    RecordToolkit::ShapePropertyUndo(width.get(), &piece);
    QCOMPARE(piece.style().width, 4);

    // The older brush stroke is recoloured the same way.
    CustomPathItem brush;
    // The same style and records are reused, so the brush starts from red and width 4 just as the
    // pen piece did.
    brush.setStyle(style);
    RecordToolkit::ShapePropertyUndo(change.get(), &brush);
    QCOMPARE(brush.style().color, QColor(0, 255, 0, 0x80));
    RecordToolkit::ShapePropertyUndo(width.get(), &brush);
    QCOMPARE(brush.style().width, 4);
}

void PropertyUndoTest::sameTypeButNotAShape()
{
    SameTypeAsClosedShape text;
    attachElement(&text, shapeElement("#FF4E85D6", "#FF000000", 2));
    // Neither value in any of these records equals what the element starts with, so a write in
    // either direction would show in the checks at the end.
    Record colour = record(RecordToolkit::CreateBorderColorRecord("page", "t", "#FFFF0000", "#FF00FF00"));
    Record fill = record(RecordToolkit::CreateFillColorRecord("page", "t", "#FFFF0000", "#FF00FF00"));
    Record width = record(RecordToolkit::CreateBorderSizeRecord("page", "t", 1, 9));
    for (RecordShapePropertyData *r : {colour.get(), fill.get(), width.get()}) {
        RecordToolkit::ShapePropertyUndo(r, &text);
        RecordToolkit::ShapePropertyRedo(r, &text);
    }
    QCOMPARE(text.data()->shape.outline.brush.color, QString("#FF000000"));
    QCOMPARE(text.data()->shape.fill.color, QString("#FF4E85D6"));
    QCOMPARE(text.data()->shape.outline.width, 2.0);
}

TAVLO_TEST_CLASS(PropertyUndoTest);

#include "tst_propertyundo.moc"
