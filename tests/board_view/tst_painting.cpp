// What the board shows after painting only what each input changed: strokes
// written point by point over a full page, undone, redone and dragged, and a
// stroke still under the pen, show exactly what a full repaint of the same
// page shows; a repaint that cuts a line, or that a line reaches into from
// the side, shows it as a whole repaint does; written pieces show from their
// own pictures exactly what the graphics scene's item cache shows; finished
// strokes keep their stacking among themselves.
#include "BoardTestHelpers.h"
#include "ScreenCheck.h"
#include "ViewBoard.h"

#include "canvas/GraphicsItemTypes.h"
#include "input/InputConstants.h"
#include "input/UIManager.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using ScreenCheck::differingFromFullRepaint;
using ScreenCheck::differingFromSceneRender;
using ScreenCheck::onScreen;

// A scribble of `points` positions from `start`, crossing its neighbours.
void scribble(ViewBoard &board, QPointF start, int points)
{
    board.press(start);
    for (int i = 1; i < points; ++i)
        board.move(start + QPointF(6 * i + 14 * std::sin(i * 0.5), 40 * std::sin(i * 0.3)));
    board.release(start + QPointF(6 * points, 0));
}

QRectF piecesBounds(PenPathGroupItem const *stroke)
{
    QRectF bounds;
    for (PenPathItem *piece : stroke->getPenPathItemList())
        bounds |= piece->sceneBoundingRect();
    return bounds;
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class ViewPaintingTest : public QObject
{
    Q_OBJECT
private slots:
    void partialRepaintsShowWhatAFullRepaintShows();
    void aStrokeUnderThePenShowsWhatAFullRepaintShows();
    void writtenPiecesShowWhatTheItemCacheShows();
    void aStrokeBroughtToTheTopCoversALaterOne();
    void aStrokeWrittenUnderAnItemStaysUnderIt_data();
    void aStrokeWrittenUnderAnItemStaysUnderIt();
    void aRepaintCuttingALineShowsItAsAWholeOne_data();
    void aRepaintCuttingALineShowsItAsAWholeOne();
    void penPointsWithinAFrameShareOneRepaint();
    void thePointerPassingOverStrokesRepaintsNothing();
};

void ViewPaintingTest::partialRepaintsShowWhatAFullRepaintShows()
{
    ViewBoard board;
    board.view.DrawPenPath();
    // A page of crossing strokes, each point painted as it comes.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 8; ++column)
            scribble(board, QPointF(80 + column * 200 + row * 17, 150 + row * 70), 30);
    QVERIFY(board.undo());
    QVERIFY(board.undo());
    QVERIFY(board.redo());
    // A long stroke through the middle of the page; a stroke apart moved
    // across the others as a finished move leaves it.
    scribble(board, QPointF(60, 520), 280);
    scribble(board, QPointF(1450, 980), 20);
    PenPathGroupItem *moved = nullptr;
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        if (piecesBounds(stroke).contains(QPointF(1460, 980)))
            moved = stroke;
    }
    QVERIFY(moved);
    const QRectF before = piecesBounds(moved);
    for (PenPathItem *piece : moved->getPenPathItemList())
        piece->move(-900, -420, true);
    QCOMPARE(piecesBounds(moved), before.translated(-900, -420));
    QCoreApplication::processEvents();
    scribble(board, QPointF(700, 880), 60);

    // The same page painted whole, every item looked at.
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board")), 0);
    // The page holds the strokes' ink.
    const QImage painted = onScreen(board.view);
    int inked = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            inked += qGray(painted.pixel(x, y)) < 128;
    QVERIFY2(inked > 50000, qPrintable(QString::number(inked)));
}

