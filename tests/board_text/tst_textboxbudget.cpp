#include "TextFixture.h"
#include "canvas/PageBudget.h"
#include "canvas/PageLimits.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextPictureLimits.h"

#include "RepeatedText.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>
#include <vector>

using namespace TextFixture;
using TestSupport::repeatedText;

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

// CPU time this process has spent.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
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
    void plainTextLooksAsRichTextDoes_data();
    void plainTextLooksAsRichTextDoes();
    void plainTextPastItsPicturesShowsTheRest_data();
    void plainTextPastItsPicturesShowsTheRest();
    void plainTextOfOneLongLineStaysCheap();
    void plainBoxMakesItsRichText_data();
    void plainBoxMakesItsRichText();
    void shapeShowsItsTextPlainlyUntilSelected();

private:
    // The media folder of the picture fills.
    QTemporaryDir m_courseware;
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

// A seating chart: a page of name boxes, the 1,000th a rich text and the
// 1,001st plain, each in the looks courseware gives names. Both show their
// names alike: as many pixels of the text's colour, within 5 %.
void TextBoxBudgetTest::plainTextLooksAsRichTextDoes_data()
{
    QTest::addColumn<PPTText>("text");
    // The colour of the pixels counted, and how far from it they may be.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    const QColor dark(Qt::black);
    QTest::newRow("name") << paragraphs({"王小明 Wang"}, runStyle(28)) << dark << 128;

    PPTTextStyle outlined = runStyle(28);
    outlined.fill.color = "#FFFFEB3B";
    outlined.outline = "#FF1A237E";
    QTest::newRow("outlined") << paragraphs({"王小明 Wang"}, outlined) << QColor("#1A237E") << 60;

    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(QColor("#00A000"));
    QVERIFY(QDir(m_courseware.path()).mkpath("media"));
    const QString picture = m_courseware.filePath("media/green.png");
    QVERIFY(green.save(picture, "png"));
    PPTTextStyle filled = runStyle(28);
    filled.fill.type = "image";
    filled.fill.image = "green.png";
    filled.fill.imgPath = picture;
    QTest::newRow("picture-filled") << paragraphs({"王小明 Wang"}, filled) << QColor("#00A000") << 60;

    PPTText bulleted = paragraphs({"王小明"}, runStyle(28));
    bulleted.style.bullet = "Disc";
    QTest::newRow("bulleted") << bulleted << dark << 128;

    PPTText numbered = paragraphs({"王小明", "李华"}, runStyle(28));
    numbered.style.bullet = "Decimal";
    QTest::newRow("numbered") << numbered << dark << 128;

    // A name with its seat number raised, in bold and italic runs.
    PPTText mixed = paragraphs({"王小明"}, runStyle(28));
    PPTInline seat;
    seat.text = "12";
    seat.style = runStyle(14);
    seat.style.superscript = true;
    seat.style.bold = true;
    PPTInline note;
    note.text = " Wang";
    note.style = runStyle(28);
    note.style.em = true;
    mixed.paragraphs[0].inlines << seat << note;
    QTest::newRow("bold, italic, superscript") << mixed << dark << 128;
}

void TextBoxBudgetTest::plainTextLooksAsRichTextDoes()
{
    QFETCH(PPTText, text);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);

    const QRectF placed(0, 0, 260, 40);
    std::unique_ptr<GeometryTextItem> thousandth;
    std::unique_ptr<GeometryTextItem> next;
    {
        const PageBudget page;
        Boxes before;
        for (int i = 1; i < PageLimits::MaxPageRichTexts; ++i)
            before.push_back(placedBox(paragraphs({QString("座位 %1").arg(i)}), placed));
        thousandth = placedBox(text, placed);
        next = placedBox(text, placed);
    }
    QVERIFY(!thousandth->drawsPlainly());
    QVERIFY(next->drawsPlainly());

    const QSize size(300, int(thousandth->boundingRect().height()) + 20);
    const int rich = countPixels(render(thousandth.get(), size, Qt::white), colour, tolerance);
    const int plain = countPixels(render(next.get(), size, Qt::white), colour, tolerance);
    qInfo("pixels of the text's colour: 1,000th %d, 1,001st %d", rich, plain);
    QVERIFY2(rich > 100, qPrintable(QString::number(rich)));
    QVERIFY2(qAbs(plain - rich) <= rich / 20, qPrintable(QString("1,000th %1, 1,001st %2").arg(rich).arg(plain)));
}

// Past the page's glyph items a plain text draws its characters in their
// fill colour where the rich text shows them.
void TextBoxBudgetTest::plainTextPastItsPicturesShowsTheRest_data()
{
    // Glyph items the page has left for the plain text.
    QTest::addColumn<int>("glyphItems");
    QTest::newRow("5 left") << 5;
    QTest::newRow("none left") << 0;
}

void TextBoxBudgetTest::plainTextPastItsPicturesShowsTheRest()
{
    QFETCH(int, glyphItems);

    PPTTextStyle blue = runStyle(20);
    blue.fill.color = "#FF1565C0";
    const PPTText text = paragraphs({"The quick brown fox jumps", "over the lazy dog"}, blue);
    const QRectF placed(0, 0, 400, 20);
    const auto rich = placedBox(text, placed);
    std::unique_ptr<GeometryTextItem> plain;
    {
        PageBudget page;
        const Boxes others = takeThePagesRichTexts();
        page.hold(PageBudget::Unit::GlyphItems, 0, page.left(PageBudget::Unit::GlyphItems, 0) - glyphItems);
        plain = placedBox(text, placed);
    }
    QVERIFY(plain->drawsPlainly());
    const QSize size(420, int(rich->boundingRect().height()) + 20);
    const QImage richShown = render(rich.get(), size, Qt::white);
    const QImage plainShown = render(plain.get(), size, Qt::white);
    const QRect richInk = ink(richShown);
    const QRect plainInk = ink(plainShown);
    QVERIFY2(near(plainInk, richInk),
             qPrintable("plain ink " + describe(plainInk) + ", rich ink " + describe(richInk)));
    // Drawn by the layout, the rest is thinner, in its colour.
    const int richBlue = countPixels(richShown, QColor("#1565C0"), 40);
    const int plainBlue = countPixels(plainShown, QColor("#1565C0"), 40);
    QVERIFY2(plainBlue > richBlue / 2, qPrintable(QString("plain %1, rich %2").arg(plainBlue).arg(richBlue)));
}

// Finding a character's box walks its whole line: a plain text laid out as
// one line of the page's 200,000 characters is built and drawn in a fraction
// of what picturing its glyph items' worth would cost (near 3 s of CPU).
void TextBoxBudgetTest::plainTextOfOneLongLineStaysCheap()
{
    const PPTText text = paragraphs({repeatedText("The quick brown fox jumps. ", PageLimits::MaxPageCharacters)});
    const double started = cpuSeconds();
    std::unique_ptr<GeometryTextItem> plain;
    {
        const PageBudget page;
        const Boxes others = takeThePagesRichTexts();
        plain = placedBox(text, QRectF(0, 0, 1e7, 20));
    }
    QVERIFY(plain->drawsPlainly());
    const QImage start = render(plain.get(), QSize(400, 60), Qt::white);
    const double spent = cpuSeconds() - started;
    QVERIFY(!ink(start).isEmpty());
    qInfo("%.2f s of CPU", spent);
    QVERIFY2(spent < 1, qPrintable(QString::number(spent)));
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
