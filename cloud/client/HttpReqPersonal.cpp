// The personal centre's operations on the cloud and update servers.
#include "HttpReq.h"

#include "CloudPaths.h"
#include "Global.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Goes to the update server's base address, so the login token is left out, and a state of "106"
// in its reply does not emit loginOverdue(). The version is read from Global at each call,
// "200000" unless it was set since.
QVariantMap HttpReq::getLatestInstaller()
{
    ApiRequest api;
    api.url = CloudUrl::join(m_settings.updateBaseUrl, QLatin1String(CloudPaths::latestInstaller),
                             {{QStringLiteral("perms"), QLatin1String(CloudPaths::productPerms)},
                              {QStringLiteral("versionCode"), Global::instance()->versionCode()}});
    api.jsonContentType = true;
    api.withToken = false;
    api.filtered = false;
    return exchange(api);
}

// Has no parameters: the token header added by exchange() is what ties the request to a user.
QVariantMap HttpReq::getSessionUserByToken()
{
    return get(cloudUrl(CloudPaths::sessionUserByToken));
}

QVariantMap HttpReq::getUserInfo(const QString &telephone)
{
    return get(cloudUrl(CloudPaths::userInfo, {{QStringLiteral("telephone"), telephone}}));
}

QVariantMap HttpReq::getDictPhaseList()
{
    return get(cloudUrl(CloudPaths::dictPhaseList));
}

QVariantMap HttpReq::getSubjects(const QString &parentId)
{
    return get(cloudUrl(CloudPaths::subjects, {{QStringLiteral("parentId"), parentId}}));
}

// Both texts and the whole list are sent each time, including empty ones.
QVariantMap HttpReq::updateUserAndDict(const QString &userName, const QString &userIconPath,
                                       const QVariantList &relateDtoList)
{
    const QJsonObject body{{QStringLiteral("userName"), userName},
                           {QStringLiteral("userIconPath"), userIconPath},
                           {QStringLiteral("relateDtoList"), QJsonArray::fromVariantList(relateDtoList)}};
    return postJson(CloudPaths::updateUserAndDict, QJsonDocument(body).toJson(QJsonDocument::Indented));
}

// Posts a form with no parts. Global's token is left as it was, so later requests still carry it.
QVariantMap HttpReq::exitLogin()
{
    return postForm(CloudPaths::exitLogin, {});
}
