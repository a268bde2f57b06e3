/*
 * Checks the one shared UIManager: its starting pen and eraser, the calls it passes to a
 * registered panel manager, and what registering one resets. The slots share that instance and Qt
 * Test runs them in declaration order, so the starting values are read first, before other slots
 * overwrite them. A test that registers a manager on the stack registers null again before it
 * ends, because the instance outlives the test.
 */
#include "BoardTestDoubles.h"
#include "canvas/SizeControl.h"
#include "input/UIManager.h"

#include "TestRegistry.h"

#include <QtTest>

class UIManagerTest : public QObject
{
    Q_OBJECT

private:
    static UIManager *tools() { return UIManager::GetInstance(); }

private slots:
    void oneInstance()
    {
        QCOMPARE(UIManager::GetInstance(), UIManager::GetInstance());
        QVERIFY(tools()->currentPageId.isEmpty());
        QCOMPARE(tools()->penStyle.penKind, 1);
        QCOMPARE(tools()->penStyle.color, QColor(Qt::red));
        QCOMPARE(tools()->penStyle.width, 2);
        QCOMPARE(tools()->penStyle.penStyle, int(Qt::SolidLine));
        QCOMPARE(tools()->eraseSize, SizeControl::getInstance()->getNewSize(202, 312));
    }

    void forwardsNothingWithoutPanelManager()
    {
        tools()->hideAllPanel();
        tools()->addBtnHidePanel();
        tools()->setVolumTool(nullptr);
        tools()->setVideoFullShow(nullptr, true, QRect());
    }

    void registeringAPanelManagerResetsThePen()
    {
        SizeControl::getInstance()->InitSize(QSize(1280, 720));
        QPixmap pattern(8, 8);
        pattern.fill(Qt::green);
        // The kind, colour and width differ from the values expected below, so a reset that did
        // nothing would fail, while the pattern, size number and dash style show what must
        // survive.
        tools()->penStyle = DrawPenStyle{2, QColor(Qt::yellow), pattern, 40, 4, int(Qt::DashLine)};

        RecordingViewManager panels;
        tools()->setViewManager(&panels);
        QCOMPARE(tools()->penStyle.penKind, 1);
        QCOMPARE(tools()->penStyle.color, QColor("#E31C2D"));
        QCOMPARE(tools()->penStyle.width, 3); // 5 design pixels at 1280
        // QPixmap has no equality operator, so an unchanged cache key stands for an unchanged
        // pattern.
        QCOMPARE(tools()->penStyle.pixmap.cacheKey(), pattern.cacheKey());
        QCOMPARE(tools()->penStyle.sizeNumber, 4);
        QCOMPARE(tools()->penStyle.penStyle, int(Qt::DashLine));
        // SizeControl is shared too, so the smaller size must not reach the next slots.
        SizeControl::getInstance()->InitSize(QSize(1920, 1080));
        tools()->setViewManager(nullptr);
    }

    void forwardsToThePanelManagerWhileItLives()
    {
        auto *panels = new RecordingViewManager;
        tools()->setViewManager(panels);
        QWidget video;
        tools()->hideAllPanel();
        tools()->addBtnHidePanel();
        tools()->setVideoFullShow(&video, true, QRect(1, 2, 3, 4));
        auto *volume = reinterpret_cast<AudioControlWidget *>(&video); // only passed on, never used
        tools()->setVolumTool(volume);
        QCOMPARE(panels->hidden, (QList<QWidget *>{nullptr}));
        QCOMPARE(panels->volumeTools, (QList<AudioControlWidget *>{volume}));
        QCOMPARE(panels->buttonHides, 1);
        QCOMPARE(panels->videos, (QList<QWidget *>{&video}));
        QVERIFY(panels->lastFullScreen);
        QCOMPARE(panels->lastRect, QRect(1, 2, 3, 4));

        delete panels; // its window is gone
        // Null is not registered here: deleting the manager alone has to clear the pointer, or the
        // next call would use a dead object.
        QVERIFY(!tools()->viewManager);
        tools()->hideAllPanel();
    }

    void eraserSizeStays()
    {
        tools()->setEraseSize(QSize(300, 450));
        RecordingViewManager panels;
        tools()->setViewManager(&panels);
        QCOMPARE(tools()->eraseSize, QSize(300, 450));
        tools()->setViewManager(nullptr);
    }
};

TAVLO_TEST_CLASS(UIManagerTest);

#include "tst_uimanager.moc"
