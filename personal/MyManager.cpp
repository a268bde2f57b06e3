/*
 * Sends the user card's requests through runReplyTask(), which gets one function for the blocking
 * call and one for its reply. A failed reply goes out through error() and leaves the properties
 * alone; a good one is unpacked through the setters, so QML bindings follow.
 */
#include "MyManager.h"

#include "Global.h"
#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "UserInfoRequest.h"

MyManager::MyManager(QObject *parent)
    : QObject(parent)
{
}

void MyManager::setUserName(const QString &userName)
{
    m_userName = userName;
    emit userNameChanged();
}

void MyManager::setUserIconPath(const QString &userIconPath)
{
    m_userIconPath = userIconPath;
    emit userIconPathChanged();
}

void MyManager::setSchoolList(const QVariantList &schoolList)
{
    m_schoolList = schoolList;
    emit schoolListChanged();
}

void MyManager::getUserInfo()
{
    runReplyTask(
        this, [] { return requestUserInfo(HttpReq::instance()); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            // A missing key or a value of another type converts to an empty map, string or list,
            // so an incomplete reply empties a property instead of keeping its old value.
            const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
            const QVariantMap user = data.value(QStringLiteral("sessionUser")).toMap();
            setUserName(user.value(QStringLiteral("userName")).toString());
            setUserIconPath(user.value(QStringLiteral("userIconPath")).toString());
            setSchoolList(data.value(QStringLiteral("schoolList")).toList());
        });
}

void MyManager::exitLogin()
{
    runReplyTask(
        this, [] { return HttpReq::instance()->exitLogin(); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            // Comes before the signal, so handlers of exitLoginSuccess run after the token was
            // emptied.
            Global::instance()->setToken(QString());
            emit exitLoginSuccess();
        });
}
