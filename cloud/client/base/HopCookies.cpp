#include "HopCookies.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <algorithm>

namespace {

bool fitsALine(const QByteArray &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

void HopCookies::save(QNetworkCookieJar *jar, const QList<QByteArray> &setCookieFields, const QUrl &address)
{
    QList<QNetworkCookie> cookies;
    for (const QByteArray &field : setCookieFields)
        cookies += QNetworkCookie::parseCookies(field);
    if (!cookies.isEmpty())
        jar->setCookiesFromUrl(cookies, address);
}

QByteArray HopCookies::fileLine(const QNetworkCookie &cookie)
{
    // The jar keeps a host-only cookie under its host, and one for a domain
    // and its subdomains with a leading dot.
    const QByteArray domain = cookie.domain().toUtf8();
    const QByteArray path = cookie.path().isEmpty() ? QByteArray("/") : cookie.path().toUtf8();
    const QByteArray expires =
        cookie.isSessionCookie() ? QByteArray("0") : QByteArray::number(cookie.expirationDate().toSecsSinceEpoch());
    if (domain.isEmpty() || cookie.name().isEmpty() || !fitsALine(domain) || !fitsALine(path) ||
        !fitsALine(cookie.name()) || !fitsALine(cookie.value()))
        return {};
    return (cookie.isHttpOnly() ? "#HttpOnly_" : "") + domain + '\t' + (domain.startsWith('.') ? "TRUE" : "FALSE") +
           '\t' + path + '\t' + (cookie.isSecure() ? "TRUE" : "FALSE") + '\t' + expires + '\t' + cookie.name() + '\t' +
           cookie.value();
}

void HopCookies::send(CURL *easy, const QList<QNetworkCookie> &jarCookies)
{
    // In memory: no file is read or written.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    // libcurl sends no more than this many, and takes each one in at a cost
    // that grows with those it holds: the jar's first, the most specific.
    constexpr int MostSent = 150;
    int taken = 0;
    for (const QNetworkCookie &cookie : jarCookies) {
        const QByteArray line = fileLine(cookie);
        if (line.isEmpty())
            continue;
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.constData());
        if (++taken == MostSent)
            break;
    }
}
