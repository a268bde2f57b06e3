#pragma once

#include "PPTData/PPTSlide.h"

#include <QStringList>

// Every field of a slide list as one "path = value" line, so that two lists
// compare line by line and a difference names the field.
QStringList dumpSlides(const QList<Bralen::Kesh_Desktop::PPTData::PPTSlide> &slides);
QStringList dumpElement(const Bralen::Kesh_Desktop::PPTData::PPTElement &element);
