#include "HttpReq.h"

#include "Global.h"
#include "ServerSettings.h"
#include "ShellConstants.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

HttpReq *HttpReq::instance(QObject *)
{
    static HttpReq *const shared = new HttpReq;
    return shared;
}

HttpReq::HttpReq()
    : m_baseUrl(ServerSettings::cloudBaseUrl())
    , m_sessionUserUrl(m_baseUrl + ShellConstants::sessionUserPath())
    , m_userInfoUrl(m_baseUrl + ShellConstants::userInfoPath())
{
}

QVariantMap HttpReq::getSessionUserByToken()
{
    return get(QUrl(m_sessionUserUrl));
}

QVariantMap HttpReq::getUserInfo(const QString &telephone)
{
    QUrl url(m_userInfoUrl);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("telephone"), telephone);
    url.setQuery(query);
    return get(url);
}

void HttpReq::filterHandled(const QVariantMap &reply)
{
    if (reply.value(QStringLiteral("state")).toString() == QLatin1String("106"))
        emit loginOverdue();
}

QVariantMap HttpReq::get(const QUrl &url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("token", Global::instance()->token().toUtf8());
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    if (failed) {
        return {{QStringLiteral("state"), QStringLiteral("2")},
                {QStringLiteral("code"), tr("网络异常")}};
    }
    const QVariantMap map = QJsonDocument::fromJson(body).object().toVariantMap();
    filterHandled(map);
    return map;
}
