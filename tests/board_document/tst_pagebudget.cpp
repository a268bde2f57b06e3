// What a page spends on shadow, reflection and glyph pictures: a page as
// teachers make them keeps every effect and glyph picture it asks for; a
// page asking for more keeps them for its first items, within the page's
// budget, and shows the rest plainly. The page on the board is looked at.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"
#include "EffectLessons.h"
#include "HeavyPageLessons.h"
#include "TextLessons.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardMemory.h"
#include "canvas/PageBudget.h"
#include "canvas/PageLimits.h"
#include "pages/PPTEditSliderData.h"
#include "scene/ElementPlacement.h"
#include "selection/GraphicsItemFactory.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/MyTextItem.h"

#include "CpuTime.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

#include <functional>

using WriteLesson = QString (*)(QString const &folder);
Q_DECLARE_METATYPE(WriteLesson)

namespace {

qint64 pixelsOf(QGraphicsPixmapItem const *picture)
{
    return picture ? qint64(picture->pixmap().width()) * picture->pixmap().height() : 0;
}

// What the page on show asks for and shows.
struct PageLook
{
    int effectsAsked = 0;
    int effectsShown = 0;
    // An item showed no effect it asked for while an item after it, in
    // building order, did.
    bool keptOutOfOrder = false;
    qint64 effectPixels = 0;
    int textsAsked = 0;
    int textsPictured = 0;
    qint64 glyphPixels = 0;
};

PageLook lookAt(MyScene &scene)
{
    PageLook look;
    bool leftOut = false;
    QList<QGraphicsItem *> items = scene.items(Qt::AscendingOrder);
    for (QGraphicsItem *item : qAsConst(items)) {
        if (auto *board = dynamic_cast<BaseGraphicsItem *>(item); board && board->data()) {
            const int asked = int(board->data()->shadow.isWorking) + int(board->data()->reflection.isWorking);
            const int shown = int(board->shadowItem() != nullptr) + int(board->reflectItem() != nullptr);
            look.effectsAsked += asked;
            look.effectsShown += shown;
            look.keptOutOfOrder |= leftOut && shown > 0;
            leftOut |= shown < asked;
            look.effectPixels += pixelsOf(board->shadowItem()) + pixelsOf(board->reflectItem());
        }
        if (auto *text = dynamic_cast<MyTextItem *>(item); text && !text->toPlainText().isEmpty()) {
            ++look.textsAsked;
            look.textsPictured += text->glyphItems().size() == text->toPlainText().size() ? 1 : 0;
            for (QGraphicsPixmapItem const *glyph : text->glyphItems())
                look.glyphPixels += pixelsOf(glyph);
        }
    }
    return look;
}

// A rectangle with a blurred drop shadow and a reflection, as a page shows it.
PPTElement shadowedBox()
{
    PPTElement made = filledRect(QStringLiteral("box"), QRectF(200, 150, 300, 160), QColor("#ff2a9d8f"));
    made.shadow.isWorking = true;
    made.shadow.color = QStringLiteral("#ff000000");
    made.shadow.blur = 12;
    made.shadow.distance = 10;
    made.shadow.direction = 135;
    made.reflection.isWorking = true;
    made.reflection.offset = 0.6;
    made.reflection.opacity = 0.5;
    return made;
}

BaseGraphicsItem *shownItem(QGraphicsScene &scene, PPTElement const &element)
{
    BaseGraphicsItem *item = GraphicsItemFactory::CreateGraphicsItem(&element, false);
    ElementPlacement::place(item, element, QRectF(element.left, element.top, element.width, element.height));
    scene.addItem(item);
    item->drawFinish();
    item->initElement();
    return item;
}

QImage picture(QGraphicsScene &scene, QTransform const &zoom = QTransform())
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(zoom);
    scene.render(&painter, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
    return image;
}

// The lesson written and opened on a board of the design size, page 1 on
// show.
bool openOnBoard(DocumentBoard &board, WriteLesson write)
{
    board.view.resize(1920, 1080);
    board.view.Init();
    const QString file = write(board.files.path());
    if (file.isEmpty())
        return false;
    board.manager->loadPPTFile(file);
    return QTest::qWaitFor([&board] { return !board.shownPageId().isEmpty(); }, 30000);
}

using Change = std::function<void(PPTElement &, BaseGraphicsItem *)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class PageBudgetTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesOfAPage_data();
    void picturesOfAPage();
    void effectsFollowTheirItem_data();
    void effectsFollowTheirItem();
    void pagesTurnedThroughAndBack_data();
    void pagesTurnedThroughAndBack();
    void changedPageKeepsItsItems();
    void pageLeftAsBuiltOrChanged_data();
    void pageLeftAsBuiltOrChanged();
    void pageGivenBackRemovedAndBroughtBack();
    void outlinePicturesOfPagesLeft();
};

