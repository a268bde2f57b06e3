/*
 * Checks how setTextProperties on a MyTextItem turns keys and values into formats of its document,
 * and how those formats are read back as a map. The table of rules sends one key at a time to a
 * selection and reads the outcome through look, which puts character, paragraph and item
 * properties behind one name. Further tests cover the first-line indent, bullets, the copied
 * format, empty text and the colours that presets paint. Except for the test of empty text, an
 * item is filled first, then given a selection, then its properties, since the rules work on what
 * is selected.
 */
#include "TextFixture.h"
#include "canvas/CommomText.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextFormatProperty.h"

#include "TestRegistry.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace TextFixture;
using namespace TextFormatProperty;

namespace {

// Two paragraphs whose characters all carry a shadow, a reflection and a fill;
// their size 24 shows at 34 pixels on the design screen.
PPTText styledText()
{
    PPTTextStyle style = runStyle(24);
    style.fill.color = "#FF445566";
    style.shadow.isWorking = true;
    style.shadow.color = "#FF101010";
    style.shadow.distance = 3;
    style.reflection.isWorking = true;
    style.reflection.offset = 0.3;
    style.reflection.opacity = 0.5;
    // The first paragraph takes document positions 0 to 7, its break position 8 and the second
    // paragraph 9 to 12. Position 10 therefore stands for the paragraph outside the selection in
    // the rules test.
    return paragraphs({"abcdefgh", "ijkl"}, style);
}

// One look of a character, block or item that a rule changes.
QVariant look(MyTextItem &item, int index, const QString &what)
{
    const QTextCharFormat fmt = formatAt(item, index);
    const QTextBlockFormat block = item.document()->findBlock(index).blockFormat();
    if (what == "weight")
        return fmt.fontWeight();
    if (what == "italic")
        return fmt.fontItalic();
    if (what == "underline")
        return fmt.fontUnderline();
    if (what == "strikeout")
        return fmt.fontStrikeOut();
    if (what == "valign")
        return int(fmt.verticalAlignment());
    if (what == "family")
        return fmt.font().family();
    if (what == "pointSize")
        return fmt.font().pointSize();
    if (what == "pixelSize")
        return fmt.font().pixelSize();
    if (what == "background")
        return fmt.background().color();
    // Height and type are joined so that one comparison covers both: a line height of 1.5 reads
    // "150/1", 150 percent with type 1, QTextBlockFormat::ProportionalHeight.
    if (what == "lineHeight")
        return QString("%1/%2").arg(block.lineHeight()).arg(block.lineHeightType());
    if (what == "align")
        return int(block.alignment());
    if (what == "opacity")
        return item.opacity();
    // A name not matched above is the hexadecimal offset of a property from
    // QTextFormat::UserProperty: "18" means 0x18, which is 24, and not 18. Text that is not
    // hexadecimal trips the assertion where assertions are compiled in.
    bool ok = false;
    const int property = what.toInt(&ok, 16);
    Q_ASSERT(ok);
    // A property that was never set gives the word "absent" instead of an empty value, so a row
    // can demand that a rule removed it.
    return fmt.hasProperty(QTextFormat::UserProperty + property) ? fmt.property(QTextFormat::UserProperty + property)
                                                                 : QVariant(QStringLiteral("absent"));
}

} // namespace

// A slot with a _data partner runs once per row, and every run builds its own MyTextItem, so rows
// do not meet through an item. The copied format lives outside the items, which is why its test
// ends by emptying it.
class TextPropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void textIndent_data();
    void textIndent();
    void bulletOverWholeText_data();
    void bulletOverWholeText();
    void formatAsPropertyMap();
    void copyTextFormat();
    void emptyTextIgnoresMap();
    void presetsPaintGlyphs_data();
    void presetsPaintGlyphs();
};

