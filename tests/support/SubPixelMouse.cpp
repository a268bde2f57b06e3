/*
 * Feeds synthetic left-button events into Qt's window-system entry and builds the position lists
 * for them. Presses, moves and releases share one sender, which adds the global position and a
 * fresh timestamp, and a stroke strings them into one gesture. The remaining functions compute on
 * positions alone or fill a QTest data table.
 */
#include "SubPixelMouse.h"

#include <QPolygonF>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestmouse.h>

namespace SubPixelMouse {

namespace {

int nextTimestamp()
{
    // Far from QTest's own counter, and spaced widely, so that no two
    // presses read as a double click.
    static int timestamp = 1 << 24;
    timestamp += 1000;
    return timestamp;
}

void send(QWindow *window, QPointF const &local, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type)
{
    // Only the window's origin goes through the whole-pixel mapping; adding local afterwards keeps
    // its fraction.
    const QPointF global = window->mapToGlobal(QPoint(0, 0)) + local;
    qt_handleMouseEvent(window, local, global, state, button, type, Qt::NoModifier, nextTimestamp());
}

} // namespace

void press(QWindow *window, QPointF const &local)
{
    send(window, local, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
}

void move(QWindow *window, QPointF const &local)
{
    send(window, local, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
}

void release(QWindow *window, QPointF const &local)
{
    // The state tells what is held after the event, so the left button is gone from it while the
    // button argument still names it.
    send(window, local, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void stroke(QWindow *window, QList<QPointF> const &positions, std::function<void()> const &afterEach)
{
    if (positions.isEmpty())
        return;
    auto step = [&afterEach] {
        if (afterEach)
            afterEach();
    };
    press(window, positions.first());
    step();
    for (int i = 1; i < positions.size(); ++i) {
        move(window, positions.at(i));
        step();
    }
    // The last position gets a move and then the release: three positions make a press, two moves
    // and a release, so afterEach runs four times. A single position makes a press and a release
    // without a move.
    release(window, positions.last());
    step();
}

QList<QPointF> strokeWithRest(QPointF const &start, int moving, int restAt, int restLength)
{
    // Offsets that keep a position within its pixel.
    static const QPointF jitter[] = {{0.21, 0.13}, {-0.34, 0.22}, {0.12, -0.31}, {-0.18, -0.09}, {0.37, 0.29}};
    QList<QPointF> positions;
    for (int i = 0; i < moving; ++i) {
        // A gentle curve, whole pixels apart from the rounding.
        const QPointF at = start + QPointF(7.3 * i, 2.6 * i + 0.15 * i * i);
        if (i != restAt) {
            positions.append(at);
            continue;
        }
        // The jitter offsets stay below half a pixel, so each sum rounds back to this pixel. From
        // start (10, 10), index 8 lies at (68.4, 40.4), pixel (68, 40); the rest begins (68.21,
        // 40.13), (67.66, 40.22).
        const QPointF pixel(qRound(at.x()), qRound(at.y()));
        for (int k = 0; k < restLength; ++k)
            positions.append(pixel + jitter[k % 5]);
    }
    return positions;
}

QRectF reach(QList<QPointF> const &positions, double width)
{
    if (positions.isEmpty())
        return {};
    const QRectF box = QPolygonF(positions.toVector()).boundingRect();
    // A single position has a box without size, which still grows: width 3 gives 8 x 8.
    const double margin = width + 1;
    return box.adjusted(-margin, -margin, margin, margin);
}

QList<QPointF> shifted(QList<QPointF> const &positions, QPointF const &offset)
{
    QList<QPointF> moved;
    for (QPointF const &position : positions)
        moved.append(position + offset);
    return moved;
}

void addRestingRows()
{
    QTest::addColumn<int>("restAt");
    QTest::addColumn<int>("restLength");
    for (int length : {2, 3, 10}) {
        QTest::addRow("%d still at the start", length) << 0 << length;
        QTest::addRow("%d still in the middle", length) << 8 << length;
        QTest::addRow("%d still at the end", length) << 15 << length;
    }
}

} // namespace SubPixelMouse
