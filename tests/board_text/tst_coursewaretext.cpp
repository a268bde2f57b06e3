/*
 * Checks how courseware text turns into a rich text document. Each test builds a PPTText with the
 * TextFixture helpers, gives it to a MyTextItem through setPPTParagraphs() and reads the outcome
 * from the document's formats, or for line heights also from the item's character boxes and
 * reported heights. The text has to be complete before that call, as the tests change only their
 * own copy. Expected font sizes follow the SizeControl screen size in force at that moment.
 */
#include "TextFixture.h"
#include "canvas/SizeControl.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextFormatProperty.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace TextFixture;

namespace {

// Scales the design size to the current screen, then by 96/67, and cuts off the fraction: where
// getNewSize() gives 20, the product is about 28.66 and the result 28. SizeControl must already
// hold the screen under test.
int expectedPixelSize(int designSize)
{
    return int(SizeControl::getInstance()->getNewSize(designSize) * (96.0 / 67.0));
}

} // namespace

// Courseware text into the rich text document.
class CoursewareTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name, so both have to be renamed together, and
    // QFETCH finds a column only by the same name and type.
    void fontSizes_data();
    void fontSizes();
    void runStyleCarriedIntoFormat();
    void paragraphAlignment();
    void bullets_data();
    void bullets();
    void fills_data();
    void fills();
    void pictureFillStaysInMediaFolder();
    void lineHeightAddsToFollowingParagraph_data();
    void lineHeightAddsToFollowingParagraph();
};

// designSize is the size expected before screen scaling. Sizes below 5 come up to 5, fractions are
// dropped (20.7 gives 20), and superscript or subscript doubles the size, so 15 gives 30.
void CoursewareTextTest::fontSizes_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("superscript");
    QTest::addColumn<bool>("subscript");
    QTest::addColumn<int>("designSize");
    QTest::addColumn<int>("alignment");
    QTest::newRow("size 3 shows as 5") << 1920 << 3.0 << false << false << 5 << int(QTextCharFormat::AlignNormal);
    QTest::newRow("size 0 shows as 5") << 1920 << 0.0 << false << false << 5 << int(QTextCharFormat::AlignNormal);
    QTest::newRow("size 20") << 1920 << 20.0 << false << false << 20 << int(QTextCharFormat::AlignNormal);
    QTest::newRow("size 20.7 truncated") << 1920 << 20.7 << false << false << 20 << int(QTextCharFormat::AlignNormal);
    QTest::newRow("superscript doubles") << 1920 << 20.0 << true << false << 40
                                         << int(QTextCharFormat::AlignSuperScript);
    QTest::newRow("subscript doubles") << 1920 << 20.0 << false << true << 40 << int(QTextCharFormat::AlignSubScript);
    // designSize stays 20 on the narrower screen because the width enters through
    // expectedPixelSize().
    QTest::newRow("size 20 on 1280") << 1280 << 20.0 << false << false << 20 << int(QTextCharFormat::AlignNormal);
    QTest::newRow("superscript on 1280") << 1280 << 15.0 << true << false << 30
                                         << int(QTextCharFormat::AlignSuperScript);
}

void CoursewareTextTest::fontSizes()
{
    QFETCH(int, screenWidth);
    QFETCH(double, fontSize);
    QFETCH(bool, superscript);
    QFETCH(bool, subscript);
    QFETCH(int, designSize);
    QFETCH(int, alignment);
    // Has to live until the comparison, since expectedPixelSize() asks SizeControl for the size on
    // this screen.
    ScreenWidth screen(screenWidth);

    PPTTextStyle style = runStyle(fontSize);
    style.superscript = superscript;
    style.subscript = subscript;
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"ab"}, style));

    // Reads the run's last character, to see that the format reaches its end.
    const QTextCharFormat fmt = formatAt(item, 1);
    QCOMPARE(fmt.font().pixelSize(), expectedPixelSize(designSize));
    QCOMPARE(int(fmt.verticalAlignment()), alignment);
}

