// The board's own classes linked here, the nested board loaded from
// libNestra.so: a nested stroke and the nested window's life leave the
// board's undo manager and sizes as they were.
#include "NestraInterFace.h"
#include "TestBoardScene.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "canvas/SizeControl.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QPluginLoader>
#include <QPointer>
#include <QtTest>

class NestedBesideBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void theNestedBoardKeepsToItsOwnSingletons()
    {
        // The board is sized for 1366x768 and the host below for 1920x1080, so that sizes leaking
        // from the nested window can show up in the length kept for 100.
        SizeControl::getInstance()->InitSize(QSize(1366, 768));
        int const boardLength = SizeControl::getInstance()->getNewSize(100);
        TestBoardScene board;
        RecordManager *records = RecordManager::GetInstance();
        // One record gives the undo count a known state to compare with after the nested stroke.
        records->AddRecord(RecordToolkit::CreateMoveRecord(QStringLiteral("page"), QStringLiteral("item"), 5, 0));
        int const undos = records->undoCount();

        QPluginLoader loader(TestSupport::binaryDir() + QStringLiteral("/libNestra.so"));
        auto *nestra = qobject_cast<NestraInterFace *>(loader.instance());
        QVERIFY2(nestra, qPrintable(loader.errorString()));
        QWidget host;
        host.setGeometry(0, 0, 1920, 1080);
        // The pointer clears itself if the window is destroyed elsewhere, so the delete below
        // cannot hit it twice.
        QPointer<QWidget> window = nestra->createWidget(&host);
        QVERIFY(window);
        host.show();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A nested stroke through the nested window.
        QWindow *handle = host.windowHandle();
        // Events go to the host's window handle, and Qt passes them on to the child widget under
        // the point.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(300, 300));
        for (int x = 310; x <= 700; x += 10)
            QTest::mouseMove(handle, QPoint(x, 300));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(700, 300));
        QImage const drawn = window->grab().toImage();
        // The point lies halfway along the stroke from 300 to 700. Finding it white proves the
        // stroke was drawn; otherwise the unchanged undo count would prove nothing.
        QCOMPARE(drawn.pixelColor(500, 300), QColor(Qt::white));

        QCOMPARE(records->undoCount(), undos);
        QCOMPARE(RecordManager::GetInstance(), records);
        QCOMPARE(SizeControl::getInstance()->getNewSize(100), boardLength);

        delete window;
        QCOMPARE(SizeControl::getInstance()->getNewSize(100), boardLength);
        // After the nested window is gone the board's manager must still take records, and exactly
        // one more.
        records->AddRecord(RecordToolkit::CreateMoveRecord(QStringLiteral("page"), QStringLiteral("item"), 0, 5));
        QCOMPARE(records->undoCount(), undos + 1);
    }
};

TAVLO_TEST_CLASS(NestedBesideBoardTest);

#include "tst_nested_beside_board.moc"
