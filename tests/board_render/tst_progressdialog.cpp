// The export progress dialog: opened by the start report, the bar and its
// text, success closing it a second later, failure staying, and the close
// icon reaching the export's cancel.
#include "playback/ExportProgressDialog.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

class Canceller : public QObject
{
    Q_OBJECT
public:
    int cancels = 0;
public slots:
    void cancel() { ++cancels; }
};

QString progressText(ExportProgressDialog const &dialog)
{
    QQuickItem *text = dialog.widget()->rootObject()->findChild<QQuickItem *>("progressText");
    return text ? text->property("text").toString() : QString();
}

} // namespace

class ProgressDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void reportsMoveTheBarAndSuccessCloses();
    void failureStaysUntilClosed();
    void closeIconCancelsTheExport();
};

void ProgressDialogTest::reportsMoveTheBarAndSuccessCloses()
{
    Canceller canceller;
    ExportProgressDialog dialog;
    QVERIFY(!dialog.widget());
    dialog.report(0.5, &canceller, SLOT(cancel()));
    QVERIFY(!dialog.widget());
    dialog.report(0, &canceller, SLOT(cancel()));
    QQuickWidget *widget = dialog.widget();
    QVERIFY(widget);
    QVERIFY(widget->rootObject());
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->windowModality(), Qt::ApplicationModal);
    QCOMPARE(widget->size(), QSize(394, 178));
    QCOMPARE(progressText(dialog), QString("进度:0 %"));
    dialog.report(1.0 / 3, &canceller, SLOT(cancel()));
    QCOMPARE(progressText(dialog), QString("进度:33 %"));
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    const QString sheet = qEnvironmentVariable("TAVLO_PROGRESS_SHEET");
    if (!sheet.isEmpty())
        widget->grab().save(sheet);
    // A second start while it is open keeps the same dialog.
    dialog.report(0, &canceller, SLOT(cancel()));
    QCOMPARE(dialog.widget(), widget);

    QElapsedTimer shown;
    shown.start();
    dialog.report(1.0, &canceller, SLOT(cancel()));
    QCOMPARE(progressText(dialog), QString("导出文件成功"));
    // Gone a second later, not before; the wait only stops a hang (a loaded
    // machine runs the timer late, and this check later still).
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.widget(), 30000);
    QVERIFY2(shown.elapsed() >= 1000, QByteArray::number(shown.elapsed()));
    QCOMPARE(canceller.cancels, 0);
}

void ProgressDialogTest::failureStaysUntilClosed()
{
    Canceller canceller;
    ExportProgressDialog dialog;
    dialog.report(0, &canceller, SLOT(cancel()));
    dialog.report(0.5, &canceller, SLOT(cancel()));
    dialog.reportFailure();
    QCOMPARE(progressText(dialog), QString("导出文件失败"));
    QTest::qWait(1500);
    QVERIFY(dialog.widget());
    dialog.dismiss();
    QVERIFY(!dialog.widget());
}

void ProgressDialogTest::closeIconCancelsTheExport()
{
    Canceller canceller;
    ExportProgressDialog dialog;
    dialog.report(0, &canceller, SLOT(cancel()));
    QQuickWidget *widget = dialog.widget();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QQuickItem *icon = widget->rootObject()->findChild<QQuickItem *>("closeIcon");
    QVERIFY(icon);
    const QPoint centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
    QTest::mouseClick(widget->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), centre));
    QTRY_COMPARE(canceller.cancels, 1);
}

TAVLO_TEST_CLASS(ProgressDialogTest);
#include "tst_progressdialog.moc"
