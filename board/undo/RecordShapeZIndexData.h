/*
 * Keeps an item's z value from before and after a change, so undo and redo need no calculation.
 */
#pragma once

#include "undo/BaseRecord.h"

// An item's z value changed.
class RecordShapeZIndexData : public BaseRecord
{
    Q_OBJECT
public:
    RecordShapeZIndexData();

    void setZIndex(double oldZ, double newZ);
    double getOldZIndex() const { return m_oldZ; }
    double getNewZIndex() const { return m_newZ; }

private:
    double m_oldZ = 0;
    double m_newZ = 0;
};
