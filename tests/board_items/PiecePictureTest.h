/*
 * Declares a QtTest class whose private slots run as tests, the _data slot supplying rows to its
 * namesake.
 */
#pragma once

#include <QObject>

class PiecePictureTest : public QObject
{
    Q_OBJECT
private slots:
    void paintsWhatAFullColourPictureShows_data();
    void paintsWhatAFullColourPictureShows();
    void thinStrokeKeepsOnlyItsCoveredPixels();
    void newAreaRedrawsThePicture();
    void tooLargeForAPictureIsDrawnDirectly();
    void piecesPicturedOnSeveralThreadsAtOnceShowTheirColours();
};
