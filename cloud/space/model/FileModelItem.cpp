/*
 * Holds the values of one file or folder row. A row is filled from a server entry by fromEntry(),
 * changed through setters that store and then signal, and copied into a map by toVariant() for the
 * delegates. That map is a snapshot: a setter alone does not update a map already handed out, so
 * the manager must also refresh the row in the model.
 */
#include "FileModelItem.h"

#include "SpaceConstants.h"

FileModelItem::FileModelItem(QObject *parent)
    : AbstractCommonModelItem(parent)
    , m_downloadState(QLatin1String(SpaceConstants::downloadNormal))
{
}

// A key missing from the entry reads as an empty string or 0, and for auditStatus 0 is the value
// of an accepted file. The download state is not part of the entry and keeps the "normal" set by
// the constructor. The parent given here owns the row until it is deleted earlier.
FileModelItem *FileModelItem::fromEntry(const QVariantMap &entry, bool renaming, QObject *parent)
{
    auto *item = new FileModelItem(parent);
    item->setChecked(false);
    item->setRenaming(renaming);
    item->setId(entry.value(QStringLiteral("id")).toString());
    item->setAuditStatus(entry.value(QStringLiteral("auditStatus")).toInt());
    item->setResourceName(entry.value(QStringLiteral("resourceName")).toString());
    item->setResourceType(entry.value(QStringLiteral("resourceType")).toInt());
    item->setUpdateTime(entry.value(QStringLiteral("updateTime")).toString());
    item->setFileSizeName(entry.value(QStringLiteral("fileSizeName")).toString());
    item->setIsFolder(entry.value(QStringLiteral("isFolder")).toInt());
    return item;
}

// The keys are the names delegates read, so renaming one breaks the page without a compile error.
// The resource type is not among them and can be read only from the row object itself.
QVariant FileModelItem::toVariant() const
{
    return QVariantMap{{QStringLiteral("checked"), m_checked},
                       {QStringLiteral("renaming"), m_renaming},
                       {QStringLiteral("downloadState"), m_downloadState},
                       {QStringLiteral("downloadProgress"), m_downloadProgress},
                       {QStringLiteral("id"), m_id},
                       {QStringLiteral("auditStatus"), m_auditStatus},
                       {QStringLiteral("resourceName"), m_resourceName},
                       {QStringLiteral("updateTime"), m_updateTime},
                       {QStringLiteral("fileSizeName"), m_fileSizeName},
                       {QStringLiteral("isFolder"), m_isFolder}};
}

// Shared body of the setters. Value is deduced from both the field and the new value, so a
// setter's parameter must have exactly the type of its field.
template <typename Value> void FileModelItem::store(Value &field, const Value &value, void (FileModelItem::*changed)())
{
    // Stored before the signal, so a slot reading the property gets the new value. There is no
    // comparison with the old one: setting an equal value signals again.
    field = value;
    emit(this->*changed)();
}

void FileModelItem::setChecked(const bool &checked)
{
    store(m_checked, checked, &FileModelItem::checkedChanged);
}

void FileModelItem::setRenaming(const bool &renaming)
{
    store(m_renaming, renaming, &FileModelItem::renamingChanged);
}

void FileModelItem::setDownloadState(const QString &state)
{
    store(m_downloadState, state, &FileModelItem::downloadStateChanged);
}

// Stored as given, so the caller keeps it in range, as FileManager::showSaveProgress does by
// limiting the percentage to 0 to 100.
void FileModelItem::setDownloadProgress(const int &progress)
{
    store(m_downloadProgress, progress, &FileModelItem::downloadProgressChanged);
}

void FileModelItem::setId(const QString &id)
{
    store(m_id, id, &FileModelItem::idChanged);
}

void FileModelItem::setAuditStatus(const int &status)
{
    store(m_auditStatus, status, &FileModelItem::auditStatusChanged);
}

void FileModelItem::setResourceName(const QString &name)
{
    store(m_resourceName, name, &FileModelItem::resourceNameChanged);
}

void FileModelItem::setResourceType(const int &type)
{
    store(m_resourceType, type, &FileModelItem::resourceTypeChanged);
}

void FileModelItem::setUpdateTime(const QString &time)
{
    store(m_updateTime, time, &FileModelItem::updateTimeChanged);
}

void FileModelItem::setFileSizeName(const QString &size)
{
    store(m_fileSizeName, size, &FileModelItem::fileSizeNameChanged);
}

void FileModelItem::setIsFolder(const int &isFolder)
{
    store(m_isFolder, isFolder, &FileModelItem::isFolderChanged);
}
