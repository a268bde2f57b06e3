#pragma once

#include "ArchiveDirectory.h"
#include "CoursewareLimits.h"

#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The names of an archive's entries as text. A name known to be UTF-8 is
// read so. Zip tools of Chinese Windows store names in the system's code page
// without saying so, and many such names are valid UTF-8 as well: a name that
// reads both ways is read the way the slides refer to it (media are referred
// to by file name, the whole text of an element). The slides are read for
// the readings, each through the source the slide reader reads it through
// (SlideDocumentSource.h), in whatever encoding it is written, and an
// element's text is taken as the slide reader takes it: references
// resolved, CDATA sections as they stand, comments left out; as it stands
// first, and without the white space around it only where it names no entry
// looked for (MediaFileName.h). The search ends when each such name
// has one reading found; it takes nothing from the lesson's budget and has a
// bound of its own, the lesson's slide bytes (lesson/maxSlideBytes) read
// once. Once the slides have settled what one name stands for, meeting it
// again costs one look-up, however many entries share it. What remains is
// read like every other name of the archive that is not known to be UTF-8:
// as GB18030 when any of them is not valid UTF-8, else as UTF-8 (a name that
// only one of the two reads is read so).
QVector<QString> readEntryNames(zip_t *archive, const QVector<ArchiveEntry> &entries, const CoursewareLimits &limits);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
