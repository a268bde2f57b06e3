// The clock of work that waits for the board to be left alone (the media
// back end's warm-up, the spare player): what the teacher's input sets off
// on the spot, a turn to a heavy page, is not time left alone, so that such
// work never lands on the next click.
#include "input/InputQuietClock.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

namespace {

// How long a click takes to handle, as a turn to a page at every budget.
constexpr qint64 HandlingMs = 300;

class SlowToHandle : public QWidget
{
protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        QElapsedTimer handling;
        handling.start();
        while (handling.elapsed() < HandlingMs) {
        }
    }
};

} // namespace

class QuietClockTest : public QObject
{
    Q_OBJECT
private slots:
    void quietCountsFromTheEndOfTheHandling();
};

void QuietClockTest::quietCountsFromTheEndOfTheHandling()
{
    InputQuietClock quiet;
    SlowToHandle board;
    board.resize(200, 100);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QTest::mouseClick(&board, Qt::LeftButton);
    QVERIFY(quiet.sinceInput() >= HandlingMs);
    // Back in the event loop: the handling is over.
    QCoreApplication::processEvents();
    QVERIFY2(quiet.sinceInput() < HandlingMs / 2, qPrintable(QString::number(quiet.sinceInput())));
}

TAVLO_TEST_CLASS(QuietClockTest);

#include "tst_quietclock.moc"