void ViewPaintingTest::aStrokeUnderThePenShowsWhatAFullRepaintShows()
{
    ViewBoard board;
    board.view.DrawPenPath();
    for (int row = 0; row < 3; ++row)
        scribble(board, QPointF(300 + row * 23, 300 + row * 40), 40);
    // A long, wide stroke over them, each point painted as it comes, the pen
    // still down: its growing piece repaints only what each point adds.
    DrawPenStyle &pen = UIManager::GetInstance()->penStyle;
    const DrawPenStyle kept = pen;
    pen.width = 14;
    const QPointF start(200, 330);
    board.press(start);
    pen = kept;
    for (int i = 1; i < 150; ++i) {
        board.move(start + QPointF(5 * i, 70 * std::sin(i * 0.12)));
        QCoreApplication::processEvents();
    }
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board-pen-down")), 0);
    // Every item drawn afresh from its path shows the same, too.
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board-pen-down-uncached"), true), 0);
    board.release(start + QPointF(750, 0));
}

void ViewPaintingTest::writtenPiecesShowWhatTheItemCacheShows()
{
    ViewBoard board;
    board.view.DrawPenPath();
    DrawPenStyle &pen = UIManager::GetInstance()->penStyle;
    const DrawPenStyle kept = pen;
    QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
    texture.fill(QColor(240, 200, 40));
    for (int i = 0; i < 8; ++i)
        texture.setPixel(i, 7 - i, qRgb(30, 160, 220));
    // Crossing strokes of opaque colours, a translucent one and a texture, in
    // several widths.
    const QList<QColor> colours{Qt::red, QColor(20, 200, 90), QColor(0, 0, 255, 128), Qt::white, Qt::black};
    for (int i = 0; i < colours.size(); ++i) {
        pen.color = colours.at(i);
        pen.width = 3 + 4 * i;
        pen.penKind = i == 4 ? PenKind::Texture : PenKind::Smart;
        pen.pixmap = i == 4 ? QPixmap::fromImage(texture) : QPixmap();
        scribble(board, QPointF(300 + 40 * i, 250 + 70 * i), 70);
    }
    pen = kept;
    board.view.viewport()->repaint();
    const QImage pictured = onScreen(board.view);

    int cached = 0;
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        for (PenPathItem *piece : stroke->getPenPathItemList()) {
            QCOMPARE(piece->cacheMode(), QGraphicsItem::NoCache);
            QPainterPath path;
            piece->getPath(&path);
            if (path.elementCount() >= 16) {
                piece->setCacheMode(QGraphicsItem::ItemCoordinateCache);
                ++cached;
            }
        }
    }
    QVERIFY2(cached >= colours.size(), qPrintable(QString::number(cached)));
    board.view.viewport()->repaint();
    const QImage itemCache = onScreen(board.view);
    QCOMPARE(pictured.size(), itemCache.size());
    const int differing = ScreenCheck::differingPixels(pictured, itemCache, 0);
    if (differing > 0) {
        pictured.save(QDir::temp().filePath(QStringLiteral("board-piece-pictures.png")));
        itemCache.save(QDir::temp().filePath(QStringLiteral("board-item-cache.png")));
    }
    QCOMPARE(differing, 0);
    int inked = 0;
    for (int y = 0; y < pictured.height(); ++y)
        for (int x = 0; x < pictured.width(); ++x)
            inked += pictured.pixel(x, y) != pictured.pixel(5, 5);
    QVERIFY2(inked > 10000, qPrintable(QString::number(inked)));
}

void ViewPaintingTest::aStrokeBroughtToTheTopCoversALaterOne()
{
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    board.view.DrawPenPath();
    DrawPenStyle &pen = UIManager::GetInstance()->penStyle;
    pen.width = 12;
    pen.color = Qt::red;
    board.drag(QPointF(400, 500), QPointF(900, 500), 60);
    pen.color = Qt::blue;
    board.drag(QPointF(650, 300), QPointF(650, 700), 60);
    const QPoint crossing = board.view.mapFromScene(QPointF(650, 500));
    auto inkAtCrossing = [&] { return QColor(onScreen(board.view).pixel(crossing)); };
    QCOMPARE(inkAtCrossing(), QColor(Qt::blue));

    PenPathGroupItem *first = nullptr;
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        if (stroke->style().color == Qt::red)
            first = stroke;
    }
    QVERIFY(first);
    QList<BaseGraphicsItem *> pieces;
    for (PenPathItem *piece : first->getPenPathItemList())
        pieces.append(piece);
    QVERIFY(pieces.size() > 1);
    board.scene.onSelectItemChanged(pieces);
    QVERIFY(board.scene.selectRectItem());
    // The frame tool bar's 置顶.
    QVERIFY(QMetaObject::invokeMethod(board.scene.selectRectItem(), "stayOnTop"));
    board.scene.onSelectItemChanged({});
    QCOMPARE(inkAtCrossing(), QColor(Qt::red));
    // Shown again after another page, the page keeps its stacking.
    board.showPage(QStringLiteral("page-2"));
    board.showPage(QStringLiteral("page-1"));
    QCOMPARE(inkAtCrossing(), QColor(Qt::red));
    QVERIFY(board.undo());
    QCOMPARE(inkAtCrossing(), QColor(Qt::blue));
    QVERIFY(board.redo());
    QCOMPARE(inkAtCrossing(), QColor(Qt::red));
}

