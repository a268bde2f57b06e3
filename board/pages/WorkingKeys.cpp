/*
 * Gathers the ids of the whole element tree before giving out any key, so a made-up key cannot
 * clash with an id met later.
 */
#include "pages/WorkingKeys.h"

WorkingKeys::WorkingKeys(const QList<Bralen::Kesh_Desktop::PPTData::PPTElement> &elements)
{
    collectIds(elements);
}

void WorkingKeys::collectIds(const QList<Bralen::Kesh_Desktop::PPTData::PPTElement> &elements)
{
    for (const auto &element : elements) {
        m_ids.insert(element.id);
        collectIds(element.group);
    }
}

QString WorkingKeys::next(const QString &id)
{
    int number = ++m_seen[id];
    QString key = id;
    if (id.isEmpty() || m_taken.contains(id)) {
        do
            key = id + QStringLiteral("#%1").arg(number++);
        while (m_ids.contains(key) || m_taken.contains(key));
        // Keeps the last number used, so repeats carry on: a, a#2, a#3.
        m_seen[id] = number - 1;
    }
    m_taken.insert(key);
    return key;
}