void TextPropertyTest::rules_data()
{
    // The rows stream their values in the order in which these columns are added, so a new column
    // needs a matching value at the same place in both newRow calls below.
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");

    // Must be the same word that look returns for a property that is not set.
    const QVariant absent("absent");
    struct Row
    {
        const char *name;
        QString key;
        QVariant value;
        QString what;
        QVariant expected;
    };
    // The expected values fix the conversions too. A font size of 33.7 is cut to 33, while shadow
    // numbers are rounded: 80.6 gives 81 and 91.5 gives 92. Line heights are stored in percent,
    // and anything unusable falls back to 100: zero, infinity, text, and 1e308, which exceeds the
    // range of a double once multiplied by 100.
    const QList<Row> rows = {
        {"fill colour", "fill-color", "#FF112233", "01", "#FF112233"},
        {"fill colour sets kind", "fill-color", "#FF112233", "42", "solid"},
        {"background", "background", "#FF00FF00", "background", QColor("#FF00FF00")},
        {"bold", "bold", true, "weight", 75},
        {"not bold", "bold", false, "weight", 50},
        {"italic", "em", true, "italic", true},
        {"underline", "underline", true, "underline", true},
        {"strike-out", "strikethrough", true, "strikeout", true},
        {"superscript", "superscript", true, "valign", 1},
        {"superscript off", "superscript", false, "valign", 0},
        {"subscript", "subscript", true, "valign", 2},
        {"font family", "fontName", "DejaVu Serif", "family", "DejaVu Serif"},
        {"font size truncated", "fontSize", 33.7, "pointSize", 33},
        {"font size 0 keeps the size", "fontSize", 0, "pixelSize", 34},
        {"font size not a number keeps the size", "fontSize", "big", "pixelSize", 34},
        {"shadow colour", "shadow-color", "#FF00FF00", "02", "#FF00FF00"},
        {"shadow scale rounds like a variant", "shadow-scale", 80.6, "04", 81},
        {"shadow blur as integer", "shadow-blur", 7.9, "08", 8},
        {"shadow distance", "shadow-distance", 12, "11", 12},
        {"shadow direction", "shadow-direction", 91.5, "12", 92},
        {"shadow opacity as real", "shadow-opacity", 0.25, "14", 0.25},
        {"shadow opacity leaves item opacity", "shadow-opacity", 0.25, "opacity", 1.0},
        {"shadow skew", "shadow-horizontalSkew", 30, "18", 30},
        {"shadow vertical skew", "shadow-verticalSkew", 12, "21", 12},
        {"shadow off", "shadow-null", true, "22", true},
        {"shadow off removes colour", "shadow-null", true, "02", absent},
        {"shadow off removes distance", "shadow-null", true, "11", absent},
        {"shadow on keeps colour", "shadow-null", false, "02", "#FF101010"},
        {"reflection off", "reflection-null", true, "24", true},
        {"reflection off removes offset", "reflection-null", true, "31", absent},
        {"reflection depth", "reflection-isDepth", true, "28", true},
        {"reflection offset", "reflection-offset", 0.4, "31", 0.4},
        {"reflection opacity", "reflection-opacity", 0.7, "32", 0.7},
        {"item opacity", "opacity", 0.4, "opacity", 0.4},
        {"preset 12 fill colour", "textStyleIndex", 12, "01", "#D3583D"},
        {"preset 12 leaves fill kind unset", "textStyleIndex", 12, "42", absent},
        {"preset 12 reflection", "textStyleIndex", 12, "31", 0.5},
        {"preset clears shadow", "textStyleIndex", 12, "02", absent},
        {"preset 10 skew", "textStyleIndex", 10, "18", 330},
        {"preset 6 shadow", "textStyleIndex", 6, "08", 8},
        {"unknown preset only clears", "textStyleIndex", 16, "01", absent},
        {"delete format size", "deleteFormat", true, "pointSize", 30},
        {"line height", "lineHeight", 1.5, "lineHeight", "150/1"},
        {"line height not a number is single", "lineHeight", "nan", "lineHeight", "100/1"},
        {"line height -inf is single", "lineHeight", -qInf(), "lineHeight", "100/1"},
        {"line height 0 is single", "lineHeight", 0, "lineHeight", "100/1"},
        {"line height 1e308 is single", "lineHeight", 1e308, "lineHeight", "100/1"},
        {"align", "align", "Right", "align", int(Qt::AlignRight)},
        {"unknown key", "colour", "#FF112233", "01", "#FF445566"},
    };
    for (const Row &row : rows) {
        // Every rule becomes two test rows that differ in the direction of the selection alone,
        // and the suffix keeps their names apart.
        QTest::newRow(qPrintable(QString("%1, forwards").arg(row.name)))
            << false << row.key << row.value << row.what << row.expected;
        QTest::newRow(qPrintable(QString("%1, backwards").arg(row.name)))
            << true << row.key << row.value << row.what << row.expected;
    }
}

