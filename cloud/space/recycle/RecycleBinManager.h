#pragma once

#include "model/ListRows.h"
#include "model/RecycleBinModelItem.h"

#include <QObject>
#include <QVariantMap>

class CommonModel;

// The recycle bin (QML singleton "RecycleBinManager"): the deleted entries
// page by page, their selection, and restoring or deleting them for good.
// Every request runs on the global thread pool; its reply is applied on the
// GUI thread.
//
// reSearch() drops the reply of the listing it replaces. A single restore or
// delete applies to the row object it was made for, wherever that row stands
// by then; a batch removes the rows that are ticked when its reply arrives.
class RecycleBinManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CommonModel *recycleBinModel READ recycleBinModel CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit RecycleBinManager(QObject *parent = nullptr);

    CommonModel *recycleBinModel() const { return m_recycleBinModel; }
    bool loading() const { return m_loading; }
    void setLoading(const bool &loading);

    Q_INVOKABLE void search();
    Q_INVOKABLE void reSearch();
    Q_INVOKABLE void signalCheckFile(int index);
    Q_INVOKABLE void multiCheckFile(int index);
    Q_INVOKABLE void allCheckFile();
    Q_INVOKABLE void clearCheckedFile();
    Q_INVOKABLE void restoreFile(int index);
    Q_INVOKABLE void batchRestoreFile();
    Q_INVOKABLE void delFile(int index);
    Q_INVOKABLE void batchDelFile();

signals:
    void loadingChanged();
    void error(QVariantMap err);

private:
    using Rows = ListRows<RecycleBinModelItem>;

    void applyPage(const QVariantMap &reply);
    // Sends `request` with the row's id; the reply's text is always shown,
    // and a success takes the row out.
    template <typename Request> void rowOperation(int index, Request request);
    // Sends `request` with the ids of the ticked rows; a success takes out
    // the rows ticked by then, a failure is shown.
    template <typename Request> void checkedRowsOperation(Request request);

    CommonModel *const m_recycleBinModel;
    Rows m_rows;
    bool m_loading = false;
    bool m_isLastPage = false;
    int m_pageIndex = 0;
    // Counts the listings started; replies of an earlier listing are dropped.
    quint64 m_listing = 0;
};
