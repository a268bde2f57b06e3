// The panel manager's QML pop-ups and the full-screen video host.
#include "window/ViewManager.h"

#include "canvas/SizeControl.h"
#include "media/AudioControlWidget.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"
#include "window/WindowConstants.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

using namespace WindowConstants;

void ViewManager::setRulerPanel(QuickPanel *panel)
{
    if (!panel)
        return;
    // A null panel is turned away before this, so an earlier panel stays in place.
    m_rulerPanel = panel;
    m_rulerPanel->setSource(QUrl(RulerDialogSource));
    m_rulerPanel->hide();
    // The root exists only once the source has loaded. Without one the panel is kept but none of
    // its signals is wired.
    QQuickItem *root = m_rulerPanel->rootObject();
    if (!root)
        return;
    // These signals are declared in QML, so they are connected by their text signatures. The match
    // is made at run time: renaming one side still compiles and the connection just fails.
    connect(root, SIGNAL(sigCloseOrGuding(QVariant)), this, SLOT(onCloseOrGuding(QVariant)));
    connect(root, SIGNAL(sigMove(QVariant, QVariant)), this, SLOT(onRulerMove(QVariant, QVariant)));
    connect(root, SIGNAL(sigRulerType(QVariant)), this, SLOT(onRulerType(QVariant)));
}

void ViewManager::onCloseOrGuding(QVariant isClose)
{
    if (!m_rulerPanel)
        return;
    // False pins the panel, which then stays open when a ruler type is picked; true closes it and
    // takes the pin off.
    if (!isClose.toBool()) {
        m_rulerPanel->setProperty(RulerPinnedProperty, true);
        return;
    }
    m_rulerPanel->close();
    m_rulerPanel->setProperty(RulerPinnedProperty, false);
}

void ViewManager::onRulerMove(QVariant dx, QVariant dy)
{
    if (!m_rulerPanel)
        return;
    // The arguments are distances from the present position, not a target. The sum is cut towards
    // zero: x 100 with dx 2.7 moves to 102.
    const float x = float(m_rulerPanel->x()) + dx.toFloat();
    const float y = float(m_rulerPanel->y()) + dy.toFloat();
    m_rulerPanel->move(int(x), int(y));
}

void ViewManager::onRulerType(QVariant type)
{
    // The window gets the type whether or not the panel is pinned; only the closing depends on the
    // pin.
    if (m_window)
        m_window->onRulerType(type);
    if (m_rulerPanel && !m_rulerPanel->property(RulerPinnedProperty).toBool())
        m_rulerPanel->close();
}

void ViewManager::onProgressValueChanged(double value)
{
    if (value < ProgressStartsBelow) {
        if (!m_progressDialog) {
            if (!m_window)
                return;
            m_progressDialog = new QuickPanel(m_window);
            m_progressDialog->setSizing(QuickPanel::Sizing::RootToPanel);
            // The size must be set before the move below, which centres by it: a dialog 394 wide
            // in a window 1920 wide goes to x 763.
            m_progressDialog->setFixedSize(
                SizeControl::getInstance()->getNewSize(ProgressDialogWidth, ProgressDialogHeight));
            m_progressDialog->setSource(QUrl(ProgressDialogSource));
            m_progressDialog->move(int((m_window->width() - m_progressDialog->width()) * 0.5),
                                   int((m_window->height() - m_progressDialog->height()) * 0.5));
        }
        // Once per dialog, however often an export starts it again.
        if (QQuickItem *root = m_progressDialog->rootObject())
            connect(root, SIGNAL(cancelExport()), this, SLOT(onCancelExport()), Qt::UniqueConnection);
        m_progressDialog->show();
        m_progressDialog->raise();
        return;
    }
    if (!m_progressDialog)
        return;
    if (QQuickItem *root = m_progressDialog->rootObject())
        QMetaObject::invokeMethod(root, "setValue", Q_ARG(QVariant, value == 1.0 ? QVariant(1) : QVariant(value)));
    if (value != 1.0)
        return;
    // The timer remembers which dialog finished. If that one was cancelled and another opened
    // within the delay, the pointers differ and the new dialog stays open.
    QPointer<QuickPanel> finished = m_progressDialog;
    QTimer::singleShot(ProgressClosesAfterMs, Qt::PreciseTimer, this, [this, finished] {
        if (finished && finished == m_progressDialog)
            closeProgressDialog();
    });
}

QuickPanel *ViewManager::progressDialog() const
{
    return m_progressDialog;
}

void ViewManager::onCancelExport()
{
    if (!m_progressDialog)
        return;
    emit sigCancelExport();
    closeProgressDialog();
}

void ViewManager::closeProgressDialog()
{
    // Callers check that the dialog exists. It may be closing from its own root's cancel signal,
    // so deletion waits for the event loop, while the pointer is cleared at once so that the next
    // start builds a new dialog.
    m_progressDialog->close();
    m_progressDialog->deleteLater();
    m_progressDialog = nullptr;
}

void ViewManager::setVideoFullShow(QWidget *video, bool fullScreen, QRect rect)
{
    if (!video)
        return;
    if (fullScreen) {
        // The host becomes the video's parent and owner here, until the video is taken out again
        // below.
        m_videoHost->setCentralWidget(video);
        // Without a window manager (a kiosk session) nothing acts on the
        // full-screen request: the host covers the board's screen itself.
        QScreen *screen = m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        m_videoHost->setGeometry(screen->geometry());
        m_videoHost->showFullScreen();
        return;
    }
    // Taking the widget out hands it back without deleting it; a video the host doesn't hold
    // leaves the host's content alone.
    if (m_videoHost->centralWidget() == video)
        m_videoHost->takeCentralWidget();
    // Without a parent the video is a top-level widget, so the rectangle is in screen coordinates.
    // Changing the parent also hides it, and showing it again is left to the caller.
    video->setParent(nullptr);
    video->setGeometry(rect);
    m_videoHost->hide();
}

void ViewManager::setVolumTool(AudioControlWidget *player)
{
    if (!player || !m_window)
        return;
    if (!m_volumePopup) {
        m_volumePopup = new QuickPanel(m_window);
        m_volumePopup->setSizing(QuickPanel::Sizing::RootToPanel);
        m_volumePopup->setSource(QUrl(VolumePopupSource));
    }
    // The pop-up drives the player that asked last, and only that one.
    if (QQuickItem *root = m_volumePopup->rootObject()) {
        QMetaObject::invokeMethod(root, "setVolum", Q_ARG(QVariant, player->getVolum()));
        // Drops every receiver of this signal, so a repeated call for the same player doesn't
        // connect it twice.
        disconnect(root, SIGNAL(sigVolumChange(QVariant)), nullptr, nullptr);
        connect(root, SIGNAL(sigVolumChange(QVariant)), player, SLOT(onVolumChanged(QVariant)));
    }
    const SizeControl *sizes = SizeControl::getInstance();
    // If the sizes come back unscaled, a player at (50, 600) and a pop-up 200 high give (320,
    // 390).
    m_volumePopup->move(player->x() + sizes->getNewSize(VolumePopupOffsetX),
                        player->y() - m_volumePopup->height() - sizes->getNewSize(VolumePopupGap));
    m_volumePopup->show();
}

QuickPanel *ViewManager::volumePopup() const
{
    return m_volumePopup;
}
