#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// The folder picker's data (QML type "FileDirTreeManager"): every folder of
// one resource type, fetched in one request and shown as a tree under a
// synthetic root. A new search() empties the tree and drops the reply of the
// listing it replaces, so the tree never holds two roots.
class FileDirTreeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList dirTree READ dirTree NOTIFY dirTreeChanged)
    Q_PROPERTY(int resourceType READ resourceType WRITE setResourceType NOTIFY resourceTypeChanged)

public:
    explicit FileDirTreeManager(QObject *parent = nullptr);

    QVariantList dirTree() const { return m_dirTree; }
    int resourceType() const { return m_resourceType; }
    void setResourceType(const int &type);

    Q_INVOKABLE void search();

signals:
    void dirTreeChanged();
    void resourceTypeChanged();
    void error(QVariantMap res);

private:
    QVariantList m_dirTree;
    int m_resourceType = 0;
    // Counts the listings started; replies of an earlier one are dropped.
    quint64 m_listing = 0;
};
