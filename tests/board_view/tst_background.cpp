// The page background the view paints, its picture of itself, and a view
// without a scene.
#include "ViewBoard.h"

#include "BoardTestHelpers.h"
#include "ProbeItem.h"

#include "TestRegistry.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using PPTBrush = MyGraphicsView::PPTBrush;

PPTBrush solid(QString const &colour)
{
    // The gradient and picture fields stay at their defaults.
    PPTBrush brush;
    brush.type = QStringLiteral("solid");
    brush.color = colour;
    return brush;
}

// Notes the mouse presses the graphics framework hands it.
class PressNotingItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        // Accepting keeps the press with this item; the base handler ignores it for an item that
        // is neither movable nor selectable.
        event->accept();
    }
};

} // namespace

class ViewBackgroundTest : public QObject
{
    Q_OBJECT
private slots:
    void solidColours_data();
    void solidColours();
    void radialGradientCoversTheView();
    void pictureBackground();
    void viewPixmapShowsBackgroundAndItems();
    void initWithoutSceneLeavesInputToTheFramework();
};

void ViewBackgroundTest::solidColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    // The eight-digit form puts alpha first: after FF come 4E = 78, 85 = 133 and D6 = 214.
    QTest::newRow("#AARRGGBB") << "#FF4E85D6" << QColor(78, 133, 214);
    QTest::newRow("#RRGGBB") << "#4E85D6" << QColor(78, 133, 214);
    QTest::newRow("lower case") << "#4e85d6" << QColor(78, 133, 214);
    // Colour names are not looked up, so a valid name gives white as well.
    QTest::newRow("name") << "red" << QColor(Qt::white);
    // A group that is not hexadecimal counts as 0 and the other two keep their values.
    QTest::newRow("bad group") << "#4EZZD6" << QColor(78, 0, 214);
    // No colour of its own: plain paper, as on a page without a background.
    QTest::newRow("empty") << "" << QColor(Qt::white);
    // Seven characters long, so it has the length of #RRGGBB, but its first group reads as -1.
    // Unlike an unreadable group, which only zeroes its own channel, this turns the whole colour
    // white.
    QTest::newRow("group out of range") << "#-1FF00" << QColor(Qt::white);
}

void ViewBackgroundTest::solidColours()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    ViewBoard board;
    PPTBrush brush = solid(text);
    board.view.setBackgroundData(brush);
    // The brush and the painted picture are checked separately, so a failure tells wrong parsing
    // from wrong painting.
    QCOMPARE(board.view.pageBackgroundBrush().color(), expected);
    const QImage shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    QCOMPARE(shown.size(), QSize(1920, 1080));
    QCOMPARE(shown.pixelColor(960, 540), expected);
    // The last pixel of a 1920 x 1080 picture: the fill must reach the far corner.
    QCOMPARE(shown.pixelColor(1919, 1079), expected);
}

void ViewBackgroundTest::radialGradientCoversTheView()
{
    ViewBoard board;
    PPTBrush brush;
    brush.type = QStringLiteral("gradient");
    brush.gradientType = QStringLiteral("radial");
    brush.gradientColor = {{QStringLiteral("#FF0000"), 0}, {QStringLiteral("#0000FF"), 1}};
    board.view.setBackgroundData(brush);
    const QGradient *gradient = board.view.pageBackgroundBrush().gradient();
    QVERIFY(gradient);
    QCOMPARE(gradient->type(), QGradient::RadialGradient);
    // The cast relies on the type check just above; QGradient has no virtual functions to ask
    // instead.
    auto const *radial = static_cast<QRadialGradient const *>(gradient);
    QCOMPARE(radial->center(), QPointF(960, 540));
    // Half the diagonal of the view: the root of 960² + 540² = 1213200 is about 1101.45, so the
    // last colour is reached right at the corners.
    QVERIFY(qAbs(radial->radius() - 1101.45) < 0.01);
    const QImage shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    QCOMPARE(shown.pixelColor(960, 540), QColor(Qt::red));
    const QColor corner = shown.pixelColor(0, 0);
    // The corner pixel's centre lies slightly inside the radius, so it is nearly, not exactly, the
    // end colour.
    QVERIFY2(corner.blue() > 240 && corner.red() < 15, qPrintable(corner.name()));
}

