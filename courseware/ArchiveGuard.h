#pragma once

#include "CoursewareLimits.h"
#include "ZipDirectory.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Why an archive must not be unpacked, judged from its central directory alone
// (before anything is inflated); empty when it may be. Refused: an untrusted
// directory, an entry or a total over the limits or over freeBytes (the space
// left where it unpacks), and a compression ratio that only a bomb reaches.
QString archiveRefusal(const ZipDirectory &directory, const CoursewareLimits &limits, qint64 freeBytes);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
