/*
 * Decides whether a redirect is followed, whether its target is acceptable and whether the method
 * changes. follows() and turnsIntoGet() need only the status and the policy or verb, while judge()
 * splits both addresses with libcurl's URL parser and compares the parts. judge() has no test for
 * the manual policy, so follows() has to be asked first.
 */
#include "RedirectRule.h"

#include <QtDebug>

#include <curl/curl.h>

namespace {

// Where an address leads, as libcurl reads it.
struct Origin
{
    QByteArray scheme;
    QByteArray host;
    QByteArray port;
};

bool originOf(const QByteArray &address, Origin &origin)
{
    CURLU *url = curl_url();
    const auto part = [url](CURLUPart which, QByteArray &into) {
        char *text = nullptr;
        // The scheme's default port is filled in, so an https address with port 443 and one
        // without a port count as the same origin.
        if (curl_url_get(url, which, &text, CURLU_DEFAULT_PORT) != CURLUE_OK)
            return false;
        into = QByteArray(text).toLower();
        // The text belongs to the caller and is freed once the array has its own copy.
        curl_free(text);
        return true;
    };
    const bool read =
        url && !address.isEmpty() && curl_url_set(url, CURLUPART_URL, address.constData(), 0) == CURLUE_OK &&
        part(CURLUPART_SCHEME, origin.scheme) && part(CURLUPART_HOST, origin.host) && part(CURLUPART_PORT, origin.port);
    curl_url_cleanup(url);
    return read;
}

bool isHttp(const QByteArray &scheme)
{
    return scheme == "http" || scheme == "https";
}

} // namespace

bool RedirectRule::follows(int status, QNetworkRequest::RedirectPolicy policy)
{
    const bool followed = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    return followed && policy != QNetworkRequest::ManualRedirectPolicy;
}

RedirectRule::Verdict RedirectRule::judge(QNetworkRequest::RedirectPolicy policy, const QByteArray &from,
                                          const QByteArray &to)
{
    Origin current, target;
    // An address that cannot be read ends here too, so the comparisons below work on complete
    // origins.
    if (!originOf(from, current) || !originOf(to, target) || !isHttp(target.scheme))
        return {QNetworkReply::ProtocolUnknownError, tr("Redirect to an unsupported scheme")};
    const bool lessSafe = current.scheme == "https" && target.scheme == "http";
    // Going from http to https on one host is another origin, though not less safe.
    const bool otherOrigin =
        target.scheme != current.scheme || target.host != current.host || target.port != current.port;
    if ((policy == QNetworkRequest::NoLessSafeRedirectPolicy && lessSafe) ||
        (policy == QNetworkRequest::SameOriginRedirectPolicy && otherOrigin))
        return {QNetworkReply::InsecureRedirectError, tr("Insecure redirect")};
    if (policy == QNetworkRequest::UserVerifiedRedirectPolicy) {
        qWarning() << "CheckedNetworkAccess: redirects that wait for the user's consent are not followed";
        return {QNetworkReply::InsecureRedirectError, tr("Redirect not confirmed")};
    }
    return {};
}

bool RedirectRule::turnsIntoGet(int status, const QByteArray &verb)
{
    // A PUT stays a PUT after a 302 but becomes a GET after a 303.
    return (status == 303 && verb != "HEAD") || ((status == 301 || status == 302) && verb == "POST");
}
