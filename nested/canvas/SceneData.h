#pragma once

#include "BaseRecord.h"
#include "NestraConstants.h"

#include <QHash>
#include <QList>
#include <QPixmap>

class BaseShapeObject;

// Everything that belongs to one page of the nested board while it is not
// shown. The page owns every item it ever registered (also those deleted or
// whose addition was undone) and the records of both its lists, and destroys
// them with itself.
struct SceneData
{
    // A page of the given size at position `index`, with its first snapshot.
    SceneData(int index, int width, int height);
    ~SceneData();
    SceneData(SceneData const &) = delete;
    SceneData &operator=(SceneData const &) = delete;

    int mIndex;
    int mWidth;
    int mHeight;
    // Pre-incremented for every new item: the first item gets 101.
    int mZIndex = Nestra::FirstZIndex;
    // Post-incremented: the first item gets id 100; ids are never reused.
    qint64 mNextShapeID = Nestra::FirstShapeID;
    QPixmap mBackground;
    QPixmap mScenePixmap;
    QHash<qint64, BaseShapeObject *> mShapeHash;
    // Ids of the items that were visible when the page was last left.
    QList<qint64> mSceneObjList;
    QList<ShapeOperRecord> mUndoList;
    QList<ShapeOperRecord> mRedoList;
};
