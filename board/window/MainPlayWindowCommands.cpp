// The board window's commands: the more-tools entries, the minimise button
// and the captured pictures the tool plug-ins bring back.
#include "window/MainPlayWindow.h"

#include "canvas/CommonUITool.h"
#include "canvas/ImageItem.h"
#include "canvas/PictureMessage.h"
#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "media/MediaItems.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/overlays/Light.h"
#include "widgets/overlays/Myveil.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/InsertedPicture.h"
#include "window/MediaKind.h"
#include "window/PluginManager.h"
#include "window/QuickPanel.h"

#include "PictureReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QPointer>
#include <QThreadPool>

namespace {

void hideAllPanel()
{
    UIManager::GetInstance()->hideAllPanel();
}

} // namespace

// The more-tools panel and the left tool bar must be built before this runs, because both are
// dereferenced here. Entries the plug-in manager can answer alone are connected straight to it;
// those that need the view, the scene or an overlay on the board come to this window.
void MainPlayWindow::initPlugin()
{
    m_pluginManager = new PluginManager(this);
    // The manager uses this window as the parent of its tools and hides or shows it around
    // captures, so it is handed over before any entry can fire.
    m_pluginManager->setWindow(this);
    m_pluginManager->initLoadPlugins();

    connect(m_moreTools, &MainToolPanel::signal_Timer, m_pluginManager, &PluginManager::showTimer);
    connect(m_moreTools, &MainToolPanel::signal_ScreenShot, m_pluginManager, &PluginManager::showScreenShot);
    connect(m_moreTools, &MainToolPanel::signal_Calculator, m_pluginManager, &PluginManager::showCalculator);
    connect(m_moreTools, &MainToolPanel::signal_Nestra, m_pluginManager, &PluginManager::showInBoard);
    connect(m_moreTools, &MainToolPanel::signal_LockScreen, m_pluginManager, &PluginManager::showLockScreen);
    connect(m_moreTools, &MainToolPanel::signal_MultiMedia, this, &MainPlayWindow::importMedia);
    connect(m_moreTools, &MainToolPanel::signal_ZoomIn, this, &MainPlayWindow::showMagnifier);
    connect(m_moreTools, &MainToolPanel::signal_Light, this, &MainPlayWindow::showSpotlight);
    connect(m_moreTools, &MainToolPanel::signal_Cover, this, &MainPlayWindow::showCurtain);
    // Both the screenshot tool and the overlay board end in this one signal. It carries no
    // picture; the slot fetches it from the manager.
    connect(m_pluginManager, &PluginManager::newPixmap, this, &MainPlayWindow::placeCapturedPicture);
    // The manager hides the board only when the overlay board takes the screen.
    if (m_leftToolBar->btnMinimize)
        connect(m_leftToolBar->btnMinimize, &QAbstractButton::clicked, m_pluginManager, &PluginManager::showLumbo);
    connect(m_moreTools, &MainToolPanel::signal_Ruler, this, &MainPlayWindow::showRulerChooser);
}

QFileDialog *MainPlayWindow::mediaDialog()
{
    if (!m_mediaDialog)
        m_mediaDialog = new QFileDialog(nullptr, tr("多媒体"), QStringLiteral(" "), mediaDialogFilter());
    return m_mediaDialog;
}

// The suffix alone decides the way in. Video and audio go to the scene by path, a still picture is
// decoded on a worker first, and an animated one must pass a check. A suffix of no known kind,
// which a typed name can have, places nothing.
void MainPlayWindow::importMedia()
{
    hideAllPanel();
    MediaItems::prepareForMedia(this);
    QFileDialog *dialog = mediaDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString file = dialog->selectedFiles().first();
    switch (mediaKindOf(file)) {
    case MediaKind::Video:
        m_scene->addVideo(file);
        break;
    case MediaKind::Audio:
        m_scene->addAudio(file);
        break;
    case MediaKind::Picture:
        insertPicture(file);
        break;
    case MediaKind::AnimatedPicture: {
        // An empty refusal means the file may be placed. Otherwise the log gets the reader's own
        // reason while the teacher sees the refusal text, and the scene never receives the file.
        const QString refusal = InsertedPicture::refusalOfAnimated(file);
        if (!refusal.isEmpty()) {
            qWarning().noquote() << "animated picture not placed:" << file << "-"
                                 << PictureReader::lastRefusal(file).reason;
            PictureMessage::show(refusal, this);
            return;
        }
        m_scene->addGif(file);
        break;
    }
    case MediaKind::None:
        break;
    }
}

