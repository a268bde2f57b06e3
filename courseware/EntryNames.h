#pragma once

#include "ArchiveDirectory.h"
#include "LessonBudget.h"

#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The names of an archive's entries as text. A name known to be UTF-8 is
// read so. Zip tools of Chinese Windows store names in the system's code page
// without saying so, and many such names are valid UTF-8 as well: a name that
// reads both ways is read the way the slides refer to it (media are referred
// to by file name), which costs one pass over the slides, each read as its
// lesson reads it: through the slide reader, within the slide limits, and
// spending up to half of the lesson's budget, which the slides read
// afterwards then have less of (LessonBudget.h). What remains is read
// like every other name of the archive that is not known to be UTF-8: as
// GB18030 when any of them is not valid UTF-8, else as UTF-8 (a name that
// only one of the two reads is read so).
QVector<QString> readEntryNames(zip_t *archive, const QVector<ArchiveEntry> &entries, LessonBudget &budget);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
