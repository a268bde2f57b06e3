// File operations of a cloud-space list: each sends one request and, on
// success, changes the list in place.
#include "FileManager.h"

#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include <algorithm>

// The guard is null once the row object has been deleted, which gives -1 without asking the model.
// A row that is taken out but not yet deleted also gives -1, because the model no longer holds it.
int FileManager::indexOf(const RowRef &item) const
{
    return item ? m_fileModel->indexOf(item.data()) : -1;
}

// Does nothing for a row that has already left the list, so a late reply or a second call for the
// same row is harmless.
void FileManager::takeOutRow(const RowRef &item)
{
    const int at = indexOf(item);
    if (at < 0)
        return;
    // The model does not own its rows, so the row is deleted here. The deletion waits for the
    // event loop, which keeps the pointer valid through the removal and for a caller still using
    // the row.
    item->deleteLater();
    m_fileModel->remove(at, 1);
}

// Drops the rows that have gone before sorting, so each remaining row has a real index to compare.
// With rows 1, 4 and 6 present, 6 goes first, then 4, then 1, and no removal shifts a row still to
// be taken out.
void FileManager::takeOutRows(const QList<RowRef> &rows)
{
    QList<RowRef> present;
    for (const RowRef &item : rows) {
        if (indexOf(item) >= 0)
            present.append(item);
    }
    // From the last row to the first.
    std::sort(present.begin(), present.end(),
              [this](const RowRef &a, const RowRef &b) { return indexOf(a) > indexOf(b); });
    for (const RowRef &item : present)
        takeOutRow(item);
}

// Reads every row without a null check, so call it only while the rows are known to exist, as
// checkedRowsOperation does right after collecting them.
QStringList FileManager::idsOf(const QList<RowRef> &rows)
{
    QStringList ids;
    for (const RowRef &item : rows)
        ids.append(item->id());
    return ids;
}

// The new row gets this manager as its parent but is not yet in the model; the caller inserts it.
FileModelItem *FileManager::rowFromReply(const QVariantMap &reply, bool renaming)
{
    return FileModelItem::fromEntry(reply.value(QStringLiteral("data")).toMap(), renaming, this);
}

// The request gets a copy of the id, so the task never touches the row object. When the reply
// comes, the row is looked up again: a failure is reported through error() even if the row has
// left, while `applied` needs the row still in the list and may rely on a valid index.
template <typename Request, typename Applied>
void FileManager::rowOperation(int index, Request request, Applied applied)
{
    FileModelItem *item = row(index);
    if (!item)
        return;
    const RowRef target(item);
    const QString id = item->id();
    runReplyTask(
        this, [request, id] { return request(id); },
        [this, target, applied](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            if (indexOf(target) >= 0)
                applied(target.data(), reply);
        });
}

template <typename Request> void FileManager::checkedRowsOperation(Request request)
{
    // Rows and ids are taken together before the task starts, so the rows removed on success are
    // those whose ids were sent, even if the user changes the marks meanwhile.
    const QList<RowRef> sent = checkedRows();
    const QStringList ids = idsOf(sent);
    runReplyTask(
        this, [request, ids] { return request(ids); },
        [this, sent](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            // The rows sent, not whatever is checked by now.
            takeOutRows(sent);
        });
}

void FileManager::newDir()
{
    // Folder, type and listing number are copied now, because the user may open another folder
    // before the reply arrives.
    const QString parentId = currentFolderId();
    const int resourceType = m_resourceType;
    const quint64 listing = m_listing;
    runReplyTask(
        this,
        [parentId, resourceType] {
            return HttpReq::instance()->addPlatformResources(QString::fromUtf8(SpaceConstants::newFolderName),
                                                             QStringLiteral("1"), parentId,
                                                             SpaceConstants::uploadChannel, resourceType, QString(), 0);
        },
        [this, listing](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            // Another folder or search is shown by now: its listing has the folder or not.
            if (listing == m_listing)
                m_fileModel->insert(0, rowFromReply(reply, true));
        });
}

// Only sets the mark and sends nothing; the new name goes to the server through updateFileName.
void FileManager::renameFile(int index)
{
    if (FileModelItem *item = row(index)) {
        item->setRenaming(true);
        refreshRow(item);
    }
}

void FileManager::updateFileName(int index, const QString &newName)
{
    rowOperation(
        index, [newName](const QString &id) { return HttpReq::instance()->updateResourceName(id, newName); },
        [this, newName](FileModelItem *item, const QVariantMap &) {
            // Runs on success only, so after a failed request the row keeps its old name. The name
            // shown is the one that was sent, not one read from the reply.
            item->setRenaming(false);
            item->setResourceName(newName);
            refreshRow(item);
        });
}

// The row leaves the list on success, since it now belongs to another folder.
void FileManager::moveFile(int index, const QString &parentId)
{
    rowOperation(
        index, [parentId](const QString &id) { return HttpReq::instance()->moveResource({id}, parentId); },
        [this](FileModelItem *item, const QVariantMap &) { takeOutRow(item); });
}

void FileManager::batchMoveFile(const QString &parentId)
{
    checkedRowsOperation(
        [parentId](const QStringList &ids) { return HttpReq::instance()->moveResource(ids, parentId); });
}

void FileManager::newCopy(int index)
{
    rowOperation(
        index, [](const QString &id) { return HttpReq::instance()->addWhiteBoardPlatformResourcesTranscript(id); },
        [this](FileModelItem *item, const QVariantMap &reply) {
            // Directly above the copied row.
            m_fileModel->insert(m_fileModel->indexOf(item), rowFromReply(reply, false));
        });
}

void FileManager::acceptFile(int index)
{
    rowOperation(
        index, [](const QString &id) { return HttpReq::instance()->updateResourceType(id); },
        [this](FileModelItem *item, const QVariantMap &) {
            // Unlike a rejected file, an accepted one stays in the list; only its status changes.
            item->setAuditStatus(SpaceConstants::auditAccepted);
            refreshRow(item);
        });
}

void FileManager::rejectFile(int index)
{
    rowOperation(
        index, [](const QString &id) { return HttpReq::instance()->loseSightOf(id); },
        [this](FileModelItem *item, const QVariantMap &) { takeOutRow(item); });
}

// Does not use rowOperation, because that reports failures only, whereas here every reply is
// emitted, even when the row has already left the list.
void FileManager::delFile(int index)
{
    FileModelItem *item = row(index);
    if (!item)
        return;
    const RowRef target(item);
    const QString id = item->id();
    runReplyTask(
        this, [id] { return HttpReq::instance()->delPlatformResources({id}); },
        [this, target](const QVariantMap &reply) {
            // The view shows the server's text of a success too.
            emit error(reply);
            if (ReplyMap::isSuccess(reply))
                takeOutRow(target);
        });
}

void FileManager::batchDelFile()
{
    checkedRowsOperation([](const QStringList &ids) { return HttpReq::instance()->delPlatformResources(ids); });
}
