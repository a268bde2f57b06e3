// Listing, paging, breadcrumb trail and selection of a cloud-space list.
#include "FileManager.h"

#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "RootFolderName.h"
#include "SpaceConstants.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

namespace {

const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("resourceName");

} // namespace

FileManager::FileManager(QObject *parent)
    : QObject(parent)
    , m_fileModel(new CommonModel(this))
{
    // The trail gets its root from this signal, so the type must be set before the first search;
    // until then currentFolderId() is empty.
    connect(this, &FileManager::resourceTypeChanged, this, &FileManager::appendRootEntry);
}

void FileManager::setSearchText(const QString &text)
{
    m_searchText = text;
    emit searchTextChanged();
}

void FileManager::setResourceType(const int &type)
{
    m_resourceType = type;
    emit resourceTypeChanged();
}

void FileManager::setLoading(bool loading)
{
    m_loading = loading;
    emit loadingChanged();
}

void FileManager::appendRootEntry()
{
    // The id is a number here but is read back as text, so "0" names the root in currentFolderId()
    // and multiBackPath().
    QVariantMap root{{idKey, 0}};
    const QString name = rootFolderName(m_resourceType);
    if (!name.isEmpty())
        root.insert(nameKey, name);
    m_dirList.append(root);
}

QString FileManager::currentFolderId() const
{
    return m_dirList.isEmpty() ? QString() : m_dirList.constLast().toMap().value(idKey).toString();
}

void FileManager::search()
{
    if (m_loading || m_isLastPage)
        return;
    setLoading(true);
    // m_pageIndex is the last page applied and moves only on success, so after a failure the next
    // search() asks for the same page again.
    const int pageIndex = m_pageIndex + 1;
    // The request's values are copied here, so the pool task reads no members that the GUI may
    // change meanwhile.
    const QString searchText = m_searchText;
    const QString parentId = currentFolderId();
    const int resourceType = m_resourceType;
    // If page 1 of listing 3 is in flight when reSearch() moves to 4, its reply still carries 3
    // and is dropped, leaving the loading flag to listing 4.
    const quint64 listing = m_listing;
    runReplyTask(
        this,
        [=] {
            return HttpReq::instance()->page(pageIndex, SpaceConstants::pageSize, searchText, parentId, resourceType,
                                             QString());
        },
        [this, listing](const QVariantMap &reply) {
            if (listing != m_listing)
                return; // a later listing owns the list and its request
            setLoading(false);
            applyPage(reply);
        });
}

void FileManager::applyPage(const QVariantMap &reply)
{
    if (!ReplyMap::isSuccess(reply)) {
        emit error(reply);
        return;
    }
    const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
    m_isLastPage = data.value(QStringLiteral("isLastPage")).toBool();
    ++m_pageIndex;
    const QVariantList entries = data.value(QStringLiteral("list")).toList();
    for (const QVariant &entry : entries)
        m_fileModel->append(FileModelItem::fromEntry(entry.toMap(), false, this));
}

void FileManager::reSearch()
{
    // Raised first, so a reply still in flight no longer matches and cannot add rows to the new
    // listing.
    ++m_listing;
    m_isLastPage = false;
    m_pageIndex = 0;
    // The items are scheduled for deletion before clear(), while the model can still list them.
    for (AbstractCommonModelItem *item : m_fileModel->items())
        item->deleteLater();
    m_fileModel->clear();
    // The page in flight belonged to the listing just replaced.
    if (m_loading)
        setLoading(false);
    // search() returns at once while the loading or last-page flag is set, so both must be reset
    // by now.
    search();
}

void FileManager::appendPath(const QString &id, const QString &resourceName)
{
    m_dirList.append(QVariantMap{{idKey, id}, {nameKey, resourceName}});
    emit dirListChanged();
    reSearch();
}

void FileManager::multiBackPath(const QString &id)
{
    int match = -1;
    for (int i = 0; i < m_dirList.size() && match < 0; ++i) {
        if (m_dirList.at(i).toMap().value(idKey).toString() == id)
            match = i;
    }
    // An unknown id changes nothing, and neither does the last entry, whose folder is already
    // shown.
    if (match < 0 || match == m_dirList.size() - 1)
        return;
    // Keeps the match itself: for ids 0, 5, 9 and a return to 5, match is 1 and only 9 is erased.
    m_dirList.erase(m_dirList.begin() + match + 1, m_dirList.end());
    emit dirListChanged();
    reSearch();
}

// The cast relies on the model holding only FileModelItem rows, which is what applyPage() appends.
FileModelItem *FileManager::row(int index) const
{
    return static_cast<FileModelItem *>(m_fileModel->get(index));
}

void FileManager::refreshRow(FileModelItem *item)
{
    m_fileModel->set(m_fileModel->indexOf(item), item);
}

void FileManager::signalCheckFile(int index)
{
    FileModelItem *chosen = row(index);
    if (!chosen)
        return;
    // The old selection is cleared before the new row is checked; the other way round, the loop
    // would clear the chosen row too.
    for (const RowRef &checked : checkedRows()) {
        checked->setChecked(false);
        refreshRow(checked);
    }
    chosen->setChecked(true);
    refreshRow(chosen);
}

void FileManager::multiCheckFile(int index)
{
    if (FileModelItem *item = row(index)) {
        item->setChecked(!item->checked());
        refreshRow(item);
    }
}

void FileManager::allCheckFile()
{
    // With 2 of 5 rows checked this checks all; with 5 of 5 it clears all. An empty list compares
    // 0 with 0 and does nothing.
    setAllChecked(checkedRows().size() != m_fileModel->count());
}

void FileManager::clearCheckedFile()
{
    setAllChecked(false);
}

void FileManager::setAllChecked(bool checked)
{
    for (int i = 0; i < m_fileModel->count(); ++i) {
        FileModelItem *item = row(i);
        item->setChecked(checked);
        // Writes the row back as refreshRow() does, but with the index already at hand.
        m_fileModel->set(i, item);
    }
}

// Read from the rows on every call; no separate selection is kept, so rows dropped by reSearch()
// leave it by themselves.
QList<FileManager::RowRef> FileManager::checkedRows() const
{
    QList<RowRef> rows;
    for (int i = 0; i < m_fileModel->count(); ++i) {
        if (row(i)->checked())
            rows.append(row(i));
    }
    return rows;
}