void PageBudgetTest::picturesOfAPage_data()
{
    QTest::addColumn<WriteLesson>("write");
    // Whether every effect and glyph picture asked for is shown.
    QTest::addColumn<bool>("allShown");
    QTest::newRow("a full-page picture with reflection, a shadowed title, 40 shadowed boxes")
        << &EffectLessons::realPageOfEffects << true;
    QTest::newRow("110 word cards with shadow and reflection") << &EffectLessons::hundredTenWordCards << true;
    QTest::newRow("100 full-page rectangles with shadow and reflection")
        << &EffectLessons::hundredShadowedRectangles << false;
    QTest::newRow("50 text boxes of 6 characters at font size 750") << &EffectLessons::fiftyTextBoxesAtSize750 << false;
}

void PageBudgetTest::picturesOfAPage()
{
    QFETCH(WriteLesson, write);
    QFETCH(bool, allShown);
    DocumentBoard board;
    const MessageCapture log;
    QVERIFY(openOnBoard(board, write));

    const PageLook look = lookAt(board.scene);
    // The texts drawn plainly are logged with their page, one line a page
    // built, not one a text.
    const QStringList plainLines = log.messages().filter(QStringLiteral("drawn plainly from"));
    const QStringList pageLines = plainLines.filter(QStringLiteral("texts of the page drawn plainly"));
    QVERIFY2(pageLines.size() == plainLines.size(), qPrintable(plainLines.value(0)));
    QVERIFY(look.textsPictured == look.textsAsked || !pageLines.isEmpty());
    qInfo().noquote() << QStringLiteral("effects %1 of %2, %3 pages of effect pictures; texts pictured %4 of %5, %6 "
                                        "pages of glyph pictures")
                             .arg(look.effectsShown)
                             .arg(look.effectsAsked)
                             .arg(double(look.effectPixels) / PageBudget::pagePixels(), 0, 'f', 2)
                             .arg(look.textsPictured)
                             .arg(look.textsAsked)
                             .arg(double(look.glyphPixels) / PageBudget::pagePixels(), 0, 'f', 2);
    QVERIFY(look.effectsAsked + look.textsAsked > 0);
    QVERIFY(look.effectPixels * PageLimits::EffectPictureBytesPerPixel <= PageLimits::MaxPageEffectPictureBytes);
    QVERIFY(look.glyphPixels <= PageLimits::MaxPageGlyphPicturePages * PageBudget::pagePixels());
    QVERIFY(!look.keptOutOfOrder);
    // Shown again after another page, the page keeps the same pictures.
    if (board.manager->getSlideCount() > 1) {
        const QString first = board.shownPageId();
        board.manager->togglePPTSlider(2);
        board.manager->togglePPTSlider(1);
        QCOMPARE(board.shownPageId(), first);
        const PageLook again = lookAt(board.scene);
        QCOMPARE(again.effectsShown, look.effectsShown);
        QCOMPARE(again.effectPixels, look.effectPixels);
        QCOMPARE(again.textsPictured, look.textsPictured);
        QCOMPARE(again.glyphPixels, look.glyphPixels);
    }
    if (allShown) {
        QCOMPARE(look.effectsShown, look.effectsAsked);
        QCOMPARE(look.textsPictured, look.textsAsked);
        return;
    }
    // The first items keep what they asked for, the others show plainly.
    QVERIFY2(look.effectsShown + look.textsPictured > 0, "nothing kept its pictures");
    QVERIFY(look.effectsShown < look.effectsAsked || look.textsPictured < look.textsAsked);
}

