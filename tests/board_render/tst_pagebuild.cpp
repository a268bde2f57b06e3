// The page building and painting all three workers share: geometry by the
// item's source, skipped entries, the scale of a slide without size, the
// background kinds, pictures, and an export of a page not yet shown.
#include "playback/PageRenderer.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/ImageItem.h"
#include "shapes/BaseCloseGraphicsItem.h"
#include "shapes/MyTextItem.h"

#include "RenderFixtures.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every render in this suite targets this size, and the expected pixel positions and boxes are
// written out for it, so changing it invalidates those numbers.
const QSize ScreenSize(1920, 1080);

// The flag is false for every test but exportOfAnUnshownPageHidesEntranceTargets, which takes its
// snapshot with true itself. A snapshot must be taken after the page's last edit in the test, as
// the renderer is handed only this result.
PageSnapshot snapshotOf(PPTEditSliderData const &page)
{
    return PageSnapshot::take(page, false);
}

// Red, green, blue and yellow quarters, top left to bottom right.
QImage quarters(QSize const &size)
{
    // The image starts with undefined pixels, and only the four fills below give it content. The
    // sizes must be even, or the halved width and height leave a last column or row unpainted.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    painter.fillRect(w, h, w, h, Qt::yellow);
    return picture;
}

// Compares each channel with a tolerance, because JPEG compression and scaling shift colours a
// little: a red of 232 still passes for 255, while 231 does not. Alpha is not looked at.
bool near(QColor const &seen, QColor const &wanted)
{
    return qAbs(seen.red() - wanted.red()) < 24 && qAbs(seen.green() - wanted.green()) < 24 &&
           qAbs(seen.blue() - wanted.blue()) < 24;
}

// The quarters picture fills the box of the rendered page.
bool showsQuarters(QImage const &image, QRect const &box)
{
    // A quarter of the box inwards is the middle of a colour quarter. For a box of 400 x 300 at
    // (200, 100) dx is 100 and dy is 75, so red is read at (300, 175) and, since QRect's right()
    // is 599, green at (499, 175).
    const int dx = box.width() / 4;
    const int dy = box.height() / 4;
    // The samples two pixels inside the corners prove that the picture reaches the edges of its
    // box. Those ten pixels outside prove that it does not spill sideways; they are compared
    // exactly, so the page must be white there and no neighbour may stand that close.
    return near(image.pixelColor(box.left() + dx, box.top() + dy), Qt::red) &&
           near(image.pixelColor(box.right() - dx, box.top() + dy), Qt::green) &&
           near(image.pixelColor(box.left() + dx, box.bottom() - dy), Qt::blue) &&
           near(image.pixelColor(box.right() - dx, box.bottom() - dy), Qt::yellow) &&
           near(image.pixelColor(box.left() + 2, box.top() + 2), Qt::red) &&
           near(image.pixelColor(box.right() - 2, box.bottom() - 2), Qt::yellow) &&
           image.pixelColor(box.left() - 10, box.center().y()) == QColor(Qt::white) &&
           image.pixelColor(box.right() + 10, box.center().y()) == QColor(Qt::white);
}

