#pragma once

#include <QtGlobal>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The sizes a courseware file may reach before the reader refuses it, and the
// sizes the writer refuses to produce. Every real courseware stays far below
// the defaults. They are settings: an INI file, $TAVLO_COURSEWARE_SETTINGS or
// "courseware.ini" in the application's configuration folder, overrides them:
//   key                          default
//   archive/maxEntries           10000
//   archive/maxEntryBytes        1 GiB       one unpacked entry
//   archive/maxTotalBytes        4 GiB       all unpacked entries together
//   archive/maxRatio             200         unpacked : packed ...
//   archive/ratioFloorBytes      1 MiB       ... for entries larger than this
//   slide/maxBytes               64 MiB      one slide document
//   slide/maxDepth               256         nested elements of a slide
//   slide/maxElements            200000      elements of a slide
//   slide/maxExpansion           1 Mi        characters that entity references
//                                            may add beyond the document's size
struct CoursewareLimits
{
    qint64 maxEntries = 10000;
    qint64 maxEntryBytes = qint64(1) << 30;
    qint64 maxTotalBytes = qint64(4) << 30;
    qint64 maxRatio = 200;
    qint64 ratioFloorBytes = qint64(1) << 20;
    qint64 maxSlideBytes = qint64(64) << 20;
    qint64 maxSlideDepth = 256;
    qint64 maxSlideElements = 200000;
    qint64 maxSlideExpansion = qint64(1) << 20;

    // The defaults overridden by the settings file, read on every call.
    static CoursewareLimits load();
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
