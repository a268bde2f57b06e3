#pragma once

// Lessons shaped as teachers make them, written at test time: many slides
// of small text boxes, and slides of a title, three text boxes and a
// photograph. Every slide has the background PageColour, which the board
// shows at PageMark on page 1 (no element covers that point).
#include <QColor>
#include <QPoint>
#include <QString>

namespace RealLessons {

const QColor PageColour(0xf4, 0xf1, 0xe8);
const QPoint PageMark(960, 40);

// slides slides of boxes text boxes each, a short line of 20-pixel text in
// each box (60 slides of 40 boxes come to about 230 KB).
QString writeTextBoxes(QString const &folder, int slides, int boxes);
// slides slides of a title, three text boxes of two lines and a photograph
// of 1280 x 720 (one of ten, JPEG).
QString writeTitledPictures(QString const &folder, int slides);

// pages pages of one filled rectangle each on white, in slide documents of
// the fields they need only (3 MB for 9,990 pages, within every default
// limit of the reader).
QString writePagesOfOneShape(QString const &folder, int pages);

// Raises the reader's lesson budget, as a school with larger lessons does
// in courseware.ini (written into the folder), for this process and the
// programs it starts; dropLessonBudget() goes back to the defaults.
void raiseLessonBudget(QString const &folder);
void dropLessonBudget();

} // namespace RealLessons
