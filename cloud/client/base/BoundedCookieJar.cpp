#include "BoundedCookieJar.h"

#include "ReplyLimits.h"

#include <QNetworkCookie>

namespace {

// The host a cookie belongs to: its domain without the leading dot of a
// domain cookie.
QStringRef hostOf(const QString &domain)
{
    return domain.startsWith(QLatin1Char('.')) ? domain.midRef(1) : QStringRef(&domain);
}

} // namespace

bool BoundedCookieJar::insertCookie(const QNetworkCookie &cookie)
{
    if (!QNetworkCookieJar::insertCookie(cookie))
        return false;
    // The jar keeps its cookies in the order they were set (a replaced one
    // goes to the end): the first ones are the oldest.
    const QString domain = cookie.domain();
    const QStringRef host = hostOf(domain);
    QList<QNetworkCookie> cookies = allCookies();
    int ofHost = 0;
    for (const QNetworkCookie &kept : qAsConst(cookies))
        ofHost += hostOf(kept.domain()) == host ? 1 : 0;
    if (ofHost <= ReplyLimits::CookiesPerHost && cookies.size() <= ReplyLimits::CookiesInAll)
        return true;
    for (int i = 0; i < cookies.size();) {
        const bool sameHost = hostOf(cookies.at(i).domain()) == host;
        if ((sameHost && ofHost > ReplyLimits::CookiesPerHost) || cookies.size() > ReplyLimits::CookiesInAll) {
            ofHost -= sameHost ? 1 : 0;
            cookies.removeAt(i);
        } else if (ofHost <= ReplyLimits::CookiesPerHost && cookies.size() <= ReplyLimits::CookiesInAll) {
            break;
        } else {
            ++i;
        }
    }
    setAllCookies(cookies);
    // The cookie itself stays: it is the newest.
    return true;
}
