/*
 * Checks the ElementTool functions that turn stored texts and numbers into Qt colours, brushes and
 * pens, that fill new elements with defaults, and that read poems from JSON. Slots with a twin
 * ending in _data run once for each row of that table. The tests share no state, so they can run
 * in any order. Several of them pin down fallbacks for odd input, which callers see as ordinary
 * values and not as errors. GetPenStyle also changes the element it reads, so checks on the
 * untouched element have to come before that call.
 */
#include "PPTData/PPTElement.h"
#include "canvas/ElementTool.h"

#include "TestRegistry.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using Bralen::Kesh_Desktop::PPTData::PPTBrush;
using Bralen::Kesh_Desktop::PPTData::PPTElement;
using Bralen::Kesh_Desktop::PPTData::PPTGradient;

namespace {
// Gives a brush with two stops, red at 0 and blue at 1. One colour has eight digits with alpha
// first and the other has six, so each gradient test passes both forms through the colour reader.
PPTBrush gradientBrush(QString const &gradientType, double angle)
{
    PPTBrush brush;
    brush.type = "gradient";
    brush.gradientType = gradientType;
    brush.gradientRotate = angle;
    PPTGradient first, last;
    first.color = "#FFFF0000";
    first.position = 0;
    last.color = "#0000FF";
    last.position = 1;
    brush.gradientColor = {first, last};
    return brush;
}

// Uses an absolute tolerance for each axis, because many expected coordinates are exactly 0, where
// a relative comparison would accept almost no rounding error.
bool near(QPointF const &a, QPointF const &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
}

// Takes the flags as int because callers combine enumerators of different enums, as in
// ItemProperty::DrawnItem | PT_Border. The returned pointer owns the element; for kinds that get
// no element it is empty, so a test can simply check it as a condition.
std::unique_ptr<PPTElement> defaultElement(GraphicsItemType kind, GraphicsSource source, QString const &name, int flags)
{
    return std::unique_ptr<PPTElement>(
        ElementTool::FillDefaultElementData(kind, source, name, ItemProperty::flags(flags)));
}
} // namespace