// Puts two runs into one paragraph, "x" with many effects and "y" with the plain style, then
// compares the format of each character. This shows both that the effects arrive and that they
// stop at the end of their run.
void CoursewareTextTest::runStyleCarriedIntoFormat()
{
    PPTTextStyle style = runStyle();
    style.bold = true;
    style.em = true;
    style.underline = true;
    style.strikethrough = true;
    style.background = "#FF00FF00";
    style.outline = "#FF1E90FF";
    style.shadow.isWorking = true;
    style.shadow.color = "#FF336699";
    style.shadow.blur = 4;
    style.shadow.distance = 6;
    style.shadow.direction = 45;
    style.shadow.opacity = 0.5;
    style.shadow.horizontalSkew = 30;
    style.shadow.scale = 80;
    style.shadow.verticalSkew = 10;
    style.reflection.isWorking = true;
    style.reflection.isDepth = true;
    style.reflection.offset = 0.4;
    style.reflection.opacity = 0.6;

    PPTText text = paragraphs({"x"}, style);
    PPTInline plain;
    plain.text = "y";
    plain.style = runStyle();
    text.paragraphs[0].inlines << plain;
    MyTextItem item;
    item.setPPTParagraphs(text);

    using namespace TextFormatProperty;
    const QTextCharFormat styled = formatAt(item, 0);
    QCOMPARE(styled.fontWeight(), int(QFont::Bold));
    QVERIFY(styled.fontItalic());
    QVERIFY(styled.fontUnderline());
    QVERIFY(styled.fontStrikeOut());
    QCOMPARE(styled.background().color(), QColor("#FF00FF00"));
    // The style names only an outline colour; the width of 2 is added by the conversion.
    QCOMPARE(styled.intProperty(OutlineWidth), 2);
    QCOMPARE(styled.stringProperty(OutlineColor), QString("#FF1E90FF"));
    // Comparing the whole QVariant also catches a missing property: that would be an invalid
    // variant, which toBool() would turn into the same false.
    QCOMPARE(styled.property(ShadowNull), QVariant(false));
    QCOMPARE(styled.stringProperty(ShadowColor), QString("#FF336699"));
    QCOMPARE(styled.doubleProperty(ShadowBlur), 4.0);
    QCOMPARE(styled.doubleProperty(ShadowDistance), 6.0);
    QCOMPARE(styled.doubleProperty(ShadowDirection), 45.0);
    QCOMPARE(styled.doubleProperty(ShadowOpacity), 0.5);
    QCOMPARE(styled.doubleProperty(ShadowHorizontalSkew), 30.0);
    // The scale of 80 and the vertical skew of 10 set above are left out of the format, unlike the
    // horizontal skew.
    QVERIFY(!styled.hasProperty(ShadowScale));
    QVERIFY(!styled.hasProperty(ShadowVerticalSkew));
    QCOMPARE(styled.property(ReflectionNull), QVariant(false));
    QCOMPARE(styled.property(ReflectionDepth), QVariant(true));
    QCOMPARE(styled.doubleProperty(ReflectionOffset), 0.4);
    QCOMPARE(styled.doubleProperty(ReflectionOpacity), 0.6);

    // The next run does not inherit the first run's look.
    const QTextCharFormat next = formatAt(item, 1);
    QCOMPARE(next.fontWeight(), int(QFont::Normal));
    QVERIFY(!next.fontItalic());
    // An unset QBrush has an opaque black colour, so alpha 0 means that the plain run carries a
    // transparent background of its own.
    QCOMPARE(next.background().color().alpha(), 0);
    for (int property :
         {OutlineWidth, OutlineColor, ShadowNull, ShadowColor, ShadowHorizontalSkew, ReflectionNull, ReflectionOffset})
        QVERIFY2(!next.hasProperty(property), qPrintable(QString::number(property, 16)));
}

