/*
 * Plays the server side of the cloud space, answering requests from tables that a test fills in.
 * The constructor installs a handler on the given fake HTTP server, and the setters change the
 * state that this handler reads, both under one mutex. A request is matched first against answers
 * tied to its body, then against fixed answers for its path, and then against the built-in
 * behaviour. Folder and recycle-bin lists are cut into pages and wrapped in the common reply form.
 */
#include "FakeSpace.h"

#include "CloudPaths.h"

#include <QJsonDocument>
#include <QJsonObject>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

FakeSpace::FakeSpace(TestSupport::FakeHttpServer &server)
    : m_server(server)
    , m_state(std::make_shared<State>())
{
    // Forgets the requests made before this object existed, so that requests() reports those of
    // the current test.
    m_server.clearRequests();
    // The handler holds its own share of the state instead of a pointer to this object, so a
    // request still being answered keeps valid state while the object is destroyed.
    const std::shared_ptr<State> state = m_state;
    m_server.setHandler([state](const RecordedRequest &request) { return answer(*state, request); });
}

FakeSpace::~FakeSpace()
{
    // The server is held by reference and outlives this object, so the handler has to be taken off
    // it here.
    m_server.setHandler(nullptr);
}

// Makes rows whose id and name are the same: prefix "f" with 3 rows gives f0, f1 and f2. With 0
// rows the folder is empty.
void FakeSpace::setFolder(const QString &parentId, int rows, const QString &prefix)
{
    QVariantList list;
    for (int i = 0; i < rows; ++i)
        list.append(row(prefix + QString::number(i), prefix + QString::number(i)));
    setRows(parentId, list);
}

void FakeSpace::setRows(const QString &parentId, const QVariantList &rows)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces the folder's earlier list as a whole. A folder that was not set is listed as empty.
    m_state->folders.insert(parentId, rows);
}

void FakeSpace::setRecycleBin(const QVariantList &entries)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->recycleBin = entries;
}

// The delay is kept by folder and applies to the built-in page listing, so one folder can be made
// slower than another. A fixed answer for the page path brings its own delay instead.
void FakeSpace::setPageDelay(const QString &parentId, int ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->pageDelays.insert(parentId, ms);
}

void FakeSpace::setAnswer(const QString &path, const FakeResponse &response)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces the built-in behaviour for exactly this path until clearAnswer() is called.
    m_state->answers.insert(path, response);
}

void FakeSpace::clearAnswer(const QString &path)
{
    QMutexLocker lock(&m_state->mutex);
    // Answers added by setAnswerFor() stay in force.
    m_state->answers.remove(path);
}

void FakeSpace::setAnswerFor(const QString &path, const QByteArray &bodyPart, const FakeResponse &response)
{
    QMutexLocker lock(&m_state->mutex);
    // One path can have several of these, tried in the order they were added; the first whose part
    // occurs in the request body wins.
    m_state->answersFor[path].append({bodyPart, response});
}

// The parent id is "0" whichever folder the row is later put into, as listing goes by the key
// given to setRows().
QVariantMap FakeSpace::row(const QString &id, const QString &name, int isFolder, int auditStatus, const QString &size)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parentId"), QStringLiteral("0")},
            {QStringLiteral("auditStatus"), auditStatus},
            {QStringLiteral("resourceName"), name},
            {QStringLiteral("resourceType"), 3},
            {QStringLiteral("updateTime"), QStringLiteral("2026-12-01 08:30:00")},
            {QStringLiteral("fileSizeName"), size},
            {QStringLiteral("isFolder"), isFolder}};
}

QVariantMap FakeSpace::recycled(const QString &id, int remainingDays, int isFolder)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("resourceName"), QStringLiteral("回收") + id},
            {QStringLiteral("remainingDays"), remainingDays},
            {QStringLiteral("fileSizeDisplay"), isFolder == 1 ? QStringLiteral("-") : QStringLiteral("3.4MB")},
            {QStringLiteral("isFolder"), isFolder}};
}

