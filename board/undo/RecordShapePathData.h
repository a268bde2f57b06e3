#pragma once

#include "undo/BaseRecord.h"

#include <QPainterPath>

// The path of a path item replaced (the eraser cut a stroke piece).
class RecordShapePathData : public BaseRecord
{
    Q_OBJECT
public:
    RecordShapePathData();

    // Note the order: the new path first, then the old one.
    void setPath(QPainterPath const &newPath, QPainterPath const &oldPath);
    // Point into the record; valid while the record lives.
    QPainterPath const *getNewPath() const { return &m_newPath; }
    QPainterPath const *getOldPath() const { return &m_oldPath; }

private:
    QPainterPath m_oldPath;
    QPainterPath m_newPath;
};