// Each rule changes the selected characters (c, d, e) and leaves the others;
// a selection made backwards is restyled like the same one made forwards,
// and stays selected as it was.
void TextPropertyTest::rules()
{
    QFETCH(bool, backwards);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);

    MyTextItem item;
    item.setPPTParagraphs(styledText());
    // Both looks are taken before the rule is applied, as they are the reference for the
    // characters that must stay as they were.
    const QVariant before = look(item, 0, what);
    const QVariant otherParagraph = look(item, 10, what);
    // The first number is the anchor and the second the position, as the cursor checks at the end
    // confirm. Either way the range runs from 2 up to but not including 5.
    backwards ? select(item, 5, 2) : select(item, 2, 5);
    item.setTextProperties({{key, value}});

    for (int index : {2, 3, 4})
        QCOMPARE(look(item, index, what), expected);
    // Line height and alignment belong to the whole paragraph and opacity to the whole item, so
    // character 0 changes along with the selection and cannot serve as an untouched neighbour.
    const bool blockRule = what == "lineHeight" || what == "align" || what == "opacity";
    if (!blockRule)
        QCOMPARE(look(item, 0, what), before);
    // Opacity reaches the second paragraph as well because it is the item's. For other looks that
    // paragraph must keep what it had before.
    QCOMPARE(look(item, 10, what), what == "opacity" ? expected : otherParagraph);

    const QTextCursor cursor = item.textCursor();
    QCOMPARE(cursor.anchor(), backwards ? 5 : 2);
    QCOMPARE(cursor.position(), backwards ? 2 : 5);
    // The pictures follow the new format.
    QCOMPARE(item.glyphItems().size(), item.toPlainText().size());
}

void TextPropertyTest::textIndent_data()
{
    // A step is 20 wide. A value of 1 or more adds one and a value of 0 or less takes one away,
    // while 0.5 does neither. Growing needs enough width, and going back needs a result above 0,
    // so 40 drops to 20 but 20 stays.
    QTest::addColumn<double>("indent");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("no room: 30 is not above 40") << 0.0 << 30.0 << 1.0 << 0.0;
    QTest::newRow("room: indent grows") << 0.0 << 300.0 << 1.0 << 20.0;
    QTest::newRow("2 counts as a step") << 20.0 << 300.0 << 2.0 << 40.0;
    QTest::newRow("20 stays: 0 is not above 0") << 20.0 << 300.0 << -1.0 << 20.0;
    QTest::newRow("40 becomes 20") << 40.0 << 300.0 << -1.0 << 20.0;
    QTest::newRow("0 counts as back") << 40.0 << 300.0 << 0.0 << 20.0;
    QTest::newRow("half a step does nothing") << 40.0 << 300.0 << 0.5 << 40.0;
}

void TextPropertyTest::textIndent()
{
    QFETCH(double, indent);
    QFETCH(double, width);
    QFETCH(double, value);
    QFETCH(double, expected);
    PPTText text = paragraphs({"indented"});
    MyTextItem item;
    item.setPPTParagraphs(text);
    QTextCursor cursor(item.document());
    QTextBlockFormat block;
    block.setTextIndent(indent);
    // The starting indent is merged straight into the document, past setTextProperties, so the
    // row's rule is the one property change under test. A cursor without a selection changes the
    // paragraph it stands in, here the only one.
    cursor.mergeBlockFormat(block);
    item.setRect(QRectF(0, 0, width, 100));
    select(item, 1, 3);
    item.setTextProperties({{"textIndent", value}});
    QCOMPARE(item.document()->begin().blockFormat().textIndent(), expected);
}