void MainPlayWindow::insertPicture(const QString &file)
{
    // Decoded beside the board's thread, which answers the teacher meanwhile;
    // placed once it has arrived.
    const QSize screen = size();
    // The window may be destroyed while the worker decodes. The worker only carries this pointer
    // along; it is tested and used in the queued call, on the thread where widgets live and die,
    // so the window cannot vanish between the test and the use.
    const QPointer<MainPlayWindow> board(this);
    QThreadPool::globalInstance()->start([board, file, screen] {
        const InsertedPicture::Read read = InsertedPicture::read(file, screen);
        // The application object is the target because naming the window here would mean touching
        // it from the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [board, file, read] {
                if (board)
                    board->placeInsertedPicture(file, read);
            },
            Qt::QueuedConnection);
    });
}

// Runs on the board's thread, where the decoded image may become a pixmap. A null image is a
// failed read and brings its own message for the teacher.
void MainPlayWindow::placeInsertedPicture(const QString &file, const InsertedPicture::Read &read)
{
    if (read.picture.isNull()) {
        qCritical() << "QPixmap is NULL" << __FILE__ << __LINE__ << file;
        PictureMessage::show(read.message, this);
        return;
    }
    m_scene->addPixmap(QPixmap::fromImage(read.picture));
}

QPixmap MainPlayWindow::viewPicture() const
{
    return m_view->getViewToPixmap();
}

// The view's picture is taken on every press, but showZoom drops it while a lens is already open.
void MainPlayWindow::showMagnifier()
{
    hideAllPanel();
    m_pluginManager->showZoom(viewPicture());
}

void MainPlayWindow::showSpotlight()
{
    hideAllPanel();
    auto *light = new Light(this);
    m_spotlight = light;
    light->show();
    light->raise();
    // The light passes a pointer for this window to fill. The direct connection makes sure the
    // pixmap is written before the light's emit returns, while the pointer still holds.
    connect(
        light, &Light::getShowPixmap, this,
        [this](QPixmap *target) {
            if (!m_view) {
                qCritical() << "pView is NULL" << __FILE__ << __LINE__;
                return;
            }
            *target = viewPicture();
        },
        Qt::DirectConnection);
    // A second spotlight can open before the first closes, so closing the older one must not clear
    // the pointer to the newer. Deletion is deferred because the light is still inside its own
    // signal.
    connect(light, &Light::sigClose, this, [this, light] {
        light->deleteLater();
        if (m_spotlight == light)
            m_spotlight = nullptr;
    });
}

void MainPlayWindow::showCurtain()
{
    hideAllPanel();
    auto *curtain = new Myveil(this);
    m_curtain = curtain;
    curtain->showFullScreen();
    curtain->raise();
    // The same rule as for the spotlight: only the curtain opened last clears the pointer.
    connect(curtain, &Myveil::sigClose, this, [this, curtain] {
        curtain->deleteLater();
        if (m_curtain == curtain)
            m_curtain = nullptr;
    });
}

void MainPlayWindow::placeCapturedPicture()
{
    const QPixmap picture = m_pluginManager->getScreenShotPixmap();
    if (picture.isNull()) {
        qWarning() << "captured picture is empty: nothing placed";
        return;
    }
    m_scene->onSelectItemChanged({});
    auto *item = new ImageItem;
    item->setImg(picture);
    const QRectF page = m_scene->sceneRect();
    // Centres the picture on the page at its own size. On a 1920 by 1080 page starting at 0,0, a
    // 400 by 300 picture lands at 760,390; one larger than the page overhangs equally on opposite
    // sides.
    item->setDataBound(QRectF(page.left() + page.width() * 0.5 - picture.width() * 0.5,
                              page.top() + page.height() * 0.5 - picture.height() * 0.5, picture.width(),
                              picture.height()));
    item->drawFinish();
    m_scene->addNewItem(item, true, true);
}

void MainPlayWindow::showRulerChooser()
{
    const QPoint more = m_centralBar->btnMore->mapToGlobal(QPoint(0, 0));
    m_moreTools->hide();
    QuickPanel *panel = rulerPanel();
    // The panel is centred on the button's left edge and sits above it. With the button at
    // 1000,1000, a 300 by 200 panel and a scaled gap of 20, it moves to 850,780.
    panel->move(more.x() - int(panel->width() * 0.5),
                more.y() - panel->height() - SizeControl::getInstance()->getNewSize(20));
    panel->show();
}