// A row for the thumbnail and one for the export.
void addBothForms()
{
    // The form travels as an int, which a test column can hold without a metatype declaration, and
    // the test casts it back to PageRenderer::Form.
    QTest::addColumn<int>("form");
    QTest::newRow("thumbnail") << int(PageRenderer::Form::Thumbnail);
    QTest::newRow("export") << int(PageRenderer::Form::Export);
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data partner runs once for each row
// that partner adds. Every test builds its own document and renderer, so nothing carries over
// between tests or rows and their order does not matter.
class PageBuildTest : public QObject
{
    Q_OBJECT
private slots:
    void itemsGetTheScaledElementBox();
    void entriesWithoutCopyOrItemAreSkipped();
    void slideWithoutSizeRendersAtScaleOne();
    void backgroundKinds_data();
    void backgroundKinds();
    void picturesAreDrawnFromTheirFiles_data();
    void picturesAreDrawnFromTheirFiles();
    void exportOfAnUnshownPageHidesEntranceTargets();
    void groupMembersAreBuiltOnTheirOwn_data();
    void groupMembersAreBuiltOnTheirOwn();
    void mediaThePageLeavesEmptyIsNotDrawn_data();
    void mediaThePageLeavesEmptyIsNotDrawn();
    void aShapesTextIsBuiltOnce_data();
    void aShapesTextIsBuiltOnce();
};

void PageBuildTest::itemsGetTheScaledElementBox()
{
    PPTElement custom = element("icon", "shape", "custom", QRectF(100, 50, 200, 100));
    custom.shape.path = "M 0 0 L 100 0 L 100 100 L 0 100 Z";
    // The path is a square of 100 x 100 in its own view box, while the element is 200 x 100. The
    // path must therefore be stretched to the element's box before the page scale applies, which
    // gives the 400 x 200 expected below.
    custom.shape.viewBox[2] = 100;
    custom.shape.viewBox[3] = 100;
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white,
                                           {element("rect", "shape", "rectangle", QRectF(10, 20, 30, 40)),
                                            element("line", "shape", "line", QRectF(100, 200, 50, 60)), custom});
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Thumbnail);
    renderer.render(snapshotOf(*page));

    // 960 x 540 slide units on 1920 x 1080: twice.
    BaseGraphicsItem *rect = renderer.builtItems().value("rect");
    // value() gives null for an id that was not built, and QVERIFY leaves the test at once, so the
    // dereferences that follow are reached only with an item.
    QVERIFY(rect);
    QCOMPARE(rect->source(), GS_Rect);
    QCOMPARE(rect->dataRect(), QRectF(20, 40, 60, 80));
    BaseGraphicsItem *line = renderer.builtItems().value("line");
    QVERIFY(line);
    QCOMPARE(line->source(), GS_Points);
    // The line is three points along its doubled box: top left, top right, then bottom right. With
    // left 100, width 50, top 200 and height 60 that is x from 200 to 300 and y from 400 to 520.
    QCOMPARE(line->points(), QList<QPointF>({QPointF(200, 400), QPointF(300, 400), QPointF(300, 520)}));
    BaseGraphicsItem *icon = renderer.builtItems().value("icon");
    QVERIFY(icon);
    QCOMPARE(icon->source(), GS_Icon);
    QCOMPARE(icon->path().boundingRect(), QRectF(200, 100, 400, 200));
    // The items must outlive render() and still belong to the renderer's scene, with no drawing
    // left pending when the picture is returned.
    for (BaseGraphicsItem *item : renderer.builtItems()) {
        QVERIFY(item->isDrawFinished());
        QCOMPARE(item->scene(), &renderer.scene());
    }
}

void PageBuildTest::entriesWithoutCopyOrItemAreSkipped()
{
    RenderDocument document;
    PPTEditSliderData *page = document.add(
        "page-1", Qt::white,
        {filledRect("kept", QRectF(0, 0, 10, 10), Qt::red), element("odd", "nonsense", "", QRectF(0, 0, 10, 10))});
    // Listed after initData: no working copy.
    page->elements.append(filledRect("late", QRectF(0, 0, 10, 10), Qt::blue));
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Export);
    renderer.render(snapshotOf(*page));
    QCOMPARE(renderer.builtItems().keys(), QList<QString>({"kept"}));
    // The scene also lists child items, so only those without a parent are counted. This catches
    // an item that was put into the scene for a skipped entry without being listed in
    // builtItems().
    int topLevel = 0;
    for (QGraphicsItem *item : renderer.scene().items())
        topLevel += item->parentItem() ? 0 : 1;
    QCOMPARE(topLevel, 1);
}

void PageBuildTest::slideWithoutSizeRendersAtScaleOne()
{
    RenderDocument document;
    // A width or height of zero cannot serve as a divisor for the scale, so slide units must count
    // as pixels here.
    PPTEditSliderData *page =
        document.add("page-1", Qt::white, {filledRect("box", QRectF(100, 100, 50, 50), Qt::red)}, {}, QSizeF(0, 0));
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Thumbnail);
    const QImage image = renderer.render(snapshotOf(*page));
    QCOMPARE(renderer.builtItems().value("box")->dataRect(), QRectF(100, 100, 50, 50));
    // At scale one the box covers 100 to 150, so (125, 125) is inside it. At the usual factor of
    // two it would start at 200 and this pixel would be white.
    QCOMPARE(image.pixelColor(125, 125), QColor(Qt::red));
    QCOMPARE(image.pixelColor(300, 300), QColor(Qt::white));
}

