/*
 * Runs the three fake servers shared by the tests and points the program at them through
 * environment variables. start() has to succeed before code that reads those variables runs, and
 * reset() clears handlers, pace and recorded requests between tests while the servers keep
 * running.
 */
#include "CloudFixture.h"

#include <QtDebug>

constexpr char CloudFixture::credentialsKey[];
constexpr char CloudFixture::storageRegion[];

CloudFixture &CloudFixture::get()
{
    static CloudFixture fixture;
    return fixture;
}

bool CloudFixture::start()
{
    tls = TestSupport::TestTls::create();
    if (!tls.isValid())
        return false;
    // Certificates are set up before the servers start; plain gets none.
    tls.trustInThisProcess();
    cloud.setTls(tls.certificate, tls.key);
    storage.setTls(tls.certificate, tls.key);
    if (!cloud.start() || !plain.start() || !storage.start())
        return false;

    // The addresses are read only after start(), when the servers' ports are known.
    const QByteArray cloudUrl = cloud.baseUrl().toString().toUtf8();
    qputenv("TAVLO_CLOUD_BASE_URL", cloudUrl + "/");
    qputenv("TAVLO_UPDATE_BASE_URL", cloudUrl);
    qputenv("TAVLO_CONVERSION_BASE_URL", plain.baseUrl().toString().toUtf8());
    qputenv("TAVLO_OSS_DOMAIN", "1:" + QByteArray::number(storage.port()));
    qputenv("TAVLO_OSS_CREDENTIALS_KEY", credentialsKey);
    qputenv("TAVLO_REQUEST_TIMEOUT_MS", "2000");
    qputenv("TAVLO_CONVERSION_TIMEOUT_MS", "2000");
    qputenv("TAVLO_IDLE_TIMEOUT_MS", "1500");
    // Small enough that a test shows the limit with a quick reply.
    qputenv("TAVLO_MAX_REPLY_BYTES", QByteArray::number(CloudFixture::MaxReplyBytes));
    return true;
}

void CloudFixture::reset()
{
    for (TestSupport::FakeHttpServer *server : {&cloud, &plain, &storage}) {
        server->setHandler(nullptr);
        server->setReadPace(0);
        server->clearRequests();
    }
}

ScopedPaceWindow::ScopedPaceWindow(int ms)
{
    qputenv("TAVLO_MIN_RATE_WINDOW_MS", QByteArray::number(ms));
}

ScopedPaceWindow::~ScopedPaceWindow()
{
    // Removes the variable rather than restoring an earlier value, so these objects should not be
    // nested.
    qunsetenv("TAVLO_MIN_RATE_WINDOW_MS");
}
