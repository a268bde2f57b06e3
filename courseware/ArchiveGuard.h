#pragma once

#include "CoursewareLimits.h"
#include "ZipDirectory.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Why an archive must not be unpacked, judged from its central directory alone
// (before anything is inflated); empty when it may be. Refused: an untrusted
// directory, and an entry or a total over the limits or over freeBytes (the
// space left where it unpacks). No compression ratio is refused: the unpacker
// stops every entry at its declared size, so the declared sizes checked here
// bound what a bomb can write, and ordinary media (a flat picture, silence)
// deflate far better than 200:1.
QString archiveRefusal(const ZipDirectory &directory, const CoursewareLimits &limits, qint64 freeBytes);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