// Gives each paragraph its own alignment and indent, so that a value leaking from one paragraph
// into the next would show.
void CoursewareTextTest::paragraphAlignment()
{
    PPTText text = paragraphs({"first", "second", "third", "fourth", "fifth"});
    // "centre" is a spelling the conversion does not know; it comes out justified, as the last
    // expected value says.
    const QStringList aligns = {"Center", "Left", "Right", "Justify", "centre"};
    for (int i = 0; i < aligns.size(); ++i) {
        text.paragraphs[i].style.align = aligns.at(i);
        text.paragraphs[i].style.indent = 10 * i;
    }
    MyTextItem item;
    item.setPPTParagraphs(text);

    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignJustify,
                                      Qt::AlignJustify};
    QCOMPARE(item.document()->blockCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QTextBlockFormat block = item.document()->findBlockByNumber(i).blockFormat();
        QCOMPARE(block.alignment(), expected[i]);
        // The indent grows with the font factor: the third paragraph's 20 becomes 20 times that
        // factor.
        QCOMPARE(block.textIndent(), 10 * i * item.fontFactor());
    }
    QCOMPARE(item.toPlainText(), QString("first\nsecond\nthird\nfourth\nfifth"));
}

// Box and Square share the same Qt list style, so the marker is what tells them apart. "None"
// still makes a list, with an undefined style; only the empty name makes no list at all.
void CoursewareTextTest::bullets_data()
{
    QTest::addColumn<QString>("bullet");
    QTest::addColumn<bool>("isList");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("marker");
    QTest::newRow("Box") << "Box" << true << int(QTextListFormat::ListSquare) << "Box";
    QTest::newRow("Square") << "Square" << true << int(QTextListFormat::ListSquare) << "";
    QTest::newRow("None") << "None" << true << int(QTextListFormat::ListStyleUndefined) << "";
    QTest::newRow("Decimal") << "Decimal" << true << int(QTextListFormat::ListDecimal) << "";
    QTest::newRow("LowerRoman") << "LowerRoman" << true << int(QTextListFormat::ListLowerRoman) << "";
    // The 0 is a filler: bullets() returns before it compares style or marker for this row.
    QTest::newRow("no bullet") << "" << false << 0 << "";
}

void CoursewareTextTest::bullets()
{
    QFETCH(QString, bullet);
    QFETCH(bool, isList);
    QFETCH(int, style);
    QFETCH(QString, marker);

    PPTText text = paragraphs({"one", "two", "three"});
    // The bullet belongs to the text as a whole, not to its paragraphs.
    text.style.bullet = bullet;
    MyTextItem item;
    item.setPPTParagraphs(text);

    QTextList *first = item.document()->begin().textList();
    // Ends the rows without a list here, because the checks below dereference the pointer.
    QCOMPARE(first != nullptr, isList);
    if (!isList)
        return;
    // The whole text is one list.
    for (QTextBlock block = item.document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.textList(), first);
    QCOMPARE(first->count(), 3);
    QCOMPARE(int(first->format().style()), style);
    QCOMPARE(first->format().stringProperty(TextFormatProperty::ListMarker), marker);
}

// The expected colour and kind are QVariants because property() returns an invalid one for a
// property that is not set. An empty QVariant() in a row therefore means that the property must be
// absent, not that it is empty.
void CoursewareTextTest::fills_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("working");
    QTest::addColumn<bool>("withStops");
    QTest::addColumn<QVariant>("fillColour");
    QTest::addColumn<QVariant>("fillKind");
    QTest::newRow("solid") << "solid" << true << false << QVariant("#FFCC2200") << QVariant("solid");
    QTest::newRow("gradient takes first stop")
        << "gradient" << true << true << QVariant("#FF0000FF") << QVariant("gradient");
    // The kind is kept even when no colour can be found for it; the colour is then left unset
    // instead of falling back to the fill's plain colour.
    QTest::newRow("gradient without stops") << "gradient" << true << false << QVariant() << QVariant("gradient");
    QTest::newRow("other kind") << "pattern" << true << false << QVariant() << QVariant("pattern");
    // A fill that is not working leaves no trace, neither colour nor kind.
    QTest::newRow("switched off") << "solid" << false << false << QVariant() << QVariant();
}

