/*
 * Carries the state of one listing row to QML as properties, each paired with a signal that tells
 * bindings to read the getter again. QML can write only the download state, the download progress
 * and the resource type; the other values change through C++ setters, which are not invokable from
 * QML. Rows are made either blank by the constructor or filled by fromEntry().
 */
#pragma once

#include "AbstractCommonModelItem.h"

#include <QString>
#include <QVariantMap>

// One file or folder of a cloud-space listing. The setters store the value and
// emit the change signal on every call, also when the value is unchanged.
class FileModelItem : public AbstractCommonModelItem
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(bool renaming READ renaming NOTIFY renamingChanged)
    Q_PROPERTY(QString downloadState READ downloadState WRITE setDownloadState NOTIFY downloadStateChanged)
    Q_PROPERTY(int downloadProgress READ downloadProgress WRITE setDownloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(QString id READ id NOTIFY idChanged)
    Q_PROPERTY(int auditStatus READ auditStatus NOTIFY auditStatusChanged)
    Q_PROPERTY(QString resourceName READ resourceName NOTIFY resourceNameChanged)
    Q_PROPERTY(int resourceType READ resourceType WRITE setResourceType NOTIFY resourceTypeChanged)
    Q_PROPERTY(QString updateTime READ updateTime NOTIFY updateTimeChanged)
    Q_PROPERTY(QString fileSizeName READ fileSizeName NOTIFY fileSizeNameChanged)
    Q_PROPERTY(int isFolder READ isFolder NOTIFY isFolderChanged)

public:
    // The parent has no default, so each creation names an owner; a QObject parent deletes the row
    // with itself unless the row is deleted earlier.
    explicit FileModelItem(QObject *parent);

    // A row from one entry of a server listing (or the "data" of a reply that
    // describes one new resource); missing keys give "" or 0.
    static FileModelItem *fromEntry(const QVariantMap &entry, bool renaming, QObject *parent);

    QVariant toVariant() const override;

    bool checked() const { return m_checked; }
    bool renaming() const { return m_renaming; }
    QString downloadState() const { return m_downloadState; }
    int downloadProgress() const { return m_downloadProgress; }
    QString id() const { return m_id; }
    int auditStatus() const { return m_auditStatus; }
    QString resourceName() const { return m_resourceName; }
    int resourceType() const { return m_resourceType; }
    QString updateTime() const { return m_updateTime; }
    QString fileSizeName() const { return m_fileSizeName; }
    int isFolder() const { return m_isFolder; }

    // This informs bindings on this object only. For a row in a list model, follow it with set()
    // on the model, as ListRows does.
    void setChecked(const bool &checked);
    void setRenaming(const bool &renaming);
    void setDownloadState(const QString &state);
    void setDownloadProgress(const int &progress);
    void setId(const QString &id);
    void setAuditStatus(const int &status);
    void setResourceName(const QString &name);
    void setResourceType(const int &type);
    void setUpdateTime(const QString &time);
    void setFileSizeName(const QString &size);
    void setIsFolder(const int &isFolder);

signals:
    void checkedChanged();
    void renamingChanged();
    void downloadStateChanged();
    void downloadProgressChanged();
    void idChanged();
    void auditStatusChanged();
    void resourceNameChanged();
    void resourceTypeChanged();
    void updateTimeChanged();
    void fileSizeNameChanged();
    void isFolderChanged();

private:
    // Value is deduced from both field and value, so a setter whose argument type differs from its
    // field's, say int for a bool, fails to compile instead of converting.
    template <typename Value> void store(Value &field, const Value &value, void (FileModelItem::*changed)());

    // A row made without fromEntry(), as in the FileShareManager constructor, keeps these
    // defaults: unticked, empty texts and zeros.
    bool m_checked = false;
    bool m_renaming = false;
    QString m_downloadState;
    int m_downloadProgress = 0;
    QString m_id;
    int m_auditStatus = 0;
    QString m_resourceName;
    int m_resourceType = 0;
    QString m_updateTime;
    QString m_fileSizeName;
    int m_isFolder = 0;
};
