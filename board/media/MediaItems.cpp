#include "media/MediaItems.h"

#include "media/AudioItem.h"
#include "media/GifItem.h"
#include "media/MediaBackend.h"
#include "media/SpareAudioPlayer.h"
#include "media/VideoItem.h"
#include "scene/SceneItemMakers.h"
#include "selection/MediaItemMaker.h"

namespace {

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
    MediaBackend::warmUpPlayers();
    if (board)
        new SpareAudioPlayer(board);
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
