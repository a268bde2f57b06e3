#pragma once

#include <QObject>
#include <QPointer>

#include <QQuickWidget>

// The courseware exports' progress dialog ("qrc:/oksel/MyprogressDialog.qml"
// in a frameless, application-modal QQuickWidget), driven by the reports of
// one export at a time.
class ExportProgressDialog : public QObject
{
    Q_OBJECT
public:
    explicit ExportProgressDialog(QObject *parent = nullptr);
    ~ExportProgressDialog() override;

    // One progress report. The start (value below 1e-6) opens the dialog
    // when none is open and connects its close icon's cancelExport() to
    // cancelMember of canceller; exactly 1.0 shows success and closes the
    // dialog a second later; any other value moves the bar.
    void report(double value, QObject *canceller, const char *cancelMember);
    // The export failed: the dialog reads so until its close icon is clicked.
    void reportFailure();
    // Closes the dialog now (deferred deletion) and forgets it.
    void dismiss();

    QQuickWidget *widget() const { return m_widget; }

private:
    void open(QObject *canceller, const char *cancelMember);
    void invokeOnRoot(const char *function, double value);

    QPointer<QQuickWidget> m_widget;
};
