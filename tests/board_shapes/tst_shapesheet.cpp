/*
 * Lays the board's shapes, icons and lines out as a grid in a scene, shows it in a borderless 16:9
 * view and counts coloured pixels in the grabbed picture. allShapes makes the items and says which
 * of them must show a fill. The test gives each item its style and geometry, adds it to the scene
 * and remembers its square; after the grab it goes through those squares by the same index, so
 * cells and boxes must stay in step. The whole run repeats for each screen width.
 */
#include "ShapeFixture.h"
#include "canvas/SizeControl.h"
#include "geometry/IconPathStrings.h"
#include "shapes/ControlPointShapeItem.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"

#include "TestRegistry.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>
#include <functional>

using namespace ShapeFixture;

namespace {

// Both are #AARRGGBB with alpha FF, so fully opaque. The same constants style the items and are
// looked for in the picture.
const QColor Fill("#FF64B5F6");
const QColor Border("#FF1F3A93");

// One cell of the sheet: the item and whether it is filled.
struct Cell
{
    // Nobody owns the item until sheet() adds it to its scene, which then deletes it.
    BaseGraphicsItem *item;
    bool filled;
};

QList<Cell> allShapes()
{
    // Factories rather than ready items: each call must build new ones, since the scene of the
    // previous row has deleted its own.
    const QList<std::function<BaseGraphicsItem *()>> closed = {
        [] { return new GeometryRectItem; },          [] { return new GeometryRoundRectItem; },
        [] { return new GeometryHalfRoundRectItem; }, [] { return new GeometryEllipseItem; },
        [] { return new GeometryPieItem; },           [] { return new GeometryTriangleItem; },
        [] { return new GeometryRightTriangleItem; }, [] { return new GeometryParallelogramItem; },
        [] { return new GeometryDiamondItem; },       [] { return new GeometryArrowItem; },
        [] { return new GeometryDoubleArrowItem; },   [] { return new GeometryRightArrowItem; },
        [] { return new GeometryTrapezoidItem; },     [] { return new GeometryPentagonItem; },
        [] { return new GeometryFivePointStarItem; },
    };
    QList<Cell> cells;
    for (const auto &make : closed)
        cells << Cell{make(), true};
    // Walks the icon types by number, so they have to run from 0 to IconCount - 1 without gaps.
    for (int type = 0; type < IconPathStrings::IconCount; ++type) {
        auto *icon = new GeometryCustomItem("custom");
        icon->setDrawShapeType(GeometryCustomItem::MyShapeType(type));
        cells << Cell{icon, true};
    }
    for (const char *name : {"line", "arrow", "doubleArrow"})
        cells << Cell{new GeometryLineItem(name), false};
    cells << Cell{new GeometryBraceItem, false} << Cell{new GeometryBracketItem, false};
    return cells;
}

} // namespace

class ShapeSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void sheet_data();
    void sheet();
};

// Qt Test pairs this slot with sheet() by the _data suffix and runs sheet() once per row.
void ShapeSheetTest::sheet_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::newRow("1920") << 1920;
    QTest::newRow("1280") << 1280;
}

// Every shape of the board on one page, laid out in design pixels scaled to
// the screen, as the teacher sees it. With TAVLO_SHAPE_SHEET_DIR set the
// sheet is also written there as a PNG.
void ShapeSheetTest::sheet()
{
    QFETCH(int, screenWidth);
    ScreenWidth screen(screenWidth);
    const SizeControl *sizes = SizeControl::getInstance();
    const QSize viewSize(screenWidth, screenWidth * 9 / 16);
    const int cell = sizes->getNewSize(190), margin = sizes->getNewSize(30);
    // Whole cells only: a width of 1920 with cells of 190 gives 10 columns and leaves 20 pixels
    // unused on the right.
    const int columns = viewSize.width() / cell;

    // The scene is exactly as large as the view, which has no frame or scroll bars, so a box in
    // scene coordinates also marks the item's place in the view.
    QGraphicsScene scene(0, 0, viewSize.width(), viewSize.height());
    scene.setBackgroundBrush(Qt::white);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(viewSize);

    PPTElement style = shapeElement(Fill.name(QColor::HexArgb), Border.name(QColor::HexArgb), 3);
    const QList<Cell> cells = allShapes();
    QList<QRect> boxes;
    for (int i = 0; i < cells.size(); ++i) {
        // Fills row by row: with 10 columns of 190, item 12 lands in column 2, row 1, at (380,
        // 190).
        const QRect box(QPoint((i % columns) * cell, (i / columns) * cell), QSize(cell, cell));
        // The bottom margin is doubled: a cell of 190 with a margin of 30 leaves 130 x 100 for the
        // shape.
        const QRectF inner = QRectF(box).adjusted(margin, margin, -margin, -margin * 2);
        BaseGraphicsItem *item = cells.at(i).item;
        attachElement(item, style);
        // Items defined by points get a rising diagonal of three points; the others are given the
        // rectangle itself.
        if (item->source() == GS_Points)
            item->setDataList({inner.bottomLeft(), inner.center(), inner.topRight()});
        else
            item->setDataBound(inner);
        item->drawFinish();
        scene.addItem(item);
        boxes << box;
    }

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(100);
    const QImage sheet = view.grab().toImage();
    const QString folder = qEnvironmentVariable("TAVLO_SHAPE_SHEET_DIR");
    if (!folder.isEmpty())
        QVERIFY(sheet.save(QString("%1/shapes-%2.png").arg(folder).arg(screenWidth)));

    for (int i = 0; i < cells.size(); ++i) {
        const QString which = QString("cell %1").arg(i);
        // For a cell of 190 this asks for more than 95 border pixels and, when filled, more than
        // 1805 fill pixels, about 5% of the square. The first failure ends the row, and its number
        // is the position in allShapes().
        QVERIFY2(countPixels(sheet, Border, 40, boxes.at(i)) > cell / 2, qPrintable(which));
        if (cells.at(i).filled)
            QVERIFY2(countPixels(sheet, Fill, 8, boxes.at(i)) > cell * cell / 20, qPrintable(which));
    }
}

TAVLO_TEST_CLASS(ShapeSheetTest);

#include "tst_shapesheet.moc"
