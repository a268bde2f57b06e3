#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Slides name their media files by bare file name, the text of the name's
// element as authored: a file of mediaFolder named so, spaces around it
// included (" pic.png", "pic.png ", an ideographic or a no-break space, a
// tab), is the one meant. Only where no file has that exact name is the
// text read without the white space around it (Unicode's too), as tools
// that indent their elements write it. A name read from a slide that is
// not one (it holds a folder separator, or is "." or "..") would lead any
// path built from it out of the media folder: it reads as empty, with a
// warning in the log.
QString bareMediaFileName(const QString &text, const QString &mediaFolder);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
