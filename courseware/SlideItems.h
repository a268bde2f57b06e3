#pragma once

#include "PPTData/PPTSlide.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The list entries a slide holds: its elements at any depth, animations,
// paragraphs, runs, links, gradient stops and audio entries. Each costs a
// structure of its own in memory, up to a kilobyte for an element, however
// few bytes of the slide document gave it.
qint64 countSlideItems(const PPTSlide &slide);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
