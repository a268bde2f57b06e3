#pragma once

// Lessons with courseware media, written at test time.
#include <QString>

namespace MediaLessons {

// slides slides, each a coloured rectangle; page 1 also holds a courseware
// video (a short clip of colour bars, 960 x 540 in the middle of the page).
QString writeVideoLesson(QString const &folder, int slides);

} // namespace MediaLessons