void ViewBackgroundTest::pictureBackground()
{
    QTemporaryDir dir;
    // The proportions differ from the view's on purpose. Fitted with its 2:1 shape kept, the
    // picture would cover 1920 x 960 and leave 120 rows bare; the points near the corners would
    // show that.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const QString file = dir.filePath(QStringLiteral("page.png"));
    QVERIFY(picture.save(file));

    ViewBoard board;
    // Black goes in first, so that a colour left over from the previous background would show up
    // in the checks below.
    PPTBrush brush = solid(QStringLiteral("#000000"));
    board.view.setBackgroundData(brush);
    PPTBrush image;
    image.type = QStringLiteral("image");
    image.imgPath = file;
    board.view.setBackgroundData(image);
    QImage shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    // Stretched over the whole view.
    QCOMPARE(shown.pixelColor(5, 5), QColor(10, 200, 30));
    QCOMPARE(shown.pixelColor(1915, 1075), QColor(10, 200, 30));

    // A file that cannot be loaded gives white paper, with neither the earlier picture nor the
    // black showing through.
    image.imgPath = dir.filePath(QStringLiteral("missing.png"));
    board.view.setBackgroundData(image);
    shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    QCOMPARE(shown.pixelColor(960, 540), QColor(Qt::white));
}

void ViewBackgroundTest::viewPixmapShowsBackgroundAndItems()
{
    ViewBoard board;
    PPTBrush brush = solid(QStringLiteral("#eeaaaa"));
    board.view.setBackgroundData(brush);
    auto *item = new ProbeItem;
    item->setGeometry(QRectF(100, 100, 200, 100));
    item->fill = QColor(0, 0, 255);
    board.scene.addNewItem(item, false, true);
    // A pen stroke and a selected shape, drawn by hand.
    board.view.DrawPenPath();
    board.press(QPointF(400, 600));
    // The stroke zigzags: x = 450 gives y = 640 and x = 500 gives y = 560, which stays inside the
    // rows 550 to 649 counted below.
    for (int x = 450; x <= 1400; x += 50)
        board.move(QPointF(x, 600 + (x % 100 ? 40 : -40)));
    board.release(QPointF(1400, 600));
    board.view.DrawGraphics(GIT_Shape, QStringLiteral("ellipse"), GS_Rect);
    board.drag(QPointF(1000, 150), QPointF(1500, 450));
    // The comparison is retried while events are processed, so the new shape may become selected
    // some time after the release.
    QTRY_COMPARE(board.selection().size(), 1);

    const QImage shown = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    // Kept for a look when TAVLO_VIEW_GRAB names a PNG.
    const QString keep = qEnvironmentVariable("TAVLO_VIEW_GRAB");
    if (!keep.isEmpty())
        QVERIFY(shown.save(keep));
    // (200, 150) lies inside the item, which spans 100 to 300 by 100 to 200; the next two points
    // are on empty board.
    QCOMPARE(shown.pixelColor(200, 150), QColor(0, 0, 255));
    QCOMPARE(shown.pixelColor(50, 50), QColor(0xee, 0xaa, 0xaa));
    QCOMPARE(shown.pixelColor(1900, 1000), QColor(0xee, 0xaa, 0xaa));
    int strokePixels = 0;
    for (int x = 400; x < 1400; ++x) {
        for (int y = 550; y < 650; ++y)
            strokePixels += shown.pixelColor(x, y).value() < 60;
    }
    QVERIFY2(strokePixels > 2000, qPrintable(QString::number(strokePixels)));
}

void ViewBackgroundTest::initWithoutSceneLeavesInputToTheFramework()
{
    // The scene is declared before the view and so outlives it; it also owns the item.
    QGraphicsScene scene(0, 0, 800, 600);
    auto *item = new PressNotingItem(0, 0, 400, 300);
    scene.addItem(item);
    MyGraphicsView view;
    view.setScene(&scene);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // setSceneData() was not called, so Init() finds no board scene and must leave the view
    // without a current operation. The press then has to reach the item by the ordinary
    // QGraphicsView route.
    view.Init();
    QVERIFY(!view.currentOperation());
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(item->presses, 1);
}

TAVLO_TEST_CLASS(ViewBackgroundTest);
#include "tst_background.moc"
