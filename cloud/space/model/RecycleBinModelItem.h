#pragma once

#include "AbstractCommonModelItem.h"

#include <QString>
#include <QVariantMap>

// One entry of the recycle bin. The setters store the value and emit the
// change signal on every call, also when the value is unchanged.
class RecycleBinModelItem : public AbstractCommonModelItem
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(QString id READ id NOTIFY idChanged)
    Q_PROPERTY(QString resourceName READ resourceName NOTIFY resourceNameChanged)
    Q_PROPERTY(int remainingDays READ remainingDays NOTIFY remainingDaysChanged)
    Q_PROPERTY(QString fileSizeDisplay READ fileSizeDisplay NOTIFY fileSizeDisplayChanged)
    Q_PROPERTY(int isFolder READ isFolder NOTIFY isFolderChanged)

public:
    explicit RecycleBinModelItem(QObject *parent);

    // A row from one entry of the recycle-bin listing; missing keys give "",
    // 0 or false.
    static RecycleBinModelItem *fromEntry(const QVariantMap &entry, QObject *parent);

    QVariant toVariant() const override;

    bool checked() const { return m_checked; }
    QString id() const { return m_id; }
    QString resourceName() const { return m_resourceName; }
    int remainingDays() const { return m_remainingDays; }
    QString fileSizeDisplay() const { return m_fileSizeDisplay; }
    int isFolder() const { return m_isFolder; }

    void setChecked(const bool &checked);
    void setId(const QString &id);
    void setResourceName(const QString &name);
    void setRemainingDays(const int &days);
    void setFileSizeDisplay(const QString &size);
    void setIsFolder(const int &isFolder);

signals:
    void checkedChanged();
    void idChanged();
    void resourceNameChanged();
    void remainingDaysChanged();
    void fileSizeDisplayChanged();
    void isFolderChanged();

private:
    template <typename Value> void store(Value &field, const Value &value, void (RecycleBinModelItem::*changed)());

    bool m_checked = false;
    QString m_id;
    QString m_resourceName;
    int m_remainingDays = 0;
    QString m_fileSizeDisplay;
    int m_isFolder = 0;
};
