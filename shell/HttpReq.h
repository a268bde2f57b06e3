#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

struct ClientSettings;

// The shell's requests to the cloud server (its address is the plug-ins'
// setting). Each call blocks the calling thread until the reply is in, so
// callers run them in pool tasks. Replies are read strictly: a body cut short
// or wrongly framed is a network error, never a shorter success.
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
    explicit HttpReq(const ClientSettings &settings);
    QVariantMap get(const QUrl &url);

    const QString m_baseUrl;
    // Longest wait for a whole reply; a stalled server never holds a pool thread for ever.
    const int m_timeoutMs;
    // A reply past either size is given up on, never read whole into memory.
    const int m_maxReplyBytes;
    const int m_maxHeaderBytes;
};
