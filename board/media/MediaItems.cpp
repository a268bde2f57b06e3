#include "media/MediaItems.h"

#include "input/InputQuietClock.h"
#include "media/AudioItem.h"
#include "media/GifItem.h"
#include "media/MediaBackend.h"
#include "media/MediaConstants.h"
#include "media/SpareAudioPlayer.h"
#include "media/VideoItem.h"
#include "playback/PageRenderWorker.h"
#include "scene/SceneItemMakers.h"
#include "selection/MediaItemMaker.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Starts the media back end's warm-up and the board's spare player once
// courseware is open on the board, the board is shown and then left alone
// for a while, so that neither holds back its first frame or the first
// strokes written on it; nor the page panel's thumbnails, which the GUI
// thread takes in while they are rendered. A blank board plays no courseware media: its start
// keeps out the players' drawing contexts (on software OpenGL the graphics
// driver's compiler, some 70 MB).
class WarmUpWhenLeftAlone : public QObject
{
public:
    static constexpr const char *Name = "mediaWarmUp";

    explicit WarmUpWhenLeftAlone(QWidget *board)
        : QObject(board)
    {
        setObjectName(QLatin1String(Name));
        m_check.setInterval(MediaConstants::SpareStepCheckMs);
        connect(&m_check, &QTimer::timeout, this, &WarmUpWhenLeftAlone::startWhenLeftAlone);
        board->installEventFilter(this);
    }

    void expectMedia()
    {
        m_mediaExpected = true;
        checkWhenDue();
    }

    void start()
    {
        m_check.stop();
        MediaBackend::warmUpPlayers();
        new SpareAudioPlayer(parent());
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            m_shown = true;
            checkWhenDue();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void checkWhenDue()
    {
        if (!m_shown || !m_mediaExpected || m_check.isActive())
            return;
        m_quiet.restart();
        m_check.start();
    }

    void startWhenLeftAlone()
    {
        if (m_quiet.sinceInput() < MediaConstants::WarmUpAfterShownMs || PageRenderWorker::anyAtWork())
            return;
        // Done: the board's own spare player keeps its own clock.
        start();
    }

    QTimer m_check;
    InputQuietClock m_quiet;
    bool m_shown = false;
    bool m_mediaExpected = false;
};

class BoardMediaItemMaker : public MediaItemMaker
{
public:
    BaseGraphicsItem *elementItem(PPTElement const *element) override
    {
        if (element->type == QLatin1String("video"))
            return new VideoItem;
        if (element->type == QLatin1String("audio"))
            return new AudioItem;
        return nullptr;
    }

    BaseGraphicsItem *cloneItem(BaseGraphicsItem *source) override
    {
        auto *gif = dynamic_cast<GifItem *>(source);
        return gif && gif->name() == QLatin1String("GifItem") ? new GifItem(gif->filePath()) : nullptr;
    }
};

// A video or audio item on a file the teacher adds, visible once loaded.
template <typename Item> BaseGraphicsItem *fileItem(QString const &path, qreal z)
{
    auto *item = new Item;
    item->setZValue(z);
    item->setPlayPath(path);
    item->InitConTrolWidget();
    return item;
}

WarmUpWhenLeftAlone *warmUpOf(QObject *board)
{
    QObject *warmUp =
        board ? board->findChild<QObject *>(QLatin1String(WarmUpWhenLeftAlone::Name), Qt::FindDirectChildrenOnly)
              : nullptr;
    return static_cast<WarmUpWhenLeftAlone *>(warmUp);
}

} // namespace

namespace MediaItems {

void install(QObject *board)
{
    if (auto *shownBoard = qobject_cast<QWidget *>(board)) {
        new WarmUpWhenLeftAlone(shownBoard);
    } else {
        MediaBackend::warmUpPlayers();
        if (board)
            new SpareAudioPlayer(board);
    }
    static BoardMediaItemMaker maker;
    MediaItemMaker::install(&maker);

    SceneItemMakers &scene = SceneItemMakers::instance();
    scene.video = fileItem<VideoItem>;
    scene.audio = fileItem<AudioItem>;
    scene.gif = [](QString const &path, qreal z) -> BaseGraphicsItem * {
        auto *gif = new GifItem(path);
        gif->setZValue(z);
        return gif;
    };
    scene.placeGif = [](BaseGraphicsItem *item, QPointF const &topLeft) {
        if (auto *gif = dynamic_cast<GifItem *>(item))
            gif->setTopLeftPt(topLeft);
    };
}

void expectMedia(QObject *board)
{
    if (WarmUpWhenLeftAlone *warmUp = warmUpOf(board))
        warmUp->expectMedia();
}

void prepareForMedia(QObject *board)
{
    if (WarmUpWhenLeftAlone *warmUp = warmUpOf(board))
        warmUp->start();
}

} // namespace MediaItems
