/*
 * Lets the media tests look into QML faces, build courseware audio by hand, and run a board scene
 * or a full-screen video host without the real board window. The face helpers all start at the
 * widget's root object, so they find nothing until the QML has loaded. The scene owns its pages
 * and uses the global record manager, which it replaces when made and releases when destroyed; a
 * second scene alive at the same time would take the records away from the first.
 */
#include "MediaTestKit.h"

#include "undo/RecordManager.h"

#include "BoardTestDoubles.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>

namespace MediaTestKit {

namespace {

// Searched along the visual tree: items a Repeater makes are not QObject
// children of the face.
QQuickItem *findVisual(QQuickItem *item, const QString &name)
{
    // Depth first, an item before its children: where a name occurs twice, the first one met wins.
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisual(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem *faceItem(QQuickWidget *widget, const char *name)
{
    QQuickItem *root = widget->rootObject();
    // A root that is still null is returned as it is, so a caller can poll until the face has
    // loaded.
    if (!root || !*name)
        return root;
    return findVisual(root, QLatin1String(name));
}

QVariant faceProperty(QQuickWidget *widget, const char *property, const char *item)
{
    QQuickItem *found = faceItem(widget, item);
    // An item that is not found gives an invalid QVariant, which reads as false, 0 or an empty
    // string; a check for one of those values also passes when the item is missing.
    return found ? found->property(property) : QVariant();
}

bool emitFace(QQuickWidget *widget, const char *signal, const QVariantList &arguments)
{
    QQuickItem *root = widget->rootObject();
    if (!root)
        return false;
    // Places left empty are ignored by invokeMethod, and arguments past the third are dropped.
    // Q_ARG keeps only a pointer, which stays valid because at() returns a reference into the
    // caller's list.
    QGenericArgument args[3];
    for (int i = 0; i < arguments.size() && i < 3; ++i)
        args[i] = Q_ARG(QVariant, arguments.at(i));
    return QMetaObject::invokeMethod(root, signal, Qt::DirectConnection, args[0], args[1], args[2]);
}

void saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("MEDIA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

Bralen::Kesh_Desktop::PPTData::PPTAudio audioData(const QList<QPair<QString, QStringList>> &files)
{
    Bralen::Kesh_Desktop::PPTData::PPTAudio audio;
    for (const auto &file : files) {
        Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
        info.filename = file.first;
        for (const QString &cue : file.second) {
            Bralen::Kesh_Desktop::PPTData::PPTAudioDot dot;
            dot.dotstr = cue;
            info.dots << dot;
        }
        audio.AudioInfo << info;
    }
    return audio;
}

Bralen::Kesh_Desktop::PPTData::PPTElement coursewareAudio(const QList<QPair<QString, QStringList>> &files)
{
    Bralen::Kesh_Desktop::PPTData::PPTElement element;
    element.id = QStringLiteral("audio-1");
    element.type = QStringLiteral("audio");
    element.left = 200;
    element.top = 150;
    element.width = 130;
    element.height = 68;
    element.audio = audioData(files);
    return element;
}

} // namespace MediaTestKit

MediaScene::MediaScene()
{
    setSceneRect(0, 0, 1920, 1080);
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = this;
    toggleScene(addPage(QStringLiteral("media-page")));
}

MediaScene::~MediaScene()
{
    // The items on show go with the scene while their page is still there;
    // those of the other pages are the document manager's to free.
    ClearAll();
    // The page objects themselves go after this body, with m_pages.
    for (auto const &page : m_pages)
        qDeleteAll(page->drawItems);
    RecordManager::ReleaseInstance();
}

PPTEditSliderData *MediaScene::addPage(QString const &id)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = width();
    page->height = height();
    m_pages.push_back(std::move(page));
    // The page lives behind a unique_ptr, so this pointer stays valid when the vector grows.
    return m_pages.back().get();
}

bool MediaScene::undo()
{
    return RecordManager::GetInstance()->UndoOnceRecord(m_applier);
}

QList<BaseRecord *> MediaScene::newestGroup() const
{
    RecordingApplier peek;
    peek.canApply = false;
    RecordManager::GetInstance()->UndoOnceRecord(peek);
    return peek.undone.value(0);
}

FullScreenHost::FullScreenHost()
    : m_window(new QMainWindow)
{
}

FullScreenHost::~FullScreenHost()
{
    // QMainWindow deletes its central widget along with itself, so a video still inside is taken
    // out first.
    if (m_window && m_window->centralWidget())
        m_window->takeCentralWidget()->setParent(nullptr);
    delete m_window;
}

void FullScreenHost::setVideoFullShow(QWidget *video, bool fullScreen, QRect rect)
{
    if (fullScreen) {
        m_window->setCentralWidget(video);
        m_window->showFullScreen();
        return;
    }
    if (m_window->centralWidget() == video)
        m_window->takeCentralWidget();
    // Without a parent the video is a top-level widget, so rect counts in screen coordinates.
    video->setParent(nullptr);
    video->setGeometry(rect);
    m_window->hide();
}
