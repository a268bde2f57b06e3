#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace TestSupport {

// A throw-away certificate authority and a server certificate it signed for
// 127.0.0.1 and localhost, made with the openssl command-line tool. Serve
// HTTPS fakes with `certificate` and `key` (FakeHttpServer::setTls) and let
// the code under test trust `authority`: certificate checks stay on.
struct TestTls
{
    struct Credentials
    {
        QSslCertificate certificate;
        QSslKey key;
    };

    QSslCertificate authority;
    QSslKey authorityKey;
    QSslCertificate certificate;
    QSslKey key;

    bool isValid() const { return !authority.isNull() && !certificate.isNull() && !key.isNull(); }

    // An invalid result (and a warning) when openssl is missing or fails.
    static TestTls create();

    // A server certificate that the authority signed for `subjectAltName`
    // ("IP:127.0.0.1", "DNS:example.invalid"), valid for `days` from now, or
    // expired since yesterday when `days` is negative.
    Credentials issue(const QString &subjectAltName, int days) const;
    // A server certificate for 127.0.0.1 that signed itself.
    static Credentials selfSigned();

    // Adds `authority` to the trusted roots of every later TLS connection of
    // this process (the default SSL configuration). Call before the code under
    // test builds its requests.
    void trustInThisProcess() const;
};

} // namespace TestSupport
