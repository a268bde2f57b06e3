/*
 * Checks what a MyTextItem draws after its paragraphs are set: boxes per character, one picture
 * item per text position, and further items for cast shadows, reflections and list markers. The
 * tests compare places and sizes with the character boxes, and count coloured pixels in a rendered
 * image where the paint itself matters. Some results outlive a single item: glyph pictures are
 * shared between texts and threads, and shadow and reflection effects keep what they have drawn.
 * In such tests the order of creating and painting is part of the check.
 */
#include "TextFixture.h"
#include "canvas/KeptEffects.h"
#include "canvas/SizeControl.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextListMarker.h"

#include "TestRegistry.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsEffect>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QtMath>

using namespace TextFixture;

// Lets PPTTextStyle be the type of a test data column, as glyphPicturesSharedOnlyWhereAlike needs.
// The macro has to stand at global scope and ahead of the first use with QTest.
Q_DECLARE_METATYPE(PPTTextStyle)

namespace {

using PPTShadow = Bralen::Kesh_Desktop::PPTData::PPTShadow;

// The colour's own alpha, 0x80 or 128, differs from the opacity of 0.6, which is 153 of 255. The
// tests can thus tell which of the two ended up in an effect.
PPTTextStyle shadowStyle(double skew, double direction)
{
    PPTTextStyle style = runStyle(40);
    style.shadow.isWorking = true;
    style.shadow.color = "#80FF0000";
    style.shadow.blur = 6;
    style.shadow.distance = 10;
    style.shadow.direction = direction;
    style.shadow.opacity = 0.6;
    style.shadow.horizontalSkew = skew;
    return style;
}

PPTText listText(const QString &bullet, const QStringList &lines)
{
    PPTText text = paragraphs(lines);
    // The bullet is set on the text as a whole, not on its paragraphs.
    text.style.bullet = bullet;
    return text;
}

// Height of the painted part of a picture.
double inkHeight(const QImage &image)
{
    // -1 means that no painted row has been found yet, which keeps a picture painted from row 0
    // distinct from an empty one.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (top < 0)
                    top = y;
                // The last painted row wins, so blank rows between painted ones count towards the
                // height.
                bottom = y;
                break;
            }
        }
    }
    // Both rows are included: ink from row 3 to row 7 is 5 high. An empty picture gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

// The rendering pass: character boxes, glyph pictures, shadows, reflections,
// list markers.
class TextRenderingTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesAndGlyphsOfTwoParagraphs();
    void selectionHidesSelectedGlyphs();
    void glyphsPaintFillAndOutline();
    void pictureFillFromMediaFolder();
    void superAndSubscriptPlaces_data();
    void superAndSubscriptPlaces();
    void documentLeavesParagraphSpacing_data();
    void documentLeavesParagraphSpacing();
    void emptyTextRemovesPictures();
    void charactersOutsideBasicPlane();
    void glyphPicturesSharedOnlyWhereAlike_data();
    void glyphPicturesSharedOnlyWhereAlike();
    void glyphPicturesOfAnotherThread();
    void dropShadowDirection_data();
    void dropShadowDirection();
    void castShadowBySkew_data();
    void castShadowBySkew();
    void reflection_data();
    void reflection();
    void shadowsAndReflectionsDrawnOnce();
    void markerLabels_data();
    void markerLabels();
    void markersOfList_data();
    void markersOfList();
};

// "ab" and "c": [[a, b], [placeholder, c]] and glyphs a, b, (break), c.
void TextRenderingTest::boxesAndGlyphsOfTwoParagraphs()
{
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"ab", "c"}));

    const MyTextItem::CharBoxes &boxes = item.charBoxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).size(), 2);
    QCOMPARE(boxes.at(1).size(), 2);
    // A paragraph after the first starts with a tiny box that stands for the break before it. Its
    // real characters therefore begin at index 1, while those of the first paragraph begin at 0.
    QCOMPARE(boxes.at(1).at(0), QRectF(0, 0, 0.01, 0.01));
    const QRectF a = boxes.at(0).at(0), b = boxes.at(0).at(1), c = boxes.at(1).at(1);
    const double margin = item.document()->documentMargin();
    QCOMPARE(a.topLeft(), QPointF(margin, margin));
    QCOMPARE(b.left(), a.right());
    QCOMPARE(b.top(), a.top());
    QCOMPARE(c.left(), a.left());
    // The second paragraph begins one block height below the first, with no further gap.
    QCOMPARE(c.top(), a.top() + blockHeight(item.document(), 0));

    const auto &glyphs = item.glyphItems();
    QCOMPARE(glyphs.size(), item.toPlainText().size());
    QCOMPARE(glyphs.size(), 4);
    // The break has a picture item with nothing in it. That keeps the index of a glyph equal to
    // its position in the text, which the selection relies on.
    QVERIFY(glyphs.at(2)->pixmap().isNull());
    const QRectF withBoxes[] = {a, b, c};
    // Index 2 is the break, so the third box belongs to glyph 3.
    const int glyphIndex[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const QGraphicsPixmapItem *glyph = glyphs.at(glyphIndex[i]);
        QCOMPARE(glyph->parentItem(), &item);
        QCOMPARE(glyph->pos(), withBoxes[i].topLeft());
        // The picture takes the whole pixels of the box: a box 20.7 wide gives a picture of 20.
        QCOMPARE(glyph->pixmap().size(), QSize(int(withBoxes[i].width()), int(withBoxes[i].height())));
        QVERIFY(countOpaque(glyph->pixmap().toImage()) > 20);
    }
    QVERIFY(item.shadowItems().isEmpty());
    QVERIFY(item.reflectionItems().isEmpty());
    QVERIFY(item.bulletItems().isEmpty());
}

