#pragma once

#include <QAbstractListModel>
#include <QList>

class AbstractCommonModelItem;

// The list model of every cloud-space list. It holds row objects without
// owning them: the manager that made a row deletes it. One role, 0 "model",
// whose value is the row's toVariant(); set() is how a manager tells the views
// that a row's values changed. An index outside the list reads as null and
// changes nothing.
class CommonModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CommonModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int count() const;
    Q_INVOKABLE void append(AbstractCommonModelItem *item);
    Q_INVOKABLE AbstractCommonModelItem *get(int index) const;
    Q_INVOKABLE void insert(int index, AbstractCommonModelItem *item);
    Q_INVOKABLE void set(int index, AbstractCommonModelItem *item);
    Q_INVOKABLE void remove(int index, int count);
    Q_INVOKABLE void clear();

    // The row at which `item` stands now, -1 when it is not in the list.
    int indexOf(const AbstractCommonModelItem *item) const;
    const QList<AbstractCommonModelItem *> &items() const { return m_items; }

private:
    QList<AbstractCommonModelItem *> m_items;
};
