#pragma once

#include "playback/PageRenderWorker.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <mutex>

// What the PNG and the PDF export share: the target, the page on the board
// handed over as an image, progress and failure reports, and the exit that
// stops the run and removes what it wrote. A write that fails ends the
// export: its output goes as on an exit, and a failure is reported instead
// of the end. A file that was at a target before the export is never part
// of its output: it is replaced only at the end of a whole run.
class PageExportWorker : public PageRenderWorker
{
    Q_OBJECT
public:
    ~PageExportWorker() override;

    // The PNG folder or the PDF file.
    void setSaveFolderPath(const QString &target);
    // The page shown on the board (0-based) and its image.
    void setCurImg(int currentIndex, const QPixmap &image);
    // With true: stops before the next page and removes this export's
    // output, at once when the worker is not running, else as soon as the
    // page in hand is written; progress still on its way is dropped.
    void setIsExit(bool exit);

signals:
    // 0 first, fractions below 1 in between, exactly 1.0 last.
    void sigProgressValueChanged(double value);
    // The export stopped at a write that failed; its output is removed.
    void sigExportFailed(QString path);

    void progressReported(int runTag, double value);
    void failureReported(int runTag, QString path);

protected:
    explicit PageExportWorker(QObject *parent);

    void run() final;
    // Renders and writes every page; false at the first write that fails,
    // with its path. Runs with the output lock free.
    virtual bool exportPages(int tag, QString &failedPath) = 0;
    // Removes the files this export wrote (output lock held).
    virtual void removeOutput(QStringList const &written) = 0;

    bool shouldGoOn(int tag) const;
    void reportProgress(int tag, double value);
    // Writes one piece of output under the output lock, unless the export
    // has been told to exit, and counts the file as this export's; false
    // when the write failed.
    template <typename Write> bool writeOutput(QString const &file, Write write, bool &exited)
    {
        std::lock_guard<std::mutex> lock(m_outputLock);
        exited = m_exit;
        if (exited)
            return true;
        if (!write())
            return false;
        if (!file.isEmpty() && !m_written.contains(file))
            m_written.append(file);
        return true;
    }

    QString m_target;
    int m_currentIndex = -1;
    QImage m_currentImage;

private:
    void runOpened() override;
    void removeWritten();
    void relayProgress(int tag, double value);
    void relayFailure(int tag, QString const &path);

    // A standard mutex: its locking is visible to ThreadSanitizer.
    std::mutex m_outputLock;
    bool m_exit = false;
    bool m_inRun = false;
    // The files of the latest run.
    QStringList m_written;
};
