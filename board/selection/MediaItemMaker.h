#pragma once

#include "PPTData/PPTElement.h"

class BaseGraphicsItem;

// The video, audio and GIF items live in the media layer above this one. The
// media layer installs a maker here, so the item factory can build media
// items for courseware elements and copy GIF items without knowing their
// classes. Without a maker there are no media items: the factory gives null.
class MediaItemMaker
{
public:
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

    virtual ~MediaItemMaker();

    // An empty player item for a courseware element of type "video" or
    // "audio" (the factory attaches the element); null for any other element.
    virtual BaseGraphicsItem *elementItem(PPTElement const *element) = 0;
    // A new, empty media item of the source's class playing the source's
    // file (before the factory copies the source's state into it); null for
    // an item that cannot be copied.
    virtual BaseGraphicsItem *cloneItem(BaseGraphicsItem *source) = 0;

    // The maker in use; null until one is installed. Installing null removes it.
    static MediaItemMaker *installed();
    static void install(MediaItemMaker *maker);
};
