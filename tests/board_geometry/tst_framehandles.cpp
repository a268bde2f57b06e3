// A selection frame's handles and tool bar wherever the frame lies on the
// screen: every handle where a finger can reach it, the bar on the screen
// and clear of every handle.

#include "geometry/FrameHandlePlacement.h"
#include "geometry/ToolBarPlacement.h"

#include "TestRegistry.h"

#include <QList>
#include <QtTest>

namespace {

const QRectF Screen(0, 0, 1920, 1080);
// The screen above the board's bottom bars.
const QRectF Room(0, 0, 1920, 1000);
constexpr double Reach = 10;
constexpr double RotateGap = 22;
constexpr double BarGap = 20;
const QSizeF Bar(420, 86);
// From the bar's top to a panel's top below it.
constexpr double PanelDrop = 92;

QList<QPointF> scaleHandles(const QRectF &r)
{
    const QPointF c = r.center();
    return {r.topLeft(),
            r.topRight(),
            r.bottomLeft(),
            r.bottomRight(),
            QPointF(c.x(), r.top()),
            QPointF(c.x(), r.bottom()),
            QPointF(r.left(), c.y()),
            QPointF(r.right(), c.y())};
}

QRectF grip(const QPointF &centre)
{
    return QRectF(centre - QPointF(Reach, Reach), QSizeF(2 * Reach, 2 * Reach));
}

QString describe(const QRectF &a, const QRectF &b)
{
    QString text;
    QDebug(&text) << a << "against" << b;
    return text;
}

} // namespace

class FrameHandlesTest : public QObject
{
    Q_OBJECT

private slots:
    void handlesAndBarStayReachable_data()
    {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QString>("rotateSide");
        // A frame 10 px outside the items: a star with its top at y = 5.
        QTest::newRow("middle") << QRectF(800, 400, 300, 200) << "above";
        QTest::newRow("star at the top") << QRectF(800, -5, 300, 280) << "below";
        QTest::newRow("touching the top") << QRectF(800, 25, 300, 200) << "below";
        QTest::newRow("at the bottom") << QRectF(800, 900, 300, 190) << "above";
        QTest::newRow("at the left") << QRectF(-40, 400, 300, 200) << "above";
        QTest::newRow("at the right") << QRectF(1700, 400, 300, 200) << "above";
        QTest::newRow("top left corner") << QRectF(-30, -30, 200, 200) << "below";
        QTest::newRow("bottom right corner") << QRectF(1800, 950, 200, 200) << "above";
        QTest::newRow("tall stroke") << QRectF(950, 60, 20, 900) << "above";
        QTest::newRow("top to bottom") << QRectF(700, -20, 400, 1120) << "inside";
        QTest::newRow("whole screen") << QRectF(-50, -50, 2020, 1180) << "inside";
    }

    void handlesAndBarStayReachable()
    {
        QFETCH(QRectF, frame);
        QFETCH(QString, rotateSide);
        const QRectF reachable = Screen.adjusted(Reach, Reach, -Reach, -Reach);
        const QRectF handles = FrameHandlePlacement::scaleHandles(frame, Screen, Reach);
        const QPointF rotate = FrameHandlePlacement::rotateHandle(handles, RotateGap, Screen, Reach);
        QList<QPointF> all = scaleHandles(handles);
        all << rotate;
        for (const QPointF &handle : all)
            QVERIFY2(reachable.contains(handle),
                     qPrintable(QStringLiteral("handle at %1, %2").arg(handle.x()).arg(handle.y())));
        // Handles on the screen part of the frame, on the frame where it is on the screen.
        QVERIFY(frame.contains(handles));
        if (reachable.contains(frame))
            QCOMPARE(handles, frame);
        const QString side = rotate.y() < handles.top()      ? QStringLiteral("above")
                             : rotate.y() > handles.bottom() ? QStringLiteral("below")
                                                             : QStringLiteral("inside");
        QCOMPARE(side, rotateSide);
        QCOMPARE(rotate.x(), handles.center().x());

        const QRectF bar = ToolBarPlacement::barRect({handles, grip(rotate)}, Bar, BarGap, Room);
        QVERIFY(Room.contains(bar));
        for (const QPointF &handle : qAsConst(all))
            QVERIFY2(!bar.intersects(grip(handle)),
                     qPrintable(QStringLiteral("the bar covers the handle at %1, %2").arg(handle.x()).arg(handle.y())));
    }

