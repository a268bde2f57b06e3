// Resizing a teaching tool on a written page through the board window: each
// step of the drag repaints the tool's old and new place on the board and
// nothing else, and what the teacher sees during and after the drag equals a
// full repaint of the page, also when the page changes under the tool.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/GraphicsItemTypes.h"
#include "canvas/ImageItem.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/SetSquareItem.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/MainMenuPanel.h"
#include "window/MainPlayWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(QPointF)

namespace {

// QGraphicsView widens every repainted rectangle by 2 pixels for
// antialiasing; one more for rounding scene rectangles to pixels.
constexpr int RepaintMargin = 3;
constexpr int Strokes = 14;

// The regions of the paints a widget receives.
class PaintRecorder : public QObject
{
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

// Strokes through the middle of the board, where the tools are placed.
void writeStrokes(MainPlayWindow &window)
{
    WindowFixture::click(window.centralToolBar()->btnPen);
    for (int i = 0; i < Strokes; ++i)
        WindowFixture::drag(window, QPoint(300 + 90 * i, 200), QPoint(1600 - 90 * i, 900));
}

// A picture of thin stripes, so that a shift by one pixel shows.
ImageItem *addPicture(MyScene &scene, QRectF const &bounds, QColor const &colour)
{
    QPixmap stripes(bounds.size().toSize());
    stripes.fill(Qt::white);
    QPainter painter(&stripes);
    for (int x = 0; x < stripes.width(); x += 4)
        painter.fillRect(x, 0, 2, stripes.height(), colour);
    painter.end();
    auto *picture = new ImageItem;
    picture->setImg(stripes);
    picture->setDataBound(bounds);
    picture->drawFinish();
    scene.addNewItem(picture, false, true);
    return picture;
}

bool onResizeIcon(FlatTeachingTool *tool)
{
    if (auto *protractor = dynamic_cast<CustomItem_LiangJiaoQi *>(tool))
        return protractor->hitArea() == CustomItem_LiangJiaoQi::HitResize;
    if (auto *square = dynamic_cast<SetSquareItem *>(tool))
        return square->hitFlags() == SetSquareItem::HitStretch;
    return false;
}

class ResizeBoard
{
public:
    explicit ResizeBoard(int toolIndex)
        : window(WindowFixture::shownWindow())
    {
        window->LoadFile(QString());
        writeStrokes(*window);
        view()->viewport()->installEventFilter(&recorder);
        // A picture under the tool's middle, one above its left edge.
        pictureUnder = addPicture(*window->scene(), QRectF(880, 470, 160, 120), Qt::darkGreen);
        window->scene()->addChiGuiItem(toolIndex);
        for (QGraphicsItem *item : window->scene()->items())
            if (item->type() == BoardItemType::TeachingTool && !item->parentItem())
                tool = dynamic_cast<FlatTeachingTool *>(item);
        if (tool) {
            const QRectF place = tool->sceneBoundingRect();
            pictureAbove =
                addPicture(*window->scene(), QRectF(place.left() - 40, place.center().y(), 100, 80), Qt::blue);
            pictureAbove->setZValue(tool->zValue() + 1);
        }
        // The tool lays out its icons when it is first painted.
        recorder.paints = 0;
        QTRY_VERIFY(recorder.paints > 0);
    }

    MyGraphicsView *view() const { return window->view(); }

    QPoint windowPoint(QPointF itemPos) const
    {
        const QPoint inView = view()->mapFromScene(tool->mapToScene(itemPos));
        return view()->viewport()->mapTo(window.get(), inView);
    }

    // The tool's bounds on the viewport.
    QRect toolOnViewport() const { return view()->mapFromScene(tool->sceneBoundingRect()).boundingRect(); }

    // Presses the tool's resize icon (item coordinates) through the window;
    // true when the tool took the press as the start of a resize.
    bool pressResizeIcon(QPointF icon)
    {
        press = windowPoint(icon);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, press);
        return tool->isPressed() && onResizeIcon(tool);
    }

    // Moves the pressed resize icon up by `travel` pixels from the press.
    void dragTo(int travel)
    {
        QTest::mouseMove(window->windowHandle(), press - QPoint(0, travel));
        QCoreApplication::processEvents();
    }

    // Up by 150 pixels in steps and most of the way back (to 30), each step
    // painted; the tool's places on the viewport on the way up.
    QRect dragUpAndMostOfTheWayBack()
    {
        QRect reach;
        for (int travel = 10; travel <= 150; travel += 10) {
            dragTo(travel);
            reach |= toolOnViewport();
        }
        for (int travel = 140; travel >= 30; travel -= 10)
            dragTo(travel);
        return reach;
    }

