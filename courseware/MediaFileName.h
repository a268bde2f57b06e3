#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Slides name their media files by bare file name. A name read from a slide
// that is not one (it holds a folder separator, or is "." or "..") would lead
// any path built from it out of the media folder: it reads as empty, with a
// warning in the log.
QString bareMediaFileName(const QString &name);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
