/*
 * Destroys stroke pieces on request, after a signal that lets their holders drop the pointers.
 */
#include "MyMiniGraphicsScene.h"
#include "MiniPathItem.h"

MyMiniGraphicsScene::MyMiniGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(NoIndex);
}

void MyMiniGraphicsScene::discardPieces(QList<MiniPathItem *> const &pieces)
{
    if (pieces.isEmpty())
        return;
    // Receivers must be connected directly: a queued one would get pointers to deleted pieces.
    emit piecesAboutToBeDiscarded(pieces);
    for (MiniPathItem *piece : pieces) {
        removeItem(piece);
        delete piece;
    }
}
