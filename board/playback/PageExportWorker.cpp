/*
 * Runs an export on its own thread and settles how it ends. run() hands the pages to the
 * subclass's exportPages and then, under the output lock, either removes the written files after a
 * failed write or an exit, or reports 1.0. Reports leave the worker as tagged signals, and the
 * relays pass on only those of the current run.
 */
#include "playback/PageExportWorker.h"

#include <QtDebug>

PageExportWorker::PageExportWorker(QObject *parent)
    : PageRenderWorker(true, parent)
{
    // This object lives on the GUI thread: the relays run there.
    connect(this, &PageExportWorker::progressReported, this, &PageExportWorker::relayProgress);
    connect(this, &PageExportWorker::failureReported, this, &PageExportWorker::relayFailure);
}

PageExportWorker::~PageExportWorker()
{
    retireRun();
    wait();
}

void PageExportWorker::setSaveFolderPath(const QString &target)
{
    m_target = target;
}

void PageExportWorker::setCurImg(int currentIndex, const QPixmap &image)
{
    m_currentIndex = currentIndex;
    // Call this after setPPTData, which refills the ids and pages used here. The pixmap becomes a
    // QImage because the worker thread may use that freely.
    m_currentImage = image.toImage();
    // That page is drawn from the board's image, never from its items.
    if (currentIndex >= 0 && currentIndex < m_pageIds.size())
        m_pages.remove(m_pageIds.at(currentIndex));
}

void PageExportWorker::setIsExit(bool exit)
{
    std::lock_guard<std::mutex> lock(m_outputLock);
    m_exit = exit;
    // Clearing the flag does not revive a retired run; the next setPPTData has to open a new one.
    if (!exit)
        return;
    retireRun();
    if (!m_inRun)
        removeWritten();
}

bool PageExportWorker::shouldGoOn(int tag) const
{
    return isCurrentRun(tag);
}

void PageExportWorker::reportProgress(int tag, double value)
{
    emit progressReported(tag, value);
}

void PageExportWorker::run()
{
    const int tag = runTag();
    {
        std::lock_guard<std::mutex> lock(m_outputLock);
        m_inRun = true;
    }
    QString failedPath;
    const bool written = exportPages(tag, failedPath);
    dropPages();
    // Clearing m_inRun and settling the output share one lock, so an exit comes either before, and
    // is seen here as m_exit, or after, and removes the files itself.
    std::lock_guard<std::mutex> lock(m_outputLock);
    m_inRun = false;
    if (!written) {
        qWarning() << "export stopped: cannot write" << failedPath;
        removeWritten();
        emit failureReported(tag, failedPath);
    } else if (m_exit) {
        removeWritten();
    } else {
        emit progressReported(tag, 1.0);
    }
}

void PageExportWorker::runOpened()
{
    // Only the list is emptied: files of an earlier finished export stay on disk.
    std::lock_guard<std::mutex> lock(m_outputLock);
    m_written.clear();
}

void PageExportWorker::removeWritten()
{
    removeOutput(m_written);
    m_written.clear();
}

void PageExportWorker::relayProgress(int tag, double value)
{
    if (isCurrentRun(tag))
        emit sigProgressValueChanged(value);
}

void PageExportWorker::relayFailure(int tag, QString const &path)
{
    if (isCurrentRun(tag))
        emit sigExportFailed(path);
}