FakeResponse FakeSpace::reply(const QString &state, const QString &code, const QVariant &data)
{
    QVariantMap map{{QStringLiteral("state"), state}, {QStringLiteral("code"), code}};
    // Without a valid value the "data" member is left out altogether rather than sent as null.
    if (data.isValid())
        map.insert(QStringLiteral("data"), data);
    return FakeResponse::json(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

// Compares the whole path without the query. The recycle list carries its page size and number in
// the path, so each page of it has to be asked for separately.
QList<RecordedRequest> FakeSpace::requests(const QString &path) const
{
    QList<RecordedRequest> matching;
    const QList<RecordedRequest> all = m_server.requests();
    for (const RecordedRequest &request : all) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

FakeResponse FakeSpace::answer(State &state, const RecordedRequest &request)
{
    // Held until the answer is built, so a setter called meanwhile cannot change the tables
    // halfway. A delay is merely noted in the response here and not waited for under the lock.
    QMutexLocker lock(&state.mutex);
    const QList<QPair<QByteArray, FakeResponse>> answersFor = state.answersFor.value(request.path);
    for (const auto &[bodyPart, response] : answersFor) {
        if (request.body.contains(bodyPart))
            return response;
    }
    if (state.answers.contains(request.path))
        return state.answers.value(request.path);

    if (request.path == QLatin1String(CloudPaths::page)) {
        const QString parentId = request.query.queryItemValue(QStringLiteral("parentId"));
        FakeResponse response =
            listPage(state.folders.value(parentId), request.query.queryItemValue(QStringLiteral("pageIndex")).toInt(),
                     request.query.queryItemValue(QStringLiteral("pageSize")).toInt());
        // An unset folder gets 0, meaning no delay.
        response.delayMs = state.pageDelays.value(parentId);
        return response;
    }
    const QString recycleList = QLatin1String(CloudPaths::recycleList) + QLatin1Char('/');
    if (request.path.startsWith(recycleList)) {
        // .../recycleList/<page size>/<page number>
        const QStringList numbers = request.path.mid(recycleList.size()).split(QLatin1Char('/'));
        // The path has the size first and the number second, the reverse of the parameters:
        // ".../20/3" asks for page 3 with 20 rows.
        return listPage(state.recycleBin, numbers.value(1).toInt(), numbers.value(0).toInt());
    }
    if (request.path == QLatin1String(CloudPaths::shareResource)) {
        // A link that tells what was asked; a password only for "algorithmType" 2.
        const QUrlQuery &query = request.query;
        const bool withPassword = query.queryItemValue(QStringLiteral("algorithmType")) == QLatin1String("2");
        const QString link =
            QStringLiteral("https://share.example/s/%1?t=%2")
                .arg(query.queryItemValue(QStringLiteral("id")), query.queryItemValue(QStringLiteral("timeScope")));
        return reply(QStringLiteral("1"), QStringLiteral("成功"),
                     QVariantMap{{QStringLiteral("shareLink"), link},
                                 {QStringLiteral("sharePwd"), withPassword ? QStringLiteral("Pw7x") : QString()}});
    }
    // The new group is returned as a folder row, with audit status 0 and no size.
    if (request.path == QLatin1String(CloudPaths::addPlatformResources))
        return reply(QStringLiteral("1"), QStringLiteral("成功"),
                     row(QStringLiteral("newDir"), QStringLiteral("新建分组"), 1, 0, QString()));
    if (request.path == QLatin1String(CloudPaths::addWhiteBoardPlatformResourcesTranscript))
        return reply(QStringLiteral("1"), QStringLiteral("成功"), row(QStringLiteral("copy"), QStringLiteral("副本")));
    // Any other path succeeds as well, so a request to an unexpected path does not fail by itself;
    // a test has to look for it with requests().
    return reply(QStringLiteral("1"), QStringLiteral("删除成功"));
}

FakeResponse FakeSpace::listPage(const QVariantList &rows, int pageIndex, int pageSize)
{
    // Page size 0 asks for the whole list (the folder picker).
    const int from = qMax(0, (pageIndex - 1) * pageSize);
    // Page numbers start at 1: of 45 rows with page size 20, page 3 starts at row 40 and has 5
    // rows. A number below 1 is treated as the first page, and a page past the end is empty.
    const QVariantList page = pageSize > 0 ? rows.mid(from, pageSize) : rows;
    // A page that ends exactly with the list is already the last: with 40 rows, page 2 gives 20 +
    // 20 >= 40.
    return reply(QStringLiteral("1"), QStringLiteral("成功"),
                 QVariantMap{{QStringLiteral("isLastPage"), pageSize == 0 || from + pageSize >= rows.size()},
                             {QStringLiteral("list"), page}});
}
