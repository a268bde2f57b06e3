#include "playback/PPTDocManager.h"

#include "canvas/CachedPicture.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "pages/PPTEditSliderData.h"
#include "playback/AnimationPlayer.h"
#include "playback/DocumentSettings.h"
#include "playback/FreedMemory.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"

#include "DecodingTime.h"
#include "PPTData/PPTTranslator.h"

#include <QDebug>
#include <QPixmapCache>
#include <QSet>

using Bralen::Kesh_Desktop::PPTData::PPTReadReport;
using Bralen::Kesh_Desktop::PPTData::PPTTranslator;

PPTDocManager::PPTDocManager()
    : m_thumbnailSize(DocumentSettings::ThumbnailSize)
    , m_player(new AnimationPlayer)
{
}

PPTDocManager::~PPTDocManager()
{
    m_player->EndPlay();
    delete m_player;
    stopThumbnails();
    stopExports();
    // The pages are the manager's, and so are the items they keep off the
    // scene; the scene lets go of the page on show first.
    if (m_scene && !m_pageTable.isEmpty())
        m_scene->ClearAll();
    deletePages();
    dropCachedPictures();
    FreedMemory::giveBackSoon();
}

void PPTDocManager::setScene(MyScene *scene)
{
    m_scene = scene;
    connect(scene, SIGNAL(queryResourcePath(QString)), this, SLOT(onQueryResourceResult(QString)));
    m_player->setPlayScene(scene);
}

void PPTDocManager::setRecordManager(RecordManager *manager)
{
    m_recordManager = manager;
    if (manager)
        connect(manager, &RecordManager::recordCountChanged, this, &PPTDocManager::noteEdit);
}

void PPTDocManager::noteEdit()
{
    ++m_edits;
    // Undo steps are made, undone and redone, and animation steps played,
    // on the page on show.
    m_keptPages.changed(m_curPageId);
}

PPTEditSliderData *PPTDocManager::makeBlankPage(QString const &id) const
{
    auto *page = new PPTEditSliderData;
    page->id = id;
    page->background.type = QLatin1String(DocumentSettings::BlankPageBrushType);
    page->background.color = QLatin1String(DocumentSettings::BlankPageColor);
    return page;
}

void PPTDocManager::appendPage(PPTEditSliderData *page)
{
    m_pageTable.insert(page->id, page);
    m_pageList.append(page->id);
}

void PPTDocManager::loadPPTFile(QString const &path)
{
    openReadFile(readPPTFile(path));
}

PPTDocManager::ReadFile PPTDocManager::readPPTFile(QString const &path)
{
    ReadFile file;
    file.path = path;
    // The dialog that chose the file may have just closed: the board covers
    // what it left on the screen before the reading keeps the GUI thread
    // busy.
    paintNow(m_view ? m_view->window() : nullptr);
    // Each file unpacks into a folder of its own, beside the one of the
    // file in the document, which stays whole until this one has read.
    const QString unpackFolder = m_folders.makeUnpackFolder();
    PPTReadReport report;
    file.read = PPTTranslator::ReadPPT(file.slides, path, unpackFolder, file.mediaFolder, report);
    file.skippedPages = report.skippedPages;
    file.pagesPastLimits = report.pagesPastLimits;
    file.passedLimit = report.passedLimit;
    file.limitValue = report.limitValue;
    file.limitIsSize = report.limitIsSize;
    file.settingsFile = report.settingsFile;
    file.pictureCpuSeconds = report.pictureCpuSeconds;
    if (file.read) {
        file.unpackFolder = unpackFolder;
    } else {
        // Nothing of a file that does not open stays on disk.
        CommonUITool::RemoveFolder(unpackFolder, true);
        file.slides.clear();
        file.mediaFolder.clear();
        qDebug() << "error finish load oxlf file " << path;
        if (report.diskTooFull)
            reportDiskTooFull(path, report.bytesNeeded, report.bytesFree);
        else if (!report.passedLimit.isEmpty())
            reportPastLimit(file);
        else if (!path.isEmpty())
            reportUnreadable(path);
    }
    return file;
}

