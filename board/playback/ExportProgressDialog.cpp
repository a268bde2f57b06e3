/*
 * Turns the progress numbers of a running export into calls on a QML dialog that lives in its own
 * top-level widget. report() opens the widget at the start, passes later values to the QML root
 * and closes the dialog after success, while reportFailure() leaves it standing. They share
 * m_widget, a QPointer, so a later value or a failure that comes with no dialog open does nothing.
 */
#include "playback/ExportProgressDialog.h"

#include "canvas/SizeControl.h"

#include "CheckedQmlNetworkAccess.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QTimer>
#include <QtDebug>

namespace {

constexpr double StartBelow = 0.000001;
constexpr int SuccessShownMs = 1000;
constexpr int DialogWidth = 394;
constexpr int DialogHeight = 178;
const char *const Source = "qrc:/oksel/MyprogressDialog.qml";

} // namespace

ExportProgressDialog::ExportProgressDialog(QObject *parent)
    : QObject(parent)
{
}

ExportProgressDialog::~ExportProgressDialog()
{
    dismiss();
}

void ExportProgressDialog::report(double value, QObject *canceller, const char *cancelMember)
{
    if (value < StartBelow) {
        // A second start report while a dialog is open changes nothing: the cancel connection of
        // the first one stays.
        if (!m_widget)
            open(canceller, cancelMember);
    } else if (value == 1.0) {
        invokeOnRoot("setValue", 1);
        QPointer<QQuickWidget> shown = m_widget;
        // The dialog may be dismissed and another opened within the delay; shown then differs from
        // m_widget, and the new dialog is left alone.
        QTimer::singleShot(SuccessShownMs, this, [this, shown] {
            if (shown && shown == m_widget)
                dismiss();
        });
    } else {
        invokeOnRoot("setValue", value);
    }
}

void ExportProgressDialog::reportFailure()
{
    if (m_widget && m_widget->rootObject())
        QMetaObject::invokeMethod(m_widget->rootObject(), "setFailed");
}

void ExportProgressDialog::dismiss()
{
    if (!m_widget)
        return;
    m_widget->close();
    m_widget->deleteLater();
    m_widget = nullptr;
}

void ExportProgressDialog::open(QObject *canceller, const char *cancelMember)
{
    m_widget = new QQuickWidget;
    CheckedQmlNetworkAccess::install(m_widget->engine());
    m_widget->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_widget->setAttribute(Qt::WA_TranslucentBackground);
    m_widget->setAttribute(Qt::WA_AlwaysStackOnTop);
    m_widget->setClearColor(Qt::transparent);
    m_widget->setSource(QUrl(QString::fromLatin1(Source)));
    m_widget->resize(SizeControl::getInstance()->getNewSize(DialogWidth, DialogHeight));
    m_widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_widget->setWindowModality(Qt::ApplicationModal);
    // The root object exists only after setSource(), so the connection must follow it. The connect
    // is by string: cancelMember has to come from SLOT() or SIGNAL().
    if (QQuickItem *root = m_widget->rootObject())
        QObject::connect(root, SIGNAL(cancelExport()), canceller, cancelMember);
    else
        qWarning() << "export progress dialog has no root object:" << m_widget->errors();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_widget->move(screen->geometry().center() - m_widget->rect().center());
    m_widget->show();
}

void ExportProgressDialog::invokeOnRoot(const char *function, double value)
{
    if (m_widget && m_widget->rootObject())
        QMetaObject::invokeMethod(m_widget->rootObject(), function, Q_ARG(QVariant, value));
}
