#pragma once

#include <QImage>
#include <QString>

// One avatar download: a plain GET of the address (no token), blocking the
// calling thread until the reply is in or has moved no data for the idle time
// of the client settings. A picture or headers past the settings' reply
// limits, and a body cut short or wrongly framed, count as not received.
struct AvatarDownload
{
    bool received = false; // false on a network error, a stalled, cut or oversized reply
    QImage image;          // null when the bytes are not a picture

    static AvatarDownload fetch(const QString &address);
};
