/*
 * Presets the path-change type; setPath stores copies, so the caller's paths may go afterwards.
 */
#include "undo/RecordShapePathData.h"

RecordShapePathData::RecordShapePathData()
    : BaseRecord(RecordCategory::Item, RecordType::ItemPathChanged)
{
}

void RecordShapePathData::setPath(QPainterPath const &newPath, QPainterPath const &oldPath)
{
    m_newPath = newPath;
    m_oldPath = oldPath;
}
