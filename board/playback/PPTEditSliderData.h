#pragma once

#include <QHash>
#include <QString>

class BaseGraphicsItem;

// One page of the board: its identifier and the board items that belong to
// it (not owned).
class PPTEditSliderData
{
public:
    // Stores the item under uid; a null item or a uid already present is ignored.
    void addDrawItem(QString const& uid, BaseGraphicsItem* item);
    // The item stored under uid, or null.
    BaseGraphicsItem* queryItem(QString const& uid) const;
    void removeDrawItem(QString const& uid);

    QString id;

private:
    QHash<QString, BaseGraphicsItem*> m_items;
};