void PageBuildTest::backgroundKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QColor>("expected");
    const QString yellow = QStringLiteral("#FFFF00");
    QTest::newRow("solid") << "solid" << yellow << false << QColor(Qt::yellow);
    QTest::newRow("image") << "image" << yellow << true << QColor(Qt::cyan);
    // No background of its own: white, as the board shows it.
    QTest::newRow("image without name") << "image" << yellow << false << QColor(Qt::white);
    // Colour and picture are both present here, so white shows that neither is used unless the
    // type asks for it.
    QTest::newRow("no type") << "" << yellow << true << QColor(Qt::white);
    QTest::newRow("gradient of no known kind") << "gradient" << yellow << false << QColor(Qt::white);
    // A solid colour that does not parse is no colour of its own either.
    QTest::newRow("solid, empty colour") << "solid" << QString() << false << QColor(Qt::white);
    // QColor itself understands colour names, so this row fails if the string is simply handed to
    // it.
    QTest::newRow("solid, colour name") << "solid" << QString("yellow") << false << QColor(Qt::white);
    // As long as a #RRGGBB value, but its first pair reads as the number minus one, which a check
    // of length and parsing alone would let through.
    QTest::newRow("solid, group out of range") << "solid" << QString("#-1FF00") << false << QColor(Qt::white);
}

void PageBuildTest::backgroundKinds()
{
    QFETCH(QString, type);
    QFETCH(QString, colour);
    QFETCH(bool, withPicture);
    QFETCH(QColor, expected);
    QTemporaryDir folder;
    const QString picture = folder.filePath("back.png");
    // The file is written for every row, and imgPath below always points to it. In the row without
    // a name only the empty image name keeps the picture off the page.
    QVERIFY(plainImage(Qt::cyan, QSize(40, 20)).save(picture));
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::yellow);
    page->background.type = type;
    page->background.color = colour;
    page->background.imgPath = picture;
    page->background.image = withPicture ? "back.png" : "";
    // Set for all rows, but it matters only to the one whose type is gradient.
    page->background.gradientType = "spiral";
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Export);
    const QImage image = renderer.render(snapshotOf(*page));
    // Two opposite corners show that the background covers the whole page, also when it comes from
    // a picture of only 40 x 20. The rgba values are compared because QColor's own equality also
    // takes the colour spec into account.
    QCOMPARE(image.pixelColor(10, 10).rgba(), expected.rgba());
    QCOMPARE(image.pixelColor(1900, 1070).rgba(), expected.rgba());
}

void PageBuildTest::picturesAreDrawnFromTheirFiles_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QString>("format");
    // The picture's box is 400 x 300 on the rendered page.
    QTest::newRow("larger JPEG") << QSize(1600, 1200) << "JPG";
    QTest::newRow("larger PNG, other proportions") << QSize(1000, 1000) << "PNG";
    QTest::newRow("smaller PNG") << QSize(100, 60) << "PNG";
}