void TextRenderingTest::selectionHidesSelectedGlyphs()
{
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"ab", "c"}));
    QTextCursor cursor(item.document());
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor); // "b" and the break
    item.setTextCursor(cursor);
    // Visibility is read after a paint, here and after each later change of the selection.
    render(&item, QSize(300, 200));
    const auto &glyphs = item.glyphItems();
    QCOMPARE(glyphs.at(0)->isVisible(), true);
    QCOMPARE(glyphs.at(1)->isVisible(), false);
    QCOMPARE(glyphs.at(2)->isVisible(), false);
    QCOMPARE(glyphs.at(3)->isVisible(), true);

    // Backwards selection hides the same glyphs; no selection shows them all.
    cursor.setPosition(3);
    // Setting position 3 without KeepAnchor has moved the anchor there, so this selects the same
    // range from its end.
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    item.setTextCursor(cursor);
    render(&item, QSize(300, 200));
    QCOMPARE(glyphs.at(1)->isVisible(), false);
    QCOMPARE(glyphs.at(3)->isVisible(), true);
    cursor.clearSelection();
    item.setTextCursor(cursor);
    const QImage shown = render(&item, QSize(300, 200));
    for (auto *glyph : glyphs)
        QVERIFY(glyph->isVisible());
    // Visible items alone do not prove that anything is painted, so the dark pixels are counted
    // too.
    QVERIFY(countPixels(shown, Qt::black, 40) > 50);
}

void TextRenderingTest::glyphsPaintFillAndOutline()
{
    PPTTextStyle style = runStyle(60);
    style.fill.color = "#FF2E7D32";
    // Green for the fill and red for the outline lie much further apart than the tolerance of 30,
    // so no pixel can count for both.
    style.outline = "#FFE53935";
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"HM"}, style));
    const QImage image = render(&item, QSize(400, 200));
    QVERIFY(countPixels(image, QColor("#2E7D32"), 30) > 100);
    QVERIFY(countPixels(image, QColor("#E53935"), 30) > 100);

    // Without outline the border is drawn in the fill colour.
    style.outline.clear();
    MyTextItem plain;
    plain.setPPTParagraphs(paragraphs({"HM"}, style));
    const QImage plainImage = render(&plain, QSize(400, 200));
    // Exactly none, since a border in the old outline colour would leave at least some pixels.
    QCOMPARE(countPixels(plainImage, QColor("#E53935"), 30), 0);
    QVERIFY(countPixels(plainImage, QColor("#2E7D32"), 30) > 100);
}

void TextRenderingTest::pictureFillFromMediaFolder()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("media"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor("#FF8F00"));
    QVERIFY(picture.save(root.filePath("media/fill.png")));
    // The same picture is really there outside the folder. The second half of the test therefore
    // shows that the name is refused, and not merely that a file could not be found.
    QVERIFY(picture.save(root.filePath("outside.png")));

    PPTTextStyle style = runStyle(60);
    style.fill.type = "image";
    style.fill.image = "fill.png";
    // The name and the full path are both set, and they name the same file.
    style.fill.imgPath = root.filePath("media") + "/fill.png";
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"HM"}, style));
    QVERIFY(countPixels(render(&item, QSize(400, 200)), QColor("#FF8F00"), 30) > 100);

    // A name leading out of the media folder fills nothing: black glyphs.
    style.fill.image = "../outside.png";
    style.fill.imgPath = root.filePath("media") + "/../outside.png";
    MyTextItem outside;
    outside.setPPTParagraphs(paragraphs({"HM"}, style));
    const QImage image = render(&outside, QSize(400, 200));
    QCOMPARE(countPixels(image, QColor("#FF8F00"), 30), 0);
    // The text must still be readable when its picture is refused, so black is counted and not
    // just the absence of the picture's colour.
    QVERIFY(countPixels(image, Qt::black, 30) > 100);
}

