#pragma once

#include "ArchiveDirectory.h"
#include "CoursewareLimits.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The disk an archive unpacks to.
struct DiskSpace
{
    qint64 availableBytes = 0;
    qint64 totalBytes = 0;
};

// An archive refused for the disk's free space: the free space its unpack
// needs (what its entries declare and the reserve) and the space free.
struct SpaceShortage
{
    qint64 bytesNeeded = 0;
    qint64 bytesFree = 0;

    bool isShort() const { return bytesNeeded > bytesFree; }
};

// Why an archive must not be unpacked, judged from its directory alone
// (before anything is inflated); empty when it may be. Refused: an untrusted
// directory, an entry or a total over the limits, entries that would write
// more beyond the bytes the file carries for them than the limits allow a
// file carrying that much (CoursewareLimits::surplusAllowed), and a total
// that would leave the disk with less than its reserve free (see
// CoursewareLimits.h), which shortage then tells in figures. A refusal for a
// limit gives the limit's key in courseware.ini in passedLimit (empty for any
// other refusal), and in limitValue the value of that key that lets the
// archive through (0 where the directory does not tell it). No compression ratio is refused on its own: ordinary media
// (a flat picture, silence) deflate far better than 200:1, so a ratio
// either refuses them or lets a bomb of many entries through. The unpacker
// stops every entry at its declared size, so the declared sizes checked here
// bound what is written; the bytes a file carries count at most the file's
// size, however many entries declare the same data as theirs.
QString archiveRefusal(const ArchiveDirectory &directory, const CoursewareLimits &limits, const DiskSpace &disk,
                       SpaceShortage *shortage = nullptr, QString *passedLimit = nullptr, qint64 *limitValue = nullptr);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
