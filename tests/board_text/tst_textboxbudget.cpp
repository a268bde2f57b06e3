#include "TextFixture.h"
#include "canvas/PageBudget.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextPictureLimits.h"

#include "TestRegistry.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace TextFixture;

Q_DECLARE_METATYPE(TextFixture::PPTText)

namespace {

using Boxes = std::vector<std::unique_ptr<GeometryTextItem>>;

// A courseware box as the scene builds it: text first, then its place.
std::unique_ptr<GeometryTextItem> placedBox(const PPTText &text, const QRectF &rect)
{
    auto box = std::make_unique<GeometryTextItem>();
    box->setPPTText(text);
    box->setDataBound(rect);
    box->drawFinish();
    return box;
}

// Takes every rich text of the page being built.
Boxes takeThePagesRichTexts()
{
    Boxes boxes;
    for (int i = 0; i < PageLimits::MaxPageRichTexts; ++i)
        boxes.push_back(std::make_unique<GeometryTextItem>());
    return boxes;
}

// The rectangle of the dark pixels of a picture on white, or of the red
// ones.
QRect ink(const QImage &image, bool red = false)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool inked = red ? qRed(pixel) > 120 && qGreen(pixel) < 90 && qBlue(pixel) < 90
                                   : qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 450;
            if (inked)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString describe(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether two ink rectangles lie within two pixels of each other.
bool near(const QRect &a, const QRect &b)
{
    return qAbs(a.left() - b.left()) <= 2 && qAbs(a.top() - b.top()) <= 2 && qAbs(a.right() - b.right()) <= 2 &&
           qAbs(a.bottom() - b.bottom()) <= 2;
}

// A rectangle of red text as a page builds it.
std::unique_ptr<GeometryRectItem> placedShape(const Bralen::Kesh_Desktop::PPTData::PPTElement &element)
{
    auto shape = std::make_unique<GeometryRectItem>();
    shape->setElementData(&element, false);
    shape->setDataBound(QRectF(20, 30, 300, 200));
    shape->drawFinish();
    shape->initElement();
    return shape;
}

} // namespace

// Text boxes of a page past the rich texts the page builds: each keeps its
// courseware text and draws it plainly where the rich text would stand, at
// the rich text's height, until a restyle makes its rich text.
class TextBoxBudgetTest : public QObject
{
    Q_OBJECT

private slots:
    void pageBuildsItsFirstRichTextsOnly();
    void plainTextStandsWhereRichTextDoes_data();
    void plainTextStandsWhereRichTextDoes();
    void plainBoxMakesItsRichText_data();
    void plainBoxMakesItsRichText();
    void shapeShowsItsTextPlainlyUntilSelected();
};

void TextBoxBudgetTest::pageBuildsItsFirstRichTextsOnly()
{
    Boxes plain;
    std::unique_ptr<GeometryTextItem> pastCharacters;
    {
        PageBudget page;
        const Boxes rich = takeThePagesRichTexts();
        for (const auto &box : rich)
            QVERIFY(box->textItem() && !box->drawsPlainly());
        for (int i = 0; i < 3; ++i)
            plain.push_back(placedBox(paragraphs({"past the page's rich texts"}), QRectF(0, 0, 300, 20)));
        page.takeCharacters(PageLimits::MaxPageCharacters);
        pastCharacters = placedBox(paragraphs({"past the page's characters"}), QRectF(0, 0, 300, 20));
    }
    for (const auto &box : plain) {
        QVERIFY(!box->textItem());
        QVERIFY(box->drawsPlainly());
        QCOMPARE(box->childItems().size(), 1);
    }
    // Past the page's characters a box shows nothing, as a rich text cut
    // there would, and keeps its placed height.
    QVERIFY(!pastCharacters->textItem());
    QVERIFY(!pastCharacters->drawsPlainly());
    QVERIFY(pastCharacters->childItems().isEmpty());
    QCOMPARE(pastCharacters->boundingRect(), QRectF(0, 0, 300, 20));
    // Outside a page's building every box has its rich text.
    QVERIFY(placedBox(paragraphs({"typed"}), QRectF(0, 0, 300, 20))->textItem());
}

void TextBoxBudgetTest::plainTextStandsWhereRichTextDoes_data()
{
    QTest::addColumn<PPTText>("text");
    QTest::addColumn<double>("width");

    QTest::newRow("one line") << paragraphs({"The quick brown fox"}) << 400.0;
    QTest::newRow("wrapped over lines") << paragraphs({"The quick brown fox jumps over the lazy dog again and again"})
                                        << 200.0;
    QTest::newRow("Chinese") << paragraphs({"床前明月光，疑是地上霜。举头望明月"}, runStyle(28)) << 260.0;
    PPTText spaced = paragraphs({"first paragraph", "second one", "third"});
    for (auto &paragraph : spaced.paragraphs)
        paragraph.style.lineHeight = 150;
    QTest::newRow("paragraphs at line height 150") << spaced << 300.0;
    PPTText centred = paragraphs({"centred", "and indented text wrapping"});
    centred.paragraphs[0].style.align = "Center";
    centred.paragraphs[1].style.indent = 30;
    QTest::newRow("centred, indented") << centred << 220.0;
}

void TextBoxBudgetTest::plainTextStandsWhereRichTextDoes()
{
    QFETCH(PPTText, text);
    QFETCH(double, width);

    const QRectF placed(0, 0, width, 20);
    const auto rich = placedBox(text, placed);
    std::unique_ptr<GeometryTextItem> plain;
    {
        const PageBudget page;
        const Boxes others = takeThePagesRichTexts();
        plain = placedBox(text, placed);
    }
    QVERIFY(plain->drawsPlainly());
    // The box keeps its placed height or grows to the text as a rich text
    // box does.
    QVERIFY2(qAbs(plain->boundingRect().height() - rich->boundingRect().height()) <= 1,
             qPrintable(
                 QString("plain %1, rich %2").arg(plain->boundingRect().height()).arg(rich->boundingRect().height())));

    const QSize size(int(width) + 20, int(rich->boundingRect().height()) + 20);
    const QRect richInk = ink(render(rich.get(), size, Qt::white));
    const QRect plainInk = ink(render(plain.get(), size, Qt::white));
    QVERIFY(!richInk.isEmpty());
    QVERIFY2(near(plainInk, richInk),
             qPrintable("plain ink " + describe(plainInk) + ", rich ink " + describe(richInk)));
}

// A box shown plainly makes its rich text from its courseware text, in the
// box's place, when it is restyled (the style applies to the rich text) or
// selected (the rich text then takes typing).
void TextBoxBudgetTest::plainBoxMakesItsRichText_data()
{
    QTest::addColumn<bool>("restyled");
    QTest::newRow("restyled") << true;
    QTest::newRow("selected") << false;
}

void TextBoxBudgetTest::plainBoxMakesItsRichText()
{
    QFETCH(bool, restyled);
    const PPTText text = paragraphs({"kept for later", "second"});
    std::unique_ptr<GeometryTextItem> box;
    {
        const PageBudget page;
        const Boxes others = takeThePagesRichTexts();
        box = placedBox(text, QRectF(10, 20, 300, 200));
    }
    QVERIFY(box->drawsPlainly());
    if (restyled)
        box->setTextProperties({{"anchor", "bottom"}});
    else
        box->onSelectedChanged(true);
    QVERIFY(!box->drawsPlainly());
    QVERIFY(box->textItem());
    QCOMPARE(box->textItem()->toPlainText(), QString("kept for later\nsecond"));
    QCOMPARE(box->textItem()->textWidth(), 300.0);
    if (!restyled) {
        QVERIFY(box->textItem()->getIsTextEditEnabel());
        return;
    }
    QCOMPARE(box->anchor(), QString("bottom"));
    const double free = box->boundingRect().height() - box->textItem()->boundingRect().height();
    QVERIFY(free > 0);
    QCOMPARE(box->textItem()->pos(), QPointF(10, 20 + free));
}

// A closed shape past the rich texts of its page shows its text plainly in
// the rich text's place, and makes its rich text from its courseware text
// when it takes typing.
void TextBoxBudgetTest::shapeShowsItsTextPlainlyUntilSelected()
{
    Bralen::Kesh_Desktop::PPTData::PPTElement element;
    element.type = "rectangle";
    element.shape.shapeType = "rectangle";
    element.shape.fill.isWorking = true;
    element.shape.fill.type = "solid";
    element.shape.fill.color = "#FFBBDEFB";
    PPTTextStyle style = runStyle(28);
    style.fill.color = "#FFB71C1C";
    element.text = paragraphs({"形状里的文字 wraps", "second"}, style);

    const auto rich = placedShape(element);
    std::unique_ptr<GeometryRectItem> plain;
    {
        const PageBudget page;
        const Boxes others = takeThePagesRichTexts();
        plain = placedShape(element);
    }
    QVERIFY(rich->textItem());
    QVERIFY(!plain->textItem());
    QVERIFY(plain->drawsTextPlainly());
    const QRect richInk = ink(render(rich.get(), QSize(360, 260), Qt::white), true);
    const QRect plainInk = ink(render(plain.get(), QSize(360, 260), Qt::white), true);
    QVERIFY(!richInk.isEmpty());
    QVERIFY2(near(plainInk, richInk),
             qPrintable("plain ink " + describe(plainInk) + ", rich ink " + describe(richInk)));

    plain->onSelectedChanged(true);
    QVERIFY(!plain->drawsTextPlainly());
    QVERIFY(plain->textItem());
    QCOMPARE(plain->textItem()->toPlainText(), QString("形状里的文字 wraps\nsecond"));
    QCOMPARE(plain->textItem()->pos(), QPointF(20, 30));
    QVERIFY(near(ink(render(plain.get(), QSize(360, 260), Qt::white), true), richInk));
}

TAVLO_TEST_CLASS(TextBoxBudgetTest);
#include "tst_textboxbudget.moc"
