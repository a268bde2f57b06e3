/*
 * Declares the tests for the pattern pen, covering whole strokes fed point by point and single
 * stamps that belong to no stroke.
 */
#pragma once

#include <QObject>

class PatternStrokeTest : public QObject
{
    Q_OBJECT
private slots:
    void stampGap_data();
    void stampGap();
    void tapPlacesOneStamp();
    void stampsFollowAtSpacing();
    void exactSpacingAddsNothing();
    void nullPatternStillHasSquares();
    void patternScaledOncePerStroke();
    void rotatedStampKeepsAngleWhenMoved();
    void eraseAndScaleStamp();
    void cloneCopiesPictureAndShape();
};