void TextRenderingTest::superAndSubscriptPlaces_data()
{
    QTest::addColumn<bool>("superscript");
    // The shift is a fraction of the box height, with negative values going up. A subscript goes
    // down by 0.25 - 0.0625 = 0.1875, so a box 64 high moves its glyph by 12.
    QTest::addColumn<double>("shift");
    QTest::newRow("superscript half a box up") << true << -0.5;
    QTest::newRow("subscript") << false << 0.25 - 0.0625;
}

void TextRenderingTest::superAndSubscriptPlaces()
{
    QFETCH(bool, superscript);
    QFETCH(double, shift);
    PPTTextStyle style = runStyle(30);
    style.superscript = superscript;
    // The two flags are set against each other, so a row never asks for both.
    style.subscript = !superscript;
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"x"}, style));
    const QRectF box = item.charBoxes().at(0).at(0);
    QGraphicsPixmapItem *glyph = item.glyphItems().at(0);
    QCOMPARE(glyph->pos(), QPointF(box.x(), box.y() + shift * box.height()));
    // Drawn at two thirds of the character's size.
    PPTTextStyle normal = runStyle(60); // the doubled size the format carries
    MyTextItem reference;
    reference.setPPTParagraphs(paragraphs({"x"}, normal));
    // inkHeight returns a double, so the division keeps its fraction. Should the reference be
    // blank, the result is infinite or not a number and fails the check below.
    const double ratio =
        inkHeight(glyph->pixmap().toImage()) / inkHeight(reference.glyphItems().at(0)->pixmap().toImage());
    // Two thirds is about 0.67. The wide bounds allow for ink that is counted in whole rows of a
    // small glyph.
    QVERIFY2(ratio > 0.5 && ratio < 0.8, qPrintable(QString::number(ratio)));
}

void TextRenderingTest::documentLeavesParagraphSpacing_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::newRow("single") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
    QTest::newRow("0.8 draws closer") << 0.8;
}

// The document lays each paragraph where its pictures stand, so a run's
// background lies under its characters.
void TextRenderingTest::documentLeavesParagraphSpacing()
{
    QFETCH(double, lineHeight);
    PPTTextStyle marked = runStyle(30);
    marked.background = "#FFFFEB3B";
    PPTText text = paragraphs({"first", "second", "third"});
    // Only the third paragraph is marked, so a wrong spacing of the two above it adds up and shows
    // in the place of its background.
    text.paragraphs[2].inlines[0].style = marked;
    for (auto &paragraph : text.paragraphs)
        paragraph.style.lineHeight = lineHeight;
    MyTextItem item;
    item.setPPTParagraphs(text);

    QTextDocument *doc = item.document();
    // Captures by reference and reads the boxes anew on each call, because it is used again after
    // every restyling.
    const auto paragraphsUnderPictures = [&] {
        for (int p = 0; p < 3; ++p) {
            // The first character box of the paragraph (after the break placeholder).
            const QRectF box = item.charBoxes().at(p).at(p == 0 ? 0 : 1);
            // The layout works in 1/64 px.
            if (qAbs(doc->findBlockByNumber(p).layout()->position().y() - box.y()) >= 0.05)
                return false;
        }
        // The item must be as high as its text plus the document margin above and below, or the
        // last paragraph would stick out or leave a gap.
        return qAbs(item.boundingRect().height() - (item.getTextHeight() + 2 * doc->documentMargin())) < 0.05;
    };
    QVERIFY(paragraphsUnderPictures());
    // Restyling the paragraphs of a selection keeps them there.
    select(item, 0, item.toPlainText().size());
    // Alignment leaves heights alone, but it rewrites the paragraph format, and the spacing must
    // survive that. The second round does the same with a backwards selection.
    item.setTextProperties({{"align", "Center"}});
    QVERIFY(paragraphsUnderPictures());
    select(item, item.toPlainText().size(), 0);
    item.setTextProperties({{"align", "Left"}});
    QVERIFY(paragraphsUnderPictures());
    QTextCursor none = item.textCursor();
    // Selected glyphs are hidden when painted, so the picture is taken without a selection.
    none.clearSelection();
    item.setTextCursor(none);
    const QImage image = render(&item, QSize(400, 400), Qt::white);
    const QRectF third = item.charBoxes().at(2).at(1);
    // The start values lie outside the image on either side. If no row shows the background,
    // bottom stays at -1 and the check after the loop fails.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Looks at one row of pixels at a time, with a small tolerance because the background is a
        // flat colour.
        if (countPixels(image, QColor("#FFEB3B"), 10, QRect(0, y, image.width(), 1)) > 0) {
            top = qMin(top, y);
            bottom = y;
        }
    }
    QVERIFY(bottom >= 0);
    // bottom is the last painted row, so its lower edge is bottom + 1: rows 80 to 109 cover 80 to
    // 110. One pixel of play allows for box edges that fall between pixels.
    QVERIFY2(qAbs(top - third.top()) <= 1 && qAbs(bottom + 1 - third.bottom()) <= 1,
             qPrintable(QString("%1-%2 vs %3-%4").arg(top).arg(bottom).arg(third.top()).arg(third.bottom())));
}

