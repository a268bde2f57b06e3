/*
 * Declares the tests for the older stroke items; each runs on its own with items it creates
 * itself, and only patternPathSpacing is driven by a table.
 */
#pragma once

#include <QObject>

class OlderPathItemsTest : public QObject
{
    Q_OBJECT
private slots:
    void pathItemBase();
    void brushStrokeDotThenLine();
    void longBrushStrokeFlushesBody();
    void brushStrokeRecolour();
    void patternPathSpacing_data();
    void patternPathSpacing();
    void patternPathRotation();
    void patternPathCommitsApplyTransform();
    void texturePathIgnoresRepeatedPoint();
    void texturePathCommitsApplyTransform();
    void tipPiecesMoveTogether();
};
