#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class CommonModel;
class FileModelItem;

// One list page of the cloud space (QML type "FileManager"): a folder of the
// teacher's files as a paged list, the breadcrumb trail of the folders opened,
// the selection marks and the file operations. Every server request runs on
// the global thread pool; its reply is applied on the GUI thread.
//
// A new listing (reSearch, appendPath, multiBackPath) drops the reply of the
// listing it replaces and asks for its own first page at once. The reply of a
// file operation is applied to the row object it was made for, wherever that
// row stands by then; a row that has left the list changes nothing.
class FileManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CommonModel *fileModel READ fileModel CONSTANT)
    Q_PROPERTY(QVariantList dirList READ dirList NOTIFY dirListChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int resourceType READ resourceType WRITE setResourceType NOTIFY resourceTypeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit FileManager(QObject *parent = nullptr);

    CommonModel *fileModel() const { return m_fileModel; }
    QVariantList dirList() const { return m_dirList; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    int resourceType() const { return m_resourceType; }
    void setResourceType(const int &type);
    bool loading() const { return m_loading; }

    // Browsing and selection.
    Q_INVOKABLE void search();
    Q_INVOKABLE void reSearch();
    Q_INVOKABLE void appendPath(const QString &id, const QString &resourceName);
    Q_INVOKABLE void multiBackPath(const QString &id);
    Q_INVOKABLE void signalCheckFile(int index);
    Q_INVOKABLE void multiCheckFile(int index);
    Q_INVOKABLE void allCheckFile();
    Q_INVOKABLE void clearCheckedFile();

    // File operations.
    Q_INVOKABLE void newDir();
    Q_INVOKABLE void renameFile(int index);
    Q_INVOKABLE void updateFileName(int index, const QString &newName);
    Q_INVOKABLE void moveFile(int index, const QString &parentId);
    Q_INVOKABLE void batchMoveFile(const QString &parentId);
    Q_INVOKABLE void newCopy(int index);
    Q_INVOKABLE void acceptFile(int index);
    Q_INVOKABLE void rejectFile(int index);
    Q_INVOKABLE void delFile(int index);
    Q_INVOKABLE void batchDelFile();

    // Save-as: the row's file written to the local path filePath.
    Q_INVOKABLE void downloadFile(int index, const QString &filePath);

signals:
    void dirListChanged();
    void searchTextChanged();
    void resourceTypeChanged();
    void loadingChanged();
    void error(QVariantMap err);

private:
    using RowRef = QPointer<FileModelItem>;

    void setLoading(bool loading);
    void appendRootEntry();
    QString currentFolderId() const;
    void applyPage(const QVariantMap &reply);

    FileModelItem *row(int index) const;
    QList<RowRef> checkedRows() const;
    static QStringList idsOf(const QList<RowRef> &rows);
    // The row's current index, -1 once it has left the list.
    int indexOf(const RowRef &row) const;
    void refreshRow(FileModelItem *row);
    void takeOutRow(const RowRef &row);
    void takeOutRows(const QList<RowRef> &rows);
    void setAllChecked(bool checked);

    // Sends one operation for `row`; `applied` runs on success while the row is
    // still in the list.
    template <typename Request, typename Applied> void rowOperation(int index, Request request, Applied applied);
    // Sends one operation for the rows checked now; on success those rows
    // leave the list.
    template <typename Request> void checkedRowsOperation(Request request);
    // A reply that adds a row (new folder, copy): built from its "data".
    FileModelItem *rowFromReply(const QVariantMap &reply, bool renaming);

    // Save-as: what a row shows of its download, while it is in the list.
    void showDownload(const RowRef &row, const char *state, int progress = -1);
    void showSaveProgress(const RowRef &row, qint64 received, qint64 total);

    CommonModel *const m_fileModel;
    QVariantList m_dirList;
    QString m_searchText;
    int m_resourceType = 0;
    bool m_loading = false;
    bool m_isLastPage = false;
    int m_pageIndex = 0;
    // Counts the listings started; replies of an earlier listing are dropped.
    quint64 m_listing = 0;
};
