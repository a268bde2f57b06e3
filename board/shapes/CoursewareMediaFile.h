#pragma once

#include <QString>

// Pictures named by courseware (fills of shapes and text) lie in the media
// folder of the unpacked courseware; the reader gives each one the derived
// path "<media folder>/<file name>".
namespace CoursewareMediaFile {

// The readable file for a picture of the courseware media folder, or an empty
// string. fileName must be a bare file name and derivedPath its path inside
// the media folder; a name that would lead out of that folder (separators,
// "..", a link pointing elsewhere) or a missing folder gives no file, so a
// picture is never looked up relative to the working folder.
QString resolve(const QString &fileName, const QString &derivedPath);

} // namespace CoursewareMediaFile
