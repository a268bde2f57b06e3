/*
 * Checks how a text box and the text item inside it agree on height and place: a box taller than
 * its text keeps its height and shares out the free space by its anchor, a lower one grows to the
 * text. Many tests go through place(), which gives the text, then the rectangle, then finishes the
 * drawing; others change that order to compare the results. Expected positions are worked out from
 * the measured text height, so they do not depend on one font's size. The remaining tests cover
 * rotation, cloning, selection and a box made without a text item.
 */
#include "TextFixture.h"
#include "canvas/ProtetyType.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/MyTextItem.h"

#include "TestRegistry.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace TextFixture;

// Lets the test tables carry a PPTText in a QVariant. It specialises a Qt template, so it has to
// stand outside the namespaces.
Q_DECLARE_METATYPE(TextFixture::PPTText)

namespace {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

PPTText anchoredText(const QString &anchor, const QStringList &lines = {"short"})
{
    PPTText text = paragraphs(lines);
    text.anchor = anchor;
    text.verticalType = "horizontal";
    return text;
}

// A courseware box as the scene builds it: text first, then its place.
void place(GeometryTextItem &box, const PPTText &text, const QRectF &rect)
{
    // Without a width yet the text is laid out unbroken and tells its height, then tells it again
    // once placed; textLaidOutOncePlacedAsGivenBefore counts on that extra first report.
    box.setPPTText(text);
    box.setDataBound(rect);
    box.drawFinish();
}

// Measures the text item, not the box around it, so the box must have one. Before any text is set
// this is the height of an empty document.
double textHeight(const GeometryTextItem &box)
{
    return box.textItem()->boundingRect().height();
}

} // namespace

class TextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void newBox();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void anchoring_data();
    void anchoring();
    void growsToTheText();
    void placedCoursewareBoxKeepsItsHeight();
    void textLaidOutOncePlacedAsGivenBefore_data();
    void textLaidOutOncePlacedAsGivenBefore();
    void grownBoxKeepsHeightWhenMoved();
    void verticalTypes();
    void anchorByPropertyMap();
    void cloneCopiesLayout();
    void selectionSwitchesEditFlag();
    void boxWithoutTextIgnoresText();
};

void TextBoxTest::newBox()
{
    GeometryTextItem box;
    QCOMPARE(box.type(), QGraphicsItem::UserType + 2);
    QCOMPARE(int(box.itemType()), int(GIT_Text));
    QCOMPARE(box.name(), QString("text"));
    QCOMPARE(int(box.source()), int(GS_Rect));
    QCOMPARE(int(box.propertyFlags()), ItemProperty::DrawnItem);
    QCOMPARE(box.anchor(), QString("top"));
    QCOMPARE(box.verticalType(), QString("horizontal"));
    QVERIFY(box.textItem());
    QCOMPARE(box.textItem()->parentItem(), &box);
    QCOMPARE(box.textItem()->type(), QGraphicsItem::UserType + 5);

    // The box keeps its place in its rectangle, and its child text item is positioned in the box's
    // coordinates; the text therefore stands at (10, 20), not at (0, 0).
    box.setDataBound(QRectF(10, 20, 300, 120));
    QCOMPARE(box.boundingRect(), QRectF(10, 20, 300, 120));
    QCOMPARE(box.shape().boundingRect(), QRectF(10, 20, 300, 120));
    QCOMPARE(box.textItem()->pos(), QPointF(10, 20));
    QCOMPARE(box.textItem()->textWidth(), 300.0);
    // The box itself draws nothing.
    QCOMPARE(countOpaque(render(&box, QSize(400, 200))), 0);
}

void TextBoxTest::anchoring_data()
{
    QTest::addColumn<QString>("anchor");
    // The part of the free space that goes above the text: with a text 40 high in the box of 200,
    // "center" leaves 160 * 0.5 = 80 above it.
    QTest::addColumn<double>("share");
    QTest::newRow("top") << "top" << 0.0;
    QTest::newRow("center") << "center" << 0.5;
    QTest::newRow("bottom") << "bottom" << 1.0;
    // A word the box does not know is placed as "top", yet anchor() still returns it as given.
    QTest::newRow("unknown word at top") << "middle" << 0.0;
}

