/*
 * Pages through the recycle bin and applies restore and delete requests to its rows. search()
 * fetches the next page and applyPage() appends it, while reSearch() starts again from the first.
 * The page counter, the last-page mark and the loading flag together decide whether search() sends
 * anything. The public restore and delete methods differ only in the request they hand to the two
 * operation templates.
 */
#include "RecycleBinManager.h"

#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "model/CommonModel.h"

// m_rows is built from m_recycleBinModel, so the model has to stay declared before it in the
// class.
RecycleBinManager::RecycleBinManager(QObject *parent)
    : QObject(parent)
    , m_recycleBinModel(new CommonModel(this))
    , m_rows(m_recycleBinModel)
{
}

void RecycleBinManager::setLoading(const bool &loading)
{
    m_loading = loading;
    emit loadingChanged();
}

void RecycleBinManager::search()
{
    // m_pageIndex moves only when a reply arrives, so a second call during a request would fetch
    // the same page twice.
    if (m_loading || m_isLastPage)
        return;
    setLoading(true);
    // Pages count from 1: with m_pageIndex 0 this asks for page 1.
    const int pageNumber = m_pageIndex + 1;
    const quint64 listing = m_listing;
    runReplyTask(
        this, [pageNumber] { return HttpReq::instance()->recycleList(SpaceConstants::pageSize, pageNumber); },
        [this, listing](const QVariantMap &reply) {
            // This comes before setLoading(false), as the flag now describes the newer request.
            if (listing != m_listing)
                return; // a later listing owns the list and its request
            setLoading(false);
            applyPage(reply);
        });
}

void RecycleBinManager::applyPage(const QVariantMap &reply)
{
    // A failure leaves m_pageIndex as it was, so the next search() asks for the same page again.
    if (!ReplyMap::isSuccess(reply)) {
        emit error(reply);
        return;
    }
    const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
    m_isLastPage = data.value(QStringLiteral("isLastPage")).toBool();
    ++m_pageIndex;
    const QVariantList entries = data.value(QStringLiteral("list")).toList();
    for (const QVariant &entry : entries)
        m_recycleBinModel->append(RecycleBinModelItem::fromEntry(entry.toMap(), this));
}

void RecycleBinManager::reSearch()
{
    // The new number makes a reply still under way stale. The flag and the last-page mark must be
    // reset before search(), which would otherwise return without sending.
    ++m_listing;
    setLoading(false);
    m_isLastPage = false;
    m_pageIndex = 0;
    m_rows.clear();
    search();
}

void RecycleBinManager::signalCheckFile(int index)
{
    m_rows.checkOnly(index);
}

void RecycleBinManager::multiCheckFile(int index)
{
    m_rows.toggle(index);
}

void RecycleBinManager::allCheckFile()
{
    // With 3 of 5 rows ticked all 5 become ticked; with 5 of 5 none stays ticked.
    m_rows.checkAllOrNone();
}

void RecycleBinManager::clearCheckedFile()
{
    m_rows.setAll(false);
}

template <typename Request> void RecycleBinManager::rowOperation(int index, Request request)
{
    RecycleBinModelItem *row = m_rows.at(index);
    if (!row)
        return;
    // The row is held by guarded reference, not by index: if row 1 leaves meanwhile, row 3 stands
    // at 2 when the reply comes.
    const Rows::Ref target(row);
    const QStringList ids{row->id()};
    runReplyTask(
        this, [request, ids] { return request(ids); },
        [this, target](const QVariantMap &reply) {
            // The view shows the server's text after success and failure alike.
            emit error(reply);
            if (ReplyMap::isSuccess(reply))
                m_rows.takeOut(target);
        });
}

template <typename Request> void RecycleBinManager::checkedRowsOperation(Request request)
{
    const QStringList ids = Rows::idsOf(m_rows.checked());
    runReplyTask(
        this, [request, ids] { return request(ids); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            m_rows.takeOut(m_rows.checked());
        });
}

void RecycleBinManager::restoreFile(int index)
{
    rowOperation(index, [](const QStringList &ids) { return HttpReq::instance()->restore(ids); });
}

void RecycleBinManager::batchRestoreFile()
{
    checkedRowsOperation([](const QStringList &ids) { return HttpReq::instance()->restore(ids); });
}

void RecycleBinManager::delFile(int index)
{
    rowOperation(index, [](const QStringList &ids) { return HttpReq::instance()->permanentDelFiles(ids); });
}

void RecycleBinManager::batchDelFile()
{
    checkedRowsOperation([](const QStringList &ids) { return HttpReq::instance()->permanentDelFiles(ids); });
}
