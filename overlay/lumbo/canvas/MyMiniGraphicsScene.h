#pragma once

#include <QGraphicsScene>
#include <QList>

class MiniPathItem;

// The overlay's scene: no item index, and a z counter that stacks every new
// stroke piece above the ones before it.
class MyMiniGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MyMiniGraphicsScene(QObject *parent = nullptr);

    qint64 getNewZValue() { return mNextZ++; }

    // Takes the pieces out of the scene and destroys them; whoever holds one
    // hears of it first.
    void discardPieces(QList<MiniPathItem *> const &pieces);

signals:
    void piecesAboutToBeDiscarded(QList<MiniPathItem *> const &pieces);

private:
    qint64 mNextZ = 0;
};