// A box taller than its text keeps its height and places the text in the
// free space by its anchor, also after it moves.
void TextBoxTest::anchoring()
{
    QFETCH(QString, anchor);
    QFETCH(double, share);
    GeometryTextItem box;
    place(box, anchoredText(anchor), QRectF(10, 20, 400, 200));

    QCOMPARE(box.dataRect().height(), 200.0);
    QCOMPARE(box.anchor(), anchor);
    const double free = 200 - textHeight(box);
    // Without real free space the rows would all expect nearly the same place and could not tell
    // the anchors apart.
    QVERIFY(free > 50);
    QCOMPARE(box.textItem()->pos(), QPointF(10, 20 + free * share));

    // The move is relative: 10 + 30 and 20 + 40 give (40, 60), and the free space above the text
    // stays as it was.
    box.move(30, 40, true);
    QCOMPARE(box.dataRect(), QRectF(40, 60, 400, 200));
    QCOMPARE(box.textItem()->pos(), QPointF(40, 60 + free * share));
}

void TextBoxTest::growsToTheText()
{
    GeometryTextItem box;
    // Here the place comes before the text, so the width is known when the text is laid out and
    // one report of its height is enough.
    box.setDataBound(QRectF(0, 0, 400, 50));
    QCOMPARE(box.minimumHeight(), 50.0);
    // The spy has to exist before the text is set, or it would miss the report.
    QSignalSpy heights(box.textItem(), &MyTextItem::sigTextHeight);
    box.setPPTText(anchoredText("bottom", {"one", "two", "three", "four"}));

    QCOMPARE(heights.count(), 1);
    const double reported = heights.last().at(0).toDouble();
    // Four lines must be higher than the placed 50, or the box would have no need to grow.
    QVERIFY(reported > 50);
    QCOMPARE(box.dataRect(), QRectF(0, 0, 400, reported));
    QCOMPARE(box.boundingRect().height(), reported);
    // No free space: the text stands at the top whatever its anchor.
    QCOMPARE(box.textItem()->pos(), QPointF(0, 0));
    QCOMPARE(reported, textHeight(box));
}

// The scene gives a courseware box its text before its place: a placed box
// taller than its text keeps the placed height; a narrower one grows.
void TextBoxTest::placedCoursewareBoxKeepsItsHeight()
{
    const PPTText text = anchoredText("center", {"a line of courseware text that wraps when the box is narrow"});
    GeometryTextItem wide;
    place(wide, text, QRectF(0, 0, 1200, 300));
    QCOMPARE(wide.dataRect().height(), 300.0);
    QCOMPARE(wide.minimumHeight(), 300.0);

    GeometryTextItem narrow;
    // The text is a single line until the width of 150 breaks it, so the growth happens on
    // placing, not on setting the text.
    place(narrow, text, QRectF(0, 0, 150, 40));
    QVERIFY(narrow.dataRect().height() > 40);
    QCOMPARE(narrow.dataRect().height(), textHeight(narrow));
    // The origin rectangle follows the growth as well and does not stay at the placed height of
    // 40.
    QCOMPARE(narrow.originRect(), narrow.dataRect());
}

void TextBoxTest::textLaidOutOncePlacedAsGivenBefore_data()
{
    QTest::addColumn<PPTText>("text");
    QTest::addColumn<QRectF>("rect");
    const QString longLine = "a line of courseware text that wraps when the box is narrow";
    QTest::newRow("one line, the box lower than the text")
        << anchoredText("center", {"short"}) << QRectF(5, 7, 400, 10);
    QTest::newRow("one line, the box taller") << anchoredText("bottom", {"short"}) << QRectF(5, 7, 400, 200);
    QTest::newRow("a line broken by the width") << anchoredText("center", {longLine}) << QRectF(0, 0, 150, 40);
    // The separator breaks the line inside one paragraph, giving two lines without any wrapping at
    // a width of 600.
    QTest::newRow("a line separator, unbroken")
        << anchoredText("bottom", {QString("one") + QChar::LineSeparator + "two"}) << QRectF(0, 0, 600, 20);
    PPTText spaced = anchoredText("center", {"first paragraph", longLine, "third"});
    for (auto &paragraph : spaced.paragraphs)
        paragraph.style.lineHeight = 150;
    QTest::newRow("paragraphs at line height 150, one broken") << spaced << QRectF(0, 0, 200, 30);
    QTest::newRow("no text") << anchoredText("center", {}) << QRectF(0, 0, 200, 30);
}

