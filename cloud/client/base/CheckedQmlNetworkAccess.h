#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

// The network access of every QML engine of the program (pictures from
// web addresses: the side bar's and the user card's avatars, anything a
// QML file or a server's address may name): a CheckedNetworkAccess for each
// thread the engine asks from, with the limits of a picture. A body past the
// client settings' reply limit or a head past their header limit fails as
// it arrives, and so does a reply that moves no data for their idle time;
// redirects go only as far as http and https and never from https to http;
// no content coding is asked for or undone. A body that is a picture reaches
// QML's decoder only as the program's picture reader would read it at its own
// size (see CheckedQmlReply; nothing compressed, an SVG's included), else the
// reply fails with the reason in the log. Other schemes are refused unsent.
class CheckedQmlNetworkAccess : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Call before the engine loads anything.
    static void install(QQmlEngine *engine);
};