void ViewPaintingTest::aStrokeWrittenUnderAnItemStaysUnderIt_data()
{
    QTest::addColumn<QString>("above");
    QTest::newRow("a ruler over the page") << "ruler";
    // As items of a page can be, stacked above the z values the board gives out.
    QTest::newRow("a picture stacked above the counter") << "picture";
    QTest::newRow("a stroke stacked above the counter") << "stroke";
}

void ViewPaintingTest::aStrokeWrittenUnderAnItemStaysUnderIt()
{
    QFETCH(QString, above);
    ViewBoard board;
    board.view.DrawPenPath();
    DrawPenStyle &pen = UIManager::GetInstance()->penStyle;
    const DrawPenStyle kept = pen;
    pen.width = 12;
    pen.color = Qt::red;
    QPointF start = board.view.mapToScene(board.view.viewport()->rect().center()) - QPointF(250, 60);
    if (above == "ruler") {
        board.scene.addChiGuiItem(0);
    } else if (above == "picture") {
        QPixmap picture(400, 300);
        picture.fill(Qt::green);
        board.scene.addPixmap(picture);
    } else {
        board.drag(start + QPointF(0, 60), start + QPointF(600, 60), 60);
    }
    for (QGraphicsItem *item : board.scene.items()) {
        if (item->type() == BoardItemType::TeachingTool) {
            // The strokes start beside the ruler and run under its left end.
            start = item->sceneBoundingRect().topLeft() + QPointF(-150, -20);
        } else if (above == "picture" && !item->parentItem()) {
            item->setZValue(1e6);
        }
    }
    for (PenPathGroupItem *stroke : board.strokesOnPage()) {
        for (PenPathItem *piece : stroke->getPenPathItemList())
            piece->setZValue(1e6);
    }
    QCoreApplication::processEvents();
    pen.color = Qt::blue;
    for (int i = 0; i < 3; ++i)
        scribble(board, start + QPointF(90 * i, 30 * i), 50);
    // A stroke still being written lies under the item as well: the view
    // paints it among the items, where the scene stacks it.
    const QPointF pressed = start + QPointF(40, 70);
    board.press(pressed);
    for (int i = 1; i < 50; ++i)
        board.move(pressed + QPointF(8 * i, 25 * std::sin(i * 0.3)));
    QVERIFY(!board.view.livePieces().isEmpty());
    QCOMPARE(differingFromSceneRender(board.view, board.view.pageBackgroundBrush(),
                                      QStringLiteral("board-writing-under"),
                                      [&board] { return board.view.livePieces(); }),
             0);
    // The places of the stroke alone painted again, as its next point asks.
    QRegion places;
    for (QGraphicsItem *piece : board.view.livePieces())
        places |= board.view.mapFromScene(piece->sceneBoundingRect()).boundingRect();
    board.view.viewport()->repaint(places);
    QCOMPARE(differingFromSceneRender(board.view, board.view.pageBackgroundBrush(),
                                      QStringLiteral("board-writing-under-again"),
                                      [&board] { return board.view.livePieces(); }),
             0);
    board.release(pressed + QPointF(400, 0));
    pen = kept;
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board-written-under")), 0);
}