void CoursewareTextTest::fills()
{
    QFETCH(QString, type);
    QFETCH(bool, working);
    QFETCH(bool, withStops);
    QFETCH(QVariant, fillColour);
    QFETCH(QVariant, fillKind);

    PPTTextStyle style = runStyle();
    style.fill.type = type;
    style.fill.isWorking = working;
    // Set for every row, so the rows that expect another colour or none also show that this one is
    // ignored there.
    style.fill.color = "#FFCC2200";
    if (withStops) {
        // Blue comes first in the list and also has the lowest position, and it is the colour the
        // gradient row expects.
        style.fill.gradientColor << Bralen::Kesh_Desktop::PPTData::PPTGradient{"#FF0000FF", 0}
                                 << Bralen::Kesh_Desktop::PPTData::PPTGradient{"#FFFF0000", 1};
    }
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"a"}, style));
    const QTextCharFormat fmt = formatAt(item, 0);
    QCOMPARE(fmt.property(TextFormatProperty::FillColor), fillColour);
    QCOMPARE(fmt.property(TextFormatProperty::FillKind), fillKind);
    // None of the rows uses the "image" type, so no picture may appear.
    QVERIFY(!fmt.hasProperty(TextFormatProperty::FillPicture));
}

// The picture of an "image" fill is a media file: a name that leads out of
// the media folder fills nothing.
void CoursewareTextTest::pictureFillStaysInMediaFolder()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("media"));
    const QString media = root.filePath("media");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(media + "/leaf.png"));
    // This file has to exist, or the cases leading to it would come out empty merely because
    // nothing was found there.
    QVERIFY(picture.save(root.filePath("secret.png")));

    struct Case
    {
        QString image;
        QString imgPath;
        QString expected;
    };
    // Only the first case yields a picture. The next two climb out of the folder, directly and by
    // way of "sub"; the fourth has a good name but a relative path, and the last names a file that
    // does not exist. The expected path is canonical, since the temporary folder may itself lie
    // behind a symbolic link.
    const QList<Case> cases = {
        {"leaf.png", media + "/leaf.png", QFileInfo(media + "/leaf.png").canonicalFilePath()},
        {"../secret.png", media + "/../secret.png", QString()},
        {"sub/../../secret.png", media + "/sub/../../secret.png", QString()},
        {"leaf.png", "media/leaf.png", QString()},
        {"missing.png", media + "/missing.png", QString()},
    };
    for (const Case &c : cases) {
        PPTTextStyle style = runStyle();
        style.fill.type = "image";
        style.fill.image = c.image;
        style.fill.imgPath = c.imgPath;
        MyTextItem item;
        item.setPPTParagraphs(paragraphs({"a"}, style));
        const QTextCharFormat fmt = formatAt(item, 0);
        QCOMPARE(fmt.stringProperty(TextFormatProperty::FillPicture), c.expected);
        // stringProperty() returns an empty string for an absent property too, so this line checks
        // that nothing was stored at all.
        QCOMPARE(fmt.hasProperty(TextFormatProperty::FillPicture), !c.expected.isEmpty());
    }
}

