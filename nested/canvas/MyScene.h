#pragma once

#include "BaseRecord.h"

#include <QGraphicsScene>
#include <QPixmap>
#include <QRectF>

class BaseShapeObject;
class MyGraphicsView;
class PenGroupItem;
class PenItem;
struct SceneData;

// The one scene of the nested board. It shows the current page: items
// registered here get the page's next id and z value, go into the page's item
// table (which owns them) and are recorded for undo. Undo and redo records are
// applied by item id; page switches take the items out and put them back,
// never destroying them.
class MyScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MyScene(QObject *parent = nullptr);
    ~MyScene() override;

    SceneData *sceneData() const { return mSceneData; }

    // Where the selection's floating tool bar and panels may go, in scene
    // coordinates: the screen above the window's bottom bars. Null until the
    // window places its bars; the frame then keeps to the view.
    QRectF toolBarRoom() const { return mToolBarRoom; }
    void setToolBarRoom(QRectF const &room) { mToolBarRoom = room; }

    // The page's counters; 0 without a page.
    int getNextZIndex();
    qint64 getNextShapeID();
    // Lowest z value of all items in the scene; 0 for an empty scene.
    int getMinZIndex() const;

    // Stores `item` under `id` in the page's item table and lets its end of
    // drag refresh the thumbnail.
    void InsertDrawMap(qint64 id, BaseShapeObject *item);
    // Registers a finished pen stroke, its group first, then its pieces, as
    // one undo group; the pieces are in the scene already. Both flags are
    // ignored. Without a page the pieces stay with the scene and the group,
    // which nothing else holds, is destroyed.
    void addPenItems(QList<PenItem *> items, bool, bool);
    // Adds the items to the scene and registers them on the page as one undo
    // group (with `record`).
    void addLocalGraphicsItem(QList<BaseShapeObject *> &items, bool record = true);

    void addItemByRecord(qint64 id);
    void removeItemByRecord(qint64 id);
    void undoRecord(qint64 id, ShapeOperRecordType type, BaseRecord *record);
    void redoRecord(qint64 id, ShapeOperRecordType type, BaseRecord *record);

    // sceneLocalChanged() 200 ms later, once per call.
    void sendSceneChanged();

    // The three steps of a page switch.
    void beforeChangedScene();
    void clearScene();
    // Makes `data` the current page. Null lets go of the page: the undo
    // manager is unbound from it and the plain background comes back.
    void setSceneData(SceneData *data);

    // Clear screen: every item of the page out of the scene, as one undo
    // group of deletions (with `record`).
    void removeAllItem(bool record = true);

    QPixmap getScenePixmap();
    void setBackground(QPixmap const &pixmap);

public slots:
    // Destroys the items whose addition the dropped redo groups recorded.
    void deleteRedoList(QList<ShapeOperRecord> const &list);

signals:
    void sceneLocalChanged();

private:
    BaseShapeObject *pageItem(qint64 id) const;
    PenGroupItem *pageStroke(BaseRecord *record) const;
    void insertIntoStroke(qint64 id, BaseRecord *record);
    void removeFromStroke(BaseRecord *record);
    MyGraphicsView *firstView() const;
    static bool applicable(ShapeOperRecordType type, BaseRecord *record);
    // The page's items in the scene, from the top of the stacking order.
    QList<BaseShapeObject *> pageItemsInScene() const;
    ShapeRecord registerItem(BaseShapeObject *item, bool record);

    SceneData *mSceneData = nullptr;
    QColor mBackgroundColor;
    QRectF mToolBarRoom;
};