// An item's shadow and reflection, drawn once and kept, are drawn anew when
// the item or the view changes: after the change the page looks as a page
// built with the changed item from the start.
void PageBudgetTest::effectsFollowTheirItem_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("shadow colour restyled") << Change([](PPTElement &element, BaseGraphicsItem *item) {
        element.shadow.color = QStringLiteral("#ffd00000");
        if (item)
            item->initElement();
    }) << false;
    QTest::newRow("resized") << Change([](PPTElement &element, BaseGraphicsItem *item) {
        if (item)
            item->scale(1.5, 1.25, QPointF(200, 150), true);
        element.width *= 1.5;
        element.height *= 1.25;
    }) << false;
    QTest::newRow("turned") << Change([](PPTElement &element, BaseGraphicsItem *item) {
        element.rotate = 20;
        if (item)
            item->initElement();
    }) << false;
    QTest::newRow("view zoomed") << Change([](PPTElement &, BaseGraphicsItem *) {}) << true;
}

void PageBudgetTest::effectsFollowTheirItem()
{
    QFETCH(Change, change);
    QFETCH(bool, zoomed);
    const QTransform zoom = zoomed ? QTransform::fromScale(1.3, 1.3) : QTransform();
    PPTElement shown = shadowedBox();
    QGraphicsScene kept;
    BaseGraphicsItem *item = shownItem(kept, shown);
    const QImage before = picture(kept);
    QCOMPARE(picture(kept), before);
    change(shown, item);
    const QImage after = picture(kept, zoom);

    PPTElement fresh = shadowedBox();
    change(fresh, nullptr);
    QGraphicsScene built;
    shownItem(built, fresh);
    QCOMPARE(after, picture(built, zoom));
    QVERIFY(after != before);
}

namespace {

QString twelveRealPages(QString const &folder)
{
    return EffectLessons::realPagesOfEffects(folder, 12);
}

QString sixPagesAtTheEffectBudget(QString const &folder)
{
    return EffectLessons::pagesOfHundredShadowedRectangles(folder, 6);
}

QString twentyOrdinaryPages(QString const &folder)
{
    return EffectLessons::shadowedOrdinaryPages(folder, 20);
}

QString fivePagesAtTheTextBounds(QString const &folder)
{
    return HeavyPageLessons::fullTextPages(folder, 5);
}

// Page 1: a text of 460,000 characters, past the budget of the items of
// pages left on its own (69 MB as estimated), and a rectangle entering at
// the first click; page 2 blank.
QString pageOfALongTextAndAnEntrance(QString const &folder)
{
    using Bralen::Kesh_Desktop::PPTData::PPTInline;
    using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
    PPTInline run;
    run.text = TextLessons::longRunText(460000);
    run.style.fontSize = 28;
    PPTParagraph paragraph;
    paragraph.inlines << run;
    PPTElement text = placedElement(QStringLiteral("long"), QStringLiteral("text"), QRectF(60, 60, 1800, 900));
    text.text.paragraphs << paragraph;
    const PPTElement entering = filledRect(QStringLiteral("entering"), QRectF(700, 400, 500, 300), Qt::red);
    return writeCourseware(
        folder, QStringLiteral("longtext"),
        {slide(QStringLiteral("long-1"), {text, entering}, {animation(QStringLiteral("enter"), entering.id, "in")}),
         slide(QStringLiteral("long-2"))});
}

// Pages of three custom shapes over the page, each painted from a picture
// of some 7 MB on the board.
constexpr int OutlinePages = 8;
constexpr int ShapesAPage = 3;
const QRectF OutlineBox(60, 60, 1800, 960);

QString pagesOfCustomShapes(QString const &folder)
{
    QList<PPTSlide> slides;
    for (int page = 1; page <= OutlinePages; ++page) {
        QList<PPTElement> shapes;
        for (int shape = 0; shape < ShapesAPage; ++shape)
            shapes << customShape(QStringLiteral("star%1-%2").arg(page).arg(shape), OutlineBox,
                                  QStringLiteral("M50,0L61,35L98,35L68,57L79,91L50,70L21,91L32,57L2,35L39,35z"),
                                  QColor::fromHsv(page * 40 + shape * 12, 200, 220), Qt::black, 2);
        slides << slide(QStringLiteral("outlines%1").arg(page), shapes);
    }
    return writeCourseware(folder, QStringLiteral("outlines"), slides);
}

QList<GeometryCustomItem *> customShapesOf(PPTEditSliderData const &page)
{
    QList<GeometryCustomItem *> shapes;
    for (BaseGraphicsItem *item : page.drawItems) {
        if (auto *shape = dynamic_cast<GeometryCustomItem *>(item))
            shapes << shape;
    }
    return shapes;
}

// The page on show as the board paints it at the design size.
QImage pageOnShow(MyScene &scene)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}

} // namespace

