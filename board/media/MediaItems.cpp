#include "media/MediaItems.h"

#include "media/AudioItem.h"
#include "media/GifItem.h"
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

} // namespace

namespace MediaItems {

void install()
{
    static BoardMediaItemMaker maker;
    MediaItemMaker::install(&maker);

    SceneItemMakers &scene = SceneItemMakers::instance();
    scene.video = [](QString const &path, qreal z) -> BaseGraphicsItem * {
        auto *video = new VideoItem;
        video->setZValue(z);
        video->setPlayPath(path);
        video->InitConTrolWidget();
        return video;
    };
    scene.audio = [](QString const &path, qreal z) -> BaseGraphicsItem * {
        auto *audio = new AudioItem;
        audio->setZValue(z);
        audio->setPlayPath(path);
        audio->InitConTrolWidget();
        return audio;
    };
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
