/*
 * Declares the tests of the picture item; Qt Test runs the private slots as tests and calls a
 * _data slot first for its namesake's rows.
 */
#pragma once

#include <QObject>

class ImageItemTest : public QObject
{
    Q_OBJECT
private slots:
    void pictureSizesTheItem();
    void elementPictureLoadsOnce();
    void missingFileKeepsInvisibleRectangle();
    void pictureStretchesIntoRectangle();
    void cloneSharesPictureWithoutReading();
    void fileDecodedAtTheSizeDrawn_data();
    void fileDecodedAtTheSizeDrawn();
    void pictureArrivesBesideTheBoard();
    void fileDecodedAtMostAtThePage_data();
    void fileDecodedAtMostAtThePage();
    void resizeByHandleDecodesOnce();
};