void CoursewareTextTest::lineHeightAddsToFollowingParagraph_data()
{
    // Courseware gives line heights as percentages of a single line; lessons
    // written with factors (above 0 and below 10) read as factors.
    QTest::addColumn<double>("lineHeight");
    // percent is the value kept in the block format and extraLines the added gap, counted in
    // lines: percent / 100 - 1, so 150 gives 0.5 and 1000 gives 9. Where percent is 0 there is no
    // gap.
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("extraLines");
    // What the property map reports of the paragraph.
    QTest::addColumn<QString>("reported");
    // 0 is stored as 0, not as 100, yet it is laid out and reported as single spacing.
    QTest::newRow("0: none") << 0.0 << 0.0 << 0.0 << "1.0";
    QTest::newRow("100: none") << 100.0 << 100.0 << 0.0 << "1.0";
    QTest::newRow("150: half") << 150.0 << 150.0 << 0.5 << "1.5";
    QTest::newRow("200: one") << 200.0 << 200.0 << 1.0 << "2.0";
    QTest::newRow("factor 1: none") << 1.0 << 100.0 << 0.0 << "1.0";
    QTest::newRow("factor 1.5: half") << 1.5 << 150.0 << 0.5 << "1.5";
    QTest::newRow("factor 2: one") << 2.0 << 200.0 << 1.0 << "2.0";
    QTest::newRow("1000, the largest: nine") << 1000.0 << 1000.0 << 9.0 << "10.0";
    // What a paragraph cannot show counts as single spacing.
    QTest::newRow("nan: single") << qQNaN() << 0.0 << 0.0 << "1.0";
    QTest::newRow("inf: single") << qInf() << 0.0 << 0.0 << "1.0";
    QTest::newRow("-inf: single") << -qInf() << 0.0 << 0.0 << "1.0";
    QTest::newRow("-1000: single") << -1000.0 << 0.0 << 0.0 << "1.0";
    QTest::newRow("1e308: single") << 1e308 << 0.0 << 0.0 << "1.0";
    // A value past the largest is dropped to 0, not cut back to 1000.
    QTest::newRow("1001, past the largest: single") << 1001.0 << 0.0 << 0.0 << "1.0";
    QTest::newRow("factor 1e-308, on the line before: single") << 1e-308 << 0.0 << 0.0 << "1.0";
    // 10 is no longer below 10, so it does not read as factor 10, which would be 1000 percent and
    // nine extra lines.
    QTest::newRow("10, nearly on the line before: single") << 10.0 << 0.0 << 0.0 << "1.0";
}

void CoursewareTextTest::lineHeightAddsToFollowingParagraph()
{
    QFETCH(double, lineHeight);
    QFETCH(double, percent);
    QFETCH(double, extraLines);
    QFETCH(QString, reported);

    PPTText text = paragraphs({"upper", "lower"});
    for (auto &paragraph : text.paragraphs)
        paragraph.style.lineHeight = lineHeight;
    MyTextItem item;
    // The spy has to be connected before the text is set, because the height is signalled during
    // that call.
    QSignalSpy heights(&item, &MyTextItem::sigTextHeight);
    item.setPPTParagraphs(text);

    // The document keeps single spacing, with the line height as a
    // percentage; only the pictures move down.
    const QTextBlockFormat block = item.document()->begin().blockFormat();
    QCOMPARE(block.lineHeight(), percent);
    // With SingleHeight Qt's layout ignores the line height value, so blockHeight() and
    // lastLineHeight() below measure plain single-spaced lines and the extra can be added to them.
    QCOMPARE(block.lineHeightType(), int(QTextBlockFormat::SingleHeight));
    QCOMPARE(item.PPTTextCursorToVarMap(QTextCursor(item.document())).value("lineHeight").toString(), reported);

    QTextDocument *doc = item.document();
    // The gap is measured by the last line of the upper paragraph: if that line is 30 high, 150
    // percent adds 15 and 200 percent adds 30.
    const double extra = lastLineHeight(doc, 0) * extraLines;
    const MyTextItem::CharBoxes &boxes = item.charBoxes();
    QCOMPARE(boxes.size(), 2);
    // The distance between the tops of the two paragraphs is the upper block's height plus the
    // gap.
    QCOMPARE(boxes.at(1).at(1).y() - boxes.at(0).at(0).y(), blockHeight(doc, 0) + extra);
    // The second paragraph starts below the first one's last line.
    QVERIFY(boxes.at(1).at(1).top() >= boxes.at(0).last().bottom());

    // Setting the text once must report the height once, even with two paragraphs.
    QCOMPARE(heights.count(), 1);
    const double margin = doc->documentMargin();
    // Both paragraphs carry the line height, but extra is counted once: the last paragraph has
    // none after it to push down. The signalled height includes the document margin at top and
    // bottom.
    QCOMPARE(heights.last().at(0).toDouble(), 2 * margin + blockHeight(doc, 0) + blockHeight(doc, 1) + extra);
    // Leaves out the two margins: with a margin of 4 it is 8 less than the signalled height.
    QCOMPARE(item.getTextHeight(), blockHeight(doc, 0) + blockHeight(doc, 1) + extra);
}

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that file, after the
// class.
TAVLO_TEST_CLASS(CoursewareTextTest);

#include "tst_coursewaretext.moc"