// The page builders place a courseware box right after making it: its text
// laid out and pictured once, at the box's width, ends as where the text
// came first and the place after (the box's height, the text's place, its
// glyph pictures and the heights it told).
void TextBoxTest::textLaidOutOncePlacedAsGivenBefore()
{
    QFETCH(PPTText, text);
    QFETCH(QRectF, rect);
    GeometryTextItem before;
    // Both spies are made before their box gets its text, so that the two lists of reports are
    // complete.
    QSignalSpy toldBefore(before.textItem(), &MyTextItem::sigTextHeight);
    place(before, text, rect);
    GeometryTextItem once;
    QSignalSpy toldOnce(once.textItem(), &MyTextItem::sigTextHeight);
    once.setPPTTextToPlace(text);
    // The text is held back here and reaches the text item when setDataBound gives the width.
    QCOMPARE(once.textItem()->toPlainText(), QString());
    once.setDataBound(rect);
    once.drawFinish();

    QCOMPARE(once.dataRect(), before.dataRect());
    QCOMPARE(once.originRect(), before.originRect());
    QCOMPARE(once.minimumHeight(), before.minimumHeight());
    QCOMPARE(once.textItem()->pos(), before.textItem()->pos());
    QCOMPARE(once.textItem()->toPlainText(), before.textItem()->toPlainText());
    QCOMPARE(once.textItem()->charBoxes(), before.textItem()->charBoxes());
    QCOMPARE(once.textItem()->glyphItems().size(), before.textItem()->glyphItems().size());
    // The report of the text unbroken came before the place.
    const auto heights = [](QSignalSpy const &told) {
        QList<double> heights;
        for (QList<QVariant> const &report : told)
            heights << report.at(0).toDouble();
        return heights;
    };
    // If the first box told h0 unbroken and h1 once placed, the second tells h1 alone; mid(1)
    // drops h0.
    QCOMPARE(heights(toldOnce), heights(toldBefore).mid(1));
    // Images compare pixel by pixel, so even a slight shift of the text fails. The widest row is
    // 600, within the 700 rendered.
    QCOMPARE(render(&once, QSize(700, 400)), render(&before, QSize(700, 400)));
}

// Restyling that makes the text taller grows the box for good.
void TextBoxTest::grownBoxKeepsHeightWhenMoved()
{
    GeometryTextItem box;
    // The argument is worked out before place() runs, while the box is still empty: the height is
    // that of an empty text plus 1, which leaves next to no room for the larger font.
    place(box, anchoredText("top"), QRectF(0, 0, 400, textHeight(box) + 1));
    QTextCursor all(box.textItem()->document());
    // The whole document is selected first, so that the new size is applied to the full text.
    all.select(QTextCursor::Document);
    box.textItem()->setTextCursor(all);
    box.setTextProperties({{"fontSize", 72}});
    const double grown = box.dataRect().height();
    QCOMPARE(grown, textHeight(box));

    // A box that fell back to its placed height on moving would show it here, since that height is
    // far below the grown one.
    box.move(10, 10, true);
    QCOMPARE(box.dataRect(), QRectF(10, 10, 400, grown));
    box.move(5, 0, false);
    QCOMPARE(box.dataRect().height(), grown);
}

void TextBoxTest::verticalTypes()
{
    GeometryTextItem box;
    PPTText text = anchoredText("top");
    text.verticalType = "mongolianVertical";
    place(box, text, QRectF(100, 100, 200, 100));
    // The type that comes with the text is recorded but does not turn the box; setting it through
    // the property map below does.
    QCOMPARE(box.verticalType(), QString("mongolianVertical"));
    QCOMPARE(box.rotation(), 0.0);

    box.setTextProperties({{"verticalType", "mongolianVertical"}});
    QCOMPARE(box.rotation(), 90.0);
    // The box turns about the middle of its rectangle: 100 + 200 / 2 = 200 and 100 + 100 / 2 =
    // 150.
    QCOMPARE(box.transformOriginPoint(), QPointF(200, 150));
    box.setTextProperties({{"verticalType", "eastAsianVertical"}});
    // Going from one vertical type to the other sets the angle anew and does not add to it, so it
    // stays at 90.
    QCOMPARE(box.rotation(), 90.0);
    QCOMPARE(box.verticalType(), QString("eastAsianVertical"));
    box.setTextProperties({{"verticalType", "horizontal"}});
    QCOMPARE(box.rotation(), 0.0);
}

