#pragma once

#include "playback/PageRenderWorker.h"

#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QSemaphore>

#include <atomic>

// Renders one thumbnail per page of a newly opened courseware, off the GUI
// thread, on a few threads at once (each page on one of them, with a
// renderer of its own), and hands them on in page order.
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
    // A page of the run with this tag, on its way to the GUI thread; drawn is
    // false for a page that had nothing to draw from.
    void thumbnailRendered(int runTag, QImage img, int indexNum, bool drawn);

protected:
    void run() override;
    void runOpened() override;

private:
    // One renderer's share: the next page no other renderer took, until
    // none is left or the run is stopped.
    void renderPages(int tag);
    void relayThumbnail(int tag, QImage const &img, int indexNum, bool drawn);
    // Waits for room among the thumbnails on their way; false when the run
    // was stopped meanwhile.
    bool waitForRoom(int tag);

    // Room for pages being rendered and thumbnails on their way to the GUI
    // thread or waiting there for their turn: taken by a renderer before it
    // takes a page (so the page whose turn it is always has its room), given
    // back when the thumbnail is handed on or dropped.
    QSemaphore m_room;
    // Index in m_pageIds of the page the next renderer takes.
    std::atomic<int> m_nextPage{0};

    // GUI thread: the number of the page whose thumbnail is handed on next,
    // and those that came before their turn.
    struct Arrived
    {
        QImage image;
        bool drawn = false;
    };
    int m_turn = 1;
    QMap<int, Arrived> m_early;
};