    std::unique_ptr<MainPlayWindow> window;
    FlatTeachingTool *tool = nullptr;
    ImageItem *pictureUnder = nullptr;
    ImageItem *pictureAbove = nullptr;
    PaintRecorder recorder;
    QPoint press; // where the resize icon was pressed, in window coordinates
};

QImage onScreen(MainPlayWindow &window, QRect const &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId())
        .toImage()
        .copy(area)
        .convertToFormat(QImage::Format_RGB32);
}

// The board around the tool's reach (viewport coordinates), in window
// coordinates.
QRect areaAround(ResizeBoard &board, QRect const &reach)
{
    QWidget *viewport = board.view()->viewport();
    return (reach.adjusted(-10, -10, 10, 10) & viewport->rect())
        .translated(viewport->mapTo(board.window.get(), QPoint(0, 0)));
}

// The board around the tool's reach on screen against a full repaint of the
// view, pixel for pixel; empty when equal, else the first pixel that
// differs. A repaint of the whole view also ends any held page.
QString screenAgainstFullRepaint(ResizeBoard &board, QRect const &reach)
{
    QCoreApplication::processEvents();
    QWidget *viewport = board.view()->viewport();
    const QRect area = areaAround(board, reach);
    const QImage shown = onScreen(*board.window, area);
    viewport->repaint();
    QCoreApplication::processEvents();
    if (board.view()->holdsPageUnderTool())
        return QStringLiteral("a repaint of the whole view still paints the held page");
    const QImage repainted = onScreen(*board.window, area);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != repainted.pixel(x, y))
                return QStringLiteral("at %1,%2 the screen showed %3, a full repaint shows %4")
                    .arg(area.x() + x)
                    .arg(area.y() + y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(repainted.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

} // namespace

class ToolResizeTest : public QObject
{
    Q_OBJECT

private slots:
    void aStepRepaintsOnlyTheToolsOldAndNewPlace_data();
    void aStepRepaintsOnlyTheToolsOldAndNewPlace();
    void theBoardAfterResizingLooksAsAFullRepaint_data();
    void theBoardAfterResizingLooksAsAFullRepaint();
    void theBoardWhileResizingLooksAsAFullRepaint_data();
    void theBoardWhileResizingLooksAsAFullRepaint();
    void aChangeUnderTheDraggedToolShows_data();
    void aChangeUnderTheDraggedToolShows();
};

namespace {

void toolRows()
{
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<QPointF>("resizeIcon");
    QTest::newRow("30°-60°-90° set square") << 1 << QPointF(171, 170);
    QTest::newRow("45°-45°-90° set square") << 2 << QPointF(145, 255);
    QTest::newRow("protractor") << 3 << QPointF(300, 180);
}

} // namespace

void ToolResizeTest::aStepRepaintsOnlyTheToolsOldAndNewPlace_data()
{
    toolRows();
}

void ToolResizeTest::aStepRepaintsOnlyTheToolsOldAndNewPlace()
{
    QFETCH(int, toolIndex);
    QFETCH(QPointF, resizeIcon);
    ResizeBoard board(toolIndex);
    QVERIFY(board.tool);
    QWindow *handle = board.window->windowHandle();
    QVERIFY(board.pressResizeIcon(resizeIcon));
    const QPoint press = board.press;

    // Larger, larger again, then smaller.
    for (int travel : {40, 90, 20}) {
        QCoreApplication::processEvents();
        const QRect before = board.toolOnViewport();
        board.recorder.painted = QRegion();
        board.recorder.paints = 0;
        QTest::mouseMove(handle, press - QPoint(0, travel));
        QTRY_VERIFY(board.recorder.paints > 0);
        const QRect after = board.toolOnViewport();
        QVERIFY2(after != before, "the step did not resize the tool");
        const QRegion allowed = QRegion(before.adjusted(-RepaintMargin, -RepaintMargin, RepaintMargin, RepaintMargin)) |
                                after.adjusted(-RepaintMargin, -RepaintMargin, RepaintMargin, RepaintMargin);
        const QRect outside = (board.recorder.painted - allowed).boundingRect();
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("travel %1: repainted %2,%3 %4 x %5 beyond the tool")
                                                   .arg(travel)
                                                   .arg(outside.x())
                                                   .arg(outside.y())
                                                   .arg(outside.width())
                                                   .arg(outside.height())));
        // Both places are repainted: the old one is cleared, the new one drawn.
        QVERIFY(board.recorder.painted.contains(before.center()));
        QVERIFY(board.recorder.painted.contains(after.topLeft() + QPoint(RepaintMargin, RepaintMargin)));
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press - QPoint(0, 20));
}

