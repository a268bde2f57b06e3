/*
 * Makes short-lived EC certificates by running the openssl command in temporary folders. Creating
 * the set first makes an authority and then has it issue the server's pair; further pairs can be
 * issued from the same object later. Results are read into memory before their folder is removed,
 * so nothing depends on the disk afterwards. A failed openssl step is logged and ends in null
 * certificates and keys, which the caller has to check for.
 */
#include "TestTls.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtDebug>

namespace TestSupport {

namespace {

// The arguments name their files relative to folder, which is why it becomes the working
// directory. waitForFinished also returns false when openssl cannot be started, so a machine
// without it ends in the same warning.
bool runOpenSsl(const QString &folder, const QStringList &arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        qWarning() << "openssl" << arguments.value(0) << "failed:" << openssl.readAll();
        return false;
    }
    return true;
}

// An unreadable file gives empty bytes, from which Qt makes a null certificate or key.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// With -nodes the key is written unencrypted, so QSslKey can read it without a passphrase.
const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                           QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

QByteArray serverExtensions(const QString &subjectAltName)
{
    return "subjectAltName=" + subjectAltName.toLatin1() +
           "\nbasicConstraints=CA:FALSE\n"
           "keyUsage=critical,digitalSignature,keyEncipherment\n"
           "extendedKeyUsage=serverAuth\n";
}

// Relies on the callers' openssl commands writing exactly these two file names. The algorithm
// given to QSslKey has to match the key type in ecKey.
TestTls::Credentials readCredentials(const QString &dir)
{
    return {QSslCertificate(readFile(dir + QStringLiteral("/server.pem"))),
            QSslKey(readFile(dir + QStringLiteral("/server.key")), QSsl::Ec)};
}

} // namespace

TestTls TestTls::create()
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    const bool made = runOpenSsl(
        dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                             QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=Tavlo Test CA"), QStringLiteral("-addext"),
                             QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                             QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    if (!made)
        return TestTls();
    TestTls tls;
    tls.authority = QSslCertificate(readFile(dir + QStringLiteral("/ca.pem")));
    tls.authorityKey = QSslKey(readFile(dir + QStringLiteral("/ca.key")), QSsl::Ec);
    // issue reads authority and authorityKey from this object, so both must be set before the
    // call. If it fails, the authority stays filled in while the server's certificate and key are
    // null.
    const Credentials server = tls.issue(QStringLiteral("IP:127.0.0.1,DNS:localhost"), 2);
    tls.certificate = server.certificate;
    tls.key = server.key;
    return tls;
}

TestTls::Credentials TestTls::issue(const QString &subjectAltName, int days) const
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    // Writes the authority from memory into the new folder, makes a key and a signing request,
    // then signs the request. The && chain stops at the first failure, so no step runs on a file
    // that an earlier one did not produce. The folder starts without a serial number file, hence
    // -CAcreateserial.
    const bool made =
        writeFile(dir + QStringLiteral("/ca.pem"), authority.toPem()) &&
        writeFile(dir + QStringLiteral("/ca.key"), authorityKey.toPem()) &&
        writeFile(dir + QStringLiteral("/server.ext"), serverExtensions(subjectAltName)) &&
        runOpenSsl(dir, QStringList{QStringLiteral("req")} + ecKey +
                            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                        QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                        QStringLiteral("/CN=Tavlo Test Server")}) &&
        runOpenSsl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                         QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                         QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                         QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                         QString::number(days), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    return made ? readCredentials(dir) : Credentials();
}

TestTls::Credentials TestTls::selfSigned()
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    const bool made =
        runOpenSsl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                        QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                        QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return made ? readCredentials(dir) : Credentials();
}

void TestTls::trustInThisProcess() const
{
    // defaultConfiguration returns a copy, so the change takes effect only once it is set back.
    // The authority is added to the certificates already there.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace TestSupport
