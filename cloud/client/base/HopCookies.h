#pragma once

#include <QByteArray>
#include <QList>

#include <curl/curl.h>

class QNetworkCookie;

// The cookies of one reply's hops: libcurl's own cookie engine, in memory and
// for this reply alone, takes what each answer sets (a redirect's included)
// and sends it to the next hops as its rules allow (host or domain, path,
// secure). The manager's jar adds its cookies for each hop's address; what
// the reply's own answers set goes over them.
class HopCookies
{
public:
    // Turns the engine on for a hop's transfer, with the jar's cookies for
    // its address and then what the earlier hops kept.
    void start(CURL *easy, const QList<QNetworkCookie> &jarCookies);
    // Keeps what the hop's transfer holds, before its handle goes.
    void keep(CURL *easy);

private:
    // A jar cookie as a line of libcurl's cookie file; empty for one that
    // such a line cannot hold.
    static QByteArray fileLine(const QNetworkCookie &cookie);

    QList<QByteArray> m_kept;
};