void ToolResizeTest::theBoardAfterResizingLooksAsAFullRepaint_data()
{
    toolRows();
}

void ToolResizeTest::theBoardAfterResizingLooksAsAFullRepaint()
{
    QFETCH(int, toolIndex);
    QFETCH(QPointF, resizeIcon);
    ResizeBoard board(toolIndex);
    QVERIFY(board.tool);
    QRect reach = board.toolOnViewport();
    QVERIFY(board.pressResizeIcon(resizeIcon));
    reach |= board.dragUpAndMostOfTheWayBack();
    QTest::mouseRelease(board.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, board.press - QPoint(0, 30));
    const QString afterRelease = screenAgainstFullRepaint(board, reach);
    QVERIFY2(afterRelease.isEmpty(), qPrintable(afterRelease));
    // The page's strokes show around the tool.
    const QImage whole = onScreen(*board.window, areaAround(board, reach));
    QVERIFY(WindowFixture::showsPenRed(whole, whole.rect()));
}

void ToolResizeTest::theBoardWhileResizingLooksAsAFullRepaint_data()
{
    toolRows();
}

void ToolResizeTest::theBoardWhileResizingLooksAsAFullRepaint()
{
    QFETCH(int, toolIndex);
    QFETCH(QPointF, resizeIcon);
    ResizeBoard board(toolIndex);
    QVERIFY(board.tool);
    QRect reach = board.toolOnViewport();
    QVERIFY(board.pressResizeIcon(resizeIcon));
    // The strokes and the picture under the tool come from one picture of
    // the page while the tool is dragged.
    QVERIFY(board.view()->holdsPageUnderTool());
    reach |= board.dragUpAndMostOfTheWayBack();
    QVERIFY(board.view()->holdsPageUnderTool());
    // Compared while the teacher still holds the tool.
    const QString whileHeld = screenAgainstFullRepaint(board, reach);
    QVERIFY2(whileHeld.isEmpty(), qPrintable(whileHeld));
    QTest::mouseRelease(board.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, board.press - QPoint(0, 30));
}

void ToolResizeTest::aChangeUnderTheDraggedToolShows_data()
{
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<QPointF>("resizeIcon");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("underTheTool");
    const QPointF setSquareIcon(171, 170);
    const QPointF protractorIcon(300, 180);
    QTest::newRow("picture added, set square") << 1 << setSquareIcon << 0 << true;
    QTest::newRow("picture taken off, set square") << 1 << setSquareIcon << 1 << true;
    QTest::newRow("picture moved, protractor") << 3 << protractorIcon << 2 << true;
    QTest::newRow("picture above moved, protractor") << 3 << protractorIcon << 3 << false;
}

void ToolResizeTest::aChangeUnderTheDraggedToolShows()
{
    QFETCH(int, toolIndex);
    QFETCH(QPointF, resizeIcon);
    QFETCH(int, change);
    QFETCH(bool, underTheTool);
    ResizeBoard board(toolIndex);
    QVERIFY(board.tool);
    MyScene *scene = board.window->scene();
    QRect reach = board.toolOnViewport();
    QVERIFY(board.pressResizeIcon(resizeIcon));
    for (int travel = 10; travel <= 60; travel += 10) {
        board.dragTo(travel);
        reach |= board.toolOnViewport();
    }
    QVERIFY(board.view()->holdsPageUnderTool());

    // The change comes from a timer while the teacher holds the tool.
    const std::function<void()> changes[] = {
        [&] { addPicture(*scene, QRectF(930, 520, 90, 60), Qt::magenta); },
        [&] { scene->removeNewItem(board.pictureUnder, false); },
        [&] { board.pictureUnder->setPos(board.pictureUnder->pos() + QPointF(37, -21)); },
        [&] { board.pictureAbove->setPos(board.pictureAbove->pos() + QPointF(45, 0)); },
    };
    bool changed = false;
    QTimer::singleShot(20, [&] {
        changes[change]();
        changed = true;
    });
    QTRY_VERIFY(changed);
    for (int travel = 70; travel <= 100; travel += 10) {
        board.dragTo(travel);
        reach |= board.toolOnViewport();
    }
    // The page under the tool changed: the rest of the drag repaints from
    // the items. What lies above the tool is painted live in any case.
    if (underTheTool)
        QVERIFY(!board.view()->holdsPageUnderTool());
    const QString whileDragged = screenAgainstFullRepaint(board, reach);
    QVERIFY2(whileDragged.isEmpty(), qPrintable(whileDragged));
    QTest::mouseRelease(board.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, board.press - QPoint(0, 100));
    if (change == 1)
        delete board.pictureUnder;
}

TAVLO_TEST_CLASS(ToolResizeTest);

#include "tst_ToolResize.moc"
