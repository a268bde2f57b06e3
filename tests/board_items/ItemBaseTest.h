/*
 * Declares a Qt Test class whose private slots the runner finds through the meta-object; a slot
 * ending in _data fills the table for its namesake, which runs once per row, and init() runs
 * before each of those runs.
 */
#pragma once

#include <QObject>

class ItemBaseTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void itemKinds_data();
    void itemKinds();
    void liveMoveStartsFromCommitted_data();
    void liveMoveStartsFromCommitted();
    void scaleKeepsCentreFixed();
    void rotationsAdd();
    void elementOpacity_data();
    void elementOpacity();
    void elementIdBecomesUid();
    void dragMovesLiveThenCommitsOneRecord();
    void subPixelDragStillCommits();
    void clickSelectsWithoutRecord();
    void dragIsBlocked_data();
    void dragIsBlocked();
    void cloneModeHandsDragToFrame();
    void strokePieceDragsWholeStroke();
    void stampDragsWholePatternStroke();
    void cloneCopiesGeometryStyleAndElement();
    void cloneCopiesPenBrushPointsAndPaths();
    void cloneSkipsOtherKinds();
};
