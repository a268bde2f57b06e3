#pragma once

#include <QNetworkAccessManager>

// A network access manager whose http and https replies are CurlReply:
// libcurl carries them on the thread's CurlDriver, cut or malformed bodies
// fail, heads are limited as they arrive. The transfer time-out, the
// redirect policy, the proxy (or else the environment's), the cookie jar and
// the SSL configuration's added certificates apply; what libcurl cannot take
// from the manager is named in the log. Other schemes go to Qt's own
// handling.
class CheckedNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    void logUnusedSettings();

    bool m_settingsLogged = false;
};
