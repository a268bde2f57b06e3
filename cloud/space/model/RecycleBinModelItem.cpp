/*
 * Converts recycle-bin entries between server maps and row objects. fromEntry() reads an entry
 * through the setters, each setter goes through store(), and toVariant() packs the fields into a
 * map again.
 */
#include "RecycleBinModelItem.h"

RecycleBinModelItem::RecycleBinModelItem(QObject *parent)
    : AbstractCommonModelItem(parent)
{
}

RecycleBinModelItem *RecycleBinModelItem::fromEntry(const QVariantMap &entry, QObject *parent)
{
    // The parent owns the new row. No receiver can be connected yet, so the signals the setters
    // emit below reach nobody.
    auto *item = new RecycleBinModelItem(parent);
    item->setChecked(false);
    item->setId(entry.value(QStringLiteral("id")).toString());
    item->setResourceName(entry.value(QStringLiteral("resourceName")).toString());
    // toInt() also gives 0 for a value that is no number, so 0 does not prove that the server sent
    // 0.
    item->setRemainingDays(entry.value(QStringLiteral("remainingDays")).toInt());
    item->setFileSizeDisplay(entry.value(QStringLiteral("fileSizeDisplay")).toString());
    item->setIsFolder(entry.value(QStringLiteral("isFolder")).toInt());
    return item;
}

QVariant RecycleBinModelItem::toVariant() const
{
    // The map is a snapshot: a later setter call does not change it.
    return QVariantMap{{QStringLiteral("checked"), m_checked},
                       {QStringLiteral("id"), m_id},
                       {QStringLiteral("resourceName"), m_resourceName},
                       {QStringLiteral("remainingDays"), m_remainingDays},
                       {QStringLiteral("fileSizeDisplay"), m_fileSizeDisplay},
                       {QStringLiteral("isFolder"), m_isFolder}};
}

template <typename Value>
void RecycleBinModelItem::store(Value &field, const Value &value, void (RecycleBinModelItem::*changed)())
{
    // The field is written before the signal, because a directly connected slot reads the getter
    // at once.
    field = value;
    // The parentheses are required, since a call binds tighter than ->*.
    emit(this->*changed)();
}

void RecycleBinModelItem::setChecked(const bool &checked)
{
    store(m_checked, checked, &RecycleBinModelItem::checkedChanged);
}

void RecycleBinModelItem::setId(const QString &id)
{
    store(m_id, id, &RecycleBinModelItem::idChanged);
}

void RecycleBinModelItem::setResourceName(const QString &name)
{
    store(m_resourceName, name, &RecycleBinModelItem::resourceNameChanged);
}

void RecycleBinModelItem::setRemainingDays(const int &days)
{
    store(m_remainingDays, days, &RecycleBinModelItem::remainingDaysChanged);
}

void RecycleBinModelItem::setFileSizeDisplay(const QString &size)
{
    store(m_fileSizeDisplay, size, &RecycleBinModelItem::fileSizeDisplayChanged);
}

void RecycleBinModelItem::setIsFolder(const int &isFolder)
{
    store(m_isFolder, isFolder, &RecycleBinModelItem::isFolderChanged);
}