void TextRenderingTest::emptyTextRemovesPictures()
{
    MyTextItem item;
    item.setPPTParagraphs(listText("Disc", {"one", "two"}));
    // Makes sure that there were pictures to remove, as the checks below would otherwise hold from
    // the start.
    QVERIFY(!item.childItems().isEmpty());
    // The text is cleared through the document itself, and the setRect after it has the item go
    // over its now empty text.
    item.document()->clear();
    item.setRect(QRectF(0, 0, 200, 100));
    QVERIFY(item.childItems().isEmpty());
    QVERIFY(item.glyphItems().isEmpty());
    QVERIFY(item.bulletItems().isEmpty());
    QVERIFY(item.charBoxes().isEmpty());
}

void TextRenderingTest::charactersOutsideBasicPlane()
{
    MyTextItem item;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // "b" is one. Joined up, it would become part of the last escape.
    item.setPPTParagraphs(paragraphs({QString::fromUtf8("a\xF0\x9D\x84\x9E"
                                                        "b")}));
    // The middle character lies outside the basic plane and takes two UTF-16 units, so the text is
    // 1 + 2 + 1 = 4 long, and there are as many glyph items.
    QCOMPARE(item.toPlainText().size(), 4);
    QCOMPARE(item.glyphItems().size(), 4);
    // The second unit of the pair draws nothing of its own, whether it has no picture or a clear
    // one.
    QVERIFY(item.glyphItems().at(2)->pixmap().isNull() ||
            countOpaque(item.glyphItems().at(2)->pixmap().toImage()) == 0);
    // The letter after the pair must still be found at its text position, 3, which would fail if
    // the pair had a single glyph item.
    QVERIFY(countOpaque(item.glyphItems().at(3)->pixmap().toImage()) > 0);
}

// Glyph pictures are kept for every text of the board: a second text in a
// format that differs in one thing shows that format, never the first one's
// picture. Each row uses a character no other test draws.
void TextRenderingTest::glyphPicturesSharedOnlyWhereAlike_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<PPTTextStyle>("first");
    QTest::addColumn<PPTTextStyle>("second");

    const PPTTextStyle plain = runStyle(40);
    PPTTextStyle changed = plain;
    changed.fill.color = QStringLiteral("#FFE53935");
    QTest::newRow("fill colour") << QStringLiteral("甲") << plain << changed;
    // Going back to plain before each change keeps the pair of styles in a row different in one
    // thing.
    changed = plain;
    changed.outline = QStringLiteral("#FF1E88E5");
    QTest::newRow("outline") << QStringLiteral("乙") << plain << changed;
    // Copied while changed still carries its outline, so this row has two outlined styles that
    // differ in the outline's colour.
    PPTTextStyle outlined = changed;
    outlined.outline = QStringLiteral("#FF43A047");
    QTest::newRow("outline colour") << QStringLiteral("丙") << changed << outlined;
    changed = plain;
    changed.bold = true;
    QTest::newRow("bold") << QStringLiteral("丁") << plain << changed;
    changed = plain;
    changed.em = true;
    QTest::newRow("italic") << QStringLiteral("戊") << plain << changed;
    changed = plain;
    changed.underline = true;
    QTest::newRow("underline") << QStringLiteral("己") << plain << changed;
}

void TextRenderingTest::glyphPicturesSharedOnlyWhereAlike()
{
    QFETCH(QString, character);
    QFETCH(PPTTextStyle, first);
    QFETCH(PPTTextStyle, second);

    MyTextItem firstItem;
    firstItem.setPPTParagraphs(paragraphs({character}, first));
    MyTextItem secondItem;
    secondItem.setPPTParagraphs(paragraphs({character}, second));
    // The order of the three items matters. The first draws the picture, the second must not be
    // given it, and this one must find it again although another format was drawn in between.
    // Equal cache keys mean the same pixmap data and not just equal pixels.
    MyTextItem again;
    again.setPPTParagraphs(paragraphs({character}, first));

    const QImage firstPicture = firstItem.glyphItems().at(0)->pixmap().toImage();
    // Two blank pictures would make the comparisons meaningless, so the first must contain ink.
    QVERIFY(countOpaque(firstPicture) > 20);
    QVERIFY(secondItem.glyphItems().at(0)->pixmap().toImage() != firstPicture);
    // The same format again is the same picture, drawn once.
    QCOMPARE(again.glyphItems().at(0)->pixmap().cacheKey(), firstItem.glyphItems().at(0)->pixmap().cacheKey());
}

