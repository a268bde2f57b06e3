#pragma once

#include "SteppedAnimationClock.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

using PPTElement = PPTEditSliderData::PPTElement;
using PPTAnimation = PPTEditSliderData::PPTAnimation;

// An element of a type with its id, at a place in courseware units.
PPTElement placedElement(QString const &id, QString const &type, QRectF const &box);
// A filled rectangle shape element at a place in courseware units.
PPTElement filledRect(QString const &id, QRectF const &box, QColor const &colour = Qt::darkCyan);
// A custom shape of the outline (in the courseware's path language), filled
// and bordered by a solid line of the width.
PPTElement customShape(QString const &id, QRectF const &box, QString const &outline, QColor const &fill,
                       QColor const &border, double borderWidth);
// One courseware animation of an element: entrance ("in"), exit ("out") or
// emphasis ("action"), lasting the given seconds.
PPTAnimation animation(QString const &id, QString const &elementId, QString const &type,
                       QString const &trigger = QStringLiteral("onPageClick"),
                       QString const &effect = QStringLiteral("fade"), double seconds = 1.0);

// A board scene of 1920 x 1080 on the stepped clock, with pages it owns and
// frees together with the items they keep.
struct PlaybackBoard
{
    PlaybackBoard();
    ~PlaybackBoard();

    // A page of courseware size 1920 x 1080 with its element table and steps.
    PPTEditSliderData *addPage(QString const &id, QList<PPTElement> const &elements,
                               QList<PPTAnimation> const &animations);
    // The pictures the player put over the board: scene items that are no
    // board items.
    QList<QGraphicsItem *> standIns() const;

    SteppedAnimationClock clock;
    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    MyScene scene;
};
