/*
 * Stores the states before and after a path, border or z change; setBorderData takes the new one
 * first, the others the old.
 */
#include "ShapeRecords.h"

void PathChangedRecord::setPath(QPainterPath const &oldPath, QPainterPath const &newPath)
{
    mOldPath = oldPath;
    mNewPath = newPath;
}

void BorderChangedRecord::setBorderData(BorderStyle const &newBorder, BorderStyle const &oldBorder)
{
    mNewBorder = newBorder;
    mOldBorder = oldBorder;
}

void ZIndexChanegedRecord::setZIndex(double oldZ, double newZ)
{
    mOldZ = oldZ;
    mNewZ = newZ;
}
