/*
 * Holds the signed-in user for the QML side and fetches it from the server. getUserInfo runs the
 * request in a pool task, and apply, back on this object's thread, either reports an error or
 * stores the values and announces them. A counter shared with clearUser decides whether a reply
 * still counts.
 */
#include "MyInfo.h"

#include "HttpReq.h"
#include "UserInfoRequest.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent>

MyInfo::MyInfo(QObject *parent)
    : QObject(parent)
{
}

QString MyInfo::userName() const
{
    return m_userName;
}

QString MyInfo::userIconPath() const
{
    return m_userIconPath;
}

void MyInfo::setUserName(const QString &name)
{
    m_userName = name;
    emit userNameChanged();
}

void MyInfo::setUserIconPath(const QString &path)
{
    m_userIconPath = path;
    emit userIconPathChanged();
}

void MyInfo::getUserInfo()
{
    const quint64 fetch = ++m_latestFetch;
    auto *watcher = new QFutureWatcher<QVariantMap>(this);
    connect(watcher, &QFutureWatcher<QVariantMap>::finished, this, [this, watcher, fetch] {
        watcher->deleteLater();
        if (fetch == m_latestFetch)
            apply(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([] { return requestUserInfo(HttpReq::instance()); }));
}

void MyInfo::clearUser()
{
    // Makes a running fetch stale: one started as number 3 finds 4 here and is dropped.
    ++m_latestFetch;
    setUserName(QString());
    setUserIconPath(QString());
}

bool MyInfo::isWebAddress(const QString &address) const
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void MyInfo::apply(const QVariantMap &result)
{
    // Compared as text, so a state sent as the number 1 or as a string both pass. Otherwise the
    // stored user stays as it was.
    if (result.value(QStringLiteral("state")).toString() != QLatin1String("1")) {
        emit error(result);
        return;
    }
    // A missing level yields an empty map, and so empty strings below.
    const QVariantMap user = result.value(QStringLiteral("data")).toMap().value(QStringLiteral("sessionUser")).toMap();
    const QString name = user.value(QStringLiteral("userName")).toString();
    const QString avatar = user.value(QStringLiteral("userIconPath")).toString();
    qDebug() << "userName==" << name;
    qDebug() << "userIconPath==" << avatar;
    setUserName(name);
    setUserIconPath(avatar);
    emit sigUserInfo(name, avatar);
}
