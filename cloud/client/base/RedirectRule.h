#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

// Which redirects a reply follows, and how its next hop goes: only 301,
// 302, 303, 307 and 308, only to http or https, and only as the request's
// policy allows (never from https to http under the "no less safe" policy,
// never to another origin under the "same origin" one). The addresses are
// judged as libcurl reads them.
class RedirectRule
{
    Q_DECLARE_TR_FUNCTIONS(RedirectRule)

public:
    struct Verdict
    {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString text;
        bool allowed() const { return error == QNetworkReply::NoError; }
    };

    // Whether an answer of this status, with a Location, is followed under
    // the policy at all (the manual policy follows none).
    static bool follows(int status, QNetworkRequest::RedirectPolicy policy);
    // Judges the hop from `from`, the address that answered, to `to`, the
    // address libcurl resolved from the Location.
    static Verdict judge(QNetworkRequest::RedirectPolicy policy, const QByteArray &from, const QByteArray &to);
    // The next hop fetches with GET: a 303 (but for a HEAD), or a 301 or
    // 302 answering a POST. 307 and 308 send the same request again, body
    // included.
    static bool turnsIntoGet(int status, const QByteArray &verb);
};
