/*
 * Frees undo records; the entries keep stale pointers until the caller clears them.
 */
#include "BaseRecord.h"

void deleteRecordsOf(QList<ShapeOperRecord> const &groups)
{
    for (auto const &group : groups)
        for (auto const &entry : group)
            delete entry.record;
}
