#pragma once

#include "playback/DocumentFolders.h"
#include "playback/KeptPages.h"
#include "undo/RecordGroupApplier.h"

#include "PPTData/PPTSlide.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class AnimationPlayer;
class ExportPPT2ImgModule;
class ExportPpt2Pdfmodule;
class ExportProgressDialog;
class LoadPPTModule;
class MyGraphicsView;
class PageExportWorker;
class MyScene;
class PPTEditSliderData;
class RecordManager;
class QWidget;

// The courseware open in one board window: its pages in order, the folders
// that hold the unpacked file and its media, and the page on show. It opens
// a file, turns pages on the scene and the view, steps through each page's
// animations before it turns the page, adds and removes pages as undo steps
// and applies the undo groups of the window. It owns the pages that are in
// the document, with the board items they keep, and the animation player;
// it renders thumbnails of an opened file and exports the pages as PNG
// files or one PDF through its render workers.
class PPTDocManager : public QObject, public RecordGroupApplier
{
    Q_OBJECT
public:
    using PPTSlide = Bralen::Kesh_Desktop::PPTData::PPTSlide;

    PPTDocManager();
    ~PPTDocManager() override;

    void setScene(MyScene *scene);
    void setView(MyGraphicsView *view);
    void setRecordManager(RecordManager *manager);
    int getSlideCount() const { return m_pageList.size(); }

    // A courseware file read below the work folder and not yet in the
    // document: its slides and the folders they were unpacked into.
    struct ReadFile
    {
        QString path;
        bool read = false;
        QList<PPTSlide> slides;
        QString unpackFolder;
        QString mediaFolder;
        QStringList skippedPages;
        QStringList pagesPastLimits;  // of skippedPages, those a limit left out
        QString passedLimit;          // its key in courseware.ini
        qint64 limitValue = 0;        // the value to write for it
        bool limitIsSize = false;     // in bytes
        QString settingsFile;         // courseware.ini, in full
        qint64 pictureCpuSeconds = 0; // what the decoder may spend on a picture
    };

    // Opens a file into the empty document and shows its first page; a
    // file that cannot be read gives one blank page.
    void loadPPTFile(QString const &path);
    // Reads a file and leaves the document as it is, so that a file that
    // does not open costs the board nothing. Such a file is reported to the
    // teacher (an empty path is not) and leaves nothing of it on disk.
    ReadFile readPPTFile(QString const &path);
    // Puts a file from readPPTFile into the empty document and shows its
    // first page; a file that was not read gives one blank page.
    void openReadFile(ReadFile const &file);
    // Empties the document and the contents of its folders.
    void clearCurrentOpenFile();
    // Rewrites the slides' picture, background and media paths through the
    // media map.
    void initPPTResourceData();

    void togglePPTSlider(QString const &pageId);
    // 1-based; ignored outside the document.
    void togglePPTSlider(int n);
    void addPPT(PPTEditSliderData *page, int index);

    // The document as the page renderers read it.
    QStringList pageList() const { return m_pageList; }
    QHash<QString, PPTEditSliderData *> pageTable() const { return m_pageTable; }
    // The bytes of pictures the pages beyond the one shown keep.
    qint64 keptPageBytes() const { return m_keptPages.keptBytes(m_pageTable); }
    // The bytes the built items of the pages beyond the one shown are
    // estimated at.
    qint64 keptPageItemBytes() const { return m_keptPages.keptItemBytes(m_pageTable); }
    QSize thumbnailSize() const { return m_thumbnailSize; }
    QString currentPageId() const { return m_curPageId; }
    int currentIndex() const { return m_curIndex; }
    // Whether the page panel's thumbnail of the page on show is a picture of
    // it as it is: built on its first turn from the elements the thumbnail
    // worker drew, and neither edited, played nor added to since.
    bool thumbnailShowsPage() const;
    DocumentFolders const &folders() const { return m_folders; }
    QString unpackFolder() const { return m_unpackFolder; }

    // Undo and redo groups of the record manager: page records here, item
    // records on their page through the scene. False while no page is on
    // show, so the group stays where it is.
    bool applyUndo(QList<BaseRecord *> const &group) override;
    bool applyRedo(QList<BaseRecord *> const &group) override;

