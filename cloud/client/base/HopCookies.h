#pragma once

#include <QByteArray>
#include <QList>

#include <curl/curl.h>

class QNetworkCookie;
class QNetworkCookieJar;
class QUrl;

// The cookies of a reply's hops, kept by the manager's jar as Qt's own access
// kept them: what every answer sets, replaces or deletes (a redirect's
// included) is saved in the jar for the address that answered, and each hop
// sends what the jar holds for its own address, so a redirect's cookie goes
// on to the next hops where its rules allow (host or domain, path, secure)
// and to the manager's later requests. libcurl's cookie engine, in memory and
// for one hop's transfer alone, sends them.
class HopCookies
{
public:
    // Turns the engine on for a hop's transfer, with the jar's cookies for
    // its address.
    static void send(CURL *easy, const QList<QNetworkCookie> &jarCookies);
    // Saves the cookies of an answer's Set-Cookie fields in `jar`, as the
    // jar's own rules take them for `address`: a replacement replaces, an
    // expired cookie (Max-Age=0, a past Expires) deletes.
    static void save(QNetworkCookieJar *jar, const QList<QByteArray> &setCookieFields, const QUrl &address);

private:
    // A jar cookie as a line of libcurl's cookie file; empty for one that
    // such a line cannot hold.
    static QByteArray fileLine(const QNetworkCookie &cookie);
};
