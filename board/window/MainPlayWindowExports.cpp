// The export panel's entries: the pages as pictures or one PDF through the
// document manager, and a copy of the open courseware file.
#include "window/MainPlayWindow.h"

#include "canvas/CommonUITool.h"
#include "canvas/PicturesSettled.h"
#include "playback/PPTDocManager.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"
#include "widgets/panels/ExportPanel.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>

#include <memory>

namespace {

void showExportFailed()
{
    QMessageBox::critical(nullptr, MainPlayWindow::tr("error"), MainPlayWindow::tr("导出文件失败"), QMessageBox::Ok);
}

} // namespace

void MainPlayWindow::connectExports()
{
    connect(m_exportPanel, &ExportPanel::sigExportImage, this, &MainPlayWindow::exportPictures);
    connect(m_exportPanel, &ExportPanel::sigExportPpt, this, &MainPlayWindow::exportPdf);
    connect(m_exportPanel, &ExportPanel::sigExportBralenFile, this, &MainPlayWindow::exportCoursewareFile);
}

QPixmap MainPlayWindow::shownPagePicture(QSize const &size) const
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Fully transparent, the frame is left out with its handles and the
    // tool bar and panels it carries, and no widget of theirs is hidden.
    MultiSelectedRectItem *frame = m_scene->selectRectItem();
    const qreal frameOpacity = frame ? frame->opacity() : 1.0;
    if (frame)
        frame->setOpacity(0);
    const QRectF page = m_scene->sceneRect();
    m_view->render(&painter, QRectF(0, 0, size.width(), size.height()),
                   QRect(0, 0, int(page.width()), int(page.height())), Qt::IgnoreAspectRatio);
    painter.end();
    if (frame)
        frame->setOpacity(frameOpacity);
    return picture;
}

void MainPlayWindow::withShownPagePicture(std::function<void(QPixmap const &)> use)
{
    // The picture asks for the page's pictures that were not drawn yet; the
    // export starts once every one of them has arrived, the board answering
    // meanwhile.
    const QPixmap picture = shownPagePicture(CommonUITool::fullSize);
    if (PicturesSettled::now()) {
        use(picture);
        return;
    }
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(PicturesSettled::instance(), &PicturesSettled::settled, this, [this, use, waiting] {
        disconnect(*waiting);
        withShownPagePicture(use);
    });
}

void MainPlayWindow::exportPictures(QString const &folder)
{
    qDebug() << "export folder " << folder;
    // A folder that cannot be made (a file of that name, no rights) would
    // end in an export that writes nothing: say so and start none.
    if (!QDir().mkpath(folder)) {
        qWarning() << "cannot create the export folder" << folder;
        showExportFailed();
        return;
    }
    withShownPagePicture([this, folder](QPixmap const &shown) { m_docManager->exportPPTToImg(folder, shown); });
}

void MainPlayWindow::exportPdf(QString const &target)
{
    withShownPagePicture([this, target](QPixmap const &shown) { m_docManager->exportPPTToPDF(target, shown); });
}

void MainPlayWindow::exportCoursewareFile(QString const &target)
{
    // A copy that failed shows only the error: the progress dialog and its
    // cancel belong to a copy that exists, so a cancel can never remove a
    // file that was there before (the open courseware itself included).
    if (m_openFile.isEmpty() || !QFile::exists(m_openFile) || !QFile::copy(m_openFile, target)) {
        showExportFailed();
        return;
    }
    m_viewManager->onProgressValueChanged(0.0);
    // Only the copy of the dialog on show is removed by its cancel.
    disconnect(m_exportCancel);
    m_exportCancel = connect(m_viewManager.get(), &ViewManager::sigCancelExport, this, [this, target] {
        disconnect(m_exportCancel);
        QFile copy(target);
        if (!copy.exists())
            return;
        if (copy.remove())
            qDebug() << "File removed successfully!";
        else
            qDebug() << "Failed to remove file: " << copy.errorString();
    });
    if (QuickPanel *dialog = m_viewManager->progressDialog())
        connect(dialog, &QObject::destroyed, this, [this] { disconnect(m_exportCancel); });
    m_viewManager->onProgressValueChanged(1.0);
}