void PageBuildTest::picturesAreDrawnFromTheirFiles()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QString, format);
    QTemporaryDir folder;
    const QString file = folder.filePath("quarters." + format.toLower());
    // The quality of 95 keeps the JPEG's colours within the tolerance of near().
    QVERIFY(quarters(pictureSize).save(file, qPrintable(format), 95));
    PPTElement picture = element("photo", "image", "", QRectF(100, 50, 200, 150));
    picture.image.name = "quarters." + format.toLower();
    picture.image.imgPath = file;
    // This file is never written, so its element has a name and a path but nothing to read.
    PPTElement missing = element("gone", "image", "", QRectF(400, 50, 200, 150));
    missing.image.name = "gone.png";
    missing.image.imgPath = folder.filePath("gone.png");
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white, {picture, missing});
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Thumbnail);
    const QImage image = renderer.render(snapshotOf(*page));

    QVERIFY(showsQuarters(image, QRect(200, 100, 400, 300)));
    // Never read above the size it is drawn at.
    auto *item = dynamic_cast<ImageItem *>(renderer.builtItems().value("photo"));
    QVERIFY(item);
    // boundedTo takes the smaller value for each side on its own: 1000 x 1000 becomes 400 x 300,
    // without keeping proportions, while 100 x 60 stays as it is and is enlarged only in painting.
    QCOMPARE(item->pixmap().size(), pictureSize.boundedTo(QSize(400, 300)));
    // A picture that cannot be read paints nothing; its box stays.
    auto *gone = renderer.builtItems().value("gone");
    QVERIFY(gone);
    QCOMPARE(gone->dataRect(), QRectF(800, 100, 400, 300));
    // The middle of the missing picture's box, where the page's white must show through.
    QCOMPARE(image.pixelColor(1000, 250), QColor(Qt::white));

    // The same file on a later page, once in the same box and once in a
    // narrower one, each at its own size.
    picture.id = "again";
    PPTElement narrow = picture;
    narrow.id = "narrow";
    narrow.left = 500;
    narrow.width = 50;
    PPTEditSliderData *next = document.add("page-2", Qt::white, {picture, narrow});
    // The same renderer is used again on purpose: a picture kept from the first page by its file
    // alone would come back 400 pixels wide for the narrow box, which is 100 wide.
    const QImage nextImage = renderer.render(snapshotOf(*next));
    auto *again = dynamic_cast<ImageItem *>(renderer.builtItems().value("again"));
    auto *narrowItem = dynamic_cast<ImageItem *>(renderer.builtItems().value("narrow"));
    QVERIFY(again && narrowItem);
    QCOMPARE(again->pixmap().size(), pictureSize.boundedTo(QSize(400, 300)));
    QCOMPARE(narrowItem->pixmap().size(), pictureSize.boundedTo(QSize(100, 300)));
    QVERIFY(showsQuarters(nextImage, QRect(200, 100, 400, 300)));
    QVERIFY(showsQuarters(nextImage, QRect(1000, 100, 100, 300)));
}

void PageBuildTest::exportOfAnUnshownPageHidesEntranceTargets()
{
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white,
                                           {filledRect("shown", QRectF(0, 0, 100, 100), Qt::blue),
                                            filledRect("waiting", QRectF(200, 0, 100, 100), Qt::red)},
                                           {entranceOf("waiting")});
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Export);
    // Taken with true, unlike in the other tests. The waiting box covers x from 400 to 600 on the
    // rendered page, so (500, 100) is its middle and shows white only if the entrance target is
    // hidden.
    const QImage image = renderer.render(PageSnapshot::take(*page, true));
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(500, 100), QColor(Qt::white));
}

void PageBuildTest::groupMembersAreBuiltOnTheirOwn_data()
{
    addBothForms();
}

// Members, also of a group in a group, stand where the courseware puts them
// on the page; the groups themselves draw nothing.
void PageBuildTest::groupMembersAreBuiltOnTheirOwn()
{
    QFETCH(int, form);
    PPTElement inner = element("inner", "group", "", QRectF(400, 0, 400, 300));
    // Members carry page coordinates, not offsets from their group. The left of 500 must end at
    // 1000; added to the inner group's 400 it would end at 1800.
    inner.group = {filledRect("deep", QRectF(500, 100, 100, 100), Qt::blue)};
    PPTElement outer = element("outer", "group", "", QRectF(50, 0, 900, 500));
    outer.group = {filledRect("member", QRectF(100, 100, 100, 100), Qt::green), inner,
                   filledRect("waiting", QRectF(100, 300, 100, 100), Qt::red)};
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white, {outer}, {entranceOf("waiting")});
    PageRenderer renderer(ScreenSize, PageRenderer::Form(form));
    const QImage image = renderer.render(snapshotOf(*page));

    QVERIFY(renderer.builtItems().contains("member") && renderer.builtItems().contains("deep"));
    QCOMPARE(renderer.builtItems().value("member")->dataRect(), QRectF(200, 200, 200, 200));
    QCOMPARE(renderer.builtItems().value("deep")->dataRect(), QRectF(1000, 200, 200, 200));
    QVERIFY(!renderer.builtItems().contains("outer") && !renderer.builtItems().contains("inner"));
    QCOMPARE(image.pixelColor(300, 300), QColor(Qt::green));
    // The middle of the deep member's box, which proves that it is painted and not merely listed.
    QCOMPARE(image.pixelColor(1100, 300), QColor(Qt::blue));
    // An entrance of a member waits for its step.
    QCOMPARE(image.pixelColor(300, 700), QColor(Qt::white));
}

