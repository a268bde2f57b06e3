// The export panel's entries: a copy of the open courseware file (the image
// and PDF exports go through the document manager).
#include "window/MainPlayWindow.h"

#include "widgets/panels/ExportPanel.h"
#include "window/ViewManager.h"

#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QQuickWidget>

void MainPlayWindow::connectExports()
{
    connect(m_exportPanel, &ExportPanel::sigExportBralenFile, this, &MainPlayWindow::exportCoursewareFile);
}

void MainPlayWindow::exportCoursewareFile(QString const &target)
{
    // A copy that failed shows only the error: the progress dialog and its
    // cancel belong to a copy that exists, so a cancel can never remove a
    // file that was there before (the open courseware itself included).
    if (m_openFile.isEmpty() || !QFile::exists(m_openFile) || !QFile::copy(m_openFile, target)) {
        QMessageBox::critical(nullptr, tr("error"), tr("导出文件失败"), QMessageBox::Ok);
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
    if (QQuickWidget *dialog = m_viewManager->progressDialog())
        connect(dialog, &QObject::destroyed, this, [this] { disconnect(m_exportCancel); });
    m_viewManager->onProgressValueChanged(1.0);
}
