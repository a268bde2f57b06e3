#pragma once

#include "PPTData/PPTSlide.h"

#include <QList>
#include <QString>

// The benchmark's courseware: 100 slides of 40 elements (text, shapes and
// pictures in turn) drawing on 20 pictures of about 200 KB, with one short
// video and one audio file on a later slide. Written into the folder;
// returns the file's path.
QString writeBenchCourseware(QString const &folder);

// A slide of ten 960 x 540 pictures entering together in one step.
Bralen::Kesh_Desktop::PPTData::PPTSlide tenPictureStep(QString const &pictureName);
