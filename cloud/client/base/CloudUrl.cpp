/*
 * Puts base and path together as text and encodes the query itself, leaving QUrl nothing to
 * interpret in it.
 */
#include "CloudUrl.h"

namespace CloudUrl {

QUrl join(const QString &base, const QString &path, const QueryItems &query)
{
    QUrl url(base + path, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        QByteArray encoded;
        for (const auto &item : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            // The item ("q", "a+b") becomes q=a%2Bb.
            encoded += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

} // namespace CloudUrl
