/*
 * Drives a frameless dialog with mouse events and real cursor positions, and checks its resize
 * zones, delayed resize cursor, dragging, resizing and painted shadow. QTest sends events through
 * the native window in window coordinates, while sendMouse goes straight to the widget and takes
 * global ones. A resize needs the zone confirmed by a resting pointer, so restOnZone has to
 * succeed before the press. With the geometry (300, 200, 200 x 100) used here, the last pixel
 * column is x 499 and the last row y 299.
 */
#include "WidgetTestKit.h"

#include "widgets/dialogs/BaseDialog.h"

#include "TestRegistry.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// A frameless base dialog with a drag band, as the tool dialogs set it up.
class BandDialog : public BaseDialog
{
public:
    explicit BandDialog(int band = 0)
        : BaseDialog(nullptr, true, QString())
    {
        // Without a window frame pos() and geometry() share the same corner, so the tests can
        // compare pos() with the geometry they set.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_dragBandHeight = band;
    }
};

void sendMouse(QWidget *widget, QEvent::Type type, QPoint const &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // Worked out anew for each event, so after the dialog has moved or been resized the local
    // position still belongs to the same global point.
    const QPoint local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A click without a move in between, which must not start a drag.
void leftRelease(QWindow *window, QPoint const &pos)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pos);
}

// The tests count on this delay of the dialog: at half of it the cursor must be unchanged, and
// after twice the delay a zone must have been confirmed or dropped.
const int CursorDelayMs = 300;

// Rests the pointer on a resize zone until the dialog shows its resize
// cursor. Tries again when something else on the shared test display moved
// the pointer or the event loop was too busy.
bool restOnZone(BaseDialog &dialog, QPoint const &global)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The real pointer has to be there too: when the delay ends the dialog goes by where the
        // pointer is, not by the point passed to region().
        QCursor::setPos(global);
        dialog.region(global);
        // Waits 450 ms per try, so ten failed tries take about 4.5 s before the caller gets false.
        QTest::qWait(CursorDelayMs + 150);
        if (dialog.cursor().shape() != Qt::ArrowCursor)
            return true;
    }
    return false;
}

} // namespace

class BaseDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void zoneOfAPoint_data();
    void zoneOfAPoint();
    void resizeCursorWaitsForThePointerToRest();
    void dragInTheBandKeepsThePressedPointUnderThePointer();
    void noBandStartsNoDrag();
    void releasesReportWhetherTheDialogWasEverDragged();
    void edgeDragsStopAtTheMinimumSize_data();
    void edgeDragsStopAtTheMinimumSize();
    void maximisedDialogNeitherMovesNorPaintsAShadow();
    void shadowDarkensTowardTheBody();
    void destroyedWhileTheCursorTimerRuns();
};

// Zone 8 stands for no resizing, and the top edge away from its corners belongs to it. Corners are
// 3 px squares: (2, 2) is still in the corner, (3, 1) is not. The left and right zones reach a
// little outside the dialog, but the bottom one does not.
void BaseDialogTest::zoneOfAPoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("point"); // relative to the top-left corner
    QTest::addColumn<int>("zone");

    QTest::newRow("top-left corner") << 200 << QPoint(0, 0) << 4;
    QTest::newRow("top-left corner, inner edge") << 200 << QPoint(2, 2) << 4;
    QTest::newRow("top edge") << 200 << QPoint(100, 0) << 8;
    QTest::newRow("top edge beside the corner") << 200 << QPoint(3, 1) << 8;
    QTest::newRow("top-right corner") << 200 << QPoint(199, 0) << 7;
    QTest::newRow("bottom-right corner") << 200 << QPoint(197, 97) << 6;
    QTest::newRow("bottom-left corner") << 200 << QPoint(0, 99) << 5;
    QTest::newRow("left edge") << 200 << QPoint(1, 50) << 2;
    QTest::newRow("just outside the left edge") << 200 << QPoint(-2, 50) << 2;
    QTest::newRow("right edge") << 200 << QPoint(199, 50) << 3;
    QTest::newRow("just outside the right edge") << 200 << QPoint(201, 50) << 3;
    QTest::newRow("bottom edge") << 200 << QPoint(100, 98) << 1;
    QTest::newRow("below the bottom edge") << 200 << QPoint(100, 100) << 8;
    QTest::newRow("inside") << 200 << QPoint(100, 50) << 8;
    // In a 3 px wide dialog the left and right zones overlap, so these rows fix which one wins:
    // top-left at the top, bottom-right at the bottom and left in between.
    QTest::newRow("3 px wide, top") << 3 << QPoint(1, 0) << 4;
    QTest::newRow("3 px wide, bottom") << 3 << QPoint(1, 99) << 6;
    QTest::newRow("3 px wide, middle") << 3 << QPoint(1, 50) << 2;
}

