#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

// Network access for the shell's QML (the side bar loads the user's avatar
// from its web address): http and https are read as strictly as the shell's
// own requests, so a cut or wrongly framed picture never shows as loaded.
class CheckedQmlNetworkAccess : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Call before the engine loads anything.
    static void install(QQmlEngine *engine);
};
