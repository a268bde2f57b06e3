#pragma once

// Lessons with courseware media, written at test time.
#include <QString>

namespace MediaLessons {

// slides slides, each a coloured rectangle; page 1 also holds a courseware
// video, a clip of 10 s in H.264 at 1920 x 1080 as cameras and screen
// recorders make them, 960 x 540 in the middle of the page. Empty when
// GStreamer has no H.264 encoder here.
QString writeVideoLesson(QString const &folder, int slides);

} // namespace MediaLessons
