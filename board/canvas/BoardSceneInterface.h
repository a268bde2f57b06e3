#pragma once

#include <QGraphicsScene>
#include <QList>
#include <QRectF>
#include <QString>

class BaseGraphicsItem;
class ItemMoveRecorder;
class SelectionFrameInterface;

// What the board items, the pen strokes and the undo machinery need of the
// board scene: the ways in and out of the page on show, the z counter, the
// selection, the current operation and where drags are recorded. The board
// scene implements it.
class BoardSceneInterface : public QGraphicsScene
{
    Q_OBJECT
public:
    using QGraphicsScene::QGraphicsScene;

    // Registers a new item with the current page (identifier, z value,
    // default element data); `record` pushes an add record, `toScene` also
    // puts the item into the graphics scene.
    virtual void addNewItem(BaseGraphicsItem *item, bool record, bool toScene) = 0;
    // Takes an item off the page and the graphics scene without deleting it;
    // `record` pushes a remove record, which then keeps the item.
    virtual void removeNewItem(BaseGraphicsItem *item, bool record) = 0;
    // Registers the pieces of one finished pen stroke together with their
    // stroke, as one undo group when `record` is set.
    virtual void addPenPathItems(QList<BaseGraphicsItem *> items, bool record, bool toScene) = 0;
    // The current page's next z value; the counter advances by one.
    virtual qint64 getNewZValue() = 0;
    // The frame around the current selection; null while nothing is selected.
    virtual SelectionFrameInterface *selectionFrame() const { return nullptr; }
    // Select mode is on: items show the move cursor and follow drags.
    virtual bool isSelectMode() const { return false; }
    // Id of the page on show; empty while there is none.
    virtual QString currentPageId() const { return {}; }
    // Takes the undo step of an item drag; null when nothing records.
    virtual ItemMoveRecorder *moveRecorder() { return nullptr; }

    // What board items report about their place, for the scene's own index
    // of them: they entered the graphics scene, are about to leave it (or to
    // be destroyed in it), their bounds in it may have changed, they took
    // another parent (they then stack last among its children, or among the
    // top-level items, of their z value; their bounds may have changed too),
    // or they took another z value.
    enum class ItemPlacement { Entered, Leaving, BoundsChanged, Restacked, ZValueChanged };
    virtual void itemPlacementChanged(BaseGraphicsItem *, ItemPlacement) {}
    // A board item hidden from the scene's own painting (a piece of a stroke
    // being written, which the view paints itself) wants part of itself
    // repainted: the part in scene coordinates.
    virtual void hiddenItemRepaintWanted(BaseGraphicsItem *, QRectF const &) {}
    // A board item whose looks change without the scene being told (a
    // player's frames and face, an animated picture) is about to repaint:
    // what its place showed before is out of date.
    virtual void itemRepaintingItself(BaseGraphicsItem *) {}

    // Where floating tool bars over the board (the selection's) may go, in
    // scene coordinates: the screen above the board window's bottom bars.
    // Null until the window places its bars; the frame then keeps to the view.
    QRectF toolBarRoom() const { return m_toolBarRoom; }
    void setToolBarRoom(QRectF const &room) { m_toolBarRoom = room; }

public slots:
    // Replaces the selection with these items (an empty list drops it).
    virtual void onSelectItemChanged(QList<BaseGraphicsItem *> items) = 0;

private:
    QRectF m_toolBarRoom;
};
