#include "playback/PPTDocManager.h"

#include "playback/ExportPPT2ImgModule.h"
#include "playback/ExportPpt2Pdfmodule.h"
#include "playback/ExportProgressDialog.h"

#include "canvas/CommonUITool.h"

// The PNG and PDF exports: one worker of each kind, made on first use and
// reused after a normal end, and the progress dialog of the running one.

void PPTDocManager::exportPPTToImg(QString folder, QPixmap current)
{
    if (!m_imageExport) {
        m_imageExport = new ExportPPT2ImgModule(this);
        connectExport(m_imageExport, SLOT(onCancelImageExport()));
    }
    startExport(m_imageExport, folder, current);
}

void PPTDocManager::exportPPTToPDF(QString filePath, QPixmap current)
{
    if (!m_pdfExport) {
        m_pdfExport = new ExportPpt2Pdfmodule(this);
        connectExport(m_pdfExport, SLOT(onCancelPptExport()));
    }
    startExport(m_pdfExport, filePath, current);
}

void PPTDocManager::onCancelImageExport()
{
    cancelExport(m_imageExport);
    m_imageExport = nullptr;
}

void PPTDocManager::onCancelPptExport()
{
    cancelExport(m_pdfExport);
    m_pdfExport = nullptr;
}

void PPTDocManager::connectExport(PageExportWorker *worker, const char *cancelMember)
{
    connect(worker, &PageExportWorker::sigProgressValueChanged, this,
            [this, cancelMember](double value) { progressDialog()->report(value, this, cancelMember); });
    connect(worker, &PageExportWorker::sigExportFailed, this, [this] { progressDialog()->reportFailure(); });
}

void PPTDocManager::startExport(PageExportWorker *worker, QString const &target, QPixmap const &current)
{
    if (worker->isRunning())
        return;
    worker->setSaveFolderPath(target);
    worker->setImgSize(CommonUITool::fullSize, CommonUITool::fullSize);
    // The export draws the pages shown before from their own items, with the
    // pictures they gave back made again.
    m_keptPages.restoreAll(m_pageTable);
    worker->setPPTData(m_pageList, m_pageTable);
    worker->setCurImg(m_curIndex, current);
    worker->start();
}

void PPTDocManager::cancelExport(PageExportWorker *worker)
{
    if (!worker)
        return;
    disconnect(worker, &PageExportWorker::sigProgressValueChanged, nullptr, nullptr);
    disconnect(worker, &PageExportWorker::sigExportFailed, nullptr, nullptr);
    // Stops before its next page and removes what it wrote.
    worker->setIsExit(true);
    progressDialog()->dismiss();
    worker->wait();
    worker->deleteLater();
}

bool PPTDocManager::exportsRunning() const
{
    return (m_imageExport && m_imageExport->isRunning()) || (m_pdfExport && m_pdfExport->isRunning());
}

void PPTDocManager::stopExports()
{
    // A worker stops at its next page and is waited for as it goes; the
    // files it made stay, and a file it was to replace is left as it was.
    delete m_imageExport;
    delete m_pdfExport;
    m_imageExport = nullptr;
    m_pdfExport = nullptr;
}

ExportProgressDialog *PPTDocManager::progressDialog()
{
    if (!m_progressDialog)
        m_progressDialog = new ExportProgressDialog(this);
    return m_progressDialog;
}