void TextPropertyTest::bulletOverWholeText_data()
{
    // Box and Square share the list style ListSquare, so the style cannot tell them apart. The
    // name kept in the ListMarker property does, and the reported bullet must follow it. None
    // stores no marker, hence the empty QVariant.
    QTest::addColumn<QString>("bullet");
    QTest::addColumn<int>("style");
    QTest::addColumn<QVariant>("marker");
    QTest::addColumn<QString>("reported");
    QTest::newRow("Decimal") << "Decimal" << int(QTextListFormat::ListDecimal) << QVariant("Decimal") << "Decimal";
    QTest::newRow("Box") << "Box" << int(QTextListFormat::ListSquare) << QVariant("Box") << "Box";
    QTest::newRow("Square") << "Square" << int(QTextListFormat::ListSquare) << QVariant("Square") << "Square";
    QTest::newRow("None") << "None" << int(QTextListFormat::ListStyleUndefined) << QVariant() << "None";
}

void TextPropertyTest::bulletOverWholeText()
{
    QFETCH(QString, bullet);
    QFETCH(int, style);
    QFETCH(QVariant, marker);
    QFETCH(QString, reported);
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"one", "two", "three"}));
    // The selection covers one character of the first paragraph, yet all three paragraphs must end
    // up in the list.
    select(item, 1, 2);
    item.setTextProperties({{"bullet", bullet}});

    QTextList *list = item.document()->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(int(list->format().style()), style);
    QCOMPARE(list->format().property(ListMarker), marker);
    // None still leaves the paragraphs in a list, one with an undefined style. Its indent has to
    // be 0 so that the text is not pushed in for a marker that is not drawn.
    if (style == QTextListFormat::ListStyleUndefined)
        QCOMPARE(list->format().indent(), 0);
    QTextCursor last(item.document());
    last.movePosition(QTextCursor::End);
    // The cursor stands in the last paragraph, outside the selection, which shows that the bullet
    // is reported there too.
    QCOMPARE(item.PPTTextCursorToVarMap(last).value("bullet").toString(), reported);
    // A marker item exists per paragraph even for None.
    QCOMPARE(item.bulletItems().size(), 3);
}

void TextPropertyTest::formatAsPropertyMap()
{
    MyTextItem item;
    item.setPPTParagraphs(styledText());
    QTextCursor at(item.document());
    // Position 1 lies between two characters of the same run, so the format read there does not
    // depend on which neighbour is taken.
    at.setPosition(1);
    QVariantMap map = item.PPTTextCursorToVarMap(at);
    QCOMPARE(map.value("fontName").toString(), QString("WenQuanYi Micro Hei"));
    QCOMPARE(map.value("fontSize").toDouble(), 0.0); // sized in pixels
    QCOMPARE(map.value("background").toString(), QString("#00000000"));
    QCOMPARE(map.value("bold"), QVariant(false));
    QCOMPARE(map.value("lineHeight").toString(), QString("1.0"));
    QCOMPARE(map.value("align").toString(), QString("Left"));
    QCOMPARE(map.value("opacity").toDouble(), 1.0);
    QCOMPARE(map.value("fill-color").toString(), QString("#FF445566"));
    QCOMPARE(map.value("shadow-null"), QVariant(false));
    QCOMPARE(map.value("shadow-color").toString(), QString("#FF101010"));
    QCOMPARE(map.value("shadow-distance"), QVariant(3));
    QCOMPARE(map.value("shadow-opacity"), QVariant(1.0));
    QVERIFY(!map.contains("bullet"));
    // Where the reflection is set, "reflection-null" is a number.
    QCOMPARE(map.value("reflection-null"), QVariant(0));
    QCOMPARE(map.value("reflection-offset"), QVariant(0.3));
    // The key may be missing or false, but a depth that was never set must not be reported as
    // true.
    QVERIFY(!map.contains("reflection-isDepth") || map.value("reflection-isDepth") == QVariant(false));

    // A plain format reports defaults and leaves the absent keys out.
    select(item, 0, 8);
    // Four keys go in one call. The preset takes away shadow and reflection, yet bold, alignment
    // and line height given beside it must come through.
    item.setTextProperties({{"textStyleIndex", 14}, {"lineHeight", 0.75}, {"align", "Center"}, {"bold", true}});
    map = item.PPTTextCursorToVarMap(at);
    QCOMPARE(map.value("shadow-null"), QVariant(true));
    QCOMPARE(map.value("reflection-null"), QVariant(true));
    QVERIFY(!map.contains("shadow-color"));
    QVERIFY(!map.contains("reflection-offset"));
    QCOMPARE(map.value("fill-color").toString(), QString("#FFD74C"));
    QCOMPARE(map.value("lineHeight").toString(), QString("0.75"));
    QCOMPARE(map.value("align").toString(), QString("Center"));
    QCOMPARE(map.value("bold"), QVariant(true));

    select(item, 0, 8);
    item.setTextProperties({{"lineHeight", 1.5}, {"fill-color", "#FF0000"}});
    // The map is a copy made at the time of the call, so it has to be fetched again after each
    // change.
    map = item.PPTTextCursorToVarMap(at);
    QCOMPARE(map.value("lineHeight").toString(), QString("1.5"));
    QCOMPARE(map.value("fill-color").toString(), QString("#FF0000"));
}

