#pragma once

#include "CoursewareLimits.h"

#include <QString>
#include <QStringList>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Writes the courseware archive: the folder entry "xml/", the slide files as
// "xml/1", "xml/2", ... in the given order, the folder entry "media/" and every
// file directly in mediaFolder as "media/<name>". The archive is built beside
// the target and moves over it only when complete, so a failed write leaves an
// existing file as it was. Files are deflated where that makes them smaller,
// as long as the archive stays within what the reader lets an unpack write
// beyond the bytes the file carries (archive/maxSurplusBytes); the files past
// that are stored as they are. False on any failure, with the reason in the log:
// a file that cannot be read whole, or entries, sizes or an archive larger
// than the reader's limits or than the format without ZIP64 carries.
bool packCourseware(const QString &targetPath, const QStringList &slideFiles, const QString &mediaFolder,
                    const CoursewareLimits &limits);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
