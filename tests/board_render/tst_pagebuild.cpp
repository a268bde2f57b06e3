// The page building and painting all three workers share: geometry by the
// item's source, skipped entries, the scale of a slide without size, the
// background kinds, and an export of a page not yet shown.
#include "playback/PageRenderer.h"

#include "canvas/BaseGraphicsItem.h"

#include "RenderFixtures.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QSize ScreenSize(1920, 1080);

PageSnapshot snapshotOf(PPTEditSliderData const &page)
{
    return PageSnapshot::take(page, false);
}

} // namespace

class PageBuildTest : public QObject
{
    Q_OBJECT
private slots:
    void itemsGetTheScaledElementBox();
    void entriesWithoutCopyOrItemAreSkipped();
    void slideWithoutSizeRendersAtScaleOne();
    void backgroundKinds_data();
    void backgroundKinds();
    void exportOfAnUnshownPageHidesEntranceTargets();
};

void PageBuildTest::itemsGetTheScaledElementBox()
{
    PPTElement custom = element("icon", "shape", "custom", QRectF(100, 50, 200, 100));
    custom.shape.path = "M 0 0 L 100 0 L 100 100 L 0 100 Z";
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
    QVERIFY(rect);
    QCOMPARE(rect->source(), GS_Rect);
    QCOMPARE(rect->dataRect(), QRectF(20, 40, 60, 80));
    BaseGraphicsItem *line = renderer.builtItems().value("line");
    QVERIFY(line);
    QCOMPARE(line->source(), GS_Points);
    QCOMPARE(line->points(), QList<QPointF>({QPointF(200, 400), QPointF(300, 400), QPointF(300, 520)}));
    BaseGraphicsItem *icon = renderer.builtItems().value("icon");
    QVERIFY(icon);
    QCOMPARE(icon->source(), GS_Icon);
    QCOMPARE(icon->path().boundingRect(), QRectF(200, 100, 400, 200));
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
    int topLevel = 0;
    for (QGraphicsItem *item : renderer.scene().items())
        topLevel += item->parentItem() ? 0 : 1;
    QCOMPARE(topLevel, 1);
}

void PageBuildTest::slideWithoutSizeRendersAtScaleOne()
{
    RenderDocument document;
    PPTEditSliderData *page =
        document.add("page-1", Qt::white, {filledRect("box", QRectF(100, 100, 50, 50), Qt::red)}, {}, QSizeF(0, 0));
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Thumbnail);
    const QImage image = renderer.render(snapshotOf(*page));
    QCOMPARE(renderer.builtItems().value("box")->dataRect(), QRectF(100, 100, 50, 50));
    QCOMPARE(image.pixelColor(125, 125), QColor(Qt::red));
    QCOMPARE(image.pixelColor(300, 300), QColor(Qt::white));
}

void PageBuildTest::backgroundKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("solid") << "solid" << false << QColor(Qt::yellow);
    QTest::newRow("image") << "image" << true << QColor(Qt::cyan);
    QTest::newRow("image without name") << "image" << false << QColor(Qt::transparent);
    QTest::newRow("no type") << "" << true << QColor(Qt::transparent);
}

void PageBuildTest::backgroundKinds()
{
    QFETCH(QString, type);
    QFETCH(bool, withPicture);
    QFETCH(QColor, expected);
    QTemporaryDir folder;
    const QString picture = folder.filePath("back.png");
    QVERIFY(plainImage(Qt::cyan, QSize(40, 20)).save(picture));
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::yellow);
    page->background.type = type;
    page->background.imgPath = picture;
    page->background.image = withPicture ? "back.png" : "";
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Export);
    const QImage image = renderer.render(snapshotOf(*page));
    QCOMPARE(image.pixelColor(10, 10).rgba(), expected.rgba());
    QCOMPARE(image.pixelColor(1900, 1070).rgba(), expected.rgba());
}

void PageBuildTest::exportOfAnUnshownPageHidesEntranceTargets()
{
    RenderDocument document;
    PPTEditSliderData *page = document.add("page-1", Qt::white,
                                           {filledRect("shown", QRectF(0, 0, 100, 100), Qt::blue),
                                            filledRect("waiting", QRectF(200, 0, 100, 100), Qt::red)},
                                           {entranceOf("waiting")});
    PageRenderer renderer(ScreenSize, PageRenderer::Form::Export);
    const QImage image = renderer.render(PageSnapshot::take(*page, true));
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(500, 100), QColor(Qt::white));
}

TAVLO_TEST_CLASS(PageBuildTest);
#include "tst_pagebuild.moc"
