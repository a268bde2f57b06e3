// The panel manager's export progress dialog: the real QML dialog in the
// board window, driven by progress values and cancelled through its close
// icon.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Feeds progress values straight to the view manager and follows the dialog through its life: 0
// opens it, later values move its bar, and 1.0 or a click on the close icon ends it. The helpers
// reach into the QML scene by object name, and give null or -1 when the scene or item is missing.
// Tests hold the dialog in a QPointer, which turns null on deletion, so they can tell a dialog the
// manager has let go of from one that is destroyed.
QQuickItem *dialogItem(QuickPanel *dialog, QString const &name)
{
    return dialog->rootObject() ? dialog->rootObject()->findChild<QQuickItem *>(name) : nullptr;
}

// Returns -1 for a missing bar, a value no test expects, so that it cannot pass for a bar standing
// at 0.
double barValue(QuickPanel *dialog)
{
    QQuickItem *bar = dialogItem(dialog, QStringLiteral("progressBar"));
    return bar ? bar->property("value").toDouble() : -1;
}

void clickCloseIcon(QuickPanel *dialog)
{
    QQuickItem *icon = dialogItem(dialog, QStringLiteral("closeIcon"));
    // A failure here marks the test as failed but returns only from this helper; the calling test
    // runs on.
    QVERIFY(icon);
    WindowFixture::click(dialog, icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint());
}

} // namespace

class ProgressDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void aSequenceShowsUpdatesCompletesAndClosesTwoSecondsLater();
    void aCancelClosesAtOnceAndIsReported();
    void aSecondStartShowsTheSameDialogWhichClosesOnce();
    void valuesWithoutADialogAreIgnored();
};

void ProgressDialogTest::aSequenceShowsUpdatesCompletesAndClosesTwoSecondsLater()
{
    auto window = WindowFixture::shownWindow();
    ViewManager *manager = window->viewManager();
    manager->onProgressValueChanged(0);
    QPointer<QuickPanel> dialog = manager->progressDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->status(), QQmlComponent::Ready);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), window.get());
    QCOMPARE(dialog->size(), QSize(394, 178));
    // Compared in the window's own coordinates, which fits because the dialog is its direct child.
    QCOMPARE(dialog->geometry().center(), window->rect().center());

    manager->onProgressValueChanged(0.5);
    QCOMPARE(barValue(dialog), 0.5);
    QElapsedTimer clock;
    // Started before the final value is reported, so the measured time cannot come out shorter
    // than the dialog's own delay.
    clock.start();
    manager->onProgressValueChanged(1.0);
    QCOMPARE(barValue(dialog), 1.0);
    // Closed 2 s after the end, never before; the wait only stops a hang
    // (a loaded machine runs the timer late, and this check later still).
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 30000);
    QVERIFY2(clock.elapsed() >= 2000, QByteArray::number(clock.elapsed()));
    // Hiding and deletion may be separate steps, so the deletion gets a wait of its own that keeps
    // the event loop running.
    QTRY_VERIFY(!dialog);
    QVERIFY(!manager->progressDialog());
}

void ProgressDialogTest::aCancelClosesAtOnceAndIsReported()
{
    auto window = WindowFixture::shownWindow();
    ViewManager *manager = window->viewManager();
    QSignalSpy cancelled(manager, &ViewManager::sigCancelExport);
    manager->onProgressValueChanged(0);
    manager->onProgressValueChanged(0.3);
    QPointer<QuickPanel> dialog = manager->progressDialog();
    clickCloseIcon(dialog);
    QCOMPARE(cancelled.count(), 1);
    // The manager must have dropped the dialog by the time the click returns, while the object
    // itself may be deleted later.
    QVERIFY(!manager->progressDialog());
    QTRY_VERIFY(!dialog);
    // The end of an export no longer shown opens nothing.
    manager->onProgressValueChanged(1.0);
    QVERIFY(!manager->progressDialog());
}

void ProgressDialogTest::aSecondStartShowsTheSameDialogWhichClosesOnce()
{
    auto window = WindowFixture::shownWindow();
    ViewManager *manager = window->viewManager();
    QSignalSpy cancelled(manager, &ViewManager::sigCancelExport);
    manager->onProgressValueChanged(0);
    QPointer<QuickPanel> dialog = manager->progressDialog();
    manager->onProgressValueChanged(0.4);
    // A second 0 while the dialog is open must reuse it. One cancel is then reported once, with no
    // second dialog left behind.
    manager->onProgressValueChanged(0);
    QCOMPARE(manager->progressDialog(), dialog.data());
    QVERIFY(dialog->isVisible());
    clickCloseIcon(dialog);
    QCOMPARE(cancelled.count(), 1);
    QTRY_VERIFY(!dialog);
}

void ProgressDialogTest::valuesWithoutADialogAreIgnored()
{
    auto window = WindowFixture::shownWindow();
    ViewManager *manager = window->viewManager();
    // Only a start value of 0 opens a dialog; neither a middle value nor the end does.
    manager->onProgressValueChanged(0.5);
    manager->onProgressValueChanged(1.0);
    QVERIFY(!manager->progressDialog());
    // Lets the event loop run, so that a dialog opened with a short delay would be noticed too.
    QTest::qWait(50);
    QVERIFY(!manager->progressDialog());
}

TAVLO_TEST_CLASS(ProgressDialogTest);

#include "tst_ProgressDialog.moc"
