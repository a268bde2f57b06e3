#pragma once

#include <QObject>
#include <QVariant>

// Base of every row of a cloud-space list. A row is a QObject whose notifying
// properties QML reads directly; toVariant() is the copy of its values that the
// list model hands to the delegates.
class AbstractCommonModelItem : public QObject
{
    Q_OBJECT

public:
    explicit AbstractCommonModelItem(QObject *parent)
        : QObject(parent)
    {
    }

    // A string-keyed map of the row's values.
    virtual QVariant toVariant() const = 0;
};