    // Exports every page, the one on show as the board's own picture of it
    // (current), at the full-screen size behind the progress dialog: one
    // PNG per page into the folder, or one PDF. A request while the same
    // kind of export runs is ignored.
    void exportPPTToImg(QString folder, QPixmap current);
    void exportPPTToPDF(QString filePath, QPixmap current);

public slots:
    void toggleNext();
    void toggleLast();
    void toggleAdd();
    void toggleRemove(int deteleIndex, int showIndex, bool isRecord);
    void toggleRemove(int deteleIndex, int showIndex);
    void undoRecord();
    void redoRecord();
    void savePPTFile() {}
    void closePPT() {}
    void addPPT() {}
    // Stop the running export of that kind and remove what it wrote.
    void onCancelImageExport();
    void onCancelPptExport();

signals:
    // After every page switch: the 1-based place of the page on show (0
    // when it is not in the document) and the page count.
    void editSlideChanged(int curEditIndex, int allSlideCount);
    // A page thumbnail for the page panel at its 1-based place, sent only
    // once every page before it has had its own, so that the places always
    // fit the panel; isCheck for the page on show. A null picture for a
    // page that was added or came back.
    void addPPTPixmapWhileLoading(QPixmap img, int indexNum, bool isCheck);
    // Undo or redo took the page at deteleIndex out; showIndex is on show.
    void sigToggleRemove(int deteleIndex, int showIndex);
    void savePPTResult(bool isOK);
    void recordCountChanged(int undoCount, int redoCount);

private slots:
    QString onQueryResourceResult(QString id);
    void onSlideSelectChanged(int index, QString uid);

private:
    PPTEditSliderData *makeBlankPage(QString const &id) const;
    void appendPage(PPTEditSliderData *page);
    // False when the indices or the page do not fit the document.
    bool removePage(int deteleIndex, int showIndex, bool isRecord);
    bool insertPage(PPTEditSliderData *page, int index);
    void loadSlides(QString const &path);
    void reportUnreadable(QString const &path);
    // The file was not opened because its disk would be left too full.
    void reportDiskTooFull(QString const &path, qint64 bytesNeeded, qint64 bytesFree);
    // The file was not opened because it is larger than a limit of the board
    // (its key in the settings file, and the lines to write there).
    void reportPastLimit(ReadFile const &file);
    // Some slides of the opened file were left out: those of these page
    // numbers, of which pagesPastLimits because the lesson is larger than a
    // limit of the board (its key in the settings file, and the lines to
    // write there), the others because they could not be read.
    void reportSkippedSlides(ReadFile const &file);
    // Once a lesson's thumbnails are done: its pictures that show nothing,
    // each with its reason (PPTDocManagerPictures.cpp).
    void reportUnshownPictures(QStringList const &files);
    void showWarning(QString const &text);
    bool applyGroup(QList<BaseRecord *> const &group, bool undo);
    // An undo step made, undone or redone, or an animation step played, on
    // the page on show.
    void noteEdit();
    void deletePages();
    void dropCachedPictures();
    void refreshThumbnail();

    // The page panel's thumbnails (PPTDocManagerThumbnails.cpp).
    void takeRenderedThumbnail(QPixmap const &picture, int number);
    void showNewPageThumbnail(int index);
    void forgetPageThumbnail(int index, QString const &id);
    void showHeldThumbnails();

    // Paints a shown widget at once, without waiting for the event loop.
    static void paintNow(QWidget *widget);

    // The view's part of a page switch.
    void showBackground(PPTEditSliderData *page);
    void resetViewOperations();

    // The thumbnail worker's place in opening and closing a file.
    void startThumbnails();
    void stopThumbnails();

    // The export workers (PPTDocManagerExport.cpp).
    void connectExport(PageExportWorker *worker, const char *cancelMember);
    void startExport(PageExportWorker *worker, QString const &target, QPixmap const &current);
    void cancelExport(PageExportWorker *worker);
    void stopExports();
    // An export is drawing the pages shown before from their own items.
    bool exportsRunning() const;
    ExportProgressDialog *progressDialog();

    QPointer<MyScene> m_scene;
    MyGraphicsView *m_view = nullptr;
    RecordManager *m_recordManager = nullptr;
    DocumentFolders m_folders;
    QHash<QString, PPTEditSliderData *> m_pageTable;
    QHash<QString, QString> m_mediaMap;
    QStringList m_pageList;
    QList<PPTSlide> m_slideList;
    QString m_mediaFolder;
    QString m_unpackFolder;
    QSize m_thumbnailSize;
    AnimationPlayer *m_player;
    int m_curIndex = 0;
    QString m_curPageId;
    // The page panel holds the thumbnails of the first m_thumbnailsShown
    // pages, in page order. A thumbnail of a later page waits here until
    // every page before it has one, as the panel puts a thumbnail only
    // next to those it has; a page added or brought back waits with a null
    // picture.
    int m_thumbnailsShown = 0;
    QHash<QString, QPixmap> m_heldThumbnails;
    // The pages of the thumbnail run, in the order it numbers them.
    QStringList m_thumbnailRunPages;
    // The pages whose thumbnail in the panel is the worker's picture of
    // their elements: built on their first turn, they look as it shows.
    QSet<QString> m_workerThumbnails;
    KeptPages m_keptPages;
    // The page on show as its thumbnail shows it: its id, the edits and
    // animation steps of the document until then, and its items.
    struct PicturedPage
    {
        QString id;
        quint64 edits = 0;
        int items = 0;
        bool operator==(PicturedPage const &other) const
        {
            return id == other.id && edits == other.edits && items == other.items;
        }
    };
    PicturedPage shownPage() const;
    PicturedPage m_pictured;
    // The page on show as built on its first turn from its elements, which
    // the worker's picture of it shows too (none when it shows players).
    PicturedPage m_builtFromElements;
    // Every record made, undone or redone and every animation step played.
    quint64 m_edits = 0;
    // Render workers, children of the manager: made on first use.
    LoadPPTModule *m_thumbnailWorker = nullptr;
    ExportPPT2ImgModule *m_imageExport = nullptr;
    ExportPpt2Pdfmodule *m_pdfExport = nullptr;
    ExportProgressDialog *m_progressDialog = nullptr;
};
