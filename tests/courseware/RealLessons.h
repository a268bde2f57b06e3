#pragma once

#include "PPTData/PPTSlide.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace CoursewareFixtures {

// Slides as teachers make them, of five kinds:
//   "simple"   a title, 3 text boxes, a picture and an animation;
//   "typical"  a title, 5 text boxes of 2 paragraphs of 3 styled runs, 2
//              pictures, 3 shapes and 4 animations;
//   "rich"     a title, 10 text boxes of 3 paragraphs of 3 runs, 3 pictures,
//              5 shapes with text, a group of a picture and a shape, 8
//              animations and a picture as background;
//   "ink"      500 pen strokes of 40 points each;
//   "words"    40 small text boxes of one line (a page of exercises).
// Pictures are named from pictureNames in turn, every id is its own.
QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> realLessonSlides(const QString &kind, int count,
                                                                const QStringList &pictureNames);

} // namespace CoursewareFixtures