// A text drawn off the GUI thread (the thumbnail worker) shows the pictures
// the board shows, whichever thread drew them first.
void TextRenderingTest::glyphPicturesOfAnotherThread()
{
    // These characters occur in no other test here, so neither thread finds their pictures already
    // drawn by one.
    const QString text = QStringLiteral("庚辛壬癸");
    const PPTTextStyle style = runStyle(32);
    QImage drawnThere;
    // The item is created, painted and destroyed inside the worker. The image is the one thing
    // handed out, through a variable captured by reference.
    QThread *worker = QThread::create([&] {
        MyTextItem item;
        item.setPPTParagraphs(paragraphs({text}, style));
        drawnThere = render(&item, QSize(300, 80));
    });
    // Started before the local item is built, so both threads may ask for the same pictures at
    // once and either may be first.
    worker->start();
    MyTextItem here;
    here.setPPTParagraphs(paragraphs({text}, style));
    const QImage drawnHere = render(&here, QSize(300, 80));
    // The image from the worker may be read only after the thread has ended. The wait gives up
    // after 30 seconds and then fails the test.
    QVERIFY(worker->wait(30000));
    delete worker;
    // Two empty images would be equal as well.
    QVERIFY(countOpaque(drawnHere) > 100);
    QCOMPARE(drawnThere, drawnHere);
}

void TextRenderingTest::dropShadowDirection_data()
{
    // Angles run clockwise from straight up, and y grows downwards, so a distance of 10 gives the
    // offset (10 sin d, -10 cos d). At 145 degrees that is about (5.74, 8.19), written in the last
    // row through the 35 degrees left to straight down.
    QTest::addColumn<double>("direction");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("0 up") << 0.0 << QPointF(0, -10);
    QTest::newRow("90 right") << 90.0 << QPointF(10, 0);
    QTest::newRow("180 down") << 180.0 << QPointF(0, 10);
    QTest::newRow("270 left") << 270.0 << QPointF(-10, 0);
    QTest::newRow("225 down-left") << 225.0 << QPointF(-10 * M_SQRT1_2, 10 * M_SQRT1_2);
    QTest::newRow("145 down-right") << 145.0
                                    << QPointF(10 * qSin(qDegreesToRadians(35.0)), 10 * qCos(qDegreesToRadians(35.0)));
}

void TextRenderingTest::dropShadowDirection()
{
    QFETCH(double, direction);
    QFETCH(QPointF, offset);
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"W"}, shadowStyle(0, direction)));
    // The cast accepts subclasses too, so an effect that keeps its picture passes as long as it is
    // a drop shadow effect.
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(item.glyphItems().at(0)->graphicsEffect());
    QVERIFY(effect);
    // An absolute tolerance is used because sine and cosine miss 0 by a tiny amount at angles such
    // as 180, and a relative comparison with 0 would fail.
    QVERIFY(qAbs(effect->offset().x() - offset.x()) < 1e-6);
    QVERIFY(qAbs(effect->offset().y() - offset.y()) < 1e-6);
    // Not skewed: the opacity becomes the colour's alpha, the blur the radius.
    QCOMPARE(effect->color().alpha(), int(0.6 * 255));
    QCOMPARE(effect->color().red(), 255);
    QCOMPARE(effect->blurRadius(), 6.0);
    // Without a skew the effect on the glyph is the whole shadow, and no separate item is made.
    QVERIFY(item.shadowItems().isEmpty());
}

void TextRenderingTest::castShadowBySkew_data()
{
    // A shadow lies when its skew is strictly between 90 and 270. The rows test both limits and
    // the degree next to each, 91 and 269.
    QTest::addColumn<double>("skew");
    QTest::addColumn<bool>("lying");
    QTest::newRow("90 upright") << 90.0 << false;
    QTest::newRow("270 upright") << 270.0 << false;
    QTest::newRow("30 upright") << 30.0 << false;
    QTest::newRow("330 upright") << 330.0 << false;
    QTest::newRow("91 lying") << 91.0 << true;
    QTest::newRow("269 lying") << 269.0 << true;
    QTest::newRow("150 lying") << 150.0 << true;
}