void BaseDialogTest::zoneOfAPoint()
{
    QFETCH(int, width);
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    BandDialog dialog;
    dialog.setGeometry(300, 200, width, 100);
    // getDirection takes a global point, so the offset is added to the dialog's corner. The dialog
    // need not be shown for this.
    QCOMPARE(int(dialog.getDirection(QPoint(300, 200) + point)), zone);
}

// Follows one dialog through a confirmed zone, a return inside, a zone left too early, the top
// edge and resizing switched off. The cursor shape is the visible sign of whether a zone was
// confirmed.
void BaseDialogTest::resizeCursorWaitsForThePointerToRest()
{
    BandDialog dialog;
    dialog.setResizeable(true);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint rightEdge(499, 250);
    const QPoint inside(400, 250);
    const QPoint topEdge(400, 200);

    QCursor::setPos(rightEdge);
    sendMouse(&dialog, QEvent::MouseMove, rightEdge, Qt::NoButton, Qt::NoButton);
    QTest::qWait(CursorDelayMs / 2);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    // Polls with a generous limit, since a loaded machine may run the timer late. The check at
    // half the delay has already ruled out a cursor that changes at once.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.cursor().shape(), Qt::SizeHorCursor, CursorDelayMs * 10);

    // Leaving the zone resets the cursor at once, with no delay.
    sendMouse(&dialog, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

    // Left again before the delay: the new zone is not confirmed.
    dialog.region(rightEdge);
    // This point lies 31 px below the last row, outside the resize zones, when the delay runs out.
    QCursor::setPos(QPoint(400, 330));
    QTest::qWait(CursorDelayMs * 2);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

    // The pointer does rest here, but the top edge is zone 8, so there is no resize cursor to
    // show.
    QCursor::setPos(topEdge);
    dialog.region(topEdge);
    QTest::qWait(CursorDelayMs * 2);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

    // Without resizing, moves never change the cursor.
    dialog.setResizeable(false);
    QCursor::setPos(rightEdge);
    sendMouse(&dialog, QEvent::MouseMove, rightEdge, Qt::NoButton, Qt::NoButton);
    QTest::qWait(CursorDelayMs * 2);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void BaseDialogTest::dragInTheBandKeepsThePressedPointUnderThePointer()
{
    BandDialog dialog(40);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The native window handle exists only once the dialog has been shown.
    QWindow *window = dialog.windowHandle();

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseMove(window, QPoint(80, 30));
    // The pointer went (30, 20) from the press, and the dialog must follow by as much: (300, 200)
    // becomes (330, 220). The comparison retries because a window move can take effect late.
    QTRY_COMPARE(dialog.pos(), QPoint(330, 220));
    // The pressed point (50, 10) is where the pointer went: (300 + 80, 200 + 30).
    QCOMPARE(dialog.mapToGlobal(QPoint(50, 10)), QPoint(380, 230));
}

// With a band height of 0 even a press on the top row, y 0, starts no drag. The release still
// emits signal_afterMove, with false.
void BaseDialogTest::noBandStartsNoDrag()
{
    BandDialog dialog(0);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy afterMove(&dialog, &BaseDialog::signal_afterMove);

    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 0));
    QTest::mouseMove(dialog.windowHandle(), QPoint(90, 40));
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    // Gives a late move time to show up before the position is compared.
    QTest::qWait(50);
    QCOMPARE(dialog.pos(), QPoint(300, 200));
    QCOMPARE(afterMove.size(), 1);
    QCOMPARE(afterMove.at(0).at(0).toBool(), false);
}