    void barGoesBelowThenAboveThenBeside_data()
    {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QString>("side");
        QTest::newRow("room below") << QRectF(800, 400, 300, 200) << "below";
        QTest::newRow("near the bars") << QRectF(800, 740, 300, 200) << "above";
        QTest::newRow("tall, room right") << QRectF(950, 60, 20, 900) << "right";
        QTest::newRow("tall, at the right") << QRectF(1700, 60, 200, 900) << "left";
    }

    void barGoesBelowThenAboveThenBeside()
    {
        QFETCH(QRectF, frame);
        QFETCH(QString, side);
        const QRectF handles = FrameHandlePlacement::scaleHandles(frame, Screen, Reach);
        const QPointF rotate = FrameHandlePlacement::rotateHandle(handles, RotateGap, Screen, Reach);
        const QRectF bar = ToolBarPlacement::barRect({handles, grip(rotate)}, Bar, BarGap, Room);
        const QString found = bar.top() >= handles.bottom()   ? QStringLiteral("below")
                              : bar.bottom() <= rotate.y()    ? QStringLiteral("above")
                              : bar.left() >= handles.right() ? QStringLiteral("right")
                              : bar.right() <= handles.left() ? QStringLiteral("left")
                                                              : QStringLiteral("over");
        QCOMPARE(found, side);
    }

    // With the bar flipped above the frame (near the bottom bars, or too tall
    // for the room below), the border and fill panels open on the screen
    // above the bars and cover neither the bar nor any handle's grip.
    void panelsKeepClearOfTheHandles_data()
    {
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("bar above, near the bars") << QRectF(800, 740, 300, 200);
        QTest::newRow("bar above, a picture under the bars") << QRectF(790, 869, 340, 200);
        QTest::newRow("bar above, no room above it") << QRectF(800, 300, 300, 680);
        QTest::newRow("bar above, wide") << QRectF(40, 700, 1840, 260);
    }

    void panelsKeepClearOfTheHandles()
    {
        QFETCH(QRectF, frame);
        const QRectF handles = FrameHandlePlacement::scaleHandles(frame, Room, Reach);
        const QPointF rotate = FrameHandlePlacement::rotateHandle(handles, RotateGap, Room, Reach);
        const ToolBarPlacement::FrameHandles frameHandles{handles, grip(rotate)};
        const QRectF bar = ToolBarPlacement::barRect(frameHandles, Bar, BarGap, Room);
        QList<QRectF> grips;
        for (const QPointF &handle : scaleHandles(handles))
            grips << grip(handle);
        grips << grip(rotate);
        // The border panel below the bar's left edge, the fill panel below its second button.
        for (const auto &[left, panel] :
             {std::make_pair(0.0, QSizeF(224, 272)), std::make_pair(66.0, QSizeF(226, 126))}) {
            const QRectF shown = ToolBarPlacement::panelRect(bar, left, panel, PanelDrop, Room,
                                                             ToolBarPlacement::handleGrips(frameHandles, Reach));
            QVERIFY2(Room.contains(shown), qPrintable(describe(shown, Room)));
            QVERIFY2(!shown.intersects(bar), qPrintable(describe(shown, bar)));
            for (const QRectF &covered : qAsConst(grips))
                QVERIFY2(!shown.intersects(covered), qPrintable(describe(shown, covered)));
        }
    }
};

TAVLO_TEST_CLASS(FrameHandlesTest);

#include "tst_framehandles.moc"