void TextRenderingTest::castShadowBySkew()
{
    QFETCH(double, skew);
    QFETCH(bool, lying);
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"W"}, shadowStyle(skew, 0)));

    QCOMPARE(item.shadowItems().size(), 1);
    QGraphicsPixmapItem *glyph = item.glyphItems().at(0);
    QGraphicsPixmapItem *cast = item.shadowItems().at(0);
    const QRectF box = item.charBoxes().at(0).at(0);
    const int glyphHeight = glyph->pixmap().height();
    // The height is cut to whole pixels: a glyph 57 high casts 17 when lying and 11 when upright.
    const int castHeight = int(glyphHeight * (lying ? 0.3 : 0.2));
    QCOMPARE(cast->pixmap().height(), castHeight);
    QCOMPARE(cast->pixmap().width(), glyph->pixmap().width());
    QCOMPARE(cast->opacity(), 0.6);
    // Bottom edge level with the glyph's (lying) or a fifth of the box above it.
    const double bottom = cast->pos().y() + castHeight;
    QCOMPARE(bottom, lying ? box.bottom() : box.bottom() - 0.2 * box.height());
    // A negative vertical scale turns the picture upside down, as a shadow falling towards the
    // viewer needs.
    QCOMPARE(cast->transform().m22() < 0, lying);
    // The edge it stands on stays in place.
    const QPointF foot = cast->transform().map(QPointF(0, castHeight));
    QVERIFY(qAbs(foot.x()) < 1e-6);
    QVERIFY(qAbs(foot.y() - castHeight) < 1e-6);
    auto *blur = qobject_cast<QGraphicsBlurEffect *>(cast->graphicsEffect());
    QVERIFY(blur);
    // The blur is scaled to the height of the shadow: with a blur of 6, a shadow 25 high gets a
    // radius of 3.
    QCOMPARE(blur->blurRadius(), 6.0 * castHeight / 50);

    // The drop shadow of a skewed shadow keeps the colour's own alpha.
    auto *drop = qobject_cast<QGraphicsDropShadowEffect *>(glyph->graphicsEffect());
    QVERIFY(drop);
    // The opacity of 0.6 has gone to the cast item, so the colour keeps the 0x80 it was given.
    QCOMPARE(drop->color().alpha(), 0x80);
    // A fresh effect supplies the default radius to compare with, since the style's blur of 6 goes
    // to the cast shadow alone.
    QCOMPARE(drop->blurRadius(), QGraphicsDropShadowEffect().blurRadius());
}

namespace {

QImage rendered(QGraphicsScene &scene)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Source and target have the same size, so the scene is drawn at a scale of 1 and two images
    // can be compared pixel by pixel.
    scene.render(&painter, QRectF(image.rect()), QRectF(0, 0, 400, 200));
    return image;
}

} // namespace

// A text's own shadows and reflections are drawn once for the view and kept,
// as Qt's effects draw them: painting again costs a copy, not a blur.
void TextRenderingTest::shadowsAndReflectionsDrawnOnce()
{
    // No skew, so the shadow is an effect on the glyph and there are two kinds of effect to check:
    // drop shadow and reflection.
    PPTTextStyle style = shadowStyle(0, 135);
    style.reflection.isWorking = true;
    style.reflection.offset = 0.8;
    style.reflection.opacity = 0.6;
    QGraphicsScene scene;
    auto *item = new MyTextItem;
    // The scene owns the item from here on and deletes it.
    scene.addItem(item);
    item->setPPTParagraphs(paragraphs({"Wave"}, style));
    QCOMPARE(item->glyphItems().size(), 4);

    // Has to come before the checks of keptBytes, as the effects have nothing to keep until they
    // are painted.
    const QImage first = rendered(scene);
    for (QGraphicsPixmapItem const *glyph : item->glyphItems()) {
        auto const *kept = dynamic_cast<KeptPictures const *>(glyph->graphicsEffect());
        // A failed cast gives null, so this also fails when the effect is of a kind that keeps
        // nothing.
        QVERIFY(kept && kept->keptBytes() > 0);
    }
    for (QGraphicsPixmapItem const *reflection : item->reflectionItems()) {
        auto const *kept = dynamic_cast<KeptPictures const *>(reflection->graphicsEffect());
        QVERIFY(kept && kept->keptBytes() > 0);
    }
    // The second paint, made from the kept pictures, must match the first in every pixel.
    QCOMPARE(rendered(scene), first);

    // The same text with Qt's own effects, drawn anew at every paint.
    for (QGraphicsPixmapItem *glyph : item->glyphItems()) {
        auto const *kept = qobject_cast<QGraphicsDropShadowEffect *>(glyph->graphicsEffect());
        auto *plain = new QGraphicsDropShadowEffect;
        plain->setColor(kept->color());
        plain->setOffset(kept->offset());
        plain->setBlurRadius(kept->blurRadius());
        // Installing an effect deletes the one before it, so its values are copied over beforehand
        // and kept is not used after this.
        glyph->setGraphicsEffect(plain);
    }
    for (QGraphicsPixmapItem *reflection : item->reflectionItems()) {
        auto const *kept = qobject_cast<QGraphicsOpacityEffect *>(reflection->graphicsEffect());
        auto *plain = new QGraphicsOpacityEffect;
        plain->setOpacity(kept->opacity());
        // The mask is what makes the reflection fade, so the opacity alone would not give the same
        // picture.
        plain->setOpacityMask(kept->opacityMask());
        reflection->setGraphicsEffect(plain);
    }
    // Qt's own effects are the yardstick: keeping the pictures must not change a single pixel.
    QCOMPARE(rendered(scene), first);
}

