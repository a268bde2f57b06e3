#pragma once

#include "PPTData/PPTSlide.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

using PPTSlide = Bralen::Kesh_Desktop::PPTData::PPTSlide;

// A slide of 1920 x 1080 with these elements and animations.
PPTSlide slide(QString const &id, QList<Bralen::Kesh_Desktop::PPTData::PPTElement> const &elements = {},
               QList<Bralen::Kesh_Desktop::PPTData::PPTAnimation> const &animations = {});
// Slides of the given ids, each with one rectangle "<id>-shape".
QList<PPTSlide> plainSlides(QStringList const &ids);

// Writes a courseware file of the slides and media files (name -> bytes)
// into the folder; returns its path, empty on failure.
QString writeCourseware(QString const &folder, QString const &name, QList<PPTSlide> const &slides,
                        QMap<QString, QByteArray> const &media = {});
// A courseware file that unpacks but holds no slide.
QString writeEmptyCourseware(QString const &folder, QString const &name);

// Writes `ini` as courseware.ini in folder and has the reader (in this process
// and in the programs it starts) take its limits from it; false when the file
// could not be written. dropCoursewareSettings() goes back to the defaults.
bool useCoursewareSettings(QString const &folder, QByteArray const &ini);
void dropCoursewareSettings();
