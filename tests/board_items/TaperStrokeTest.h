/*
 * Declares a Qt Test class whose private slots are the test cases, run in the order of
 * declaration. A slot named like another with _data added is no case of its own: it fills the
 * table of rows its partner runs through.
 */
#pragma once

#include <QObject>

class TaperStrokeTest : public QObject
{
    Q_OBJECT
private slots:
    void tapDrawsOneDot_data();
    void tapDrawsOneDot();
    void textureDotIsFilledWithTexture();
    void youngTailStartsThin_data();
    void youngTailStartsThin();
    void repeatedFirstPositionDrawsNothing();
    void settledTailWidths_data();
    void settledTailWidths();
    void taperNarrowsTowardTheTip();
    void fullPiecesStopGrowingAt200();
    void piecesJoinEndToStart();
    void strokeEndsAtLastMidpoint();
    void anyWidthTerminates_data();
    void anyWidthTerminates();
    void onlyLivePiecesStayInScene();
    void groupMembership();
    void recolourUndoKeepsTransparency_data();
    void recolourUndoKeepsTransparency();
    void penKindDecidesPieceLook();
    void pieceTransformsCommitIntoPath();
    void polygonAndOutline();
    void outlineFollowsEveryChange();
};
