// What the board shows after painting only what each input changed: strokes
// written point by point over a full page, undone, redone and dragged show
// exactly what a full repaint of the same page shows.
#include "ViewBoard.h"

#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "TestRegistry.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

#include <cmath>

namespace {

// The board's window as the X server holds it: what the repaints left.
QImage onScreen(ViewBoard &board)
{
    QCoreApplication::processEvents();
    QTest::qWait(50);
    return board.view.windowHandle()
        ->screen()
        ->grabWindow(board.view.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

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

int differingPixels(QImage const &a, QImage const &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

} // namespace

class ViewPaintingTest : public QObject
{
    Q_OBJECT
private slots:
    void partialRepaintsShowWhatAFullRepaintShows();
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

    const QImage painted = onScreen(board);
    // The same page painted whole, every item looked at.
    board.scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    board.view.viewport()->repaint();
    const QImage whole = onScreen(board);
    QCOMPARE(painted.size(), whole.size());
    const int differing = differingPixels(painted, whole);
    if (differing > 0) {
        painted.save(QDir::temp().filePath(QStringLiteral("board-partial-repaints.png")));
        whole.save(QDir::temp().filePath(QStringLiteral("board-full-repaint.png")));
    }
    QCOMPARE(differing, 0);
    // The page holds the strokes' ink.
    int inked = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            inked += qGray(painted.pixel(x, y)) < 128;
    QVERIFY2(inked > 50000, qPrintable(QString::number(inked)));
}

TAVLO_TEST_CLASS(ViewPaintingTest);
#include "tst_painting.moc"
