/*
 * Builds a 1920 by 1080 slide from text boxes and a poem card, shows it in a view and counts
 * pixels of expected colours where the items stand. The helpers nest: runs go into paragraphs,
 * paragraphs into a PPTText, and box() turns a PPTText into an item of the scene. The rectangles
 * given to the items come back in the pixel checks, so an item that is moved needs its check moved
 * too. The picture is grabbed after the window is exposed and has had time to paint.
 */
#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "TextFixture.h"
#include "canvas/commonToolkit.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/MyTextItem.h"
#include "shapes/PoemGraphicsItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace TextFixture;

namespace {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

PPTInline run(const QString &text, const PPTTextStyle &style)
{
    PPTInline r;
    r.text = text;
    r.style = style;
    return r;
}

// The slide passes line heights as factors from 1.5 to 2.0, while the text box tests pass 150.
PPTParagraph paragraph(const QList<PPTInline> &runs, const QString &align = "Left", double lineHeight = 0)
{
    PPTParagraph p;
    p.inlines = runs;
    p.style.align = align;
    p.style.lineHeight = lineHeight;
    return p;
}

// Style colours carry their alpha first: "#FFC62828" here is the opaque form of the "#C62828" that
// slide() counts.
PPTTextStyle coloured(double size, const QString &colour)
{
    PPTTextStyle style = runStyle(size);
    style.fill.color = colour;
    return style;
}

PPTText title()
{
    // Fill and outline differ by 56 in red (198 against 142), more than the tolerance of 30 in
    // slide(), which keeps the two counts apart.
    PPTTextStyle style = coloured(44, "#FFC62828");
    style.bold = true;
    style.outline = "#FF8E0000";
    style.shadow.isWorking = true;
    style.shadow.color = "#FF555555";
    style.shadow.distance = 6;
    style.shadow.direction = 145;
    style.shadow.blur = 4;
    style.shadow.opacity = 0.6;
    PPTText text;
    text.anchor = "center";
    text.paragraphs << paragraph({run("古诗欣赏 Rich Text", style)}, "Center");
    return text;
}

PPTText listOfRuns()
{
    // The other styles are copies of this one, so it must be complete before they are made.
    PPTTextStyle plain = coloured(22, "#FF263238");
    PPTTextStyle bold = plain;
    bold.bold = true;
    // This blue belongs to one word of the list, so counting it shows that a run keeps its own
    // colour within its paragraph.
    bold.fill.color = "#FF1565C0";
    PPTTextStyle italic = plain;
    italic.em = true;
    italic.underline = true;
    PPTTextStyle marked = plain;
    marked.background = "#FFFFF59D";
    PPTTextStyle super = plain;
    super.superscript = true;
    // The raised and lowered digits carry their own size, half the 22 of the text around them.
    super.fontSize = 11;
    PPTTextStyle sub = plain;
    sub.subscript = true;
    sub.fontSize = 11;
    PPTTextStyle struck = plain;
    struck.strikethrough = true;
    PPTText text;
    text.anchor = "top";
    // The numbering is set on the whole text, not on a paragraph; the three paragraphs below give
    // the three bullet items that slide() expects.
    text.style.bullet = "Decimal";
    text.paragraphs << paragraph({run("朗读 ", plain), run("bold", bold), run(" and ", plain), run("italic", italic)},
                                 "Left", 1.5)
                    << paragraph(
                           {run("E = mc", plain), run("2", super), run("  H", plain), run("2", sub), run("O", plain)},
                           "Left", 1.5)
                    << paragraph({run("重点", marked), run(" 与 ", plain), run("删除", struck)}, "Left", 1.5);
    return text;
}

PPTText shadowsAndReflection()
{
    PPTTextStyle cast = coloured(40, "#FF2E7D32");
    cast.shadow.isWorking = true;
    cast.shadow.color = "#FF000000";
    cast.shadow.horizontalSkew = 30;
    cast.shadow.opacity = 0.5;
    cast.shadow.blur = 2;
    PPTTextStyle lying = coloured(40, "#FF6A1B9A");
    // Copied once the cast shadow is filled in, so the two differ in their skew alone: 30 against
    // 150 degrees.
    lying.shadow = cast.shadow;
    lying.shadow.horizontalSkew = 150;
    PPTTextStyle mirrored = coloured(40, "#FFEF6C00");
    mirrored.reflection.isWorking = true;
    mirrored.reflection.offset = 0.6;
    mirrored.reflection.opacity = 0.8;
    PPTText text;
    text.paragraphs << paragraph({run("投影 Cast", cast)}) << paragraph({run("Lying 倒伏", lying)}, "Left", 1.8)
                    << paragraph({run("倒影 Mirror", mirrored)}, "Left", 2.0);
    return text;
}

QString poem()
{
    QJsonArray paragraphs;
    const QStringList lines = {"白日依山尽", "黄河入海流", "欲穷千里目", "更上一层楼"};
    for (const QString &line : lines) {
        // A line of verse becomes {"content": {"Inlines": [{"Text": line}]}}. JSON keys are case
        // sensitive, so their mixed capitals matter.
        const QJsonArray inlines{QJsonObject{{"Text", line}}};
        paragraphs.append(QJsonObject{{"content", QJsonObject{{"Inlines", inlines}}}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"theme", 0},
                                                       {"title", "登鹳雀楼"},
                                                       {"author", "王之涣"},
                                                       {"introduce", "登高望远之作"},
                                                       {"paragraphs", paragraphs}})
                                 .toJson());
}

