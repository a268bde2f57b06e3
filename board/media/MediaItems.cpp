#include "media/MediaItems.h"

#include "media/AudioItem.h"
#include "media/GifItem.h"
#include "media/VideoItem.h"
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
}

} // namespace MediaItems