void TextPropertyTest::copyTextFormat()
{
    MyTextItem item;
    item.setPPTParagraphs(styledText());
    // A backwards selection inside the first paragraph, where the characters share one format.
    select(item, 4, 1);
    item.setTextProperties({{"copyTextFormat", true}});
    QCOMPARE(CommomText::CopyTextFormatVariantMap.value("fill-color").toString(), QString("#FF445566"));
    QCOMPARE(CommomText::CopyTextFormatVariantMap.value("shadow-color").toString(), QString("#FF101010"));
    // Copying changes no format.
    QCOMPARE(formatAt(item, 2).stringProperty(FillColor), QString("#FF445566"));
    // False empties the shared map, which also keeps the copied format from reaching tests that
    // run later.
    item.setTextProperties({{"copyTextFormat", false}});
    QVERIFY(CommomText::CopyTextFormatVariantMap.isEmpty());
}

void TextPropertyTest::emptyTextIgnoresMap()
{
    MyTextItem item;
    // Opacity belongs to the item and needs no characters, but an item without text must ignore it
    // just as it ignores the bullet.
    item.setTextProperties({{"opacity", 0.2}, {"bullet", "Decimal"}});
    QCOMPARE(item.opacity(), 1.0);
    QVERIFY(!item.document()->begin().textList());
}

void TextPropertyTest::presetsPaintGlyphs_data()
{
    // The last column says whether more than 100 pixels near the colour are expected. The row for
    // preset 5 turns this round: black showing through would mean that the picture did not cover
    // the glyphs.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("present");
    QTest::newRow("preset 12 fills without a fill kind") << 12 << QColor("#D3583D") << true;
    QTest::newRow("preset 14") << 14 << QColor("#FFD74C") << true;
    QTest::newRow("preset 5 picture covers the black") << 5 << QColor(Qt::black) << false;
}

void TextPropertyTest::presetsPaintGlyphs()
{
    QFETCH(int, preset);
    QFETCH(QColor, colour);
    QFETCH(bool, present);
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"HM"}, runStyle(60)));
    select(item, 0, 2);
    item.setTextProperties({{"textStyle", preset}});
    QTextCursor none = item.textCursor();
    // Selected glyphs are hidden when the item is painted, so the selection has to go first.
    // textCursor returns a copy, which takes effect once it is set again.
    none.clearSelection();
    item.setTextCursor(none);
    const QImage image = render(&item, QSize(300, 200));
    QCOMPARE(countPixels(image, colour, 24) > 100, present);
    // Without this the row that expects no black would also pass on an empty picture.
    QVERIFY(countOpaque(image) > 300);
}

TAVLO_TEST_CLASS(TextPropertyTest);

#include "tst_textproperties.moc"
