#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// The shell's requests to the cloud server. Each call blocks the calling
// thread until the reply is in, so callers run them in pool tasks.
class HttpReq : public QObject
{
    Q_OBJECT

public:
    // The first call creates the object (without parent; it is never deleted).
    static HttpReq *instance(QObject *parent = nullptr);

    // The session user of the current token ("data"/"sessionUser"/"telephone").
    Q_INVOKABLE QVariantMap getSessionUserByToken();
    // Name and avatar address of the user with this telephone number.
    Q_INVOKABLE QVariantMap getUserInfo(const QString &telephone);

    // Emits loginOverdue() when the reply's state is "106".
    void filterHandled(const QVariantMap &reply);

signals:
    void loginOverdue();

private:
    HttpReq();
    QVariantMap get(const QUrl &url);

    const QString m_baseUrl;
    const QString m_sessionUserUrl;
    const QString m_userInfoUrl;
};
