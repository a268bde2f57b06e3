#pragma once

#include "ReplyLimits.h"

#include <QNetworkAccessManager>

// A network access manager whose http and https replies are CurlReply:
// libcurl carries them on the thread's CurlDriver, cut or malformed bodies
// fail, heads are limited as they arrive, and every reply keeps the client
// settings' pace and backstop (ClientSettings::pace). The transfer time-out, the
// redirect policy, the proxy (or else the environment's), the cookie jar and
// the SSL configuration's added certificates apply; the jar is bounded
// (BoundedCookieJar) unless the caller sets one; what libcurl cannot take
// from the manager is named in the log. Requests for any other scheme fail
// unsent: nothing goes through Qt's own access, which would reach the
// network unchecked (ftp) or read local files for a server's redirect.
class CheckedNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit CheckedNetworkAccess(QObject *parent = nullptr);

    // Every reply of the manager fails once its body passes bodyBytes or its
    // head passes headBytes (0: the reply's own default), unless its caller
    // sets the reply's own limits.
    void limitReplies(qint64 bodyBytes, qint64 headBytes)
    {
        m_maxBodyBytes = bodyBytes;
        m_maxHeadBytes = headBytes;
    }
    // Every later reply of the manager keeps this pace and backstop.
    void limitPace(ReplyLimits::Pace pace) { m_pace = pace; }
    ReplyLimits::Pace pace() const { return m_pace; }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    void logUnusedSettings();

    bool m_settingsLogged = false;
    qint64 m_maxBodyBytes = 0;
    qint64 m_maxHeadBytes = 0;
    ReplyLimits::Pace m_pace;
};
