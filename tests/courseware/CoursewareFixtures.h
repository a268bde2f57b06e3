#pragma once

#include "PPTData/PPTSlide.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace CoursewareFixtures {

// Three slides using every structure and nearly every field: groups nested
// three levels deep, text with paragraphs and runs (one of spaces only),
// shapes, pictures, gradient brushes, links, pinyin, media, audio and
// animations.
QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> richSlides();

// Slides of a board written full: 40 elements each (text boxes, shapes,
// pictures and groups nested three levels deep in turn), each element with an
// animation, every id its own.
QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> fullBoardSlides(int count);

// What reading back a written list gives: the fields the file does not carry
// both ways are reset, and picture paths point into the new media folder.
QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> asReadBack(QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> slides,
                                                          const QString &mediaFolder);

// A slide document whose root holds the given children.
QByteArray slideDocument(const QByteArray &children);

// The content of one archive entry; empty when it is missing.
QByteArray archiveEntry(const QString &archivePath, const QString &entryName);
QStringList archiveEntryNames(const QString &archivePath);

} // namespace CoursewareFixtures