void TextBoxTest::anchorByPropertyMap()
{
    GeometryTextItem box;
    place(box, anchoredText("top"), QRectF(0, 0, 400, 200));
    const double free = 200 - textHeight(box);
    box.setTextProperties({{"text-anchor", "bottom"}});
    QCOMPARE(box.anchor(), QString("bottom"));
    // "bottom" puts all the free space above the text, and the box starts at 0, so the offset is
    // the free space itself.
    QCOMPARE(box.textItem()->pos(), QPointF(0, free));
}

void TextBoxTest::cloneCopiesLayout()
{
    PPTElement element;
    element.type = "text";
    element.text = anchoredText("bottom", {"cloned", "text"});
    element.text.verticalType = "eastAsianVertical";
    GeometryTextItem source;
    // The source takes ownership of a copy of the element, which leaves the local one usable for
    // place() below.
    source.adoptElementData(std::make_unique<PPTElement>(element), false);
    place(source, element.text, QRectF(0, 0, 300, 250));

    GeometryTextItem clone;
    source.CloneTo(&clone);
    QCOMPARE(clone.anchor(), QString("bottom"));
    QCOMPARE(clone.verticalType(), QString("eastAsianVertical"));
    QCOMPARE(clone.minimumHeight(), 250.0);
    // The clone must have element data of its own, not a pointer to the source's, so that either
    // box can go first.
    QVERIFY(clone.data() && clone.data() != source.data());
    clone.setPPTText(clone.data()->text);
    // A move by nothing keeps the place, so the clone has to end with the same rectangle and text
    // position as its source.
    clone.move(0, 0, true);
    QCOMPARE(clone.textItem()->toPlainText(), QString("cloned\ntext"));
    QCOMPARE(clone.dataRect(), source.dataRect());
    QCOMPARE(clone.textItem()->pos(), source.textItem()->pos());

    // A null target must be ignored; getting past this call is the whole check.
    source.CloneTo(nullptr);
}

void TextBoxTest::selectionSwitchesEditFlag()
{
    QGraphicsScene scene;
    auto *box = new GeometryTextItem;
    // The scene owns the box from here on, and an item can have focus only within a scene, which
    // the hasFocus check below concerns.
    scene.addItem(box);
    place(*box, anchoredText("top"), QRectF(0, 0, 200, 100));
    box->onSelectedChanged(true);
    QVERIFY(box->textItem()->getIsTextEditEnabel());
    box->onSelectedChanged(false);
    QVERIFY(!box->textItem()->getIsTextEditEnabel());
    QVERIFY(!box->textItem()->hasFocus());
    // The board does not edit text in place.
    QCOMPARE(box->textItem()->textInteractionFlags(), Qt::NoTextInteraction);
}

void TextBoxTest::boxWithoutTextIgnoresText()
{
    // This constructor takes a z value and makes no text item, so the calls below have to cope
    // with a null one.
    GeometryTextItem box(12);
    QVERIFY(!box.textItem());
    QCOMPARE(box.name(), QString("text"));
    QCOMPARE(box.zValue(), 12.0);
    box.setPPTText(anchoredText("center"));
    box.setDataBound(QRectF(0, 0, 100, 50));
    box.onSelectedChanged(true);
    box.setTextProperties({{"anchor", "bottom"}});
    // setPPTText still records its anchor, while the property map changes nothing without a text
    // item: "center" stays and "bottom" is ignored.
    QCOMPARE(box.anchor(), QString("center"));
    QCOMPARE(box.dataRect(), QRectF(0, 0, 100, 50));
}

TAVLO_TEST_CLASS(TextBoxTest);

#include "tst_textbox.moc"
