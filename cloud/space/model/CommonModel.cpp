/*
 * Keeps a flat list of row pointers and wraps each structural change in the begin and end calls
 * that views need to stay in step. Appending goes through insert(), and the index checks sit in
 * the methods themselves, so callers may pass an index that has gone stale.
 */
#include "CommonModel.h"

#include "AbstractCommonModelItem.h"

CommonModel::CommonModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CommonModel::rowCount(const QModelIndex &) const
{
    return m_items.size();
}

QVariant CommonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size() || role != 0)
        return QVariant();
    return m_items.at(index.row())->toVariant();
}

QHash<int, QByteArray> CommonModel::roleNames() const
{
    return {{0, QByteArrayLiteral("model")}};
}

int CommonModel::count() const
{
    return m_items.size();
}

void CommonModel::append(AbstractCommonModelItem *item)
{
    insert(m_items.size(), item);
}

AbstractCommonModelItem *CommonModel::get(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void CommonModel::insert(int index, AbstractCommonModelItem *item)
{
    // An index equal to the size is allowed and adds at the end, which append() relies on.
    if (!item || index < 0 || index > m_items.size())
        return;
    beginInsertRows(QModelIndex(), index, index);
    m_items.insert(index, item);
    endInsertRows();
}

void CommonModel::set(int index, AbstractCommonModelItem *item)
{
    if (!item || index < 0 || index >= m_items.size())
        return;
    m_items[index] = item;
    const QModelIndex changed = createIndex(index, 0);
    // The empty role list means that all roles may have changed, so views read the row again even
    // when `item` is the object already there.
    emit dataChanged(changed, changed, {});
}

void CommonModel::remove(int index, int count)
{
    if (index < 0 || count < 1 || index >= m_items.size())
        return;
    // Trims the range to the end of the list: with 5 rows, remove(3, 10) gives last = 4 and takes
    // out rows 3 and 4.
    const int last = qMin(index + count, m_items.size()) - 1;
    beginRemoveRows(QModelIndex(), index, last);
    m_items.erase(m_items.begin() + index, m_items.begin() + last + 1);
    endRemoveRows();
}

void CommonModel::clear()
{
    // An empty list would announce the invalid range 0 to -1.
    if (m_items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
    m_items.clear();
    endRemoveRows();
}

int CommonModel::indexOf(const AbstractCommonModelItem *item) const
{
    // Compares pointers only; the cast is needed because the list stores non-const pointers.
    return m_items.indexOf(const_cast<AbstractCommonModelItem *>(item));
}
