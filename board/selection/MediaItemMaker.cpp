/*
 * Keeps one borrowed maker; a maker destroyed while installed clears the pointer, so it never
 * dangles.
 */
#include "selection/MediaItemMaker.h"

namespace {
MediaItemMaker *current = nullptr;
} // namespace

MediaItemMaker::~MediaItemMaker()
{
    if (current == this)
        current = nullptr;
}

MediaItemMaker *MediaItemMaker::installed()
{
    return current;
}

void MediaItemMaker::install(MediaItemMaker *maker)
{
    current = maker;
}
