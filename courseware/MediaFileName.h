#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Slides name their media files by bare file name: the text of the name's
// element without the white space around it (Unicode's too: an ideographic
// or a no-break space around a name is no part of it). A name read from a
// slide that is not one (it holds a folder separator, or is "." or "..")
// would lead any path built from it out of the media folder: it reads as
// empty, with a warning in the log.
QString bareMediaFileName(const QString &text);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