void PPTDocManager::openReadFile(ReadFile const &file)
{
    // The lesson's pictures share the decoder's time afresh.
    DecodingTime::startLesson(file.pictureCpuSeconds);
    if (file.read) {
        m_unpackFolder = file.unpackFolder;
        m_mediaFolder = file.mediaFolder;
        m_slideList = file.slides;
        loadSlides(file.path);
        if (!file.skippedPages.isEmpty())
            reportSkippedSlides(file);
    } else {
        PPTEditSliderData *blank = makeBlankPage(commonToolkit::GetNewGUID());
        blank->initData();
        appendPage(blank);
    }
    // Page 1 goes on the screen first; the thumbnails of every page (and
    // the snapshots of the pages they are made from) come after it.
    if (!m_pageList.isEmpty()) {
        togglePPTSlider(m_pageList.first());
        paintNow(m_view ? m_view->viewport() : nullptr);
    }
    startThumbnails();
}

void PPTDocManager::loadSlides(QString const &path)
{
    SizeControl::getInstance()->setMediaFilePath(m_mediaFolder);
    qDebug() << "finish load oxlf file " << path;
    m_mediaMap.clear();
    commonToolkit::LinkOrCopyFolder(m_mediaFolder, m_folders.resourceFolder(), m_mediaMap);
    QSet<QString> sharedIds;
    for (PPTSlide const &slide : qAsConst(m_slideList)) {
        auto *page = new PPTEditSliderData;
        static_cast<PPTSlide &>(*page) = slide;
        // The pages are known by their ids: a slide whose id an earlier one
        // took, or that has none, becomes a page of its own under a new id.
        if (page->id.isEmpty() || m_pageTable.contains(page->id)) {
            if (!sharedIds.contains(page->id)) {
                sharedIds.insert(page->id);
                qWarning() << "slides of" << path << "share the id" << page->id << "; each keeps its own page";
            }
            page->id = commonToolkit::GetNewGUID();
        }
        page->initData();
        if (!page->animationSteps.isEmpty())
            m_player->addPlayList(page->id, page->animationSteps);
        appendPage(page);
    }
}

void PPTDocManager::clearCurrentOpenFile()
{
    stopThumbnails();
    m_curIndex = 0;
    m_curPageId.clear();
    m_player->EndPlay();
    if (m_recordManager)
        m_recordManager->RemoveAllRecord(true);
    // The steps go with their pages (and with the pages the records held).
    m_player->clearPlayLists();
    m_pageList.clear();
    m_slideList.clear();
    m_thumbnailsShown = 0;
    m_heldThumbnails.clear();
    m_workerThumbnails.clear();
    m_pictured = PicturedPage();
    m_builtFromElements = PicturedPage();
    // The scene lets go of the page on show before the pages go.
    if (m_scene)
        m_scene->ClearAll();
    deletePages();
    dropCachedPictures();
    CommonUITool::RemoveFolder(m_folders.resourceFolder(), false);
    m_mediaMap.clear();
    CommonUITool::RemoveFolder(m_folders.thumbnailFolder(), false);
    CommonUITool::RemoveFolder(m_unpackFolder, false);
    FreedMemory::giveBackSoon();
}

void PPTDocManager::deletePages()
{
    for (PPTEditSliderData *page : qAsConst(m_pageTable))
        page->deleteDetachedItems();
    qDeleteAll(m_pageTable);
    m_pageTable.clear();
    m_keptPages.clear();
}

void PPTDocManager::dropCachedPictures()
{
    // Pictures the board let go stay in its picture cache, and media
    // pictures in the process's pixmap cache, whose limit the scene sets far
    // above any courseware, keyed by their paths in the unpack folder. Those
    // paths are not read again (each open unpacks into a new folder), so
    // without this every closed file's pictures would stay in memory.
    QPixmapCache::clear();
    CachedPicture::dropKept();
}

QString PPTDocManager::onQueryResourceResult(QString id)
{
    return m_mediaMap.value(id);
}

void PPTDocManager::initPPTResourceData()
{
    const auto mapped = [this](QString &path, QString const &name) {
        if (!name.isEmpty() && m_mediaMap.contains(name))
            path = m_mediaMap.value(name);
    };
    for (PPTSlide &slide : m_slideList) {
        if (slide.background.type == QLatin1String("image"))
            mapped(slide.background.imgPath, slide.background.image);
        for (auto &element : slide.elements) {
            if (element.type == QLatin1String("image"))
                mapped(element.image.imgPath, element.image.name);
            else if (element.type == QLatin1String("media"))
                mapped(element.media.path, element.media.name);
        }
    }
}
