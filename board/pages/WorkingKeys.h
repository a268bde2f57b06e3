#pragma once

#include "PPTData/PPTElement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The keys under which a page keeps the working copies of its elements, given
// out in list order, groups and their members alike. The first element of an
// id is kept under that id; a later one of the same id, or one without an id,
// gets the id followed by "#" and a number that no element of the page has as
// its id and no other key took, so that every element has a copy of its own.
// The same list always gives the same keys.
class WorkingKeys
{
public:
    explicit WorkingKeys(const QList<Bralen::Kesh_Desktop::PPTData::PPTElement> &elements);

    QString next(const QString &id);

private:
    void collectIds(const QList<Bralen::Kesh_Desktop::PPTData::PPTElement> &elements);

    QSet<QString> m_ids;
    QSet<QString> m_taken;
    QHash<QString, int> m_seen;
};
