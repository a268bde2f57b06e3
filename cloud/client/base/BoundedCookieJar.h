#pragma once

#include <QNetworkCookieJar>

// The cookie jar of the checked network access: Qt's jar, bounded as
// browsers bound theirs (ReplyLimits::CookiesPerHost for a host, its domain
// cookies counted with it, and ReplyLimits::CookiesInAll), the cookie set
// longest ago dropped first. A jar without bound lets a server (or a chain
// of redirects) fill it with tens of thousands of cookies, and every later
// request sorts them all.
class BoundedCookieJar : public QNetworkCookieJar
{
    Q_OBJECT

public:
    using QNetworkCookieJar::QNetworkCookieJar;

    bool insertCookie(const QNetworkCookie &cookie) override;
};