void PageBuildTest::mediaThePageLeavesEmptyIsNotDrawn_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("drawn");
    const int thumbnail = int(PageRenderer::Form::Thumbnail);
    const int exported = int(PageRenderer::Form::Export);
    QTest::newRow("video without files, thumbnail") << "video" << false << thumbnail << false;
    QTest::newRow("video without files, export") << "video" << false << exported << false;
    QTest::newRow("audio without files, thumbnail") << "audio" << false << thumbnail << false;
    QTest::newRow("video with a file, export") << "video" << true << exported << true;
    QTest::newRow("audio with a file, thumbnail") << "audio" << true << thumbnail << true;
}

// The board leaves a media element that names no file empty and invisible;
// its thumbnail and export leave it out as well.
void PageBuildTest::mediaThePageLeavesEmptyIsNotDrawn()
{
    QFETCH(QString, type);
    QFETCH(bool, withFiles);
    QFETCH(int, form);
    QFETCH(bool, drawn);
    const QRectF box(100, 100, 400, 300);
    const PPTElement media = withFiles ? mediaElement("media", type, box) : element("media", type, "", box);
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::yellow, {media});
    PageRenderer renderer(ScreenSize, PageRenderer::Form(form));
    const QImage image = renderer.render(snapshotOf(*page));

    // The media's box starts at (200, 200) on the rendered page. A grid of 35 by 50 points in its
    // upper left part is read instead of a single pixel, so the test does not depend on what
    // exactly is drawn there.
    int covered = 0;
    for (int y = 200; y < 400; y += 4) {
        for (int x = 200; x < 340; x += 4)
            covered += image.pixelColor(x, y) == QColor(Qt::yellow) ? 0 : 1;
    }
    // The item list and the pixels must agree: an item that is listed but paints nothing fails
    // here, as does paint without a listed item.
    QCOMPARE(renderer.builtItems().contains("media"), drawn);
    QCOMPARE(covered > 0, drawn);
}

void PageBuildTest::aShapesTextIsBuiltOnce_data()
{
    addBothForms();
}

// A shape holding text shows it once in its thumbnail and its export, as on
// the board.
void PageBuildTest::aShapesTextIsBuiltOnce()
{
    QFETCH(int, form);
    const QString words = QStringLiteral("形状 with text");
    PPTElement worded = element("worded", "shape", "roundCornerRectangle", QRectF(100, 100, 400, 200));
    Bralen::Kesh_Desktop::PPTData::PPTInline run;
    run.text = words;
    run.style.fontSize = 36;
    Bralen::Kesh_Desktop::PPTData::PPTParagraph paragraph;
    // The text is put together from the inside out, and all of it must be in place before the
    // element is handed to document.add below.
    paragraph.inlines << run;
    worded.text.paragraphs << paragraph;
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white, {worded});
    PageRenderer renderer(ScreenSize, PageRenderer::Form(form));
    renderer.render(snapshotOf(*page));

    // The cast also gives null when no item was built. The text is read from the item the shape
    // itself holds, and the exact comparison fails if the words are missing or stand in it twice.
    auto *shape = dynamic_cast<BaseCloseGraphicsItem *>(renderer.builtItems().value("worded"));
    QVERIFY(shape && shape->textItem());
    QCOMPARE(shape->textItem()->toPlainText(), words);
}

// The moc include after this line is needed because a Q_OBJECT class declared in a source file
// gets its meta-object code from there.
TAVLO_TEST_CLASS(PageBuildTest);
#include "tst_pagebuild.moc"