// The reported flag is not about the last gesture: it is false until the first drag and stays true
// from then on, even for clicks outside the band. Right-button releases report nothing.
void BaseDialogTest::releasesReportWhetherTheDialogWasEverDragged()
{
    BandDialog dialog(40);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow *window = dialog.windowHandle();
    QSignalSpy afterMove(&dialog, &BaseDialog::signal_afterMove);

    leftRelease(window, QPoint(50, 60));
    QCOMPARE(afterMove.size(), 1);
    // takeFirst empties the spy, so the following size checks start from zero again.
    QCOMPARE(afterMove.takeFirst().at(0).toBool(), false);

    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    QCOMPARE(afterMove.size(), 0);

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseMove(window, QPoint(60, 10));
    QTRY_COMPARE(dialog.pos(), QPoint(310, 200));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    QCOMPARE(afterMove.size(), 1);
    QCOMPARE(afterMove.takeFirst().at(0).toBool(), true);

    // Ever after, also a plain click below the band.
    leftRelease(window, QPoint(50, 60));
    QCOMPARE(afterMove.size(), 1);
    QCOMPARE(afterMove.takeFirst().at(0).toBool(), true);
}

// The dragged edge jumps to the pointer, and the opposite one stays. Left edge: the pointer goes
// from 301 to 321 and the right side stays at 500, so the width is 179. At the right or bottom the
// size ends at the pointer, so a grip at y 298 gives height 98 even without vertical movement. The
// far moves would leave a width of 79 or a height of 9, below the minimum.
void BaseDialogTest::edgeDragsStopAtTheMinimumSize_data()
{
    QTest::addColumn<QPoint>("grip"); // relative to the top-left corner of (300, 200, 200 x 100)
    QTest::addColumn<QPoint>("step"); // a first move that still resizes
    QTest::addColumn<QRect>("afterStep");
    QTest::addColumn<QPoint>("beyond"); // a move past the minimum size (150 x 70)

    QTest::newRow("left edge") << QPoint(1, 50) << QPoint(20, 0) << QRect(321, 200, 179, 100) << QPoint(120, 0);
    QTest::newRow("top-left corner") << QPoint(1, 1) << QPoint(20, 10) << QRect(321, 211, 179, 89) << QPoint(120, 90);
    QTest::newRow("bottom-left corner") << QPoint(1, 98) << QPoint(20, 0) << QRect(321, 200, 179, 98) << QPoint(120, 0);
    QTest::newRow("top-right corner") << QPoint(198, 1) << QPoint(0, 10) << QRect(300, 211, 198, 89) << QPoint(0, 90);
}