class ElementToolTest : public QObject
{
    Q_OBJECT

private slots:
    void readsColourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("eight digits, alpha first") << "#FF4E85D6" << QColor(0x4E, 0x85, 0xD6, 255);
        QTest::newRow("translucent") << "#804E85D6" << QColor(0x4E, 0x85, 0xD6, 0x80);
        QTest::newRow("six digits") << "#4E85D6" << QColor(0x4E, 0x85, 0xD6, 255);
        QTest::newRow("lower case") << "#0ac8ff" << QColor(10, 200, 255);
        // Only the digits after the first character count, so X in place of # still gives 4E, 85
        // and D6.
        QTest::newRow("first character not examined") << "X4E85D6" << QColor(0x4E, 0x85, 0xD6);
        // The bad group alone becomes 0; the groups 85 and D6 after it keep their values.
        QTest::newRow("group that is no number counts as 0") << "#zz85D6" << QColor(0, 0x85, 0xD6, 255);
        // Names aren't looked up here: the text gives black, not red, and the result is still a
        // valid colour.
        QTest::newRow("colour name") << "red" << QColor(Qt::black);
        QTest::newRow("empty") << "" << QColor(Qt::black);
        // Unlike zz, -1 does parse as a number, but it lies outside 0 to 255, so the expected
        // colour is invalid and not black.
        QTest::newRow("negative group") << "#-1FFFF" << QColor();
    }

    void readsColourTexts()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const QColor actual = ElementTool::ToColor(text);
        // Validity is compared first because an invalid QColor reports the same rgba as opaque
        // black, so the rgba values alone couldn't tell the two apart.
        QCOMPARE(actual.isValid(), colour.isValid());
        if (colour.isValid())
            QCOMPARE(actual.rgba(), colour.rgba());
    }

    void writesColourTexts_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque: six lower-case digits") << QColor(10, 200, 255) << "#0ac8ff";
        // Alpha 128 is 80 in hex and goes in front of 0a, c8 and ff. An opaque colour leaves the
        // alpha out, which is why the row above has only six digits.
        QTest::newRow("translucent: alpha first") << QColor(10, 200, 255, 128) << "#800ac8ff";
        QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "#00000000";
    }

    void writesColourTexts()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QCOMPARE(ElementTool::ColorToStr(colour), text);
        // Reading the written text back must give the same four channels, so the six-digit form
        // has to be read as fully opaque.
        QCOMPARE(ElementTool::ToColor(text).rgba(), colour.rgba());
    }

    void solidAndUnknownBrushes()
    {
        PPTBrush solid;
        solid.type = "solid";
        solid.color = "#FF4E85D6";
        const QBrush brush = ElementTool::GetSolidOrGradBrush(solid, QRectF(0, 0, 10, 10));
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QColor(0x4E, 0x85, 0xD6));

        // A default brush, an unknown gradient type and a type in the wrong case all end as
        // Qt::NoBrush. Type names are matched exactly, so data holding "Solid" paints nothing even
        // with a proper colour.
        PPTBrush none;
        QCOMPARE(ElementTool::GetSolidOrGradBrush(none, QRectF(0, 0, 10, 10)).style(), Qt::NoBrush);
        QCOMPARE(ElementTool::GetSolidOrGradBrush(gradientBrush("conic", 0), QRectF(0, 0, 10, 10)).style(),
                 Qt::NoBrush);
        PPTBrush upperCase = solid;
        upperCase.type = "Solid";
        QCOMPARE(ElementTool::GetSolidOrGradBrush(upperCase, QRectF(0, 0, 10, 10)).style(), Qt::NoBrush);
    }

    void linearGradientDirections_data()
    {
        QTest::addColumn<QString>("gradientType");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        // Angles turn clockwise from straight up, and y grows downwards in Qt. For 200 x 100 at
        // angle 0 the line therefore starts at the middle of the bottom edge, (100, 100), and ends
        // at (100, 0). The rows with an empty gradient type expect a linear gradient too.
        const QRectF wide(0, 0, 200, 100);
        QTest::newRow("0: bottom to top") << "linear" << 0.0 << wide << QPointF(100, 100) << QPointF(100, 0);
        QTest::newRow("90: left to right") << "linear" << 90.0 << wide << QPointF(0, 50) << QPointF(200, 50);
        QTest::newRow("180: top to bottom") << "" << 180.0 << wide << QPointF(100, 0) << QPointF(100, 100);
        QTest::newRow("270: right to left") << "" << 270.0 << wide << QPointF(200, 50) << QPointF(0, 50);
        QTest::newRow("45 over a square: corner to corner")
            << "linear" << 45.0 << QRectF(0, 0, 100, 100) << QPointF(0, 100) << QPointF(100, 0);
        // The rectangle's own origin has to be added: x runs from 10 to 10 + 200 = 210, and y
        // stays at the middle, 20 + 100 / 2 = 70.
        QTest::newRow("90 over an offset rectangle")
            << "linear" << 90.0 << QRectF(10, 20, 200, 100) << QPointF(10, 70) << QPointF(210, 70);
    }

    void linearGradientDirections()
    {
        QFETCH(QString, gradientType);
        QFETCH(double, angle);
        QFETCH(QRectF, rect);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        const QBrush brush = ElementTool::GetSolidOrGradBrush(gradientBrush(gradientType, angle), rect);
        // This check guards the cast below: QCOMPARE leaves the function on failure, so a brush of
        // another style is never read as a linear gradient. The gradient belongs to the brush,
        // which must stay alive while the pointer is used.
        QCOMPARE(brush.style(), Qt::LinearGradientPattern);
        const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
        QVERIFY2(near(gradient->start(), start),
                 qPrintable(QString("start %1,%2").arg(gradient->start().x()).arg(gradient->start().y())));
        QVERIFY2(near(gradient->finalStop(), end),
                 qPrintable(QString("end %1,%2").arg(gradient->finalStop().x()).arg(gradient->finalStop().y())));
        QCOMPARE(gradient->stops().size(), 2);
        QCOMPARE(gradient->stops().first().second, QColor(255, 0, 0));
        QCOMPARE(gradient->stops().last().second, QColor(0, 0, 255));
    }

    void renderedGradientsRunTheirWay()
    {
        // A page background of 200 x 100 painted with each direction.
        const QRectF page(0, 0, 200, 100);
        const auto render = [&page](double angle) {
            QImage image(page.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.fillRect(page, ElementTool::GetSolidOrGradBrush(gradientBrush("linear", angle), page));
            return image;
        };
        // Red falls from 255 at the first stop to 0 at the last. The white ground also has red
        // 255, so a high value alone wouldn't prove that anything was painted; the low value at
        // the far end does.
        const auto redness = [](QImage const &image, int x, int y) { return image.pixelColor(x, y).red(); };

        const QImage rightwards = render(90), upwards = render(0);
        // The centre of pixel 2 lies at 2.5 / 200 of the way, which leaves red at about 252, and
        // pixel 197 is at about 3. Going upwards, y = 97 is 2.5 / 100 from the start, about 249.
        // The limits 240 and 15 leave room for rounding.
        QVERIFY(redness(rightwards, 2, 50) > 240 && redness(rightwards, 197, 50) < 15);
        QVERIFY(redness(upwards, 100, 97) > 240 && redness(upwards, 100, 2) < 15);
    }

    void radialGradientUsesWholePixelSides()
    {
        const QBrush brush = ElementTool::GetSolidOrGradBrush(gradientBrush("radial", 0), QRectF(0, 0, 3.9, 4.9));
        QCOMPARE(brush.style(), Qt::RadialGradientPattern);
        const auto *gradient = static_cast<const QRadialGradient *>(brush.gradient());
        // The centre keeps the fractions, 3.9 / 2 = 1.95 and 4.9 / 2 = 2.45. The radius comes from
        // whole-number sides and is exactly 2.5; half the longer raw side would be 2.45.
        QCOMPARE(gradient->center(), QPointF(1.95, 2.45));
        QCOMPARE(gradient->radius(), 2.5);
    }

    void namesOfKindsAndItems()
    {
        QCOMPARE(ElementTool::GetGraphicsTypeName(GIT_Shape), QStringLiteral("geometry"));
        QCOMPARE(ElementTool::GetGraphicsTypeName(GIT_Line), QStringLiteral("geometry"));
        QCOMPARE(ElementTool::GetGraphicsTypeName(GIT_Text), QStringLiteral("text"));
        QCOMPARE(ElementTool::GetGraphicsTypeName(GIT_Image), QStringLiteral("unknown"));
        QCOMPARE(ElementTool::GetGraphicsTypeName(GIT_PenPath), QStringLiteral("unknown"));

        // Only the exact lower-case names have their own label. Another case, an empty text or a
        // shape such as "rectangle" falls back to the general label, so the result can't be used
        // to tell whether a name is known.
        QCOMPARE(ElementTool::GetTypeName("line"), QStringLiteral("直线"));
        QCOMPARE(ElementTool::GetTypeName("arrow"), QStringLiteral("箭头"));
        QCOMPARE(ElementTool::GetTypeName("Line"), QStringLiteral("图形"));
        QCOMPARE(ElementTool::GetTypeName(""), QStringLiteral("图形"));
        QCOMPARE(ElementTool::GetTypeName("rectangle"), QStringLiteral("图形"));
        QCOMPARE(int(ElementTool::GetBaseShapePropertyType()), 0x7F5EE);
    }

    void newRectangleIsBlueWithTransparentBorder()
    {
        auto element = defaultElement(GIT_Shape, GS_Rect, "rectangle", ItemProperty::CloseShape);
        QVERIFY(element);
        QCOMPARE(element->name, QStringLiteral("图形"));
        QCOMPARE(element->type, QStringLiteral("geometry"));
        QCOMPARE(element->shape.shapeType, QStringLiteral("rectangle"));
        QVERIFY(element->shape.fill.isWorking);
        QCOMPARE(element->shape.fill.type, QStringLiteral("solid"));
        QCOMPARE(element->shape.fill.color, QStringLiteral("#FF4E85D6"));
        QCOMPARE(element->shape.outline.style, QStringLiteral("solid"));
        QCOMPARE(element->shape.outline.width, 1.0);
        // The outline is in use but has no colour yet. GetPenStyle fills it in further down, so
        // this check must stay ahead of that call.
        QVERIFY(element->shape.outline.brush.color.isEmpty());
        QVERIFY(element->shape.outline.brush.isWorking);
        QVERIFY(element->shape.shadow.isWorking);
        QVERIFY(element->reflection.isWorking);
        // The closed-shape flags carry the text style bit too.
        QCOMPARE(element->text.style.fontName, QStringLiteral("Microsoft YaHei UI"));
        QCOMPARE(element->text.style.fontSize, 12.0);
        QCOMPARE(element->text.style.fill.color, QStringLiteral("#FF000000"));
        QVERIFY(element->text.style.fill.isWorking);
        QCOMPARE(element->left, 0.0);
        QVERIFY(element->id.isEmpty());

        // The pen starts out black and 5 wide, so that the transparent colour and the width 1
        // checked below can only come from GetPenStyle.
        QPen pen(Qt::black, 5);
        QBrush brush;
        ElementTool::GetPenStyle(element.get(), GIT_Shape, GS_Rect, pen);
        ElementTool::GetBrushStyle(element.get(), GIT_Shape, brush);
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QColor(0x4E, 0x85, 0xD6));
        QCOMPARE(pen.color().alpha(), 0);
        QCOMPARE(pen.width(), 1);
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(element->shape.outline.brush.color, QStringLiteral("#00000000")); // written back
    }

    // The flags and shape name are those of the plain rectangle, and only the source differs.
    // GS_Line moves the default blue from the fill to the outline, doubles the width from 1 to 2
    // and leaves the fill out of use.
    void closedShapeDrawnAsLineGetsAnOutline()
    {
        auto element = defaultElement(GIT_Shape, GS_Line, "rectangle", ItemProperty::CloseShape);
        QCOMPARE(element->shape.outline.brush.color, QStringLiteral("#FF4E85D6"));
        QCOMPARE(element->shape.outline.brush.type, QStringLiteral("solid"));
        QCOMPARE(element->shape.outline.width, 2.0);
        QCOMPARE(element->shape.outline.lineBegin, QStringLiteral("noEnd"));
        QCOMPARE(element->shape.outline.lineEnd, QStringLiteral("noEnd"));
        QVERIFY(!element->shape.fill.isWorking);
    }

    void straightLineGetsOnlyNamesThenBluePen()
    {
        auto element = defaultElement(GIT_Line, GS_Points, "line", ItemProperty::DrawnItem | PT_Border);
        QCOMPARE(element->name, QStringLiteral("直线"));
        QCOMPARE(element->type, QStringLiteral("geometry"));
        QVERIFY(element->shape.shapeType.isEmpty());
        QVERIFY(!element->shape.shadow.isWorking);
        QVERIFY(element->text.style.fontName.isEmpty());

        // An outline without a colour is completed on first use. For a line that means blue and
        // width 2, stored in the element as well as in the pen, whereas the rectangle above got a
        // transparent outline.
        QPen pen;
        ElementTool::GetPenStyle(element.get(), GIT_Line, GS_Points, pen);
        QCOMPARE(element->shape.outline.brush.color, QStringLiteral("blue"));
        QCOMPARE(element->shape.outline.width, 2.0);
        QCOMPARE(pen.color(), QColor(Qt::blue));
        QCOMPARE(pen.width(), 2);
    }

    // Pen paths and poems give a null result, so code that asks for default data must be ready for
    // it. A picture does get an element, but with the type "unknown" and no shape.
    void strokesAndPoemsGetNoElement()
    {
        QVERIFY(!defaultElement(GIT_PenPath, GS_Points, "nodePath", ItemProperty::PathItem));
        QVERIFY(!defaultElement(GIT_Poem, GS_Rect, "gushici", ItemProperty::DrawnItem));
        auto picture = defaultElement(GIT_Image, GS_Rect, "image", ItemProperty::Picture);
        QCOMPARE(picture->type, QStringLiteral("unknown"));
        QVERIFY(picture->shape.shapeType.isEmpty());
    }

    void penStyleNamesAndGuards()
    {
        PPTElement element;
        // The pen takes whole widths and cuts the fraction off: 3.7 gives 3, where rounding would
        // give 4.
        element.shape.outline.width = 3.7;
        element.shape.outline.brush.color = "#80FF0000";
        element.shape.outline.style = "dashDot";
        QPen pen(Qt::DotLine);
        ElementTool::GetPenStyle(&element, GIT_Shape, GS_Rect, pen);
        QCOMPARE(pen.style(), Qt::DashDotLine);
        QCOMPARE(pen.width(), 3);
        QCOMPARE(pen.color(), QColor(255, 0, 0, 0x80));

        element.shape.outline.style = "Dash";
        ElementTool::GetPenStyle(&element, GIT_Shape, GS_Rect, pen);
        QCOMPARE(pen.style(), Qt::DashDotLine); // unknown name: unchanged

        // Neither a text item nor a null element may change the pen. Comparing with a second pen
        // of the same make covers all its attributes at once.
        QPen untouched(Qt::green, 7);
        ElementTool::GetPenStyle(&element, GIT_Text, GS_Rect, untouched);
        ElementTool::GetPenStyle(nullptr, GIT_Shape, GS_Rect, untouched);
        QCOMPARE(untouched, QPen(Qt::green, 7));

        // A fill that isn't in use still replaces the brush: red becomes white with alpha 0, and
        // the pattern stays solid. The result paints nothing visible, yet its style is not
        // Qt::NoBrush.
        QBrush brush(Qt::red);
        ElementTool::GetBrushStyle(&element, GIT_Line, brush); // fill not in use
        QCOMPARE(brush.color().rgba(), QColor(255, 255, 255, 0).rgba());
        QCOMPARE(brush.style(), Qt::SolidPattern);
    }

    void readsPoems()
    {
        const PoemData poem = ElementTool::GetPoemData(QString::fromUtf8(R"({
            "theme": 2, "title": "静夜思", "author": "李白", "audio": "a.mp3", "wiki": null,
            "paragraphs": [
                {"content": {"Inlines": [{"Text": "床前", "IsImportant": true},
                                         {"Text": "明月光", "IsAnnotation": true, "AnnotationId": "n1"}]},
                 "translation": {"Inlines": [{"Text": "bed"}]}}
            ]})"));
        QCOMPARE(poem.theme, 2);
        QCOMPARE(poem.title, QStringLiteral("静夜思"));
        QCOMPARE(poem.author, QStringLiteral("李白"));
        QCOMPARE(poem.audio, QStringLiteral("a.mp3"));
        QVERIFY(poem.wiki.isEmpty());
        // One JSON paragraph becomes one list of text runs, and its translation sits at the same
        // index of a second list.
        QCOMPARE(poem.paragraphs.size(), 1);
        QCOMPARE(poem.paragraphs[0].size(), 2);
        QCOMPARE(poem.paragraphs[0][0].Text, QStringLiteral("床前"));
        QVERIFY(poem.paragraphs[0][0].IsImportant);
        // The key is absent from this run, and an absent flag reads as false.
        QVERIFY(!poem.paragraphs[0][0].IsAnnotation);
        QVERIFY(poem.paragraphs[0][1].IsAnnotation);
        QCOMPARE(poem.paragraphs[0][1].AnnotationId, QStringLiteral("n1"));
        QCOMPARE(poem.translations[0][0].Text, QStringLiteral("bed"));
    }

    void poemsWithOddValues()
    {
        const PoemData poem = ElementTool::GetPoemData(
            R"({"theme": null, "title": 7, "paragraphs": [1, {"content": {"Inlines": [{"Text": "a"}]}}]})");
        // Values of the wrong type read like missing ones: a null theme gives 0 and a numeric
        // title gives an empty text.
        QCOMPARE(poem.theme, 0);
        QVERIFY(poem.title.isEmpty());
        // The entry 1 is no object but still takes up a place in both lists, so paragraph and
        // translation indexes keep matching. The second entry has no translation and gets an empty
        // list.
        QCOMPARE(poem.paragraphs.size(), 2);
        QCOMPARE(poem.translations.size(), 2);
        QVERIFY(poem.paragraphs[0].isEmpty());
        QCOMPARE(poem.paragraphs[1].size(), 1);
        QCOMPARE(poem.paragraphs[1][0].Text, QStringLiteral("a"));
        QVERIFY(poem.translations[1].isEmpty());

        // 2.5 is not cut to 2: a number that isn't whole counts as no integer and gives 0.
        QCOMPARE(ElementTool::GetPoemData(R"({"theme": 2.5})").theme, 0);
        QVERIFY(ElementTool::GetPoemData(R"([{"title": "x"}])").title.isEmpty());
    }

    void poemErrorsGiveDefaults()
    {
        QVERIFY(ElementTool::GetPoemData(QString()).title.isEmpty()); // no log line expected
        // Must come before the call, and it also works as a check: Qt Test fails the test if the
        // announced message never arrives.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QString::fromUtf8("^Json格式错误！")));
        const PoemData broken = ElementTool::GetPoemData("{");
        QCOMPARE(broken.theme, 0);
        QVERIFY(broken.paragraphs.isEmpty());
    }
};

TAVLO_TEST_CLASS(ElementToolTest);

#include "tst_elementtool.moc"
