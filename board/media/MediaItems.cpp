#include "media/MediaItems.h"

#include "input/InputQuietClock.h"
#include "media/AudioItem.h"
#include "media/GifItem.h"
#include "media/MediaBackend.h"
#include "media/MediaConstants.h"
#include "media/SpareAudioPlayer.h"
#include "media/VideoItem.h"
#include "scene/SceneItemMakers.h"
#include "selection/MediaItemMaker.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Starts the media back end's warm-up and the board's spare player once the
// board is shown and then left alone for a while, so that neither holds back
// its first frame or the first strokes written on it.
class WarmUpWhenLeftAlone : public QObject
{
public:
    explicit WarmUpWhenLeftAlone(QWidget *board)
        : QObject(board)
    {
        m_check.setInterval(MediaConstants::SpareStepCheckMs);
        connect(&m_check, &QTimer::timeout, this, &WarmUpWhenLeftAlone::startWhenLeftAlone);
        board->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_check.isActive()) {
            m_quiet.restart();
            m_check.start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void startWhenLeftAlone()
    {
        if (m_quiet.sinceInput() < MediaConstants::WarmUpAfterShownMs)
            return;
        // Done: the board's own spare player keeps its own clock.
        m_check.stop();
        MediaBackend::warmUpPlayers();
        new SpareAudioPlayer(parent());
        deleteLater();
    }

    QTimer m_check;
    InputQuietClock m_quiet;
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

} // namespace MediaItems
