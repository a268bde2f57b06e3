#pragma once

#include <QImage>
#include <QString>

// One avatar download: a plain GET of the address (no token), blocking the
// calling thread until the reply is in, has moved no data for the idle time
// of the client settings, or has run past its total time (the settings'
// request time, and a few seconds more per MiB of the picture). A picture
// past the reply or picture limit, headers past theirs, and a body cut short
// or wrongly framed count as not received. The picture is decoded through the
// program's picture reader at most at the size the avatar is drawn (its sides
// in proportion): one past its budget is refused like bytes that are no
// picture.
struct AvatarDownload
{
    bool received = false; // false on a network error, a stalled, cut or oversized reply
    QImage image;          // null when the bytes are not a picture, or one refused

    static AvatarDownload fetch(const QString &address);
};
