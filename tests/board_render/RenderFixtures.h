#pragma once

#include "pages/PPTEditSliderData.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSignalSpy;
class QThread;

using PPTElement = PPTEditSliderData::PPTElement;
using PPTAnimation = PPTEditSliderData::PPTAnimation;

// A courseware element of that type and shape kind in slide units.
PPTElement element(QString const &id, QString const &type, QString const &shape, QRectF const &box);
// A video or audio element that names a media file, which the board's
// player plays (the file need not exist).
PPTElement mediaElement(QString const &id, QString const &type, QRectF const &box);
// A rectangle filled with one opaque colour.
PPTElement filledRect(QString const &id, QRectF const &box, QColor const &colour);
// An entrance animation of the element that opens a step.
PPTAnimation entranceOf(QString const &elementId);

// Pages as the document manager holds them: owned, listed in order and
// looked up by id.
struct RenderDocument
{
    ~RenderDocument();
    // A page of the slide size with a solid background, its elements and
    // animations, initialised.
    PPTEditSliderData *add(QString const &id, QColor const &background, QList<PPTElement> const &elements = {},
                           QList<PPTAnimation> const &animations = {}, QSizeF const &size = QSizeF(960, 540));

    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    QStringList ids;
    QHash<QString, PPTEditSliderData *> table;
};

// Waits for the worker's thread and delivers what it sent to this thread.
bool finish(QThread &worker);
// The first argument of every call the spy caught, as doubles.
QList<double> reportedValues(QSignalSpy const &spy);
// A full-screen picture of one colour, as the board would hand it over.
QImage plainImage(QColor const &colour, QSize const &size = QSize(1920, 1080));
