/*
 * Creates a page with a blank snapshot and, at its end, frees first its items and then the records
 * of both lists.
 */
#include "SceneData.h"
#include "BaseShapeObject.h"
#include "NestraConstants.h"

SceneData::SceneData(int index, int width, int height)
    : mIndex(index)
    , mWidth(width)
    , mHeight(height)
    , mScenePixmap(width, height)
{
    mScenePixmap.fill(Nestra::PageBackground);
}

SceneData::~SceneData()
{
    qDeleteAll(mShapeHash);
    mShapeHash.clear();
    deleteRecordsOf(mUndoList);
    mUndoList.clear();
    deleteRecordsOf(mRedoList);
    mRedoList.clear();
}