void TextRenderingTest::reflection_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("depth");
    QTest::addColumn<bool>("visible");
    QTest::newRow("offset 0 invisible") << 0.0 << 1.0 << false << false;
    QTest::newRow("opacity 0 invisible") << 0.8 << 0.0 << false << false;
    QTest::newRow("shown") << 0.8 << 1.0 << false << true;
    QTest::newRow("shown closer") << 0.8 << 1.0 << true << true;
}

void TextRenderingTest::reflection()
{
    QFETCH(double, offset);
    QFETCH(double, opacity);
    QFETCH(bool, depth);
    QFETCH(bool, visible);
    PPTTextStyle style = runStyle(60);
    style.reflection.isWorking = true;
    style.reflection.offset = offset;
    style.reflection.opacity = opacity;
    style.reflection.isDepth = depth;
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({"HM"}, style));
    // An item is made for each glyph even where the row expects nothing to be seen, so invisible
    // means painted without a trace and not left out.
    QCOMPARE(item.reflectionItems().size(), 2);

    const QRectF box = item.charBoxes().at(0).at(0);
    QGraphicsPixmapItem *mirrored = item.reflectionItems().at(0);
    // The picture starts 1.0 - 0.4 = 0.6 of the box height below the top of the box, or 0.5 with
    // depth. For a box 80 high that is 48 or 40 pixels.
    QCOMPARE(mirrored->pos(), QPointF(box.x(), box.y() + (depth ? 0.9 : 1.0) * box.height() - 0.4 * box.height()));
    QCOMPARE(mirrored->opacity(), opacity);
    // The flags are horizontal and vertical, so the picture is flipped top to bottom and its sides
    // stay where they are.
    QCOMPARE(mirrored->pixmap().toImage(), item.glyphItems().at(0)->pixmap().toImage().mirrored(false, true));

    // Below the glyphs only the reflection can paint.
    const QImage image = render(&item, QSize(400, 300));
    // Starts two pixels under the box, clear of the glyphs and their smoothed edges.
    const QRect below(0, int(box.bottom()) + 2, 400, int(box.height()));
    QCOMPARE(countOpaque(image, below) > 50, visible);
}

void TextRenderingTest::markerLabels_data()
{
    QTest::addColumn<int>("style");
    // Paragraphs count from 0 and labels from 1, so paragraph 2 is "3." or "c.". Paragraph 1988 is
    // number 1989, put together as m, cm, lxxx and ix. An empty label means that the style has no
    // text marker.
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("label");
    QTest::newRow("decimal first") << int(QTextListFormat::ListDecimal) << 0 << "1.";
    QTest::newRow("decimal third") << int(QTextListFormat::ListDecimal) << 2 << "3.";
    QTest::newRow("lower alpha") << int(QTextListFormat::ListLowerAlpha) << 2 << "c.";
    QTest::newRow("lower alpha after z") << int(QTextListFormat::ListLowerAlpha) << 26 << "{.";
    QTest::newRow("upper alpha") << int(QTextListFormat::ListUpperAlpha) << 1 << "B.";
    QTest::newRow("lower roman p=3") << int(QTextListFormat::ListLowerRoman) << 3 << "iv.";
    QTest::newRow("lower roman 9") << int(QTextListFormat::ListLowerRoman) << 8 << "ix.";
    QTest::newRow("lower roman 1989") << int(QTextListFormat::ListLowerRoman) << 1988 << "mcmlxxxix.";
    QTest::newRow("upper roman not drawn") << int(QTextListFormat::ListUpperRoman) << 3 << "";
    QTest::newRow("disc has no label") << int(QTextListFormat::ListDisc) << 0 << "";
}

