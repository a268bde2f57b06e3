#pragma once

#include <QObject>

// Says, on the board's thread, when the last of the board's pictures being
// decoded beside it has arrived and been handed to the items waiting for
// it: what a picture of the page (an export, a grab) waits for to show
// every picture.
class PicturesSettled : public QObject
{
    Q_OBJECT
public:
    static PicturesSettled *instance();
    // No picture of the board is being decoded or waits to be.
    static bool now();

signals:
    void settled();

private:
    PicturesSettled() = default;
};
