#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// Writes a courseware file of white 1920 x 1080 slides, one per entry of
// pages, the media file list as the courseware writer keeps it: none, the
// slides written as XML. An entry names what its slide holds, separated by
// blanks: "video", a clip of 10 frames of colour bars (160 x 90, 10 per
// second) placed 480 x 270 at (40, 40); "audio", a second of silence placed
// 130 x 68 at (600, 40); nothing else. False when a file cannot be written.
bool writeMediaCourseware(const QString &filePath, const QStringList &pages);

} // namespace TestSupport