void TextRenderingTest::markerLabels()
{
    QFETCH(int, style);
    QFETCH(int, paragraph);
    QFETCH(QString, label);
    QCOMPARE(TextListMarker::label(QTextListFormat::Style(style), paragraph), label);
}

void TextRenderingTest::markersOfList_data()
{
    QTest::addColumn<QString>("bullet");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("filled");
    // The empty paragraph at index 1 uses up a number although it has no marker, so the labels go
    // from 1 to 3.
    QTest::addColumn<QStringList>("labels"); // of paragraphs 0, 2 and 3; none for shapes
    QTest::newRow("Disc") << "Disc" << true << true << QStringList();
    QTest::newRow("Circle") << "Circle" << true << false << QStringList();
    QTest::newRow("Square") << "Square" << true << false << QStringList();
    QTest::newRow("Box") << "Box" << true << true << QStringList();
    QTest::newRow("Decimal") << "Decimal" << true << true << QStringList{"1.", "3.", "4."};
    QTest::newRow("LowerLatin") << "LowerLatin" << true << true << QStringList{"a.", "c.", "d."};
    QTest::newRow("LowerRoman") << "LowerRoman" << true << true << QStringList{"i.", "iii.", "iv."};
    QTest::newRow("UpperRoman") << "UpperRoman" << false << false << QStringList();
    QTest::newRow("None") << "None" << false << false << QStringList();
}

// One marker per paragraph with text, left of its first character; an empty
// paragraph gets none.
void TextRenderingTest::markersOfList()
{
    QFETCH(QString, bullet);
    QFETCH(bool, drawn);
    QFETCH(bool, filled);
    QFETCH(QStringList, labels);
    MyTextItem item;
    item.setRect(QRectF(0, 0, 400, 300));
    item.setPPTParagraphs(listText(bullet, {"one", "", "three", "four"}));

    const auto &markers = item.bulletItems();
    // Three of the four paragraphs have text. The number is the same for kinds that draw nothing,
    // whose marker items just have an empty path.
    QCOMPARE(markers.size(), 3);
    const int paragraphOf[] = {0, 2, 3};
    for (int i = 0; i < markers.size(); ++i) {
        QGraphicsPathItem *marker = markers.at(i);
        const QList<QRectF> &boxes = item.charBoxes().at(paragraphOf[i]);
        // A width of 0.01 marks the placeholder that stands for a paragraph break, so the first
        // real character is then at index 1.
        const QRectF first = boxes.first().width() == 0.01 ? boxes.at(1) : boxes.first();
        QCOMPARE(marker->path().isEmpty(), !drawn);
        QCOMPARE(marker->pen().color(), QColor(Qt::black));
        // Circle and Square are outlines and have no brush. The other drawn kinds are filled,
        // including the labels, which are text turned into a path.
        QCOMPARE(marker->brush().style() != Qt::NoBrush, filled && drawn);
        // An empty path has no place or size worth checking.
        if (!drawn)
            continue;
        // The path is in the marker's own coordinates and the boxes are in the item's, so it is
        // mapped before they are compared.
        const QRectF onItem = marker->mapRectToParent(marker->path().boundingRect());
        QVERIFY2(onItem.right() <= first.left(), qPrintable(QString::number(i)));
        if (!labels.isEmpty()) {
            // The paragraph's number, in the text's pixel size, ending before the text.
            QFont font;
            // Just the size is taken from the text, while the family stays the default one.
            // Character 0 can stand for all paragraphs because they share a style.
            font.setPixelSize(formatAt(item, 0).font().pixelSize());
            QPainterPath text;
            text.addText(QPointF(0, 0), font, labels.at(i));
            QCOMPARE(marker->path(), text);
            // The gap between the label's right edge and the first character must be at least 9
            // pixels.
            QCOMPARE(marker->pos().x() + marker->path().boundingRect().right() <= first.left() - 9, true);
        } else {
            // A shape is a third of the character's height and starts a third down, which centres
            // it: in a box 48 high it is 16 high and reaches from 16 to 32.
            const double side = first.height() / 3;
            QCOMPARE(marker->path().boundingRect(), QRectF(0, 0, side, side));
            QCOMPARE(marker->pos(), QPointF(first.x() - SizeControl::getInstance()->getNewSize(30), first.y() + side));
        }
    }
    // Each later marker stands lower than the one before.
    if (!drawn)
        return;
    QVERIFY(markers.at(1)->pos().y() > markers.at(0)->pos().y());
    QVERIFY(markers.at(2)->pos().y() > markers.at(1)->pos().y());
}

TAVLO_TEST_CLASS(TextRenderingTest);

#include "tst_textrendering.moc"