void BaseDialogTest::edgeDragsStopAtTheMinimumSize()
{
    QFETCH(QPoint, grip);
    QFETCH(QPoint, step);
    QFETCH(QRect, afterStep);
    QFETCH(QPoint, beyond);
    BandDialog dialog;
    dialog.setResizeable(true);
    dialog.setMinimumSize(150, 70);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QPoint start = QPoint(300, 200) + grip;
    // Without a confirmed zone the press would not begin a resize, so the test stops here if the
    // pointer never came to rest.
    QVERIFY(restOnZone(dialog, start));

    sendMouse(&dialog, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Qt reports moves with no button of their own and the held ones in the buttons argument.
    sendMouse(&dialog, QEvent::MouseMove, start + step, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.geometry(), afterStep);
    sendMouse(&dialog, QEvent::MouseMove, start + beyond, Qt::NoButton, Qt::LeftButton);
    // A move below the minimum is dropped as a whole: the dialog keeps its last valid geometry and
    // does not shrink to exactly 150 x 70.
    QCOMPARE(dialog.geometry(), afterStep);
    sendMouse(&dialog, QEvent::MouseButtonRelease, start + beyond, Qt::LeftButton, Qt::NoButton);
}

void BaseDialogTest::maximisedDialogNeitherMovesNorPaintsAShadow()
{
    BandDialog dialog(40);
    dialog.setResizeable(true);
    dialog.setGeometry(300, 200, 200, 100);
    dialog.setWindowState(Qt::WindowMaximized);
    // Read after maximising, as the state change may itself affect the position. The press at (50,
    // 10) lies in the 40 px band and would start a drag in a normal dialog.
    const QPoint before = dialog.pos();

    sendMouse(&dialog, QEvent::MouseButtonPress, before + QPoint(50, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&dialog, QEvent::MouseMove, before + QPoint(150, 60), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.pos(), before);

    const QImage image = render(dialog);
    const int w = image.width();
    const int h = image.height();
    QCOMPARE(image.pixelColor(1, 0), QColor(Qt::white));
    // Two pixels below the top a normal dialog shows shadow with alpha 35, so white here means
    // that the body takes its place. The outermost points checked below stay transparent.
    QCOMPARE(image.pixelColor(w / 2, 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(w - 3, h - 3), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, h / 2).alpha(), 0);
    QCOMPARE(image.pixelColor(w - 2, h / 2).alpha(), 0);
    QCOMPARE(image.pixelColor(w / 2, h - 1).alpha(), 0);
}

// The shadow gains a quarter of alpha 70 with each line inward, truncated: 17, 35, 52 and then 70.
// Each inset is probed at the top and at the left side, while the outermost row stays empty.
void BaseDialogTest::shadowDarkensTowardTheBody()
{
    BandDialog dialog;
    dialog.resize(200, 100);
    const QImage image = render(dialog);
    const struct
    {
        int inset;
        int alpha;
    } lines[] = {{3, 52}, {2, 35}, {1, 17}};
    for (auto const &line : lines) {
        for (QPoint const &at : {QPoint(100, line.inset), QPoint(line.inset, 50)}) {
            const QColor pixel = image.pixelColor(at);
            QCOMPARE(pixel.alpha(), line.alpha);
            // Colours stored at such low alpha lose precision, hence the tolerance of 3 on the
            // grey.
            QVERIFY2(colorDistance(QColor(pixel.red(), pixel.green(), pixel.blue()), QColor(135, 135, 135)) <= 3,
                     qPrintable(pixel.name()));
        }
    }
    // The innermost line (alpha 70) lies on the white body.
    const int onWhite = 255 - (255 - 135) * 70 / 255;
    QVERIFY(qAbs(image.pixelColor(100, 4).red() - onWhite) <= 2);
    QCOMPARE(image.pixelColor(100, 4).alpha(), 255);
    QCOMPARE(image.pixelColor(100, 50), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 0).alpha(), 0);
}

// The timer is a child of the dialog and must go with it while still running.
void BaseDialogTest::destroyedWhileTheCursorTimerRuns()
{
    auto *dialog = new BandDialog;
    dialog->setResizeable(true);
    dialog->setGeometry(300, 200, 200, 100);
    const QList<QTimer *> timers = dialog->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QPointer<QTimer> timer = timers.first();
    // The point is on the right edge, so a zone is pending and the timer has started.
    dialog->region(QPoint(499, 250));
    QVERIFY(timer->isActive());
    delete dialog;
    QVERIFY(timer.isNull());
    // Runs the event loop past the delay, so a callback that outlived the dialog would fire within
    // the test.
    QTest::qWait(CursorDelayMs * 2);
}

TAVLO_TEST_CLASS(BaseDialogTest);
#include "tst_BaseDialog.moc"