void PageBudgetTest::pagesTurnedThroughAndBack_data()
{
    QTest::addColumn<WriteLesson>("write");
    // Whether page 1 has given its built items back by the last page.
    QTest::addColumn<bool>("itemsGivenBack");
    QTest::newRow("real pages") << &twelveRealPages << false;
    QTest::newRow("pages at the effect budget") << &sixPagesAtTheEffectBudget << false;
    QTest::newRow("ordinary pages with shadows") << &twentyOrdinaryPages << false;
    // Some 30 MB of items a page: page 1 is built again when shown again.
    QTest::newRow("pages at the text bounds") << &fivePagesAtTheTextBounds << true;
}

// A teacher turns through every page and back to the first: the pages left
// keep no more pictures and built items than the board's budgets for them,
// and page 1 shows again exactly as it showed first.
void PageBudgetTest::pagesTurnedThroughAndBack()
{
    QFETCH(WriteLesson, write);
    QFETCH(bool, itemsGivenBack);
    DocumentBoard board;
    QVERIFY(openOnBoard(board, write));
    const QString first = board.shownPageId();
    const QImage before = pageOnShow(board.scene);
    const PageLook looked = lookAt(board.scene);

    qint64 mostKept = 0;
    qint64 mostItemsKept = 0;
    for (int page = 2; page <= board.manager->getSlideCount(); ++page) {
        board.manager->togglePPTSlider(page);
        pageOnShow(board.scene);
        mostKept = qMax(mostKept, board.manager->keptPageBytes());
        mostItemsKept = qMax(mostItemsKept, board.manager->keptPageItemBytes());
    }
    qInfo().noquote() << QStringLiteral("pages left kept at most %1 MiB of pictures and %2 MiB of items")
                             .arg(mostKept >> 20)
                             .arg(mostItemsKept >> 20);
    QVERIFY(mostKept <= BoardMemory::KeptPagePictureBytes);
    QVERIFY(mostItemsKept <= BoardMemory::KeptPageItemBytes);
    QCOMPARE(!board.manager->pageTable().value(first)->visited, itemsGivenBack);

    TestSupport::CpuTimer turnBack;
    turnBack.start();
    board.manager->togglePPTSlider(1);
    const QImage after = pageOnShow(board.scene);
    qInfo().noquote() << QStringLiteral("page 1 made again and painted in %1 ms of CPU").arg(turnBack.elapsed());
    QCOMPARE(board.shownPageId(), first);
    const PageLook again = lookAt(board.scene);
    QCOMPARE(again.effectsShown, looked.effectsShown);
    QCOMPARE(again.textsPictured, looked.textsPictured);
    QVERIFY(after == before);
}

// What a teacher did on a page stays however many pages are shown after it:
// a page changed keeps its items past the budget, shows its change again,
// and the change is undone from another page.
void PageBudgetTest::changedPageKeepsItsItems()
{
    DocumentBoard board;
    QVERIFY(openOnBoard(board, &fivePagesAtTheTextBounds));
    const QString first = board.shownPageId();
    PPTEditSliderData *page = board.manager->pageTable().value(first);
    const QImage before = pageOnShow(board.scene);
    BaseGraphicsItem *removed = page->queryItem(page->shownElements().last()->id);
    QVERIFY(removed);
    board.scene.removeNewItem(removed, true);
    const QImage changed = pageOnShow(board.scene);
    QVERIFY(changed != before);

    const int pages = board.manager->getSlideCount();
    for (int turn = 2; turn <= pages; ++turn)
        board.manager->togglePPTSlider(turn);
    QVERIFY(page->visited);
    board.manager->togglePPTSlider(1);
    QVERIFY(pageOnShow(board.scene) == changed);

    board.manager->togglePPTSlider(pages);
    board.manager->undoRecord();
    QCOMPARE(board.shownPageId(), first);
    QCOMPARE(removed->scene(), &board.scene);
    QCOMPARE(page->queryItem(removed->uid()), removed);
}

