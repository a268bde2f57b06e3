#pragma once

#include <QObject>
#include <QPen>

// The overlay's current pen, one per process: the pen settings write it, the
// pen operation reads it when strokes begin and whenever it makes a piece.
class UIManager : public QObject
{
    Q_OBJECT
public:
    static UIManager *getInstance();

    QPen pen;

private:
    UIManager();
};