// The scene owns the item once it is added; the returned pointer is borrowed and ends with the
// scene.
GeometryTextItem *box(QGraphicsScene &scene, const PPTText &text, const QRectF &rect)
{
    auto *item = new GeometryTextItem;
    item->setPPTText(text);
    item->setDataBound(rect);
    item->drawFinish();
    scene.addItem(item);
    return item;
}

} // namespace

class SlideSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void slide();
};

// A courseware slide as the teacher sees it: a title with outline and drop
// shadow, a numbered list of styled runs, cast and lying shadows, a
// reflection, a picture-filled preset and a poem card. With
// TAVLO_TEXT_SHEET_DIR set the slide is also written there as a PNG.
void SlideSheetTest::slide()
{
    // The path is shared by the whole process, so it is set before the card is built.
    commonToolkit::CONSt_PoemPath = TestSupport::binaryDir() + "/Resource/images/poem/";
    const QSize size(1920, 1080);
    QGraphicsScene scene(0, 0, size.width(), size.height());
    scene.setBackgroundBrush(QColor("#FAFAFA"));
    QGraphicsView view(&scene);
    // With no frame and no scroll bars the viewport is the full 1920 by 1080, so at a device pixel
    // ratio of 1 a scene coordinate is also a pixel of the grabbed picture.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(size);

    box(scene, title(), QRectF(60, 40, 1800, 130));
    GeometryTextItem *list = box(scene, listOfRuns(), QRectF(120, 210, 760, 300));
    box(scene, shadowsAndReflection(), QRectF(120, 560, 760, 420));
    // This box starts at 900 while the one above reaches down to 980, so those 80 rows are counted
    // in the checks of both.
    GeometryTextItem *preset = box(scene, paragraphs({"图案填充 Fill"}, runStyle(48)), QRectF(120, 900, 760, 120));
    QTextCursor all(preset->textItem()->document());
    all.select(QTextCursor::Document);
    preset->textItem()->setTextCursor(all);
    preset->setTextProperties({{"textStyle", 5}});
    // The item holds its own copy of the cursor, so clearing this one takes effect once it is set
    // again; otherwise the selection would be painted into the picture.
    all.clearSelection();
    preset->textItem()->setTextCursor(all);

    PPTElement element;
    element.type = "gushici";
    element.content = poem();
    auto *card = new PoemGraphicsItem;
    card->setElementData(&element, false);
    card->setDataBound(QRectF(900, 220, 960, 760));
    scene.addItem(card);
    card->drawFinish();
    card->initElement();

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(100);
    const QImage sheet = view.grab().toImage();
    const QString folder = qEnvironmentVariable("TAVLO_TEXT_SHEET_DIR");
    // An unset variable reads as empty and writes nothing. Saving does not create the folder, so a
    // missing one fails the test.
    if (!folder.isEmpty())
        QVERIFY(sheet.save(folder + "/text-slide.png"));

    // The limits are low floors, not exact counts: 500 of the 234,000 pixels in this area is about
    // 0.2 %.
    QVERIFY(countPixels(sheet, QColor("#C62828"), 30, QRect(60, 40, 1800, 130)) > 500);
    QVERIFY(countPixels(sheet, QColor("#8E0000"), 30, QRect(60, 40, 1800, 130)) > 200);
    QVERIFY(countPixels(sheet, QColor("#1565C0"), 30, QRect(120, 210, 760, 300)) > 100);
    QVERIFY(countPixels(sheet, QColor("#FFF59D"), 10, QRect(120, 210, 760, 300)) > 300);
    QCOMPARE(list->textItem()->bulletItems().size(), 3);
    QVERIFY(countPixels(sheet, QColor("#2E7D32"), 30, QRect(120, 560, 760, 420)) > 300);
    QVERIFY(countPixels(sheet, QColor("#EF6C00"), 40, QRect(120, 560, 760, 420)) > 300);
    // Preset 5: picture-filled glyphs with a blue outline, no black.
    QVERIFY(countPixels(sheet, QColor("#6096E6"), 40, QRect(120, 900, 760, 120)) > 100);
    // The poem card: its paper, accent title and poem lines.
    QVERIFY(countPixels(sheet, QColor("#F1E4D2"), 20, QRect(900, 220, 960, 760)) > 50000);
    // Searches the top 300 of the card's 760 rows, so that the accent colour further down cannot
    // stand in for the title.
    QVERIFY(countPixels(sheet, QColor("#AC4D41"), 40, QRect(900, 220, 960, 300)) > 300);
}

TAVLO_TEST_CLASS(SlideSheetTest);

#include "tst_slidesheet.moc"
