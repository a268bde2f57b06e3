// The lock screen: a black page over the whole board that a tap on its lock
// takes away; the same page serves every lock.
#include "ToolHostFixture.h"

#include "TestRegistry.h"
#include "window/PluginManager.h"
#include "window/QuickPanel.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest>

using namespace ToolHost;

namespace {

QuickPanel *lockPage(QWidget &board)
{
    const QList<QuickPanel *> pages = board.findChildren<QuickPanel *>();
    return pages.size() == 1 ? pages.first() : nullptr;
}

// The lock icon's centre in the page's coordinates.
QPoint lockIconCentre(QuickPanel *page)
{
    auto *icon = page->rootObject()->findChild<QQuickItem *>(QStringLiteral("lockIcon"));
    if (!icon)
        return {};
    return icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
}

// Shown as the teacher sees it: black all over but for the lock and its
// line in white.
void checkLockedLook(QImage const &shown)
{
    QCOMPARE(shown.size(), QSize(1920, 1080));
    for (QPoint const &corner : {QPoint(0, 0), QPoint(1919, 0), QPoint(0, 1079), QPoint(1919, 1079)})
        QCOMPARE(shown.pixelColor(corner), QColor(Qt::black));
    int white = 0;
    for (int y = 420; y < 660; ++y)
        for (int x = 860; x < 1060; ++x)
            white += shown.pixelColor(x, y).lightness() > 200;
    QVERIFY2(white > 2000, qPrintable(QString::number(white)));
}

} // namespace

class LockScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void tapOnTheLockUnlocksAndTheNextLockShowsTheSamePage()
    {
        ToolFolder folder(QList<Tool>{});
        Board board(folder);

        board.manager().showLockScreen();
        QuickPanel *page = lockPage(board.window());
        QVERIFY(page);
        QCOMPARE(page->status(), QQmlComponent::Ready);
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(board.popupCloses(), 1);
        QTRY_VERIFY(!page->grabFramebuffer().isNull());
        checkLockedLook(page->grabFramebuffer().convertToFormat(QImage::Format_RGB32));
        // Kept for a look by eye.
        QDir().mkpath(QStringLiteral(TOOLHOST_SCREENSHOT_DIR));
        QVERIFY(page->grabFramebuffer().save(QStringLiteral(TOOLHOST_SCREENSHOT_DIR "/lock-screen.png")));

        // A tap beside the lock does nothing.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(page->isVisible());

        const QPoint lock = lockIconCentre(page);
        QVERIFY(!lock.isNull());
        QTest::mouseClick(page, Qt::LeftButton, {}, lock);
        QTRY_VERIFY(page->isHidden());

        board.manager().showLockScreen();
        QCOMPARE(lockPage(board.window()), page);
        QVERIFY(page->isVisible());
        QTest::mouseClick(page, Qt::LeftButton, {}, lock);
        QTRY_VERIFY(page->isHidden());
    }

    // A tool window opened after the first lock is covered by the next one.
    void lockCoversToolWindowsOpenedSince()
    {
        ToolFolder folder({Tool::Timer});
        Board board(folder);
        board.manager().showLockScreen();
        QuickPanel *page = lockPage(board.window());
        QTest::mouseClick(page, Qt::LeftButton, {}, lockIconCentre(page));
        QTRY_VERIFY(page->isHidden());

        board.manager().showTimer();
        board.manager().showLockScreen();
        QWidget *timer = board.toolWindow(Tool::Timer);
        QVERIFY(timer);
        QCOMPARE(board.window().childAt(timer->geometry().center()), page);
    }
};

TAVLO_TEST_CLASS(LockScreenTest);
#include "tst_LockScreen.moc"
