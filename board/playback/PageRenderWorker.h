#pragma once

#include "playback/PageSnapshot.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class PPTEditSliderData;

// Base of the page render workers: the sizes, the pages as snapshots taken
// on the GUI thread, and the run tag that keeps late reports out. Qt still
// delivers queued signals that were posted before a disconnect or a stop, so
// every report carries the tag of its run and is dropped on the GUI thread
// unless that run is still the current one.
class PageRenderWorker : public QThread
{
    Q_OBJECT
public:
    ~PageRenderWorker() override;

    void setImgSize(const QSize &thumbnailSize, const QSize &renderSize);
    // Takes a snapshot of every listed page (GUI thread, while the worker
    // is not running) and opens a new run: reports of earlier runs are
    // dropped from now on.
    void setPPTData(const QStringList &ids, const QHash<QString, PPTEditSliderData *> &pages);

    // Whether some page render worker (thumbnails, an export) is at work
    // now: work that would hold the GUI thread for long can wait for it.
    static bool anyAtWork();

protected:
    PageRenderWorker(bool lendBoardItems, QObject *parent);

    // The tag of the run the last setPPTData opened; run() tags its reports
    // with it.
    int runTag() const { return m_openedTag; }
    // Whether the run so tagged still counts: its reports are delivered (GUI
    // thread) and it goes on to its next page (worker thread).
    bool isCurrentRun(int tag) const { return tag == m_runTag.load(); }
    // Ends the current run before its next page; its reports still on their
    // way are dropped.
    void retireRun() { ++m_runTag; }
    // Forgets the pages (worker thread, end of run()).
    void dropPages();
    // A new run has been opened by setPPTData (GUI thread).
    virtual void runOpened() {}

    QSize m_thumbnailSize{-1, -1};
    QSize m_renderSize{-1, -1};
    QStringList m_pageIds;
    QHash<QString, std::shared_ptr<const PageSnapshot>> m_pages;

private:
    bool m_lendBoardItems;
    std::atomic<int> m_runTag{0};
    int m_openedTag = 0;
};
