#pragma once

#include <QNetworkReply>

// A reply to a request that is never sent: it fails with the given error on
// the event loop's next turn, after the caller has connected to it.
class RefusedReply : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, NetworkError error,
                 const QString &text, QObject *parent);

    void abort() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

private:
    void fail(NetworkError error, const QString &text);
};
