#pragma once

// Installs the media layer's item maker into the item factory (see
// selection/MediaItemMaker.h). The board calls it once before it builds
// pages; until then courseware video and audio elements get no items and
// GIF items no clones.
namespace MediaItems {

void install();

} // namespace MediaItems