void ViewPaintingTest::aRepaintCuttingALineShowsItAsAWholeOne_data()
{
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<bool>("otherInRepaint");
    // Two rectangles, one above the other: the line's lower end reaches into
    // the upper one from its left side.
    QTest::newRow("reaching into one of two rectangles") << true << false;
    QTest::newRow("reaching into one of two, another item in the other") << true << true;
    // One rectangle whose top edge crosses the line near its upper end.
    QTest::newRow("cut across near its end") << false << false;
}

void ViewPaintingTest::aRepaintCuttingALineShowsItAsAWholeOne()
{
    QFETCH(bool, sideways);
    QFETCH(bool, otherInRepaint);
    ViewBoard board;
    const auto drawLine = [&board](QPointF from, QPointF to) {
        board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Line);
        board.drag(from, to, 3);
        QVERIFY(QTest::qWaitFor([&board] { return board.view.currentOperationType() == UOT_Select; }, 1000));
    };
    const QPointF from(500, 400);
    drawLine(from, QPointF(740, 660));
    // Elsewhere on the page, away from the repaint.
    drawLine(QPointF(1300, 200), QPointF(1500, 260));
    if (otherInRepaint)
        drawLine(QPointF(500, 900), QPointF(600, 950));
    board.scene.onSelectItemChanged({});
    QGraphicsItem *line = board.scene.itemAt(QPointF(620, 530), QTransform());
    QVERIFY(line);
    const QRect place = board.view.mapFromScene(line->topLevelItem()->sceneBoundingRect()).boundingRect();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QRegion repainted;
    if (sideways) {
        const QRect upper(place.center().x() + place.width() / 4, place.top() - 100, 300, place.height() + 200);
        repainted = QRegion(upper) + QRect(place.left() - 300, upper.bottom() + 50, 600, 200);
    } else {
        const QPoint end = board.view.mapFromScene(from);
        repainted = QRect(end.x() - 5, end.y() + 4, 120, 200);
    }
    board.view.viewport()->repaint(repainted);
    QCOMPARE(differingFromSceneRender(board.view, board.view.pageBackgroundBrush(), QStringLiteral("board-cut-line")),
             0);
    // A picture of the view taken after that repaint shows the whole page.
    const QImage pictured = paintedSettled([&board] { return board.view.getViewToPixmap(); })
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ScreenCheck::differingPixels(pictured, onScreen(board.view), ScreenCheck::RoundingSteps), 0);
}

void ViewPaintingTest::penPointsWithinAFrameShareOneRepaint()
{
    ViewBoard board;
    board.view.DrawPenPath();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    PaintCounter paints;
    board.view.viewport()->installEventFilter(&paints);
    // Points as fast as the board takes them, each one handled before the next.
    const QPointF start(200, 400);
    QElapsedTimer writing;
    writing.start();
    board.press(start);
    constexpr int Points = 60;
    for (int i = 1; i < Points; ++i) {
        board.move(start + QPointF(8 * i, 60 * std::sin(i * 0.2)));
        QCoreApplication::processEvents();
    }
    const qint64 frames = writing.elapsed() / InputConstants::PenFrameMs + 1;
    QVERIFY2(
        paints.count <= frames + 1,
        qPrintable(QStringLiteral("%1 repaints for %2 points in %3 frames").arg(paints.count).arg(Points).arg(frames)));
    QVERIFY(paints.count >= 1);
    // Held back or not, every point is on screen, the pen down and lifted.
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board-paced-pen-down")), 0);
    board.release(start + QPointF(8 * Points, 0));
    QCOMPARE(differingFromFullRepaint(board.view, QStringLiteral("board-paced")), 0);
}

void ViewPaintingTest::thePointerPassingOverStrokesRepaintsNothing()
{
    ViewBoard board;
    board.view.DrawPenPath();
    for (int row = 0; row < 4; ++row)
        scribble(board, QPointF(300, 250 + row * 60), 60);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    PaintCounter paints;
    board.view.viewport()->installEventFilter(&paints);
    // The pen up, on its way across the strokes to where it writes next.
    for (int y = 200; y < 520; y += 8) {
        QTest::mouseMove(board.view.viewport(), board.view.mapFromScene(QPointF(500 + y / 4, y)));
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    QCOMPARE(paints.count, 0);
}

TAVLO_TEST_CLASS(ViewPaintingTest);
#include "tst_painting.moc"