using ChangeOnBoard = std::function<void(DocumentBoard &)>;
Q_DECLARE_METATYPE(ChangeOnBoard)

void PageBudgetTest::pageLeftAsBuiltOrChanged_data()
{
    QTest::addColumn<ChangeOnBoard>("change");
    QTest::addColumn<bool>("itemsGivenBack");
    QTest::newRow("as built") << ChangeOnBoard([](DocumentBoard &) {}) << true;
    QTest::newRow("an item removed") << ChangeOnBoard([](DocumentBoard &board) {
        board.scene.removeNewItem(QStringLiteral("entering"), true);
    }) << false;
    // The page's first click plays its entrance.
    QTest::newRow("an animation step played") << ChangeOnBoard([](DocumentBoard &board) {
        board.manager->toggleNext();
        board.clock.advance(1100);
    }) << false;
}

// A page left past the budget of the items of pages left gives them back
// when left as its build made it, and keeps them when the teacher changed
// it; either way it shows again as it was left.
void PageBudgetTest::pageLeftAsBuiltOrChanged()
{
    QFETCH(ChangeOnBoard, change);
    QFETCH(bool, itemsGivenBack);
    DocumentBoard board;
    QVERIFY(openOnBoard(board, &pageOfALongTextAndAnEntrance));
    PPTEditSliderData const *first = board.manager->pageTable().value(board.shownPageId());
    change(board);
    const QImage left = pageOnShow(board.scene);

    board.manager->togglePPTSlider(2);
    QCOMPARE(!first->visited, itemsGivenBack);
    board.manager->togglePPTSlider(1);
    QVERIFY(pageOnShow(board.scene) == left);
}

// A page that gave its items back is removed and the removal undone: it
// comes back at its place and is built again as it showed first.
void PageBudgetTest::pageGivenBackRemovedAndBroughtBack()
{
    DocumentBoard board;
    QVERIFY(openOnBoard(board, &pageOfALongTextAndAnEntrance));
    const QString first = board.shownPageId();
    const QImage before = pageOnShow(board.scene);
    board.manager->togglePPTSlider(2);
    QVERIFY(!board.manager->pageTable().value(first)->visited);

    board.manager->toggleRemove(0, 0, true);
    QCOMPARE(board.manager->getSlideCount(), 1);
    board.manager->undoRecord();
    QCOMPARE(board.manager->pageList().indexOf(first), 0);
    QCOMPARE(board.shownPageId(), first);
    QVERIFY(pageOnShow(board.scene) == before);
}

// The pictures custom shapes are painted from count with the other pictures
// of the pages left: the pages shown least recently give them back, and
// page 1 paints them again as they were.
void PageBudgetTest::outlinePicturesOfPagesLeft()
{
    DocumentBoard board;
    QVERIFY(openOnBoard(board, &pagesOfCustomShapes));
    PPTEditSliderData const *first = board.manager->pageTable().value(board.shownPageId());
    const QImage before = board.view.getViewToPixmap().toImage();
    const QList<GeometryCustomItem *> shapes = customShapesOf(*first);
    QCOMPARE(shapes.size(), ShapesAPage);
    // The star covers most of its box as drawn.
    const qint64 drawnBytes = qint64(OutlineBox.width()) * OutlineBox.height() * 4;

    board.manager->togglePPTSlider(2);
    board.view.getViewToPixmap();
    QVERIFY(board.manager->keptPageBytes() >= ShapesAPage * drawnBytes / 2);
    qint64 mostKept = 0;
    for (int page = 3; page <= OutlinePages; ++page) {
        board.manager->togglePPTSlider(page);
        board.view.getViewToPixmap();
        mostKept = qMax(mostKept, board.manager->keptPageBytes());
    }
    QVERIFY(mostKept <= BoardMemory::KeptPagePictureBytes);
    for (GeometryCustomItem const *shape : shapes)
        QCOMPARE(shape->cacheMode(), QGraphicsItem::NoCache);

    board.manager->togglePPTSlider(1);
    QVERIFY(board.view.getViewToPixmap().toImage() == before);
    for (GeometryCustomItem const *shape : shapes)
        QCOMPARE(shape->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
}

TAVLO_TEST_CLASS(PageBudgetTest);

#include "tst_pagebudget.moc"
