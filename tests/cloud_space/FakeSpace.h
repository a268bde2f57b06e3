#pragma once

#include "FakeHttpServer.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The cloud space's side of the fake cloud server: folders of rows served page
// by page as the page request asks, and every file operation answered with a
// success that carries a new row where the client reads one. Tests change a
// folder, an answer or a delay between steps; the server thread reads them
// under a lock.
class FakeSpace
{
public:
    explicit FakeSpace(TestSupport::FakeHttpServer &server);
    ~FakeSpace();

    // Rows "<prefix>0" ... of a folder (ids and names alike), files unless
    // given otherwise per row. The folder "" holds the folder picker's list,
    // which it asks for whole (page size 0).
    void setFolder(const QString &parentId, int rows, const QString &prefix);
    void setRows(const QString &parentId, const QVariantList &rows);
    // Entries of the recycle bin, served page by page as its listing asks.
    void setRecycleBin(const QVariantList &entries);
    // Holds the pages of a folder for `ms` before answering.
    void setPageDelay(const QString &parentId, int ms);
    // Replaces the answer of a path (a page of any folder too).
    void setAnswer(const QString &path, const TestSupport::FakeResponse &response);
    void clearAnswer(const QString &path);
    // Answers the requests of a path whose body holds `bodyPart` (an id) so,
    // before any other answer of that path.
    void setAnswerFor(const QString &path, const QByteArray &bodyPart, const TestSupport::FakeResponse &response);

    static QVariantMap row(const QString &id, const QString &name, int isFolder = 0, int auditStatus = 0,
                           const QString &size = QStringLiteral("1.2MB"));
    static QVariantMap recycled(const QString &id, int remainingDays, int isFolder = 0);
    static TestSupport::FakeResponse reply(const QString &state, const QString &code,
                                           const QVariant &data = QVariant());

    // The requests of one path, in order.
    QList<TestSupport::RecordedRequest> requests(const QString &path) const;

private:
    struct State
    {
        QMutex mutex;
        QMap<QString, QVariantList> folders;
        QVariantList recycleBin;
        QMap<QString, int> pageDelays;
        QMap<QString, TestSupport::FakeResponse> answers;
        QMap<QString, QList<QPair<QByteArray, TestSupport::FakeResponse>>> answersFor;
    };

    static TestSupport::FakeResponse answer(State &state, const TestSupport::RecordedRequest &request);
    static TestSupport::FakeResponse listPage(const QVariantList &rows, int pageIndex, int pageSize);

    TestSupport::FakeHttpServer &m_server;
    std::shared_ptr<State> m_state;
};
