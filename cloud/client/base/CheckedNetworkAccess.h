#pragma once

#include <QNetworkAccessManager>

// A network access manager whose http and https replies are
// StrictHttpReply: cut or malformed bodies fail, headers are limited as they
// arrive. Other schemes go to Qt's own handling.
class CheckedNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;
};
