#pragma once

#include "playback/PageRenderWorker.h"

#include <QImage>
#include <QPixmap>
#include <QSemaphore>
#include <QStringList>

// Renders one thumbnail per page of a newly opened courseware, off the GUI
// thread, in page order.
class LoadPPTModule : public PageRenderWorker
{
    Q_OBJECT
public:
    explicit LoadPPTModule(QObject *parent = nullptr);
    // Stops before the next page; the owner waits for the thread before it
    // deletes the worker.
    ~LoadPPTModule() override;

    // Ends the run before its next page; thumbnails it has already sent and
    // that are still on their way are dropped. New pages (setPPTData) open
    // the next run.
    void setStop();

signals:
    // One thumbnail: the 1-based page number, isCheck for page 1 only.
    void addPPTPixmapLoading(QPixmap img, int indexNum, bool isCheck);
    // A thumbnail of the run with this tag, on its way to the GUI thread.
    void thumbnailRendered(int runTag, QImage img, int indexNum);
    // At the end of a run over every page: the picture files that showed
    // nothing (refused, broken or missing), each once; none when all showed.
    void picturesUnshown(QStringList files);
    // The same on its way to the GUI thread.
    void picturesUnshownFound(int runTag, QStringList files);

protected:
    void run() override;

private:
    void relayThumbnail(int tag, QImage const &img, int indexNum);
    void relayUnshown(int tag, QStringList const &files);
    // Waits for room among the thumbnails on their way; false when the run
    // was stopped meanwhile.
    bool waitForRoom(int tag);

    // Room for thumbnails on their way to the GUI thread: taken by the
    // worker before it sends one, given back when the GUI thread takes it.
    QSemaphore m_room;
};
