#pragma once

#include "PPTData/PPTSlide.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The folder a fuzz target writes its input into and reads it back from:
// below $TMPDIR, made once per process.
QString fuzzWorkFolder();

// Writes data as the courseware file and reads it with ReadPPT.
QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> readCourseware(const QByteArray &data);
